// Picture, bitmap and icon panes.
#include "framework/ksscladv/PicturePane.h"

#include "platform/ksscl/Port.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/Module.h"
#include "platform/win/Constants.h"

namespace {

// Shows pictures, bitmaps and icons in panes that differ in ownership: the picture pane keeps a
// plain pointer, the other two hold their image in a unique_ptr. Bitmap and icon panes can load
// their image while being built from a dialog item, so a resource that cannot be found surfaces as
// an exception from the constructor. Setting a new image updates the extent or invalidates the
// pane, and Draw then paints whatever is held, or no image when there is none.
constexpr uint16_t kBitmapResourceType = 2;

// The bitmap the item's text names, or none for an item without text.
std::unique_ptr<cBitmap> BitmapOfItem(const cTemplateItem& item)
{
    if (item.text.empty())
        return nullptr;
    std::vector<uint8_t> bytes;
    if (!FindNamedResource(nullptr, kBitmapResourceType, item.text, bytes))
        throw cResourceException();
    return std::make_unique<cBitmap>(cBitmap::FromBytes(bytes));
}

}  // namespace

cPicturePane::cPicturePane(cView* enclosure, const cRect& frame, cHandler* supervisor, cPicture* picture)
    : cPanorama(enclosure, frame, supervisor)
{
    SetPicture(picture);
}

cPicturePane::cPicturePane(cView* enclosure, const cTemplateItem& item) : cPanorama(enclosure, item) {}

void cPicturePane::SetPicture(cPicture* picture)
{
    picture_ = picture;
    if (picture_)
        picture_->Attach(this);
    // Runs for a null picture as well, so that the old one is cleared from the pane.
    Invalidate();
}

void cPicturePane::Draw(cPort& port, const cRect&)
{
    if (picture_)
        picture_->Draw(port);
}

cBitmapPane::cBitmapPane(cView* enclosure, const cRect& frame, cHandler* supervisor, std::unique_ptr<cBitmap> bitmap)
    : cPanorama(enclosure, frame, supervisor), bitmap_(std::move(bitmap))
{
    // Reads bitmap_, not the parameter, which was emptied by the move. Without a bitmap the extent
    // is an empty rectangle.
    SetExtent(bitmap_ ? bitmap_->ImageSize() : cRect(), false);
    if (enclosure)
        SetBackground(enclosure->GetBackground());
}

cBitmapPane::cBitmapPane(cView* enclosure, const cTemplateItem& item) : cPanorama(enclosure, item)
{
    SetBitmap(BitmapOfItem(item));
    if (enclosure)
        SetBackground(enclosure->GetBackground());
}

void cBitmapPane::SetBitmap(std::unique_ptr<cBitmap> bitmap)
{
    bitmap_ = std::move(bitmap);
    if (bitmap_)
        SetExtent(bitmap_->ImageSize(), true);
}

// The panorama filled the background before.
void cBitmapPane::Draw(cPort& port, const cRect&)
{
    // Source and target have the same size, so the bits are copied unscaled; the target is just
    // shifted to the extent's top-left corner.
    if (bitmap_)
        port.CopyBits(*bitmap_, bitmap_->ImageSize(), bitmap_->ImageSize().Offset(GetExtent().left, GetExtent().top),
                      SRCCOPY);
}

cIconPane::cIconPane(cView* enclosure, const cRect& frame, const char* name)
    : cPane(enclosure, frame), icon_(std::make_unique<cIcon>(nullptr, name))
{
}

cIconPane::cIconPane(cView* enclosure, const cRect& frame, std::unique_ptr<cIcon> icon)
    : cPane(enclosure, frame), icon_(std::move(icon))
{
}

cIconPane::cIconPane(cView* enclosure, const cTemplateItem& item)
    : cPane(enclosure, item), icon_(std::make_unique<cIcon>(nullptr, item.text.c_str()))
{
}

void cIconPane::SetIcon(std::unique_ptr<cIcon> icon)
{
    icon_ = std::move(icon);
    Invalidate();
}

void cIconPane::Draw(cPort& port, const cRect& area)
{
    // The base class draws first, so the icon ends up on top of it.
    cPane::Draw(port, area);
    if (icon_)
        icon_->Draw(port, {0, 0});
}
