// The object list's display fields: collecting, tab order, checking them
// against the database, the default layout of a set of fields and the
// flat description of a layout's objects.
#include "documents/MeridianViewDoc.h"
#include "engine/EngineSession.h"
#include "layout/DisplayField.h"
#include "layout/FieldLabelObject.h"
#include "layout/GraphicCollection.h"
#include "layout/GraphicList.h"
#include "layout/GraphicListWalk.h"
#include "layout/GraphicObject.h"
#include "core/FontRegistry.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Font.h"
#include "platform/ksscl/Port.h"
#include "platform/kssclutl/String.h"

#include <algorithm>
#include <cmath>

namespace {

// The default layout's geometry.
constexpr int32_t kFirstColumn = 140;
// Both column values are the left edge of the fields; labels extend to the left from there.
constexpr int32_t kSecondColumn = 420;
constexpr int32_t kFirstRow = 15;
constexpr int32_t kFieldWidth = 135;
constexpr int32_t kLabelWidest = 135;
constexpr int32_t kLabelGap = 5;
// Added to the line height for the box, while kRowSpacing is added for the distance between rows.
// The larger spacing leaves a gap of about 4 between boxes, before rounding to the grid.
constexpr int32_t kRowPadding = 6;
constexpr int32_t kRowSpacing = 10;
constexpr int32_t kTextPadding = 6;
constexpr int32_t kMeasureWidth = 30000;

// Stands where the next object's kind would be, so a reader knows the list has ended.
constexpr uint16_t kEndOfObjects = 0xFFFF;
constexpr uint16_t kSourceDatabase = 0;
constexpr uint16_t kSourceNamed = 1;

// The kind word is stored data: the class decides.
cDisplayField* AsField(cGraphicObject& object)
{
    // Kind and class must agree; otherwise the result is null and callers treat the object as
    // something other than a field.
    return object.IsKind(cObjectKind::DisplayField) ? dynamic_cast<cDisplayField*>(&object) : nullptr;
}

// Null is accepted, so a field without a label needs no check. The pointer is dead after the call.
void Deleted(cGraphicObject* object)
{
    if (object)
        object->GetPrev()->DeleteNext();
}

// The low byte comes first: 0x1234 is stored as 34 12. Put32 follows the same order with its two
// words.
void Put16(std::vector<uint8_t>& bytes, uint16_t value)
{
    bytes.push_back(uint8_t(value));
    bytes.push_back(uint8_t(value >> 8));
}

void Put32(std::vector<uint8_t>& bytes, int32_t value)
{
    Put16(bytes, uint16_t(uint32_t(value)));
    Put16(bytes, uint16_t(uint32_t(value) >> 16));
}

// The text ends with a zero byte. A null text writes only that byte, exactly as an empty one does.
void PutText(std::vector<uint8_t>& bytes, const cString* text)
{
    if (text)
        bytes.insert(bytes.end(), text->Text(), text->Text() + text->Length());
    bytes.push_back(0);
}

}  // namespace

// Looks into groups as well. The collection only points to the fields, which still belong to their
// lists, so it must not be used once one of them has been deleted.
std::unique_ptr<cFieldCollection> cGraphicList::CollectDisplayFields(bool includeHidden, bool includeUnbound) const
{
    auto fields = std::make_unique<cFieldCollection>();
    ForEachMemberDeep(*this, [&](cGraphicObject& object) {
        cDisplayField* field = AsField(object);
        if (field && (includeHidden || !field->IsHidden()) && (includeUnbound || field->GetFieldNumber() != kNoField))
            fields->Add(field);
    });
    return fields;
}

cDisplayField* cGraphicList::FindUnboundDisplayField() const
{
    const std::unique_ptr<cFieldCollection> fields = CollectDisplayFields(true, true);
    for (int32_t i = 0; i < fields->Count(); ++i)
        if (fields->FieldAt(i)->GetFieldNumber() == kNoField)
            return fields->FieldAt(i);
    return nullptr;
}

void cGraphicList::ClearTabOrder() const
{
    ForEachMemberDeep(*this, [](cGraphicObject& object) {
        if (cDisplayField* field = AsField(object))
            field->SetSequenceNumber(0);
    });
}

// Considers the fields on this list's own level only, unlike ClearTabOrder, which also reaches
// into groups.
uint16_t cGraphicList::NextFieldInTabOrder(const cDisplayField* current) const
{
    cFieldCollection fields;
    ForEachObject(*this, [&fields](cGraphicObject& object) {
        if (cDisplayField* field = AsField(object))
            fields.Add(field);
    });
    return fields.NextInTabOrder(current);
}

// The flags of the single fields are combined with OR, so a bit is set in the result if at least
// one field has it. No fields give 0.
uint8_t cGraphicList::GetFieldEngineFlags(cEngineSession& session) const
{
    uint8_t flags = 0;
    const std::unique_ptr<cFieldCollection> fields = CollectDisplayFields(true, false);
    for (int32_t i = 0; i < fields->Count(); ++i) {
        const cDisplayField& field = *fields->FieldAt(i);
        // Named fields are asked for by their text, with an empty text standing in for a missing
        // one. Others are asked for by number, and number 0 is skipped.
        if (field.GetIdentifierMode() == kSourceNamed) {
            const cPersistentString* item = field.GetNameText();
            flags |= session.GetTextItemFlag(item ? item->Text() : "");
        } else if (field.GetFieldNumber() != 0) {
            flags |= session.GetItemFlags(field.GetFieldNumber());
        }
    }
    return flags;
}

std::unique_ptr<cGraphicCollection> cGraphicList::CollectMarkedObjects() const
{
    auto marked = std::make_unique<cGraphicCollection>();
    ForEachMemberDeep(*this, [&marked](cGraphicObject& object) {
        // An object without a script name and one with an empty name are both left out.
        if (const cString* script = object.GetScriptName(); script && script->Length() > 0)
            marked->Add(&object);
    });
    return marked;
}

void cGraphicList::ValidateDisplayFields(cFieldQuestions& questions)
{
    // The fields are gathered before any is deleted, so deletions below don't disturb a walk over
    // the list.
    const std::unique_ptr<cFieldCollection> fields = CollectDisplayFields(true, true);
    for (cGraphicObject* object : *fields) {
        auto* field = static_cast<cDisplayField*>(object);
        const uint16_t source = field->GetIdentifierMode();
        const uint16_t id = field->GetFieldNumber();
        // Only database fields, and those of source 2 with a number other than 0, are checked; the
        // rest keep their state.
        if (source != kSourceDatabase && !(source == 2 && id != 0))
            continue;
        // Looked up now because it is found through the field, which may be deleted below.
        cFieldLabelObject* label = field->FindFieldLabel();
        if (id == kNoField) {
            // An unbound field has nothing to look up in the database, so it is simply made
            // visible.
            field->Show();
        } else if (!questions.FieldExists(id)) {
            Deleted(label);
            Deleted(field);
        } else if (questions.IsFieldHidden(id)) {
            // The label follows only when the field's own visibility changes. If the field already
            // has the right state, its label isn't touched.
            if (!field->IsHidden()) {
                field->Hide();
                if (label)
                    label->Hide();
            }
        } else if (field->IsHidden()) {
            field->Show();
            if (label)
                label->Show();
        }
    }
}

void cGraphicList::BuildFieldLayout(const std::vector<uint16_t>& fields, const cFont* font, cFieldSource& source,
                                    cPoint origin, bool labels, bool singleColumn)
{
    // A copy, so that the same font serves for measuring and for the labels and fields made below.
    const cFont measuring = font ? *font : static_cast<const cFont&>(fontRegistry_->GetDefaultFont());
    cPoint first{origin.x + kFirstColumn, origin.y + kFirstRow};
    cPoint second{origin.x + kSecondColumn, origin.y + kFirstRow};
    SnapPoint(first);
    SnapPoint(second);
    // Without a grid a step of 1 keeps the rounding below harmless and avoids a division by zero.
    const double step = GridSpacing() > 0 ? GridSpacing() : 1;

    // Without a view the texts are measured on a scratch bitmap.
    cBitmap scratch(1, 1);
    // The scratch bitmap is declared before the port, so it is destroyed after the port that may
    // draw on it.
    std::unique_ptr<cPort> measure = OpenPort();
    if (!measure)
        measure = std::make_unique<cPort>(scratch);
    cPort& port = *measure;
    port.SetFont(measuring);
    const int32_t lineHeight = port.GetTextMetrics().height;
    // Rounds the row distance up to grid steps. With a line height of 14 and a step of 10, (14 +
    // 10 + 9) / 10 is cut to 3, which gives a pitch of 30.
    const int32_t pitch = int32_t(std::trunc((lineHeight + kRowSpacing + step - 1.0) / step) * step);

    int32_t y = first.y;
    for (size_t i = 0; i < fields.size(); ++i) {
        // In two columns the even indexes open a row and the odd ones fill its second place, so
        // five fields take three rows. As y grows before the first field is placed, the first row
        // lies one pitch below first.y.
        const bool newRow = singleColumn || i % 2 == 0;
        const int32_t x = newRow ? first.x : second.x;
        if (newRow)
            y += pitch;
        const int32_t bottom = y + lineHeight + kRowPadding;
        cFieldLabelObject* label = nullptr;
        if (labels) {
            const cString name = source.GetFieldName(fields[i]);
            int32_t width = 0;
            int32_t height = 0;
            port.MeasureText(name.Text(), width, height, kMeasureWidth);
            width = std::min(width + kTextPadding, kLabelWidest);
            // One extra step and 1 more are taken off so that snapping can't make the label too
            // narrow. With x 140, width 60 and step 10 this is 64, snapped to 60; the label then
            // runs from 60 to 135, 75 wide.
            cPoint left{int32_t(std::trunc(x - (width + kLabelGap + step + 1.0))), y};
            SnapPoint(left);
            auto made = std::make_unique<cFieldLabelObject>(this, cDrawAttributes(), cRect{left.x, y, x - kLabelGap, bottom});
            made->SetText(name);
            made->SetFormatFlags(kTextAlignRight, true);
            made->SetFont(measuring);
            // The plain pointer is kept because the list takes ownership next, and the field to
            // refer to doesn't exist yet.
            label = made.get();
            Append(std::move(made));
        }
        auto field = std::make_unique<cDisplayField>(this, cDrawAttributes(), cRect{x, y, x + kFieldWidth, bottom},
                                                     fields[i]);
        field->SetFont(measuring);
        // Either of the two low bits of the type is enough for right alignment.
        if (source.GetFieldType(fields[i]) & 3)
            field->SetFormatFlags(kTextAlignRight, true);
        if (label)
            label->SetFieldReference(field.get());
        Append(std::move(field));
    }
}

// Writes for each object its kind, a selected word and a locked word, then a text for fields, text
// objects and labels, then four 32-bit edges. A text object reading "AB" takes 6 + 3 + 16 = 25
// bytes. Groups are described as one object, without their members.
std::vector<uint8_t> cGraphicList::DescribeObjects() const
{
    std::vector<uint8_t> bytes;
    cMeridianViewDoc* document = GetDocument();
    ForEachObject(*this, [&](cGraphicObject& object) {
        Put16(bytes, object.GetKind());
        Put16(bytes, IsSelectedObject(object));
        // A locked object is reported as locked only while locked objects can't be selected.
        Put16(bytes, object.IsLocked() && lockedSelectable_ == 0);
        if (const cDisplayField* field = AsField(object)) {
            Put16(bytes, field->GetSequenceNumber());
            Put16(bytes, field->GetIdentifierMode());
            cString name;
            if (field->GetIdentifierMode() == kSourceNamed) {
                if (field->GetFirstExtraText())
                    name = *field->GetFirstExtraText();
            } else if (document) {
                // Without a document, the name of a field that isn't a named one stays empty, but
                // its zero byte is still written.
                document->GetFieldInfoText(field->GetFieldNumber(), name);
            }
            PutText(bytes, &name);
        } else if (object.IsKind(cObjectKind::Text) || object.IsKind(cObjectKind::FieldLabel)) {
            const auto* text = dynamic_cast<const cTextObject*>(&object);
            // If the class doesn't match the stored kind, an empty text is written, so a reader
            // going by the kind still finds the edges in the right place.
            PutText(bytes, text ? text->GetText() : nullptr);
        }
        const cRect bounds = object.GetBounds();
        for (const int32_t edge : {bounds.left, bounds.top, bounds.right, bounds.bottom})
            Put32(bytes, edge);
    });
    Put16(bytes, kEndOfObjects);
    return bytes;
}
