// Pictures decoded by Qt, metafiles played through cPort on a bitmap.
#include "platform/wordproc/Preview.h"

#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Metafile.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/QtSupport.h"
#include "platform/kssclutl/Exception.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace {

// The largest side a metafile is played at, so that an absurd frame
// cannot ask for a huge surface.
constexpr int32_t kLargestSide = 4096;

cRgbPicture FromImage(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    cRgbPicture picture{rgb.width(), rgb.height(), {}};
    picture.pixels.reserve(size_t(rgb.width()) * size_t(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            picture.pixels.push_back(row[x] & 0xFFFFFF);
    }
    return picture;
}

int32_t Pixels(int32_t units, uint16_t unitsPerInch)
{
    return std::clamp<int32_t>(int32_t(int64_t(units) * 96 / std::max<uint16_t>(unitsPerInch, 1)), 1, kLargestSide);
}

bool RenderMetafile(const std::vector<uint8_t>& file, cRgbPicture& picture, std::string& why)
{
    cMetafile metafile;
    cRect bounds;
    uint16_t unitsPerInch = 0;
    if (!cMetafile::FromFile(file, metafile, bounds, unitsPerInch) || unitsPerInch == 0) {
        why = "neither a BMP file nor a placeable metafile";
        return false;
    }
    cPreviewSession session;
    // A pixel of margin all round keeps what lies on the frame's right and
    // bottom edges, which the frame's extent ends at.
    const int32_t width = Pixels(bounds.Width(), unitsPerInch);
    const int32_t height = Pixels(bounds.Height(), unitsPerInch);
    cBitmap surface(width + 2, height + 2);
    try {
        cPort port(surface);
        PlayMetafile(port, metafile, cRect::FromSize(1, 1, width, height));
    } catch (const cGraphicsException&) {
        why = "the metafile's records are damaged";
        return false;
    }
    picture = FromImage(surface.GetQImage());
    return true;
}

}  // namespace

// Pictures are drawn off the screen, so a session needs no display.
cPreviewSession::cPreviewSession()
{
    if (!QCoreApplication::instance())
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    made_ = qt::EnsureGuiApplication();
}

cPreviewSession::~cPreviewSession()
{
    if (made_)
        delete QCoreApplication::instance();
}

bool RenderPicture(const std::vector<uint8_t>& file, cRgbPicture& picture, std::string& why)
{
    if (file.size() >= 2 && file[0] == 'B' && file[1] == 'M') {
        QImage image;
        if (!image.loadFromData(file.data(), int(file.size()), "BMP")) {
            why = "a BMP file that does not decode";
            return false;
        }
        picture = FromImage(image);
        return true;
    }
    return RenderMetafile(file, picture, why);
}

std::vector<uint8_t> ToPng(const cRgbPicture& picture)
{
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int x = 0; x < picture.width; ++x)
            row[x] = 0xFF000000 | picture.At(x, y);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {bytes.begin(), bytes.end()};
}
