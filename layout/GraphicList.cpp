// The object list of a layout: ownership, settings, its record, copies,
// hit testing and the field labels it makes.
#include "layout/GraphicList.h"

#include "core/FontRegistry.h"
#include "documents/MeridianViewDoc.h"
#include "documents/ModeDocument.h"
#include "documents/ModePanorama.h"
#include "layout/DisplayField.h"
#include "layout/FieldLabelObject.h"
#include "layout/GraphicObject.h"
#include "layout/GroupObject.h"
#include "platform/ksscl/Font.h"
#include "platform/ksscl/LineLayout.h"
#include "platform/ksscl/Panorama.h"
#include "platform/ksscl/Port.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/String.h"

#include <array>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

// Labels made for a field: measured this far, this far from the field.
constexpr int32_t kLabelMeasureWidth = 30000;
constexpr int32_t kLabelGap = 4;
// Added once to the measured width and once to the height, not once a side.
constexpr int32_t kLabelPadding = 6;

std::unique_ptr<cGraphicObject> NewSentinel(cGraphicList* list)
{
    return std::make_unique<cGraphicObject>(list, cDrawAttributes());
}

// The first object, at any depth (members of a group before what follows
// the group), that passes the test.
template <class Test>
cGraphicObject* FindDeep(const cGraphicList& list, const Test& test)
{
    // An empty list gives its tail sentinel as head, so the loop then ends at once. A group is
    // tested itself before its members are searched.
    for (cGraphicObject* object = list.GetHead(); object != list.GetTailSentinel(); object = list.NextOf(object)) {
        if (test(*object))
            return object;
        if (auto* group = dynamic_cast<cGroupObject*>(object))
            if (cGraphicObject* found = FindDeep(*group->GetMembers(), test))
                return found;
    }
    return nullptr;
}

// A damaged stream can give the objects of one list fonts in another
// list's registry, and the objects a failed read made are deleted in no
// fixed order. So while lists are read no registry of a list is deleted:
// each waits for the end of the outermost list's read.
struct cListReads {
    int depth = 0;
    std::vector<std::unique_ptr<cFontRegistry>> kept;
};
// Each thread counts its own reads, so a read on one thread neither holds back nor frees the
// registries of another.
thread_local cListReads listReads;

class cListRead {
public:
    cListRead() { ++listReads.depth; }
    ~cListRead()
    {
        // With an inner list read inside an outer one the depth goes 1, 2, 1, 0; only the last
        // step deletes what was kept.
        if (--listReads.depth == 0)
            listReads.kept.clear();
    }
    cListRead(const cListRead&) = delete;
    cListRead& operator=(const cListRead&) = delete;
};

// Outside any read the registry is deleted as this function returns; during one it moves to the
// kept ones instead.
void LetGo(std::unique_ptr<cFontRegistry> registry)
{
    if (registry && listReads.depth > 0)
        listReads.kept.push_back(std::move(registry));
}

}  // namespace

cGraphicList::cGraphicList(cPanorama* view) : view_(view), fontRegistry_(std::make_unique<cFontRegistry>())
{
    SetSentinels(NewSentinel(this), NewSentinel(this));
}

// Makes no font registry; Read brings one. The destructor and CloneOf therefore allow for a list
// without sentinels or registry.
cGraphicList::cGraphicList(cStreamBlank blank) : cLinkedList(blank) {}

cGraphicList::~cGraphicList()
{
    // The objects go before the registry their fonts refer to.
    if (GetHeadSentinel() && GetTailSentinel())
        DeleteElements();
    auxiliary_.reset();
    // Not simply reset: this list may itself be one that a failed read made, and other objects of
    // that read may still have fonts in its registry.
    LetGo(std::move(fontRegistry_));
}

uint16_t cGraphicList::GetStreamId() const
{
    return kStreamIdGraphicList;
}

std::unique_ptr<cListNode> cGraphicList::ReadNode(cStreamContext& context)
{
    std::unique_ptr<cGraphicObject> object;
    context.ReadObject(object);
    // A null reference in the stream ends the read, so a node handed on is always an object.
    if (!object)
        throw cStreamException();
    return object;
}

// Everything is read into locals first and the members change only afterwards, so an exception on
// the way leaves the list's own contents as they were.
void cGraphicList::Read(cStreamContext& context)
{
    // Must stay the first local. Locals go in reverse order, so on a failure the body's objects
    // are deleted first, then keep hands over the registry while the depth is still above 0, and
    // only then does the count fall.
    const cListRead read;
    const uint8_t version = context.ReadByte();
    std::unique_ptr<cFontRegistry> registry;
    // Let go of after the objects read with it, when the read fails.
    const struct cKeep {
        std::unique_ptr<cFontRegistry>& registry;
        ~cKeep() { LetGo(std::move(registry)); }
    } keep{registry};
    cReadBody body;
    // No version is refused: 2 and above take the registry first, 0 and 1 the list body first.
    if (version >= kGraphicListVersion) {
        context.ReadObject(registry);
        body = ReadBody(context);
    } else {
        body = ReadBody(context);
        context.ReadObject(registry);
    }
    // The sentinels are base objects: an object of another class there
    // would outlive the registry its font is in.
    for (const std::unique_ptr<cListNode>* sentinel : {&body.head, &body.tail}) {
        const cListNode& node = **sentinel;
        // typeid compares the exact class, so an object of a derived class is refused too; a
        // dynamic_cast would let it through.
        if (typeid(node) != typeid(cGraphicObject))
            throw cStreamException();
    }
    std::array<uint16_t, kSettingWords> words{};
    for (uint16_t& word : words)
        word = context.ReadWord();
    // The end word has to be consumed, or whatever follows this record in the stream would be read
    // from the wrong place.
    context.ReadWord();

    // Everything is read: the list takes it.
    const auto fields = SettingWords(*this);
    for (size_t i = 0; i < words.size(); ++i)
        *fields[i] = words[i];
    TakeBody(std::move(body));
    // The exchange leaves the local registry null, so keep has nothing to let go of when the read
    // succeeds.
    LetGo(std::exchange(fontRegistry_, std::move(registry)));
    view_ = nullptr;
    // The old pointer referred to an object of the former contents. The record may still bring a
    // nonzero editing active word, but without an edited object IsEditingSuspended answers false.
    editedObject_ = nullptr;
    userValue_ = 0;
    auxiliary_.reset();
    AdoptNodes();
}

void cGraphicList::AdoptNodes()
{
    // Goes from the head sentinel to the end of the chain, not over Elements, so that the
    // sentinels get the owner as well.
    for (cListNode* node = GetHeadSentinel(); node; node = node->GetNextNode())
        static_cast<cGraphicObject*>(node)->SetOwner(this);
}

void cGraphicList::Write(cStreamContext& context) const
{
    // The order from here on has to match the branch of Read for the current version. SettingWords
    // gives both sides the same order of words, so a setting moved there changes the record.
    context.WriteByte(kGraphicListVersion);
    context.WriteObject(fontRegistry_.get(), cObjectBody::Written, cObjectNumbering::Registered);
    cLinkedList::Write(context);
    for (const uint16_t* word : SettingWords(*this))
        context.WriteWord(*word);
    context.WriteWord(kGraphicListEndWord);
}

void cGraphicList::CopySettingsTo(cGraphicList& copy) const
{
    const auto from = SettingWords(*this);
    const auto to = SettingWords(copy);
    for (size_t i = 0; i < from.size(); ++i)
        *to[i] = *from[i];
    // These three are not in the record, so a clone carries them over while a written and reread
    // list does not. The view and the document are set by CloneOf; the pane, the auxiliary object,
    // the edited object and the notice are not copied.
    copy.userValue_ = userValue_;
    copy.cloneWord_ = cloneWord_;
    copy.markersShown_ = markersShown_;
}

std::unique_ptr<cGraphicList> cGraphicList::Clone() const
{
    return CloneOf([](const cGraphicObject&) { return true; });
}

std::unique_ptr<cGraphicList> cGraphicList::CloneSelection() const
{
    // The test asks this list, whose settings decide whether locked objects count.
    return CloneOf([this](const cGraphicObject& object) { return IsSelectedAndFree(object); });
}

template <class Test>
std::unique_ptr<cGraphicList> cGraphicList::CloneOf(const Test& copied) const
{
    auto copy = std::make_unique<cGraphicList>(view_);
    CopySettingsTo(*copy);
    copy->document_ = document_;
    // Replaces the new registry the constructor made, before the first duplicate is appended to
    // the copy.
    if (fontRegistry_)
        copy->fontRegistry_ = std::make_unique<cFontRegistry>(*fontRegistry_);
    for (const cListNode* node : Elements()) {
        const auto& object = *static_cast<const cGraphicObject*>(node);
        if (!copied(object))
            continue;
        // An object that gives no duplicate is left out; the others keep their order.
        if (std::unique_ptr<cGraphicObject> duplicate = object.Duplicate())
            copy->Append(std::move(duplicate));
    }
    return copy;
}

// ---- Objects ------------------------------------------------------------------

void cGraphicList::Append(std::unique_ptr<cListNode> node)
{
    // The owner is set while the pointer still holds the node; the next statement gives it away. A
    // node of another class is appended without an owner.
    if (auto* object = dynamic_cast<cGraphicObject*>(node.get()))
        object->SetOwner(this);
    cLinkedList::Append(std::move(node));
}

void cGraphicList::InsertListAfter(cListNode* node, std::unique_ptr<cLinkedList>& other)
{
    // The other list must not be null, and its objects are walked before the base class moves them
    // here.
    for (cListNode* moved : other->Elements())
        static_cast<cGraphicObject*>(moved)->SetOwner(this);
    cLinkedList::InsertListAfter(node, other);
}

cGraphicObject* cGraphicList::GetHead() const
{
    // The cast also holds for an empty list, since the sentinels are graphic objects too. Callers
    // compare the result with a sentinel, not with null.
    return static_cast<cGraphicObject*>(First());
}

cGraphicObject* cGraphicList::GetTail() const
{
    return static_cast<cGraphicObject*>(Last());
}

cGraphicObject* cGraphicList::NextOf(const cGraphicObject* object) const
{
    return static_cast<cGraphicObject*>(object->GetNextNode());
}

// ---- The view and the document --------------------------------------------------

void cGraphicList::SetOwner(cPanorama* view)
{
    view_ = view;
    // Each group's list does the same for its own groups, so the view reaches every depth.
    for (cListNode* node : Elements())
        if (auto* group = dynamic_cast<cGroupObject*>(node))
            group->GetMembers()->SetOwner(view);
}

cMeridianViewDoc* cGraphicList::GetDocument() const
{
    if (cMeridianViewDoc* given = document_.Get())
        return given;
    // With no view the cast gives null, and the answer is none.
    const auto* panorama = dynamic_cast<const cModePanorama*>(view_);
    return panorama ? panorama->GetDocument() : nullptr;
}

std::unique_ptr<cPort> cGraphicList::OpenPort() const
{
    // The view goes before the pane. With neither there is no port, so callers have to test the
    // result.
    if (view_)
        return std::make_unique<cPort>(*view_);
    return pane_ ? std::make_unique<cPort>(*pane_) : nullptr;
}

void cGraphicList::SetAuxiliaryObject(std::unique_ptr<cObject> object)
{
    auxiliary_ = std::move(object);
}

void cGraphicList::SetEditedObject(cGraphicObject* object)
{
    // Comes before the new object is stored, because EndEditing clears the edited object and may
    // delete the former one.
    EndEditing();
    editedObject_ = object;
    if (object)
        object->SetEditing();
}

void cGraphicList::SetEditing(bool suspend)
{
    if (!suspend) {
        EndEditing();
        return;
    }
    // With nothing edited, or an edit already suspended, there is nothing to close; the editor is
    // not closed a second time.
    if (!editedObject_ || editingActive_)
        return;
    editedObject_->ClearEditing(1);
    editingActive_ = 1;
}

void cGraphicList::ResumeEditing()
{
    // Asked before the flag is cleared, because the answer depends on that flag.
    const bool suspended = IsEditingSuspended();
    editingActive_ = 0;
    if (suspended)
        editedObject_->SetEditing();
}

void cGraphicList::EndEditing()
{
    // The object is forgotten before its editor closes, so a call of EndEditing made meanwhile
    // finds nothing to end.
    cGraphicObject* edited = std::exchange(editedObject_, nullptr);
    editingActive_ = 0;
    if (!edited)
        return;
    edited->ClearEditing(0);
    // A text or label left empty is no object: it goes.
    const auto* text = dynamic_cast<const cTextObject*>(edited);
    // Only these two kinds go when empty; any other text object stays. A missing text counts as
    // empty.
    const bool emptied = text && (text->IsKind(cObjectKind::Text) || text->IsKind(cObjectKind::FieldLabel)) &&
                         (!text->GetText() || text->GetText()->IsEmpty());
    if (!emptied)
        return;
    // A node is deleted through the one before it; for the first object that is the head sentinel.
    // The edited pointer is not to be used after this.
    edited->GetPrev()->DeleteNext();
    if (emptiedTextRemoved_)
        emptiedTextRemoved_();
}

// ---- Hit testing and fields -------------------------------------------------------

cListHit cGraphicList::HitTest(cPoint point) const
{
    // Handles get a pass of their own, so a selected object's handle wins even where another
    // object lies on top of it.
    for (cGraphicObject* object = GetTail(); object != GetHeadSentinel();
         object = static_cast<cGraphicObject*>(object->GetPrev()))
        if (!object->IsHidden() && object->IsSelected())
            if (const uint16_t handle = object->HitHandle(point))
                return {object, handle};
    // A rectangle without width or height: the point (5, 7) gives 5, 7, 5, 7.
    const cRect spot{point.x, point.y, point.x, point.y};
    for (cGraphicObject* object = GetTail(); object != GetHeadSentinel();
         object = static_cast<cGraphicObject*>(object->GetPrev()))
        if (object->IntersectsRect(spot))
            return {object, 0};
    return {};
}

cFieldLabelObject* cGraphicList::CreateLabelForField(cDisplayField& field)
{
    cString text;
    // Without a document the text stays empty, and the label is made all the same.
    if (cMeridianViewDoc* document = GetDocument())
        document->GetFieldInfoText(field.GetFieldReference().fieldNumber, text);
    return CreateFieldLabel(field, text);
}

cFieldLabelObject* cGraphicList::CreateFieldLabel(cDisplayField& field, const cString& text)
{
    auto label = std::make_unique<cFieldLabelObject>(this, field.GetAttributes(), field.GetRect());
    const std::unique_ptr<cFont> font = field.GetFont()->MakeFont();
    label->SetFont(*font);
    label->SetFormatFlags(kTextAlignRight, true);
    // Stays the label's rectangle when there is no port to measure with.
    cRect rect = field.GetRect();
    if (const std::unique_ptr<cPort> port = OpenPort()) {
        port->SetFont(*font);
        cLineLayout lines;
        port->LayoutText(text.Text(), kLabelMeasureWidth, lines);
        // For a field at left 100 and top 50 and a text measuring 60 by 12, the width is 66, the
        // right edge 96, the left edge 30 and the bottom 68.
        const int32_t width = lines.GetWidth() + kLabelPadding;
        rect.right = field.GetRect().left - kLabelGap;
        rect.left = rect.right - width;
        rect.bottom = rect.top + lines.GetHeight() + kLabelPadding;
        // The label keeps its full width at the left edge and may then cover part of the field:
        // with the field at left 40 and a width of 66, the left edge would be -30, so the label
        // runs from 0 to 66.
        if (rect.left < 0) {
            rect.left = 0;
            rect.right = width;
        }
    }
    label->SetRect(rect);
    label->ComputeBounds();
    label->SetFieldReference(&field);
    label->SetText(text);
    label->Select();
    // Taken before the list becomes the owner; the caller gets a pointer to use, not to delete.
    cFieldLabelObject* made = label.get();
    Append(std::move(label));
    return made;
}

cDisplayField* cGraphicList::FindFieldObject(uint16_t fieldId) const
{
    // The cast is sound because the test accepts display fields only; null passes through it
    // unchanged.
    return static_cast<cDisplayField*>(FindDeep(*this, [fieldId](const cGraphicObject& object) {
        const auto* field = dynamic_cast<const cDisplayField*>(&object);
        // A field with another identifier mode is passed over even when its number is the same.
        return field && field->GetFieldReference().identifierMode == 0 &&
               field->GetFieldReference().fieldNumber == fieldId;
    }));
}
