// The factory the class registry files for each of the program's control
// classes: it finds the object that is to own the template item and builds
// the class from the item, after the class's adjustment of the item's
// window style, if it has one.
#pragma once

#include "platform/ksscl/View.h"
#include "platform/kssclutl/ClassRegistry.h"
#include "platform/kssclutl/Module.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <memory>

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

// Files the factory under the class name. The application files a plain
// pane under the names of classes that come with later layers; the class's
// own factory takes the place of that one.
inline void FileFactory(cClassRegistry& registry, const char* name, cViewFactory factory)
{
    const cViewFactory known = registry.Lookup(name);
    if (known == factory)
        return;
    if (known)
        registry.RemoveFactory(name);
    auto text = std::make_unique<cShortString>(name);
    const uint32_t key = text->Key();
    registry.AddFactory(std::move(text), key, factory);
}
