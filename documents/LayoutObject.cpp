// The layout object of a catalog item: the layout a saved layout holds,
// known to the engine only as a persistent object.
#include "documents/LayoutObject.h"

#include "documents/Constants.h"
#include "engine/SavedLayout.h"

cLayoutObject* LayoutObjectOf(const cCatalogItem* item)
{
    const auto* saved = dynamic_cast<const cSavedLayout*>(item);
    return saved ? dynamic_cast<cLayoutObject*>(saved->GetLayout()) : nullptr;
}

void PrintLayoutPage(cLayoutObject& layout, cPort& port, const cRect& page, cPoint origin)
{
    const uint16_t state = layout.GetDisplayState();
    layout.SetDisplayState(kDisplayPrinting);
    layout.PreparePrinting();
    layout.OffsetBy({-origin.x, -origin.y});
    const auto restore = [&] {
        layout.OffsetBy(origin);
        layout.FinishPrinting();
        layout.SetDisplayState(state);
    };
    try {
        layout.Draw(port, page);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}
