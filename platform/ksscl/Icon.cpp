// Icons over QImage, kept with their alpha channel.
#include "platform/ksscl/Icon.h"

#include "platform/ksscl/Port.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/Module.h"

#include <QImage>
#include <QPainter>

// Loads a picture from a module's resource or from bytes and draws it on a port. Both loading
// constructors go through Decode, which either leaves a readable picture or throws, and each icon
// owns its own QImage.
cIcon::cIcon(const cModule* module, const char* name) : image_(std::make_unique<QImage>())
{
    std::vector<uint8_t> bytes;
    if (!FindNamedResource(module, kResourceType, name ? name : "", bytes))
        throw cResourceException();
    Decode(bytes);
}

cIcon::cIcon(const std::vector<uint8_t>& bytes) : image_(std::make_unique<QImage>())
{
    Decode(bytes);
}

// QImage shares its pixels between copies until one is changed, so copying an icon is cheap.
cIcon::cIcon(const cIcon& other) : image_(std::make_unique<QImage>(*other.image_)) {}

cIcon& cIcon::operator=(const cIcon& other)
{
    *image_ = *other.image_;
    return *this;
}

cIcon::~cIcon() = default;

void cIcon::Decode(const std::vector<uint8_t>& bytes)
{
    if (bytes.empty() || !image_->loadFromData(bytes.data(), int(bytes.size())))
        throw cGraphicsException();
    *image_ = image_->convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

int32_t cIcon::GetWidth() const
{
    return image_->width();
}

int32_t cIcon::GetHeight() const
{
    return image_->height();
}

void cIcon::Draw(cPort& port, cPoint at) const
{
    QPainter& painter = port.GetQPainter();
    painter.save();
    // The picture is blended by its alpha whatever mode the painter was in; the surrounding save
    // and restore bring that mode back.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(QPoint(at.x, at.y), *image_);
    painter.restore();
    // Drawing went straight to the painter, so the port is told which rectangle it covered.
    port.Touched(cRect::FromSize(at.x, at.y, GetWidth(), GetHeight()));
}
