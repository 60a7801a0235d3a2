// The object and field collections of a layout.
#include "layout/GraphicCollection.h"

#include "engine/EngineRecord.h"
#include "engine/EngineSession.h"
#include "layout/DisplayField.h"
#include "layout/GraphicObject.h"

#include <algorithm>

namespace {

// The record kind of the fields' texts.
constexpr uint16_t kTextRecordKind = 24;

// The result may be null for a field without that text. A slot other than the two listed reads the
// second text, while SetTextIn ignores slots it doesn't know.
const cPersistentString* TextIn(const cDisplayField& field, uint16_t slot)
{
    switch (slot) {
    case cFieldCollection::kEngineText:
        return field.GetFirstExtraText();
    case cFieldCollection::kThirdText:
        return field.GetThirdExtraText();
    default:
        return field.GetSecondExtraText();
    }
}

void SetTextIn(cDisplayField& field, uint16_t slot, const cString& text)
{
    switch (slot) {
    case cFieldCollection::kEngineText:
        return field.SetFirstExtraText(&text);
    case cFieldCollection::kThirdText:
        return field.SetThirdExtraText(&text);
    case cFieldCollection::kSecondText:
        return field.SetSecondExtraText(&text);
    default:
        return;
    }
}

// Database fields and fields of an identified source carry sequence numbers.
bool IsNumbered(const cDisplayField& field)
{
    return field.GetIdentifierMode() <= 1;
}

// Sort takes a plain function, so this passes the comparison on to the object's own Compare.
int16_t ByCompare(const cGraphicObject& a, const cGraphicObject& b)
{
    return a.Compare(b);
}

}  // namespace

cRect cGraphicCollection::GetUnionRect() const
{
    cRect area;
    for (const cGraphicObject* object : *this)
        area = area.Union(object->GetBounds());
    return area;
}

void cGraphicCollection::DrawInRect(cPort& port, const cRect& rect) const
{
    // Drawn from first to last, so later objects lie on top of earlier ones; HitTest relies on the
    // same order.
    for (cGraphicObject* object : *this)
        if (object->MeetsRect(rect))
            object->Draw(port);
}

cGraphicObject* cGraphicCollection::HitTest(cPoint point) const
{
    const cRect spot{point.x, point.y, point.x, point.y};
    // Searches from the end, so that of several objects under the point the one drawn last, on
    // top, is found.
    for (int32_t i = Count() - 1; i >= 0; --i)
        if (At(i)->IntersectsRect(spot))
            return At(i);
    return nullptr;
}

void cGraphicCollection::MoveAllBy(cPoint delta) const
{
    for (int32_t i = Count() - 1; i >= 0; --i)
        At(i)->MoveBy(delta);
}

// ---- Fields ----------------------------------------------------------------------

cDisplayField* cFieldCollection::FieldAt(int32_t index) const
{
    // The cast isn't checked: this collection must hold display fields and nothing else.
    return static_cast<cDisplayField*>(At(index));
}

cFieldCollection::cGeometry cFieldCollection::GetGeometry(const cRect& visible) const
{
    cGeometry geometry;
    bool any = false;
    for (int32_t i = Count() - 1; i >= 0; --i) {
        const cDisplayField& field = *FieldAt(i);
        const cRect bounds = field.GetBounds();
        // Hidden fields and those out of view count for none of the results, neither area nor
        // overlap nor cover.
        if (field.IsHidden() || !RectsMeet(bounds, visible))
            continue;
        // Compares with the union of the fields so far, not with each one. With fields at
        // 0,0,10,10 and 20,20,30,30 the area is 0,0,30,30, so a third at 12,2,18,8 sets overlap
        // though it touches neither.
        if (any && RectsMeet(bounds, geometry.area))
            geometry.overlap = true;
        // The first field sets the area by itself, which keeps the default rectangle out of the
        // union.
        geometry.area = any ? geometry.area.Union(bounds) : bounds;
        any = true;
        // One visible field without a fill pattern is enough to clear cover for the whole
        // collection.
        if (field.GetAttributes().fillPattern == 0)
            geometry.cover = false;
    }
    return geometry;
}

void cFieldCollection::ClearExtraTexts() const
{
    for (int32_t i = Count() - 1; i >= 0; --i) {
        cDisplayField& field = *FieldAt(i);
        field.SetFirstExtraText(nullptr);
        field.SetThirdExtraText(nullptr);
        field.SetSecondExtraText(nullptr);
    }
}

std::unique_ptr<cEngineRecord> cFieldCollection::BuildTextRecord(cTextSlot slot, cEngineSession& session) const
{
    auto record = std::make_unique<cEngineRecord>(&session, kTextRecordKind);
    for (int32_t i = Count() - 1; i >= 0; --i) {
        const cDisplayField& field = *FieldAt(i);
        // A field object tied to no database field has no place in the record; LoadTextsFromRecord
        // skips the same ones.
        if (field.GetFieldNumber() == kNoField)
            continue;
        // A new record's fields start empty; a field with no text is not
        // written (the engine refuses writes to a field hidden from the user).
        const cPersistentString* text = TextIn(field, slot);
        if (text && text->Length() > 0)
            record->SetFieldText(field.GetFieldNumber(), std::string_view(text->Text(), size_t(text->Length())));
    }
    return record;
}

void cFieldCollection::LoadTextsFromRecord(cEngineRecord& record, uint16_t slot) const
{
    for (int32_t i = Count() - 1; i >= 0; --i) {
        cDisplayField& field = *FieldAt(i);
        if (field.GetFieldNumber() == kNoField)
            continue;
        // Declared inside the loop so that one field's text can't carry over to the next.
        cString text;
        record.GetFieldText(field.GetFieldNumber(), text);
        SetTextIn(field, slot, text);
    }
}

void cFieldCollection::ResolveEngineTexts(cEngineSession& session) const
{
    for (int32_t i = Count() - 1; i >= 0; --i) {
        cDisplayField& field = *FieldAt(i);
        // The third text names the item to read, and what the session returns becomes the first
        // text, replacing whatever the field held there.
        const cPersistentString* item = field.GetThirdExtraText();
        cString text;
        eng::Status status = 0;
        session.ReadTextItem(text, &status, item ? item->Text() : "");
        field.SetFirstExtraText(&text);
    }
}

bool cFieldCollection::IsSequenceNumberUsed(uint16_t number) const
{
    // Numbers out of range count as unused, which also ends the search in NextFreeSequenceNumber.
    if (number < 1 || number > kLastSequenceNumber)
        return false;
    return std::any_of(begin(), end(), [number](const cGraphicObject* object) {
        const auto& field = static_cast<const cDisplayField&>(*object);
        return IsNumbered(field) && field.GetSequenceNumber() == number;
    });
}

uint16_t cFieldCollection::NextFreeSequenceNumber() const
{
    // Wider than the numbers themselves, so that adding a step to a large one can't wrap around
    // before the comparison with the last number.
    uint32_t largest = 0;
    for (int32_t i = 0; i < Count(); ++i)
        if (IsNumbered(*FieldAt(i)))
            largest = std::max<uint32_t>(largest, FieldAt(i)->GetSequenceNumber());
    // Goes to the next full multiple of the step. With a step of 10, a largest number of 25 gives
    // 20 + 10 = 30, and 30 gives 40; without numbered fields it is 10.
    const uint32_t next = largest / kSequenceStep * kSequenceStep + kSequenceStep;
    if (next < kLastSequenceNumber)
        return uint16_t(next);
    // Near the upper end the gaps are used instead, beginning with the smallest number that no
    // numbered field has.
    uint16_t free = 1;
    while (IsSequenceNumberUsed(free))
        ++free;
    return free;
}

void cFieldCollection::Renumber() const
{
    uint16_t number = 0;
    // Numbers follow the collection's order, not the old numbers, and start at one step, since 0
    // means outside the tab order. Fields that aren't numbered keep what they have.
    for (int32_t i = 0; i < Count(); ++i)
        if (IsNumbered(*FieldAt(i)))
            FieldAt(i)->SetSequenceNumber(number += kSequenceStep);
}

uint16_t cFieldCollection::NextInTabOrder(const cDisplayField* current) const
{
    // Without a current field the search starts from 0 and so finds the lowest number. A current
    // field that is itself outside the tab order has no successor.
    const uint16_t after = current ? current->GetSequenceNumber() : 0;
    if (current && after == 0)
        return 0;
    const cDisplayField* candidate = nullptr;
    const cDisplayField* lowest = nullptr;
    bool anyOutside = false;
    for (int32_t i = 0; i < Count(); ++i) {
        const cDisplayField* field = FieldAt(i);
        const uint16_t order = field->GetSequenceNumber();
        if (order == 0) {
            anyOutside = true;
            continue;
        }
        // Keeps the smallest number above the current one. With 10, 20 and 30, the field after 10
        // is 20, and after 30 there is none.
        if (order > after && order < (candidate ? candidate->GetSequenceNumber() : 0xFFFF))
            candidate = field;
        if (!lowest || order < lowest->GetSequenceNumber())
            lowest = field;
    }
    // Past the last field the order wraps to the lowest, so 30 leads back to 10, but not when some
    // field has number 0; then the answer is 0.
    if (!candidate && !anyOutside)
        candidate = lowest;
    return candidate ? candidate->GetFieldNumber() : 0;
}

cDisplayField* cFieldCollection::FindByField(uint16_t fieldId) const
{
    // If several objects show the same database field, the first in the collection is returned.
    for (int32_t i = 0; i < Count(); ++i)
        if (FieldAt(i)->GetFieldNumber() == fieldId)
            return FieldAt(i);
    return nullptr;
}

// ---- Iteration ---------------------------------------------------------------------

void cFieldCollection::BuildSortedCopy()
{
    // An existing copy is kept as it is, so fields added later are missing from the iteration
    // until ResetIteration drops it and it is built again.
    if (sorted_)
        return;
    // Sorting a copy leaves the collection itself in the order that drawing, hit testing and
    // renumbering depend on.
    sorted_ = std::make_unique<cCollection<cGraphicObject>>(*this);
    sorted_->Sort(&ByCompare);
}

void cFieldCollection::ResetIteration()
{
    sorted_.reset();
    cursor_ = 0;
}

cGraphicObject* cFieldCollection::GetFirst()
{
    // The cursor goes back to the start even without a sorted copy; the answer is then null, as in
    // the other iteration methods.
    cursor_ = 0;
    return sorted_ ? sorted_->At(0) : nullptr;
}

cGraphicObject* cFieldCollection::GetLast()
{
    cursor_ = sorted_ ? sorted_->Count() - 1 : 0;
    return sorted_ ? sorted_->At(cursor_) : nullptr;
}

cGraphicObject* cFieldCollection::GetNext()
{
    // At the end the cursor stays on the last object, so GetCurrent still returns it and
    // GetPrevious goes to the one before.
    if (!sorted_ || cursor_ + 1 >= sorted_->Count())
        return nullptr;
    return sorted_->At(++cursor_);
}

cGraphicObject* cFieldCollection::GetPrevious()
{
    if (!sorted_ || cursor_ <= 0)
        return nullptr;
    return sorted_->At(--cursor_);
}

cGraphicObject* cFieldCollection::GetCurrent() const
{
    return sorted_ ? sorted_->At(cursor_) : nullptr;
}

int32_t cFieldCollection::Locate(const cGraphicObject* object)
{
    const int32_t index = sorted_ ? sorted_->IndexOf(object) : -1;
    // Not found, or no sorted copy, is told by the count, one past the last valid index, and the
    // cursor stays where it was.
    if (index < 0)
        return Count();
    cursor_ = index;
    return index;
}
