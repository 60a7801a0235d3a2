// The length fields of the label dialogs.
#include "labels/LabelTypeFields.h"

#include "controls/SpinEdits.h"
#include "core/BaseDialog.h"
#include "core/Length.h"
#include "labels/LabelPreviewArea.h"
#include "platform/ksscl/Application.h"

namespace labelfields {

void Show(cBaseDialog& dialog, const cLengthField& field, const cLabelInfo& type)
{
    const cLength& length = type.lengths[field.member];
    if (auto* spin = dynamic_cast<cDoubleSpinEditControl*>(dialog.FindItem(field.control))) {
        spin->SetValue(LengthInCurrentUnit(length));
        return;
    }
    cString text;
    FormatLengthInCurrentUnit(length, text, true, 0, 3);
    dialog.SetItemText(field.control, text.Text());
}

std::optional<cLength> Read(cBaseDialog& dialog, const cLengthField& field)
{
    cString text;
    dialog.GetItemText(field.control, text);
    cLength length;
    if (text.IsEmpty() || !ParseLengthInCurrentUnit(text, cLabelInfo::AxisOf(field.member), length))
        return std::nullopt;
    return length;
}

void SetLimits(cBaseDialog& dialog, uint16_t control, double minimum, double maximum)
{
    auto* spin = dynamic_cast<cDoubleSpinEditControl*>(dialog.FindItem(control));
    if (!spin)
        return;
    const double factor = GetUnitFactor(GetCurrentUnit());
    spin->SetMinimum(minimum * factor);
    if (maximum >= 0)
        spin->SetMaximum(maximum * factor);
}

double RoomAcross(const cLabelInfo& type)
{
    return type.lengths[cLabelInfo::kPaperWidth].inches - type.lengths[cLabelInfo::kLeftMargin].inches -
           type.lengths[cLabelInfo::kRightMargin].inches;
}

double RoomDown(const cLabelInfo& type)
{
    return type.lengths[cLabelInfo::kPaperHeight].inches - type.lengths[cLabelInfo::kTopMargin].inches -
           type.lengths[cLabelInfo::kBottomMargin].inches;
}

void RegisterPreviewClasses()
{
    if (cApplication* application = GetApplication())
        RegisterLabelPreviewClasses(application->GetClassRegistry());
}

cLabelPreviewArea* PreviewOf(cBaseDialog& dialog, uint16_t control)
{
    return dynamic_cast<cLabelPreviewArea*>(dialog.FindItem(control));
}

}  // namespace labelfields
