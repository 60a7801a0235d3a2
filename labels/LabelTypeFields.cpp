// The length fields of the label dialogs.
#include "labels/LabelTypeFields.h"

#include "controls/SpinEdits.h"
#include "core/BaseDialog.h"
#include "core/Length.h"
#include "labels/LabelGeometry.h"
#include "labels/LabelPreviewArea.h"
#include "labels/SavedLabel.h"
#include "platform/ksscl/Application.h"
#include "printing/PrinterInfo.h"

#include <array>

namespace labelfields {

void Show(cBaseDialog& dialog, const cLengthField& field, const cLabelInfo& type)
{
    const cLength& length = type.lengths[field.member];
    // The cast gives null for a missing control as well as for one of another class; both fall
    // through to the plain text below.
    if (auto* spin = dynamic_cast<cDoubleSpinEditControl*>(dialog.FindItem(field.control))) {
        // The spin edit holds a bare number in the user's unit, while the type keeps inches.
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
    // The axis comes from the member, so the length parsed can later be turned into pixels in the
    // right direction.
    if (text.IsEmpty() || !ParseLengthInCurrentUnit(text, cLabelInfo::AxisOf(field.member), length))
        return std::nullopt;
    return length;
}

// Reports true only for a real change, so a caller can use the result to decide whether anything
// depending on the type needs updating.
bool TakeTyped(cBaseDialog& dialog, const cLengthField& field, cLabelInfo& type, cTyping typing)
{
    const std::optional<cLength> typed = Read(dialog, field);
    if (!typed) {
        if (typing == cTyping::Committed)
            Show(dialog, field, type);
        return false;
    }
    if (typed->inches == type.lengths[field.member].inches)
        return false;
    type.lengths[field.member] = *typed;
    return true;
}

void SetLimits(cBaseDialog& dialog, uint16_t control, double minimum, double maximum)
{
    auto* spin = dynamic_cast<cDoubleSpinEditControl*>(dialog.FindItem(control));
    if (!spin)
        return;
    // One inch in the user's unit. In centimetres the least label of 0.25 inch becomes a limit of
    // 0.635.
    const double factor = GetUnitFactor(GetCurrentUnit());
    spin->SetMinimum(minimum * factor);
    // With a negative maximum the spin edit keeps whatever maximum it had.
    if (maximum >= 0)
        spin->SetMaximum(maximum * factor);
}

// What is left for labels between the side margins: paper 8.5 wide with margins of 0.1875 leaves
// 8.125. The result is not clamped, so margins wider than the paper give a negative room.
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

cLabelInfo TypeOf(const cSavedLabel& label)
{
    cLabelInfo type;
    const cLabelGeometry& geometry = label.GetGeometry();
    type.lengths[cLabelInfo::kWidth] = geometry.GetWidth();
    type.lengths[cLabelInfo::kHeight] = geometry.GetHeight();
    type.lengths[cLabelInfo::kVerticalGap] = geometry.GetVerticalGap();
    type.lengths[cLabelInfo::kHorizontalGap] = geometry.GetHorizontalGap();
    type.shape = geometry.GetShape();
    // The page setup gives its margins as left, right, top, bottom; the indices below depend on
    // that order.
    const std::array<cLength, 4> margins = label.GetPrinterInfo().GetMargins();
    type.lengths[cLabelInfo::kLeftMargin] = margins[0];
    type.lengths[cLabelInfo::kRightMargin] = margins[1];
    type.lengths[cLabelInfo::kTopMargin] = margins[2];
    type.lengths[cLabelInfo::kBottomMargin] = margins[3];
    // The paper size is in pixels, so each side is turned back into a length on its own axis.
    const cPoint paper = label.GetPrinterInfo().GetPaperSize();
    type.lengths[cLabelInfo::kPaperWidth] = PixelCountToLength(paper.x, kAxisHorizontal);
    type.lengths[cLabelInfo::kPaperHeight] = PixelCountToLength(paper.y, kAxisVertical);
    return type;
}

void RegisterPreviewClasses()
{
    // Without an application there is no registry, and nothing is registered.
    if (cApplication* application = GetApplication())
        RegisterLabelPreviewClasses(application->GetClassRegistry());
}

cLabelPreviewArea* PreviewOf(cBaseDialog& dialog, uint16_t control)
{
    // Null both when the control is missing and when it is of another class, so callers must
    // check.
    return dynamic_cast<cLabelPreviewArea*>(dialog.FindItem(control));
}

}  // namespace labelfields
