// The controls' pictures from the resource library.
#include "controls/Pictures.h"

#include "core/AppServices.h"
#include "platform/ksscl/View.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/Module.h"

// Finds the application's resource module, loads the controls' bitmaps from it by number and sizes
// views to them, with a null picture standing for none throughout.
const cModule& ControlsResources()
{
    const cModule* module = GetAppResourceModule();
    if (!module)
        throw cResourceException();
    return *module;
}

std::unique_ptr<cBitmap> LoadControlPicture(uint16_t number, uint16_t images)
{
    // Returns before the module is asked for, so 0 works even when no resource library is open.
    if (number == 0)
        return nullptr;
    return std::make_unique<cBitmap>(ControlsResources(), number, images);
}

void SizeToImage(cView& view, const cBitmap* picture)
{
    if (!picture)
        return;
    const cRect frame = view.GetFrame();
    view.SetFrame(cRect::FromSize(frame.left, frame.top, picture->GetWidth(), picture->GetHeight()), true);
}
