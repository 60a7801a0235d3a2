// Bitmaps: a picture holding one or more images of equal size side by
// side (a button's states, say), drawn into ports image by image. A bitmap
// is also an off-screen surface that a port can draw into.
#pragma once

#include "platform/ksscl/Geometry.h"
#include "platform/ksscl/Pen.h"

#include <cstdint>
#include <memory>
#include <vector>

class QImage;
class cModule;
class cPort;
class cView;

class cBitmap {
public:
    // A white surface of images x (width, height) pixels.
    cBitmap(int32_t width, int32_t height, uint16_t images = 1);
    // Bitmap `number` of the module (resource type 2: PNG or BMP bytes)
    // with the given number of images; throws cResourceException when the
    // module has none and cGraphicsException when the bytes are no picture.
    cBitmap(const cModule& module, uint16_t number, uint16_t images = 1);
    // PNG or BMP bytes; throws cGraphicsException when they are no picture.
    static cBitmap FromBytes(const std::vector<uint8_t>& bytes, uint16_t images = 1);
    // A packed device-independent bitmap: the bytes of a bitmap file
    // without its 14-byte file header, its pixels `pixelOffset` bytes in;
    // throws cGraphicsException when they are no picture.
    static cBitmap FromPackedBitmap(const std::vector<uint8_t>& packed, uint32_t pixelOffset);
    // What the view shows now, with the views inside it, drawn afresh; a
    // view that cannot be copied gives a white picture of its size.
    static cBitmap FromView(const cView& view);
    cBitmap(const cBitmap& other);
    cBitmap& operator=(const cBitmap& other);
    ~cBitmap();

    // The size of one image.
    int32_t GetWidth() const;
    int32_t GetHeight() const;
    uint16_t GetImageCount() const { return images_; }
    cRect ImageSize() const { return cRect::FromSize(0, 0, GetWidth(), GetHeight()); }

    // Draws image k with its top-left corner at the point, combining it
    // with what is there by the raster operation (SRCCOPY, SRCAND,
    // MERGEPAINT, ...).
    void DrawImage(cPort& port, uint16_t k, cPoint at, uint32_t rop) const;
    // Stretches image k over the rectangle.
    void DrawImageStretched(cPort& port, uint16_t k, const cRect& to, uint32_t rop) const;

    // Writes every image as one PNG file; false when it could not be written.
    bool WritePng(const char* path) const;
    // Every image as the bytes of one PNG file, or (bmp true) of one BMP
    // file of 24-bit pixels; empty when it could not be encoded.
    std::vector<uint8_t> Encode(bool bmp) const;
    // Every image as one packed device-independent bitmap of 24-bit pixels
    // (FromPackedBitmap reads it back); empty when it could not be encoded.
    std::vector<uint8_t> EncodePacked() const;

    // An 8 x 8 pattern brush of the picture's top-left corner: its dark
    // pixels take the foreground colour, its light ones the background, as
    // a monochrome pattern bitmap paints.
    cBrush ToPatternBrush(cColor foreground, cColor background) const;

    // For the framework's own use.
    QImage& GetQImage() { return *image_; }
    const QImage& GetQImage() const { return *image_; }

private:
    explicit cBitmap(std::unique_ptr<QImage> image, uint16_t images);

    std::unique_ptr<QImage> image_;
    uint16_t images_;
};
