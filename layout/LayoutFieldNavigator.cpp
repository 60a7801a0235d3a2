// The record views' walk over a layout's fields.
#include "layout/LayoutFieldNavigator.h"

#include "core/FontRegistry.h"
#include "layout/DisplayField.h"
#include "layout/GraphicCollection.h"
#include "layout/GraphicList.h"

#include <algorithm>

// Selects a layout's display fields that show a numbered database field, sorts them into tab
// order, and serves them either as a list of field numbers with program text or as a cursor over
// wrapped fields. Both uses start from InTabOrder and differ in whether hidden fields are taken.
// Each wrapper keeps a reference to its display field, so the layout must outlive the navigator.
// Searches and steps that succeed end in MoveTo, which records the position; a failed one leaves
// it alone.
class cLayoutFieldNavigator::cField : public cFieldObject {
public:
    explicit cField(const cDisplayField& field) : field_(field) {}

    cRect GetFieldRect() const override { return field_.GetRect(); }
    uint16_t GetFieldStyle() const override { return field_.GetFormatWord(); }
    uint32_t GetFieldId() const override { return field_.GetFieldNumber(); }
    std::unique_ptr<cFont> MakeFieldFont() const override
    {
        const cFontDescriptor* font = field_.GetFont();
        return font ? font->MakeFont() : nullptr;
    }
    const cDisplayField& GetField() const { return field_; }

private:
    const cDisplayField& field_;
};

namespace {

// Fields out of the tab order come after every numbered one.
uint32_t TabPlace(const cDisplayField& field)
{
    // 0x10000 is one past the largest 16-bit number, so 0 ranks behind even 65535: numbers 2, 0, 1
    // come out as 1, 2, 0.
    return field.GetSequenceNumber() ? field.GetSequenceNumber() : 0x10000;
}

// The display fields of database fields, in tab order.
std::vector<const cDisplayField*> InTabOrder(const cGraphicList& layout, bool hidden)
{
    const std::unique_ptr<cFieldCollection> fields = layout.CollectDisplayFields(hidden, false);
    std::vector<const cDisplayField*> ordered;
    for (int32_t i = 0; i < fields->Count(); ++i)
        if (fields->FieldAt(i)->ShowsDatabaseField() && fields->FieldAt(i)->GetFieldNumber() != 0)
            ordered.push_back(fields->FieldAt(i));
    // The sort has to be stable, or fields of equal number, and those without one, would lose
    // their collected order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const cDisplayField* a, const cDisplayField* b) { return TabPlace(*a) < TabPlace(*b); });
    return ordered;
}

}  // namespace

std::vector<cFormFieldProgram> FormFieldPrograms(const cGraphicList& layout)
{
    std::vector<cFormFieldProgram> fields;
    for (const cDisplayField* field : InTabOrder(layout, true)) {
        const uint16_t id = field->GetFieldNumber();
        // Of several displays of one field, the first in tab order supplies the program.
        if (std::any_of(fields.begin(), fields.end(), [id](const cFormFieldProgram& f) { return f.field == id; }))
            continue;
        const cPersistentString* program = field->GetThirdExtraText();
        // Passing the length keeps zero bytes inside the stored program.
        fields.push_back({id, program ? std::string(program->Text(), size_t(program->Length())) : std::string()});
    }
    return fields;
}

cLayoutFieldNavigator::cLayoutFieldNavigator(const cGraphicList& layout)
{
    for (const cDisplayField* field : InTabOrder(layout, false))
        fields_.push_back(std::make_unique<cField>(*field));
}

cLayoutFieldNavigator::~cLayoutFieldNavigator() = default;

cFieldObject* cLayoutFieldNavigator::MoveTo(int32_t index)
{
    // Stepping past the end fails here, as do First (0) and Last (-1) with no fields.
    if (index < 0 || index >= int32_t(fields_.size()))
        return nullptr;
    at_ = index;
    return fields_[size_t(index)].get();
}

cFieldObject* cLayoutFieldNavigator::PositionAt(uint32_t fieldId)
{
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i]->GetFieldId() == fieldId)
            return MoveTo(int32_t(i));
    return nullptr;
}

cFieldObject* cLayoutFieldNavigator::FieldAt(cPoint point)
{
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i]->GetFieldRect().Contains(point))
            return MoveTo(int32_t(i));
    return nullptr;
}

cFieldObject* cLayoutFieldNavigator::Current() const
{
    return at_ >= 0 ? fields_[size_t(at_)].get() : nullptr;
}
