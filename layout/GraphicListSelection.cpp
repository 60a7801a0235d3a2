// The object list's selection: selecting by kind, band, rectangle and
// order, counting, bounds and collecting.
#include "layout/GraphicCollection.h"
#include "layout/GraphicList.h"
#include "layout/GraphicListWalk.h"
#include "layout/GraphicObject.h"
#include "layout/GroupObject.h"

namespace {

// Kind 6, which text objects carry, falls to the default, so SelectGraphics leaves texts alone.
bool IsGraphicKind(uint16_t kind)
{
    switch (kind) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 7: case 10: case 13:
        return true;
    default:
        return false;
    }
}

// The band is half open: with low 100 and high 200, an edge at 100 is in and one at 200 is out, so
// of two adjoining bands only one claims an object.
bool InBand(const cGraphicObject& object, int32_t low, int32_t high, bool useTop)
{
    const cRect bounds = object.GetBounds();
    const int32_t edge = useTop ? bounds.top : bounds.bottom;
    return low <= edge && edge < high;
}

}  // namespace

// A hidden object counts as unselected here even if its mark is still set, which is why counting,
// selection bounds and collecting pass over it.
bool cGraphicList::IsSelectedObject(const cGraphicObject& object)
{
    return !object.IsHidden() && object.IsSelected();
}

bool cGraphicList::IsFree(const cGraphicObject& object) const
{
    return !object.IsLocked() || lockedSelectable_ != 0;
}

bool cGraphicList::IsSelectedAndFree(const cGraphicObject& object) const
{
    return IsSelectedObject(object) && IsFree(object);
}

void cGraphicList::DeselectAll() const
{
    // Deselect clears only the bit that the owner's selection mode names, so marks made under the
    // other mode stay.
    ForEachObject(*this, [](cGraphicObject& object) { object.Deselect(); });
}

void cGraphicList::SelectAll() const
{
    ForEachObject(*this, [](cGraphicObject& object) { object.Select(); });
}

// With keep false, selected objects of other kinds are dropped and the result is the given kind
// alone; with keep true the kind is added to what was selected. Hidden objects take the second
// branch whatever their mark, as IsSelectedObject is false for them.
void cGraphicList::SelectKind(cObjectKind kind, bool keep) const
{
    ForEachObject(*this, [kind, keep](cGraphicObject& object) {
        if (IsSelectedObject(object)) {
            if (!keep && !object.IsKind(kind))
                object.Deselect();
        } else if (object.IsKind(kind)) {
            object.Select();
        }
    });
}

void cGraphicList::SelectDisplayFields() const
{
    ForEachObject(*this, [](cGraphicObject& object) {
        if (object.IsKind(cObjectKind::DisplayField))
            object.Select();
    });
}

void cGraphicList::SelectGraphics() const
{
    ForEachObject(*this, [](cGraphicObject& object) {
        if (IsGraphicKind(object.GetKind()))
            object.Select();
    });
}

void cGraphicList::SelectTexts() const
{
    ForEachObject(*this, [](cGraphicObject& object) {
        if (object.IsKind(cObjectKind::Text) || object.IsKind(cObjectKind::FieldLabel))
            object.Select();
    });
}

// This only adds: objects outside the band keep the mark they had.
void cGraphicList::SelectInBand(int32_t low, int32_t high, bool useTop) const
{
    ForEachObject(*this, [=](cGraphicObject& object) {
        if (InBand(object, low, high, useTop))
            object.Select();
    });
}

// The deep walk hands over the members of a group but not the group itself, so a group is not
// marked here.
void cGraphicList::SelectInBandDeep(int32_t low, int32_t high, bool useTop) const
{
    ForEachMemberDeep(*this, [=](cGraphicObject& object) {
        if (InBand(object, low, high, useTop))
            object.Select();
    });
}

void cGraphicList::ToggleSelectionInRect(const cRect& rect) const
{
    ForEachObjectBackward(*this, [&rect](cGraphicObject& object) {
        // The bounds are compared first, which spares most misses the region that the base
        // IntersectsRect asks for.
        if (!RectsMeet(object.GetBounds(), rect) || !object.IntersectsRect(rect))
            return;
        if (IsSelectedObject(object))
            object.Deselect();
        else
            object.Select();
    });
}

// Objects are paired by position, not by identity, and the walk ends with the shorter list: with
// five objects here and three there, the last two keep their state.
void cGraphicList::CopySelectionState(const cGraphicList& other) const
{
    const cGraphicObject* from = other.GetHead();
    for (cGraphicObject* object = GetHead(); object != GetTailSentinel() && from != other.GetTailSentinel();
         object = NextOf(object), from = other.NextOf(from)) {
        if (IsSelectedObject(*from))
            object->Select();
        else
            object->Deselect();
    }
}

// The step starts from the first selected visible object and wraps at the end: of A, B and C, B
// leads to C and C to A. With nothing selected the first visible object is taken, and if all are
// hidden nothing changes.
void cGraphicList::SelectNext() const
{
    cGraphicObject* object = GetHead();
    while (object != GetTailSentinel() && !IsSelectedObject(*object))
        object = NextOf(object);
    if (object == GetTailSentinel()) {
        for (object = GetHead(); object != GetTailSentinel(); object = NextOf(object))
            if (!object->IsHidden())
                return object->Select();
        return;
    }
    // The starting object is found by its mark, so the marks may be cleared only now.
    DeselectAll();
    // The loop ends because the starting object is visible: if it is the only visible one, the
    // walk comes back and selects it again.
    do {
        object = NextOf(object);
        if (object == GetTailSentinel())
            object = GetHead();
    } while (object->IsHidden());
    object->Select();
}

void cGraphicList::SelectPrevious() const
{
    // Steps back one object and wraps from the head sentinel to the tail, so the sentinel is not
    // handed out as an object.
    const auto before = [this](cGraphicObject* object) {
        auto* previous = static_cast<cGraphicObject*>(object->GetPrev());
        return previous == GetHeadSentinel() ? GetTail() : previous;
    };
    cGraphicObject* object = GetTail();
    while (object != GetHeadSentinel() && !IsSelectedObject(*object))
        object = static_cast<cGraphicObject*>(object->GetPrev());
    if (object == GetHeadSentinel()) {
        for (object = GetTail(); object != GetHeadSentinel(); object = static_cast<cGraphicObject*>(object->GetPrev()))
            if (!object->IsHidden())
                return object->Select();
        return;
    }
    DeselectAll();
    do
        object = before(object);
    while (object->IsHidden());
    object->Select();
}

int32_t cGraphicList::CountSelected() const
{
    int32_t count = 0;
    ForEachObject(*this, [&count](const cGraphicObject& object) { count += IsSelectedObject(object); });
    return count;
}

cRect cGraphicList::GetBounds() const
{
    cRect bounds;
    // The first object's bounds replace the default rectangle instead of being united with it, so
    // that rectangle cannot stretch the result. An empty list returns it as it is. Hidden objects
    // count here, unlike in GetSelectionBounds.
    bool first = true;
    ForEachObject(*this, [&](const cGraphicObject& object) {
        bounds = first ? object.GetBounds() : bounds.Union(object.GetBounds());
        first = false;
    });
    return bounds;
}

cRect cGraphicList::GetSelectionBounds() const
{
    cRect bounds;
    bool first = true;
    ForEachObject(*this, [&](const cGraphicObject& object) {
        if (!IsSelectedObject(object))
            return;
        bounds = first ? object.GetBounds() : bounds.Union(object.GetBounds());
        first = false;
    });
    return bounds;
}

std::unique_ptr<cGraphicCollection> cGraphicList::CollectSelected(bool includeLocked, bool deep) const
{
    auto collection = std::make_unique<cGraphicCollection>();
    const auto take = [&](cGraphicObject& object) {
        const cGraphicList* list = object.GetOwner();
        // The setting is asked of the object's own list, not of this one: in a deep walk a group
        // member may belong to a list with another setting.
        const bool lockedTakesPart = includeLocked || (list && list->GetLockedSelectable());
        if (IsSelectedObject(object) && (!object.IsLocked() || lockedTakesPart))
            collection->Add(&object);
    };
    if (deep)
        ForEachMemberDeep(*this, take);
    else
        ForEachObject(*this, take);
    return collection;
}

void cGraphicList::LockSelection() const
{
    ForEachObject(*this, [](cGraphicObject& object) {
        if (IsSelectedObject(object))
            object.Lock();
    });
}

// The test is IsSelectedObject and not IsSelectedAndFree, which would pass over the very objects
// that are to be unlocked.
void cGraphicList::UnlockSelection() const
{
    ForEachObject(*this, [](cGraphicObject& object) {
        if (IsSelectedObject(object))
            object.Unlock();
    });
}
