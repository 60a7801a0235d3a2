// Windows metafiles: a picture kept as the records that draw it, in the
// system's byte format: an 18-byte header, then records of a 32-bit size in
// 16-bit words, a 16-bit function number and the parameters, ended by an
// empty record (size 3, function 0). Numbers are little-endian.
//
// Playback draws each record into a port the way the old system's
// rasteriser did: coordinates go through the port's mapping, whose window
// the records set (SetWindowOrg, SetWindowExt, ...) and whose viewport the
// caller sets, so the caller decides where the picture lands. A playback
// context lets a caller see each record before it is played (a record
// filter) and play it changed or not at all; it owns the pens, brushes,
// fonts, palettes and regions that the records create, and keeps the
// picture's window origin and extent for such filters.
//
// Records played: the mapping and Save/RestoreDC records; pens, brushes
// (solid, hollow, hatched), fonts, palettes and regions with select and
// delete; MoveTo, LineTo, Polyline, Polygon, PolyPolygon, Rectangle,
// RoundRect, Ellipse, Arc, Pie, Chord, SetPixel; TextOut and ExtTextOut;
// StretchDIBits, DIBStretchBlt, DIBBitBlt and PatBlt; the clip records;
// text and background colours and modes, text alignment, fill mode and
// drawing mode. Other records are passed over, as the old system passed
// over records it did not know.
#pragma once

#include "platform/ksscl/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class cPort;

// Function numbers of records.
namespace MetaRecord {
inline constexpr uint16_t kEof = 0x0000;
inline constexpr uint16_t kSaveDC = 0x001E;
inline constexpr uint16_t kRealizePalette = 0x0035;
inline constexpr uint16_t kCreatePalette = 0x00F7;
inline constexpr uint16_t kSetBkMode = 0x0102;
inline constexpr uint16_t kSetMapMode = 0x0103;
inline constexpr uint16_t kSetRop2 = 0x0104;
inline constexpr uint16_t kSetRelAbs = 0x0105;
inline constexpr uint16_t kSetPolyFillMode = 0x0106;
inline constexpr uint16_t kSetStretchBltMode = 0x0107;
inline constexpr uint16_t kRestoreDC = 0x0127;
inline constexpr uint16_t kSelectClipRegion = 0x012C;
inline constexpr uint16_t kSelectObject = 0x012D;
inline constexpr uint16_t kSetTextAlign = 0x012E;
inline constexpr uint16_t kDeleteObject = 0x01F0;
inline constexpr uint16_t kSetBkColor = 0x0201;
inline constexpr uint16_t kSetTextColor = 0x0209;
inline constexpr uint16_t kSetWindowOrg = 0x020B;
inline constexpr uint16_t kSetWindowExt = 0x020C;
inline constexpr uint16_t kSetViewportOrg = 0x020D;
inline constexpr uint16_t kSetViewportExt = 0x020E;
inline constexpr uint16_t kOffsetWindowOrg = 0x020F;
inline constexpr uint16_t kOffsetViewportOrg = 0x0211;
inline constexpr uint16_t kLineTo = 0x0213;
inline constexpr uint16_t kMoveTo = 0x0214;
inline constexpr uint16_t kOffsetClipRgn = 0x0220;
inline constexpr uint16_t kSelectPalette = 0x0234;
inline constexpr uint16_t kCreatePenIndirect = 0x02FA;
inline constexpr uint16_t kCreateFontIndirect = 0x02FB;
inline constexpr uint16_t kCreateBrushIndirect = 0x02FC;
inline constexpr uint16_t kPolygon = 0x0324;
inline constexpr uint16_t kPolyline = 0x0325;
inline constexpr uint16_t kScaleWindowExt = 0x0410;
inline constexpr uint16_t kScaleViewportExt = 0x0412;
inline constexpr uint16_t kExcludeClipRect = 0x0415;
inline constexpr uint16_t kIntersectClipRect = 0x0416;
inline constexpr uint16_t kEllipse = 0x0418;
inline constexpr uint16_t kRectangle = 0x041B;
inline constexpr uint16_t kSetPixel = 0x041F;
inline constexpr uint16_t kTextOut = 0x0521;
inline constexpr uint16_t kPolyPolygon = 0x0538;
inline constexpr uint16_t kRoundRect = 0x061C;
inline constexpr uint16_t kPatBlt = 0x061D;
inline constexpr uint16_t kCreateRegion = 0x06FF;
inline constexpr uint16_t kArc = 0x0817;
inline constexpr uint16_t kPie = 0x081A;
inline constexpr uint16_t kChord = 0x0830;
inline constexpr uint16_t kDibBitBlt = 0x0940;
inline constexpr uint16_t kExtTextOut = 0x0A32;
inline constexpr uint16_t kDibStretchBlt = 0x0B41;
inline constexpr uint16_t kStretchDib = 0x0F43;
}  // namespace MetaRecord

class cMetafile {
public:
    static constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
    static constexpr size_t kHeaderSize = 18;
    static constexpr size_t kPlaceableHeaderSize = 22;

    cMetafile() = default;
    explicit cMetafile(std::vector<uint8_t> bits) : bits_(std::move(bits)) {}

    // The bits as the old system's GetMetaFileBits gave them.
    const std::vector<uint8_t>& GetBits() const { return bits_; }
    void SetBits(std::vector<uint8_t> bits) { bits_ = std::move(bits); }
    bool IsEmpty() const { return bits_.empty(); }
    // True when the header and the records hold together.
    bool IsValid() const;
    // The size of the object table the records need.
    uint16_t GetObjectCount() const;

    // A metafile file: the placeable header (the picture's bounds in its
    // logical units and how many of them make an inch) before the bits.
    std::vector<uint8_t> ToPlaceable(const cRect& bounds, uint16_t unitsPerInch) const;
    // Reads a metafile file, placeable or plain; false when the bytes are
    // none. The bounds and units are zero for a plain one.
    static bool FromFile(const std::vector<uint8_t>& bytes, cMetafile& metafile, cRect& bounds,
                         uint16_t& unitsPerInch);

    bool operator==(const cMetafile&) const = default;

private:
    std::vector<uint8_t> bits_;
};

// One record: its function and parameters, 16-bit words in the order the
// record keeps them.
struct cMetaRecord {
    uint16_t function = 0;
    const uint8_t* params = nullptr;
    uint32_t paramWords = 0;

    // Word i (0 past the end), signed or not, and words i and i + 1 as one
    // 32-bit value.
    uint16_t Word(uint32_t i) const;
    int16_t Int(uint32_t i) const { return int16_t(Word(i)); }
    uint32_t Long(uint32_t i) const { return Word(i) | uint32_t(Word(i + 1)) << 16; }
};

class cMetafilePlayback {
public:
    // Answers whether to go on; it plays what it wants played itself.
    using Filter = std::function<bool(cMetafilePlayback& playback, const cMetaRecord& record)>;

    // Plays into the port; `rect` is the caller's destination, in the
    // port's logical units, which filters may read. The kept origin and
    // extent start as the port's window origin and extent.
    cMetafilePlayback(cPort& port, const cRect& rect);
    ~cMetafilePlayback();
    cMetafilePlayback(const cMetafilePlayback&) = delete;
    cMetafilePlayback& operator=(const cMetafilePlayback&) = delete;

    cPort& GetPort() { return port_; }
    const cRect& GetRect() const { return rect_; }
    cPoint GetKeptOrigin() const { return keptOrigin_; }
    void SetKeptOrigin(cPoint origin) { keptOrigin_ = origin; }
    cPoint GetKeptExtent() const { return keptExtent_; }
    void SetKeptExtent(cPoint extent) { keptExtent_ = extent; }

    // Hands each record to the filter (or plays it, with none) until the
    // end record or a filter says stop; false when the metafile is damaged
    // (the records before the damage are played).
    bool Enumerate(const cMetafile& metafile, const Filter& filter = Filter());
    // Plays the record as it is.
    void PlayRecord(const cMetaRecord& record);
    // The two records the context answers itself: the palette record
    // selects the palette object, the delete record frees the object's slot.
    void SelectPaletteRecord(const cMetaRecord& record);
    void DeleteObjectRecord(const cMetaRecord& record);

private:
    struct Player;

    cPort& port_;
    cRect rect_;
    cPoint keptOrigin_;
    cPoint keptExtent_;
    std::unique_ptr<Player> player_;
};

// Plays the whole metafile so that its window fills the rectangle (in the
// port's logical units); the port's state is kept. Throws
// cGraphicsException for a damaged metafile.
void PlayMetafile(cPort& port, const cMetafile& metafile, const cRect& destination);

// Screen pixels (96 to the inch) in hundredths of a millimetre, and back.
int32_t PixelsToHimetric(int32_t pixels);
int32_t HimetricToPixels(int32_t himetric);
