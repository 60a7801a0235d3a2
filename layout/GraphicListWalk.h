// Walks over the objects of a graphic list: the top level forward and
// backward, and every member at any depth. Descent into groups stops at a
// fixed depth, so that a stored layout nesting deeper than any the
// designers make cannot exhaust the stack.
#pragma once

#include "layout/Constants.h"
#include "layout/GraphicList.h"
#include "layout/GraphicObject.h"
#include "layout/GroupObject.h"

#include <cstddef>

// No stored layout that reads nests deeper.
constexpr size_t kGroupDescentLimit = kMaxGroupNesting;

template <class Visit>
void ForEachObject(const cGraphicList& list, const Visit& visit)
{
    for (cGraphicObject* object = list.GetHead(); object != list.GetTailSentinel();) {
        cGraphicObject* next = list.NextOf(object);
        visit(*object);
        object = next;
    }
}

template <class Visit>
void ForEachObjectBackward(const cGraphicList& list, const Visit& visit)
{
    for (cGraphicObject* object = list.GetTail(); object != list.GetHeadSentinel();) {
        auto* previous = static_cast<cGraphicObject*>(object->GetPrev());
        visit(*object);
        object = previous;
    }
}

// The selected and free objects of the top level.
template <class Visit>
void ForEachSelectedAndFree(const cGraphicList& list, const Visit& visit)
{
    ForEachObject(list, [&](cGraphicObject& object) {
        if (list.IsSelectedAndFree(object))
            visit(object);
    });
}

// Every object at any depth that is not a group, in walk order (a group's
// members before what follows the group).
template <class Visit>
void ForEachMemberDeep(const cGraphicList& list, const Visit& visit, size_t depth = 0)
{
    ForEachObject(list, [&](cGraphicObject& object) {
        if (auto* group = dynamic_cast<cGroupObject*>(&object)) {
            if (group->GetMembers() && depth < kGroupDescentLimit)
                ForEachMemberDeep(*group->GetMembers(), visit, depth + 1);
        } else {
            visit(object);
        }
    });
}
