// The field label.
#include "layout/FieldLabelObject.h"

#include "layout/DisplayField.h"
#include "layout/GraphicList.h"
#include "layout/GroupObject.h"

namespace {

// Walks the list in order and descends into a group as soon as it meets one; a group without a
// match lets the walk go on behind it. The group itself is never compared, only its members, at
// any depth.
cDisplayField* FindField(const cGraphicList& list, const cFieldReference& reference)
{
    for (cListNode* node : list.Elements()) {
        if (auto* group = dynamic_cast<cGroupObject*>(node)) {
            if (cDisplayField* found = FindField(*group->GetMembers(), reference))
                return found;
        } else if (auto* field = dynamic_cast<cDisplayField*>(node); field && field->GetFieldReference() == reference) {
            return field;
        }
    }
    return nullptr;
}

}  // namespace

cFieldLabelObject::cFieldLabelObject(cGraphicList* owner, const cDrawAttributes& attributes, const cRect& rect)
    : cTextObject(owner, attributes, rect)
{
    InitLabel();
}

cFieldLabelObject::cFieldLabelObject(cGraphicList* owner, const cDrawAttributes& attributes, const cRect& rect,
                                     const cString& text)
    : cTextObject(owner, attributes, rect, text)
{
    InitLabel();
}

// Shared by both constructors and run after the base constructor, so the kind set here is the one
// that stays.
void cFieldLabelObject::InitLabel()
{
    SetKind(cObjectKind::FieldLabel);
    reference_ = cFieldReference();
}

uint16_t cFieldLabelObject::GetStreamId() const
{
    return kStreamIdFieldLabel;
}

void cFieldLabelObject::Read(cStreamContext& context)
{
    // The version is consumed but not checked; without this read the text record would start one
    // byte early.
    context.ReadByte();
    cTextObject::Read(context);
    reference_ = cFieldReference::Read(context);
}

void cFieldLabelObject::Write(cStreamContext& context) const
{
    context.WriteByte(kLayoutRecordVersion);
    cTextObject::Write(context);
    reference_.Write(context);
}

std::unique_ptr<cGraphicObject> cFieldLabelObject::Duplicate() const
{
    auto copy = std::make_unique<cFieldLabelObject>(GetOwner(), cDrawAttributes(), rect_);
    copy->CopyTextFrom(*this);
    // The reference belongs to this class, so it is copied here. The copy names the same owner but
    // is not put in its list.
    copy->reference_ = reference_;
    return copy;
}

bool cFieldLabelObject::IntersectsRect(const cRect& rect) const
{
    return !IsHidden() && cTextObject::IntersectsRect(rect);
}

void cFieldLabelObject::SetFieldReference(const cDisplayField* field)
{
    // Only the reference is kept, not the field's address, so a field deleted later leaves nothing
    // dangling.
    reference_ = field ? field->GetFieldReference() : cFieldReference();
}

// Searches anew on each call. In mode 0 only numbers count, so a reference of kNoField, 0, 7 also
// equals the default one and finds nothing.
cDisplayField* cFieldLabelObject::FindDisplayField() const
{
    // No field is no field's label, not even an unbound display field's.
    if (reference_ == cFieldReference())
        return nullptr;
    return GetOwner() ? FindField(*GetOwner(), reference_) : nullptr;
}
