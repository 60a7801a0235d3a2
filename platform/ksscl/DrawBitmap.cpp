// Bitmap items: the picture of the template's picture= word.
#include "platform/ksscl/DrawBitmap.h"

#include "platform/ksscl/Application.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Port.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/Module.h"
#include "platform/kssclutl/ResourcePack.h"
#include "platform/win/Constants.h"

namespace {

// Builds a pane around one optional picture and paints it over the pane's background. For a
// template item the picture comes from the application's resource library, or from the default
// module while no application exists. Number 0 gives no picture, but a number without a library to
// look in throws. Draw calls DrawBitmap last, so a derived item replaces only that step.
std::unique_ptr<cBitmap> PictureOf(const cTemplateItem& item)
{
    const uint16_t number = item.Word(TemplateItemOffset::kPicture);
    if (number == 0)
        return nullptr;
    const cApplication* application = GetApplication();
    const cModule* library = application ? application->GetResourceLibrary() : GetDefaultModule();
    if (!library)
        throw cResourceException();
    return std::make_unique<cBitmap>(*library, number);
}

}  // namespace

cDrawBitmap::cDrawBitmap(cView* enclosure, const cTemplateItem& item)
    : cPane(enclosure, item), bitmap_(PictureOf(item))
{
    SetBackground(PALETTEINDEX(kPaletteButtonFace));
}

cDrawBitmap::cDrawBitmap(cView* enclosure, const cRect& frame, std::unique_ptr<cBitmap> bitmap)
    : cPane(enclosure, frame), bitmap_(std::move(bitmap))
{
    SetBackground(PALETTEINDEX(kPaletteButtonFace));
}

cDrawBitmap::~cDrawBitmap() = default;

void cDrawBitmap::Draw(cPort& port, const cRect& area)
{
    // The pane paints first; in the other order its background could cover the picture.
    cPane::Draw(port, area);
    DrawBitmap(port);
}

void cDrawBitmap::DrawBitmap(cPort& port)
{
    // An item without a picture keeps a null bitmap_ and shows just the pane.
    if (bitmap_)
        bitmap_->DrawImage(port, 0, {0, 0}, SRCCOPY);
}
