// The factory the class registry files for each of the program's control
// classes: it finds the object that is to own the template item and builds
// the class from the item, after the class's adjustment of the item's
// window style, if it has one.
#pragma once

#include "platform/ksscl/View.h"
#include "platform/kssclutl/Module.h"

#include <cstdint>

class cDirector;

// Leaves the style as it is.
inline uint32_t KeepStyle(uint32_t style)
{
    return style;
}

template <class Control, uint32_t (*AdjustStyle)(uint32_t) = KeepStyle>
cView* MakeFromTemplate(uint32_t windowId, const cTemplateItem& item, cDirector&)
{
    cView* owner = ResolveParentObject(LookupWindowObject(windowId));
    if (!owner)
        return nullptr;
    cTemplateItem adjusted = item;
    adjusted.style = AdjustStyle(item.style);
    return new Control(owner, adjusted);
}
