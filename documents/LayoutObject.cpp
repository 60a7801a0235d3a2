// The layout object of a catalog item: the layout a saved layout holds,
// known to the engine only as a persistent object.
#include "documents/LayoutObject.h"

#include "engine/SavedLayout.h"

cLayoutObject* LayoutObjectOf(const cCatalogItem* item)
{
    const auto* saved = dynamic_cast<const cSavedLayout*>(item);
    return saved ? dynamic_cast<cLayoutObject*>(saved->GetLayout()) : nullptr;
}
