// The object list's structural edits: cut, delete, duplicate, paste, group
// and ungroup, the stacking order and replacing selected objects.
#include "layout/DisplayField.h"
#include "layout/FieldLabelObject.h"
#include "layout/GraphicCollection.h"
#include "layout/GraphicList.h"
#include "layout/GraphicListWalk.h"
#include "layout/GraphicObject.h"
#include "layout/GroupObject.h"
#include "layout/LayoutClipboard.h"

#include <algorithm>
#include <utility>

namespace {

// Moves a copy off its original, so that it doesn't lie exactly on top of it.
constexpr cPoint kDuplicateOffset{10, 10};
// Grouping refuses a selection whose groups nest deeper than this.
constexpr uint16_t kMostGroupDepth = 14;

// For the first object this gives the head sentinel, so the result may be compared or used for
// linking, but not read as a real object.
cGraphicObject* Previous(const cGraphicObject* object)
{
    return static_cast<cGraphicObject*>(object->GetPrev());
}

// Passes on the ownership that comes with an unlinked node, changing only the pointer's type. The
// node must be an object, not a sentinel.
std::unique_ptr<cGraphicObject> Taken(std::unique_ptr<cListNode> node)
{
    return std::unique_ptr<cGraphicObject>(static_cast<cGraphicObject*>(node.release()));
}

// Puts the object after the node, in the node's list.
void PutAfter(cListNode* node, std::unique_ptr<cGraphicObject> object)
{
    node->LinkAfter(object.release());
}

// Exchanges the object with the one before it.
void MoveBack(cGraphicObject* object)
{
    // Needs a real object before this one, since it goes two nodes back; callers check that. In A
    // B C, moving C back takes it from behind B and links it behind A, which gives A C B.
    cListNode* before = object->GetPrev()->GetPrev();
    PutAfter(before, Taken(object->GetPrev()->TakeNext()));
}

// Returns the level of the deepest member list, counting the given list as `level`. The descent
// ends at kGroupDescentLimit, which bounds the recursion.
uint16_t DeepestGroup(const cGraphicList& list, uint16_t level)
{
    uint16_t deepest = level;
    if (level >= kGroupDescentLimit)
        return deepest;
    ForEachObject(list, [&](const cGraphicObject& object) {
        if (const auto* group = dynamic_cast<const cGroupObject*>(&object); group && group->GetMembers())
            deepest = std::max(deepest, DeepestGroup(*group->GetMembers(), uint16_t(level + 1)));
    });
    return deepest;
}

// One pass of dissolving at any depth; whether it changed anything.
bool DissolvePass(cGraphicList& list, size_t depth)
{
    bool changed = false;
    for (cGraphicObject* object = list.GetHead(); object != list.GetTailSentinel();) {
        auto* group = dynamic_cast<cGroupObject*>(object);
        cGraphicList* members = group ? group->GetMembers() : nullptr;
        // A group is degenerate with no member list, an empty one or a single member. The test is
        // also true for objects that aren't groups, which is why the next condition asks for a
        // group first.
        const bool degenerate = !members || members->IsEmpty() || members->GetHead() == members->GetTail();
        if (!group || !degenerate) {
            if (members && depth < kGroupDescentLimit)
                changed |= DissolvePass(*members, depth + 1);
            object = list.NextOf(object);
            continue;
        }
        // Both neighbours are noted while the group is still linked, as they can't be reached
        // through it once it is deleted.
        cGraphicObject* before = Previous(group);
        cGraphicObject* next = list.NextOf(group);
        if (members && !members->IsEmpty()) {
            // The only member has to leave the group before the group is deleted, or it would go
            // with it. It is linked right behind the group and so inherits its place in the
            // stacking order.
            std::unique_ptr<cGraphicObject> member = Taken(members->GetHeadSentinel()->TakeNext());
            next = member.get();
            group->LinkAfter(member.release());
        }
        before->DeleteNext();
        changed = true;
        // Continuing with the freed member lets the same pass treat it too: a group holding only a
        // group holding X is reduced to X in one go.
        object = next;
    }
    return changed;
}

}  // namespace

// Moves the selected free objects into a new list in their old order, and returns null if there
// were none. `before` ends as the node ahead of the last object cut: with A and C cut from A B C
// D, it is B.
std::unique_ptr<cGraphicList> cGraphicList::CutSelection(cListNode*& before)
{
    std::unique_ptr<cGraphicList> cut;
    before = nullptr;
    for (cGraphicObject* object = GetHead(); object != GetTailSentinel();) {
        // Read before the object is unlinked, because afterwards its links belong to the other
        // list.
        cGraphicObject* next = NextOf(object);
        if (IsSelectedAndFree(*object)) {
            if (!cut)
                cut = std::make_unique<cGraphicList>(view_);
            before = object->GetPrev();
            cut->Append(before->TakeNext());
        }
        object = next;
    }
    return cut;
}

uint16_t cGraphicList::DeleteSelection(bool restrictedForm)
{
    if (restrictedForm) {
        // One display field in the selection stops the entire deletion, and the list stays as it
        // was.
        const std::unique_ptr<cGraphicCollection> selected = CollectSelected(false, true);
        if (std::any_of(selected->begin(), selected->end(),
                        [](const cGraphicObject* object) { return object->IsKind(cObjectKind::DisplayField); }))
            return kMessageNoFieldDelete;
    }
    cListNode* before = nullptr;
    // The returned list isn't kept, so it is destroyed here together with the objects in it.
    CutSelection(before);
    return 0;
}

uint16_t cGraphicList::DuplicateSelection(bool restrictedForm)
{
    // Copies are gathered in a list of their own, so the walk over this list doesn't meet them and
    // the field checks below can tell them from the originals.
    auto copies = std::make_unique<cGraphicList>(view_);
    copies->document_ = document_;
    ForEachObject(*this, [&copies](cGraphicObject& object) {
        if (!IsSelectedObject(object))
            return;
        if (std::unique_ptr<cGraphicObject> copy = object.Duplicate()) {
            copy->Unlock();
            copy->MoveBy(kDuplicateOffset);
            copies->Append(std::move(copy));
        }
        // Done even if no copy was made. The selection passes from the originals to the copies,
        // which are selected before they are added.
        object.Deselect();
    });
    uint16_t message = 0;
    const std::unique_ptr<cFieldCollection> copiedFields = copies->CollectDisplayFields(false, false);
    // Dropping the fields destroys objects that copiedFields may point to, so that collection must
    // not be read on this path.
    if (restrictedForm && copies->DropDisplayFields()) {
        message = kMessageNoFieldCopies;
    } else if (!restrictedForm) {
        // Collected before the copies are spliced in, so it holds only fields that were already
        // there. A copy whose number is among them loses its binding, and the copied fields found
        // above all have their tab position cleared.
        const std::unique_ptr<cFieldCollection> shown = CollectDisplayFields(false, false);
        for (cGraphicObject* object : *copiedFields) {
            auto* field = static_cast<cDisplayField*>(object);
            if (shown->FindByField(field->GetFieldNumber()))
                field->SetFieldNumber(kNoField);
            field->SetSequenceNumber(0);
        }
    }
    copies->SelectAll();
    std::unique_ptr<cLinkedList> spliced = std::move(copies);
    InsertListAfter(GetTail(), spliced);
    return message;
}

bool cGraphicList::DropDisplayFields()
{
    const std::unique_ptr<cFieldCollection> fields = CollectDisplayFields(true, true);
    // A node is deleted through its predecessor, which also works for fields inside groups. The
    // collection's pointers are stale afterwards, and only its emptiness is asked for.
    for (int32_t i = fields->Count() - 1; i >= 0; --i)
        fields->At(i)->GetPrev()->DeleteNext();
    return !fields->IsEmpty();
}

bool cGraphicList::PasteObjects(const uint8_t* data, size_t size)
{
    std::unique_ptr<cGraphicList> pasted = ReadLayoutClip(data, size);
    // Data that can't be read leaves both the objects and the selection as they were.
    if (!pasted)
        return false;
    PasteList(std::move(pasted));
    return true;
}

void cGraphicList::PasteList(std::unique_ptr<cGraphicList> pasted)
{
    // Clearing the old selection before the splice leaves exactly the pasted objects selected.
    DeselectAll();
    pasted->SelectAll();
    std::unique_ptr<cLinkedList> spliced = std::move(pasted);
    InsertListAfter(GetTail(), spliced);
}

// Gives 0 without a selected group, 2 for a group of plain objects and 3 if that group holds
// another one. The deepest selected group counts.
uint16_t cGraphicList::GetSelectionGroupDepth() const
{
    uint16_t depth = 0;
    ForEachObject(*this, [&depth](const cGraphicObject& object) {
        const auto* group = dynamic_cast<const cGroupObject*>(&object);
        if (group && IsSelectedObject(object) && group->GetMembers())
            depth = std::max(depth, uint16_t(1 + DeepestGroup(*group->GetMembers(), 1)));
    });
    return depth;
}

uint16_t cGraphicList::GroupSelection()
{
    // Checked before the cut, so a refusal changes nothing.
    if (GetSelectionGroupDepth() > kMostGroupDepth)
        return kMessageGroupsTooDeep;
    cListNode* before = nullptr;
    std::unique_ptr<cGraphicList> cut = CutSelection(before);
    if (!cut)
        return 0;
    // The members give up their selection, as the new group is to be selected in their place.
    cut->DeselectAll();
    cDrawAttributes attributes;
    attributes.penWidth = 0;
    // The bounds must be taken before the next step hands the list over to the group.
    auto group = std::make_unique<cGroupObject>(this, attributes, cut->GetBounds());
    group->SetMembers(std::move(cut));
    group->SetOwner(this);
    group->Select();
    // The group takes the place of the last object cut, so it sits as high in the stacking order
    // as the topmost of its members did.
    before->LinkAfter(group.release());
    return 0;
}

void cGraphicList::UngroupSelection()
{
    for (cGraphicObject* object = GetHead(); object != GetTailSentinel();) {
        // Taking the successor first makes the loop pass over the released members, so a group
        // that was nested inside stays a group.
        cGraphicObject* next = NextOf(object);
        auto* group = dynamic_cast<cGroupObject*>(object);
        if (group && IsSelectedAndFree(*group) && group->GetMembers()) {
            cGraphicObject* before = Previous(group);
            // The members must be out of the group before it is deleted below. They then go in
            // where the group stood, in their own order.
            std::unique_ptr<cGraphicList> members = group->ReleaseMembers();
            members->SelectAll();
            before->DeleteNext();
            std::unique_ptr<cLinkedList> spliced = std::move(members);
            InsertListAfter(before, spliced);
        }
        object = next;
    }
}

void cGraphicList::DissolveDegenerateGroups()
{
    // Another pass is needed because removing something inside can make the enclosing group
    // degenerate. A group holding X and an empty group loses the empty one in the first pass and
    // is itself replaced by X in the second.
    while (DissolvePass(*this, 0)) {
    }
}

void cGraphicList::SendBackward()
{
    cGraphicObject* object = GetHead();
    // Selected objects already at the back can't go further and are skipped, or they would change
    // places with each other.
    while (object != GetTailSentinel() && IsSelectedObject(*object))
        object = NextOf(object);
    while (object != GetTailSentinel()) {
        cGraphicObject* next = NextOf(object);
        // Walking from the back moves neighbouring selected objects as a block: with B and C
        // selected, A B C becomes B A C and then B C A.
        if (IsSelectedAndFree(*object) && object->GetPrev() != GetHeadSentinel())
            MoveBack(object);
        object = next;
    }
}

void cGraphicList::BringForward()
{
    cGraphicObject* object = GetTail();
    while (object != GetHeadSentinel() && IsSelectedObject(*object))
        object = Previous(object);
    while (object != GetHeadSentinel()) {
        cGraphicObject* previous = Previous(object);
        // Moving the following object back is the same as moving this one forward. The walk runs
        // from the front here, so a selected block keeps its inner order.
        if (IsSelectedAndFree(*object) && NextOf(object) != GetTailSentinel())
            MoveBack(NextOf(object));
        object = previous;
    }
}

void cGraphicList::SendToBack()
{
    cListNode* before = nullptr;
    std::unique_ptr<cLinkedList> cut = CutSelection(before);
    if (cut)
        InsertListAfter(GetHeadSentinel(), cut);
}

void cGraphicList::BringToFront()
{
    cListNode* before = nullptr;
    std::unique_ptr<cLinkedList> cut = CutSelection(before);
    // GetTail is asked after the cut, so the cut objects go behind the last one that stayed.
    if (cut)
        InsertListAfter(GetTail(), cut);
}

// Only the first match is replaced, and the old object is destroyed. With no match the new object
// is destroyed on return.
void cGraphicList::ReplaceFirstSelected(std::unique_ptr<cGraphicObject> object)
{
    for (cGraphicObject* old = GetHead(); old != GetTailSentinel(); old = NextOf(old))
        if (IsSelectedAndFree(*old)) {
            cGraphicObject* before = Previous(old);
            before->DeleteNext();
            before->LinkAfter(object.release());
            return;
        }
}

void cGraphicList::ReplaceSelected(std::unique_ptr<cGraphicList> other)
{
    // Replacements are used up in order. When they run out, the remaining selected objects stay;
    // when the selection runs out, the unused replacements are destroyed with their list.
    for (cGraphicObject* old = GetHead(); old != GetTailSentinel() && !other->IsEmpty();) {
        if (!IsSelectedAndFree(*old)) {
            old = NextOf(old);
            continue;
        }
        cGraphicObject* before = Previous(old);
        before->DeleteNext();
        std::unique_ptr<cGraphicObject> replacement = Taken(other->GetHeadSentinel()->TakeNext());
        cGraphicObject* placed = replacement.get();
        before->LinkAfter(replacement.release());
        // Goes on behind the new object, so that a replacement which is itself selected isn't
        // replaced in turn.
        old = NextOf(placed);
    }
}
