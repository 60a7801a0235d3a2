// Stored pictures: a metafile picture (Windows Metafile bytes, as the
// system's metafile services deliver them) and a bitmap picture (a packed
// device-independent bitmap with its palette), both persistent, and the
// picture value that holds one of them and places it in a frame.
//
// In memory the pictures keep their rectangles in screen pixels; their
// bodies hold them in layout units (Length.h). Bodies, little-endian:
//
//   metafile  version (2); frame (4 x 32-bit); from version 2 on the
//             mapping mode (16-bit, 0 = not set) and the extent x and y
//             (32-bit each, in 0.01 mm); the byte count n (32-bit); the n
//             bytes of the metafile
//   bitmap    version (4); first and second rectangle (4 x 32-bit each);
//             the byte count n (32-bit); the n bytes of the packed bitmap
//             (header, colour table, pixels); the palette's entry count k
//             (32-bit, 0 = no palette); k entries of red, green, blue, flags
//
// A bitmap body older than version 4 is refused with message 1042. Bytes
// that are no metafile or no bitmap, counts beyond the stream and palettes
// beyond 65535 entries are damaged bodies (cStreamException).
#pragma once

#include "core/Length.h"
#include "core/StreamContext.h"
#include "platform/kssclutl/Object.h"

#include <cstdint>
#include <memory>
#include <vector>

class cBitmap;
class cPort;

using cPictureBytes = std::vector<uint8_t>;

class cPersistentMetafile : public cObject, public cPersistentObject {
public:
    // A picture with no metafile.
    cPersistentMetafile() = default;
    // Throws cGraphicsException when the bytes are no metafile.
    cPersistentMetafile(const cPixelRect& frame, cPictureBytes bits);

    const char* GetClassName() const override { return "cPersistentMetafile"; }
    uint16_t GetStreamId() const override;
    void Read(cStreamContext& context) override;
    void Write(cStreamContext& context) const override;

    const cPixelRect& GetFrame() const { return frame_; }
    void SetFrame(const cPixelRect& frame) { frame_ = frame; }
    const cPictureBytes& GetBits() const { return bits_; }

    // The mapping mode and extent a metafile picture on the clipboard
    // carries: those stored, or when none is set MM_ANISOTROPIC and the
    // frame's size in 0.01 mm at the screen resolution.
    void GetMetafilePict(uint16_t& mode, cPoint& extent) const;
    void SetMetafilePict(const cPoint& extent, uint16_t mode);

private:
    cPixelRect frame_;
    uint16_t mode_ = 0;
    cPoint extent_;  // in 0.01 mm
    cPictureBytes bits_;
};

struct cPaletteEntry {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t flags = 0;

    bool operator==(const cPaletteEntry&) const = default;
};

class cPersistentBitmap : public cObject, public cPersistentObject {
public:
    // A picture with no bitmap.
    cPersistentBitmap() = default;
    // Throws cGraphicsException when the bytes are no packed bitmap.
    cPersistentBitmap(cPictureBytes packedBitmap, std::vector<cPaletteEntry> palette, const cPixelRect& rect);
    // Copies the bitmap, its palette and the first rectangle; the second
    // rectangle starts empty.
    cPersistentBitmap(const cPersistentBitmap& other);
    cPersistentBitmap& operator=(const cPersistentBitmap&) = delete;
    // The framework bitmap's pixels as a packed bitmap of 24-bit pixels,
    // its first rectangle the bitmap's size; throws cGraphicsException when
    // it cannot be encoded.
    static std::unique_ptr<cPersistentBitmap> FromBitmap(const cBitmap& bitmap);

    const char* GetClassName() const override { return "cPersistentBitmap"; }
    uint16_t GetStreamId() const override;
    void Read(cStreamContext& context) override;
    void Write(cStreamContext& context) const override;

    const cPictureBytes& GetPackedBitmap() const { return packed_; }
    const std::vector<cPaletteEntry>& GetPalette() const { return palette_; }
    const cPixelRect& GetFirstRect() const { return first_; }
    const cPixelRect& GetSecondRect() const { return second_; }
    void SetFirstRect(const cPixelRect& rect) { first_ = rect; }
    void SetSecondRect(const cPixelRect& rect) { second_ = rect; }
    // The bitmap's own size in pixels; zero without a bitmap.
    int32_t GetWidth() const { return width_; }
    int32_t GetHeight() const { return height_; }
    // The framework bitmap to draw; throws cGraphicsException without a
    // bitmap.
    cBitmap MakeDrawable() const;

private:
    void TakeBitmap(cPictureBytes packedBitmap);

    cPixelRect first_;
    cPixelRect second_;
    cPictureBytes packed_;
    std::vector<cPaletteEntry> palette_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    uint32_t pixelOffset_ = 0;  // where the pixels start in the packed bitmap
};

// How a picture is laid into a frame: its own size from the frame's
// top-left corner, scaled down to fit (never enlarged), or stretched over
// the whole frame; and where it sits when it does not fill the frame.
struct cPictureFit {
    uint16_t sizing = kPictureScaledToFit;
    uint16_t horizontal = kPlacementCentre;  // left, centre, right
    uint16_t vertical = kPlacementCentre;    // top, centre, bottom
};

// Where a picture of the given size goes in the frame; only the picture
// rectangle's width and height count. Sizings other than the own size and
// scaled to fit stretch; placements other than centre and far act as near.
cRect FitPictureInFrame(const cRect& frame, const cRect& picture, const cPictureFit& fit);

// Holds one picture and owns it: empty, a bitmap picture or a metafile
// picture.
class cPictureValue : public cObjectBase {
public:
    cPictureValue() = default;
    explicit cPictureValue(std::unique_ptr<cPersistentBitmap> bitmap);
    explicit cPictureValue(std::unique_ptr<cPersistentMetafile> metafile);

    // A value of its own holding a copy of the picture.
    cPictureValue Copy() const;
    // kPictureEmpty, kPictureBitmap or kPictureMetafile.
    uint16_t GetKind() const;
    const cPersistentBitmap* GetBitmap() const { return bitmap_.get(); }
    const cPersistentMetafile* GetMetafile() const { return metafile_.get(); }
    // Gives the picture up without deleting it (a lender takes its own
    // picture back this way); the value is empty then.
    void Release();
    // Hands the picture over; the value is empty then.
    std::unique_ptr<cPersistentBitmap> TakeBitmap() { return std::move(bitmap_); }
    std::unique_ptr<cPersistentMetafile> TakeMetafile() { return std::move(metafile_); }

    // The metafile picture's frame, (0, 0, width, height) of the bitmap, or
    // an empty rectangle.
    cPixelRect GetSize() const;
    // Where the picture goes in the frame: FitPictureInFrame of its size.
    cPixelRect Place(const cPixelRect& frame, const cPictureFit& fit) const;
    // Draws the picture where Place puts it, clipped to the frame and to the
    // port's clip: a bitmap's pixels copied over what is there, a metafile's
    // records played into the placed rectangle. Nothing is drawn for an
    // empty value; a metafile that cannot be played throws
    // cGraphicsException.
    void Paint(cPort& port, const cPixelRect& frame, const cPictureFit& fit) const;

private:
    std::unique_ptr<cPersistentBitmap> bitmap_;
    std::unique_ptr<cPersistentMetafile> metafile_;
};
