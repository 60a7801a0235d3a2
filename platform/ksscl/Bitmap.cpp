// Bitmaps over QImage, kept opaque (RGB32) so raster operations on them
// behave as on the old system's device-independent bitmaps.
#include "platform/ksscl/Bitmap.h"

#include "platform/ksscl/Port.h"
#include "platform/ksscl/View.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/Module.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <array>

namespace {

// Keeps a strip of equal-sized images in one QImage and converts it to and from encoded bytes,
// widgets and brushes. Resource, file and packed bytes all end in Decode, which yields an RGB32
// image or throws, so a constructed bitmap has a picture behind it. Drawing picks image k as a
// source rectangle within the strip and leaves the copying to the port. Sizes are per image, while
// encoding takes the whole strip.
constexpr uint16_t kBitmapResourceType = 2;
// A bitmap file is its 14-byte file header and then the packed bitmap.
constexpr uint32_t kBitmapFileHeaderBytes = 14;

std::unique_ptr<QImage> Decode(const std::vector<uint8_t>& bytes)
{
    // No format is named, so Qt recognises it from the leading bytes.
    QImage image;
    if (bytes.empty() || !image.loadFromData(bytes.data(), int(bytes.size())))
        throw cGraphicsException();
    return std::make_unique<QImage>(image.convertToFormat(QImage::Format_RGB32));
}

}  // namespace

// Takes the image as it is; FromBytes and FromView both convert to RGB32 before calling.
cBitmap::cBitmap(std::unique_ptr<QImage> image, uint16_t images) : image_(std::move(image)), images_(std::max<uint16_t>(1, images)) {}

// The strip is width * images wide: 16 x 16 with 4 images allocates 64 x 16. An image count of 0
// becomes 1, and each side is at least one pixel because a QImage of zero size would be null.
cBitmap::cBitmap(int32_t width, int32_t height, uint16_t images)
    : image_(std::make_unique<QImage>(std::max(1, width * std::max<uint16_t>(1, images)), std::max(1, height),
                                      QImage::Format_RGB32)),
      images_(std::max<uint16_t>(1, images))
{
    // A new QImage holds uninitialised pixels.
    image_->fill(Qt::white);
}

bool cBitmap::WritePng(const char* path) const
{
    return path && image_->save(QString::fromLocal8Bit(path), "PNG");
}

std::vector<uint8_t> cBitmap::Encode(bool bmp) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Qt writes an RGB32 image as a 32-bit BMP; RGB888 gives the 24-bit pixels promised.
    const QImage image = bmp ? image_->convertToFormat(QImage::Format_RGB888) : *image_;
    if (!image.save(&buffer, bmp ? "BMP" : "PNG"))
        return {};
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::vector<uint8_t> cBitmap::EncodePacked() const
{
    std::vector<uint8_t> file = Encode(true);
    // Also catches the empty result of a failed Encode, which the erase below could not take.
    if (file.size() <= kBitmapFileHeaderBytes)
        return {};
    file.erase(file.begin(), file.begin() + kBitmapFileHeaderBytes);
    return file;
}

cBitmap::cBitmap(const cModule& module, uint16_t number, uint16_t images) : images_(std::max<uint16_t>(1, images))
{
    std::vector<uint8_t> bytes;
    if (!module.FindData(kBitmapResourceType, number, bytes))
        throw cResourceException();
    image_ = Decode(bytes);
}

cBitmap cBitmap::FromBytes(const std::vector<uint8_t>& bytes, uint16_t images)
{
    return cBitmap(Decode(bytes), images);
}

// Rebuilds the file header so that the ordinary decoder can read the bytes: 2 for the mark and
// three little-endian 32-bit fields make 14. With 1000 packed bytes and pixelOffset 40, the fields
// are 1014, 0 and 54.
cBitmap cBitmap::FromPackedBitmap(const std::vector<uint8_t>& packed, uint32_t pixelOffset)
{
    std::vector<uint8_t> file = {'B', 'M'};
    const auto append = [&file](uint32_t value) {
        for (const int shift : {0, 8, 16, 24})
            file.push_back(uint8_t(value >> shift));
    };
    append(uint32_t(kBitmapFileHeaderBytes + packed.size()));
    append(0);
    append(kBitmapFileHeaderBytes + pixelOffset);
    file.insert(file.end(), packed.begin(), packed.end());
    return FromBytes(file);
}

cBitmap cBitmap::FromView(const cView& view)
{
    const cRect bounds = view.GetBounds();
    QWidget* widget = view.GetWidget();
    QImage shown = widget ? widget->grab().toImage() : QImage();
    // Null when there is no widget or it has no area.
    if (shown.isNull())
        return cBitmap(bounds.Width(), bounds.Height());
    return cBitmap(std::make_unique<QImage>(shown.convertToFormat(QImage::Format_RGB32)), 1);
}

cBitmap::cBitmap(const cBitmap& other) : image_(std::make_unique<QImage>(*other.image_)), images_(other.images_) {}

// Assigns into the existing QImage, so references from GetQImage stay valid. The pixels are shared
// until one side writes.
cBitmap& cBitmap::operator=(const cBitmap& other)
{
    *image_ = *other.image_;
    images_ = other.images_;
    return *this;
}

// Defined here because unique_ptr needs the complete QImage, which the header only declares.
cBitmap::~cBitmap() = default;

int32_t cBitmap::GetWidth() const
{
    // Rounds down: a strip 100 wide with 3 images gives 33, and the last column belongs to none.
    return image_->width() / images_;
}

int32_t cBitmap::GetHeight() const
{
    return image_->height();
}

cBrush cBitmap::ToPatternBrush(cColor foreground, cColor background) const
{
    std::array<uint8_t, 8> rows{};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // The remainder repeats a picture smaller than 8 x 8 to fill the pattern.
            const QRgb pixel = image_->pixel(x % image_->width(), y % image_->height());
            // The leftmost pixel is the high bit: a row dark only at x 0 and 7 gives 0x81. Grey
            // 127 counts as dark, 128 as light.
            if (qGray(pixel) < 128)
                rows[size_t(y)] |= uint8_t(0x80 >> x);
        }
    return cBrush::Pattern(rows, foreground, background);
}

void cBitmap::DrawImage(cPort& port, uint16_t k, cPoint at, uint32_t rop) const
{
    DrawImageStretched(port, k, cRect::FromSize(at.x, at.y, GetWidth(), GetHeight()), rop);
}

void cBitmap::DrawImageStretched(cPort& port, uint16_t k, const cRect& to, uint32_t rop) const
{
    // k wraps round: with 4 images 16 wide, k 5 picks image 1, at x 16.
    const cRect source = ImageSize().Offset(GetWidth() * (k % images_), 0);
    port.CopyBits(*this, source, to, rop);
}
