// The object list as the documents see a layout: attached to the pane it
// is shown or measured in, drawn, moved for printing, put on the
// clipboard, its fields walked and its script buttons listed.
#include "layout/GraphicCollection.h"
#include "layout/GraphicList.h"
#include "layout/GraphicListWalk.h"
#include "layout/GraphicObject.h"
#include "layout/LayoutClipboard.h"
#include "layout/LayoutFieldNavigator.h"
#include "platform/ksscl/Panorama.h"

#include <algorithm>
#include <cstring>

void cGraphicList::AttachPane(cPane* pane)
{
    pane_ = pane;
    // A pane that is no panorama, or a null pane, leaves the owner null while pane_ still keeps
    // what was given.
    SetOwner(dynamic_cast<cPanorama*>(pane));
}

void cGraphicList::Recompute()
{
    ForEachObject(*this, [](cGraphicObject& object) { object.ComputeBounds(); });
}

void cGraphicList::Draw(cPort& port, const cRect& area)
{
    // Objects are painted in list order, so later ones cover earlier ones; ObjectAt walks the
    // other way to match.
    ForEachObject(*this, [&](cGraphicObject& object) {
        if (object.MeetsRect(area))
            object.Draw(port);
    });
}

void cGraphicList::OffsetBy(cPoint delta)
{
    ForEachObject(*this, [delta](cGraphicObject& object) { object.MoveBy(delta); });
}

void cGraphicList::RenderToClipboard(void* block, uint32_t size)
{
    const std::vector<uint8_t> bytes = WriteLayoutClip(*this);
    // Copies the smaller of the two sizes: a short block gets the beginning of the clip, and a
    // longer one keeps its remaining bytes as they were.
    std::memcpy(block, bytes.data(), std::min<size_t>(size, bytes.size()));
}

std::unique_ptr<cFieldNavigator> cGraphicList::CreateFieldNavigator()
{
    return std::make_unique<cLayoutFieldNavigator>(*this);
}

const cObject* cGraphicList::ObjectAt(cPoint point, cString& scriptName)
{
    const cRect spot{point.x, point.y, point.x, point.y};
    cGraphicObject* hit = nullptr;
    ForEachObjectBackward(*this, [&](cGraphicObject& object) {
        // The walk runs on after a match, so the test on hit keeps the first one, which is the
        // topmost object.
        if (!hit && !object.IsHidden() && object.IntersectsRect(spot))
            hit = &object;
    });
    const cString* script = hit ? hit->GetScriptName() : nullptr;
    // Written on each call, so a miss or an object without a script clears a name left from an
    // earlier one.
    scriptName = script ? *script : cString();
    return hit;
}

std::vector<cScriptButton> cGraphicList::GetScriptButtons()
{
    std::vector<cScriptButton> buttons;
    ForEachObject(*this, [&buttons](const cGraphicObject& object) {
        const cString* script = object.GetScriptName();
        // Ids count the buttons listed, not the objects: a hidden one or one with an empty script
        // takes no number.
        if (!object.IsHidden() && script && script->Length() > 0)
            buttons.push_back({object.GetBounds(), uint16_t(buttons.size() + 1), *script});
    });
    return buttons;
}
