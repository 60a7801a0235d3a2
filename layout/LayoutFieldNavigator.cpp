// The record views' walk over a layout's fields.
#include "layout/LayoutFieldNavigator.h"

#include "layout/DisplayField.h"
#include "layout/GraphicCollection.h"
#include "layout/GraphicList.h"

#include <algorithm>

class cLayoutFieldNavigator::cField : public cFieldObject {
public:
    explicit cField(const cDisplayField& field) : field_(field) {}

    cRect GetFieldRect() const override { return field_.GetRect(); }
    uint16_t GetFieldStyle() const override { return field_.GetFormatWord(); }
    uint32_t GetFieldId() const override { return field_.GetFieldNumber(); }
    const cDisplayField& GetField() const { return field_; }

private:
    const cDisplayField& field_;
};

namespace {

// Fields out of the tab order come after every numbered one.
uint32_t TabPlace(const cDisplayField& field)
{
    return field.GetSequenceNumber() ? field.GetSequenceNumber() : 0x10000;
}

}  // namespace

cLayoutFieldNavigator::cLayoutFieldNavigator(const cGraphicList& layout)
{
    const std::unique_ptr<cFieldCollection> shown = layout.CollectDisplayFields(false, false);
    for (int32_t i = 0; i < shown->Count(); ++i)
        if (shown->FieldAt(i)->ShowsDatabaseField() && shown->FieldAt(i)->GetFieldNumber() != 0)
            fields_.push_back(std::make_unique<cField>(*shown->FieldAt(i)));
    std::stable_sort(fields_.begin(), fields_.end(), [](const auto& a, const auto& b) {
        return TabPlace(a->GetField()) < TabPlace(b->GetField());
    });
}

cLayoutFieldNavigator::~cLayoutFieldNavigator() = default;

cFieldObject* cLayoutFieldNavigator::MoveTo(int32_t index)
{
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
        if (fields_[i]->GetField().GetBounds().Contains(point))
            return MoveTo(int32_t(i));
    return nullptr;
}

cFieldObject* cLayoutFieldNavigator::Current() const
{
    return at_ >= 0 ? fields_[size_t(at_)].get() : nullptr;
}
