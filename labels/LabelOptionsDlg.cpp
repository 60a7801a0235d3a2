// The label options dialog.
#include "labels/LabelOptionsDlg.h"

#include "controls/SpinEdits.h"
#include "labels/Constants.h"
#include "labels/LabelGeometry.h"
#include "labels/LabelPreviewArea.h"
#include "labels/LabelTypeFields.h"
#include "labels/SavedLabel.h"
#include "platform/kssclutl/Exception.h"

#include <algorithm>

// Lets the user set copies, print order and start label while a numbered sheet mirrors the
// choices. start_ and order_ are working copies: controls and sheet both write to them and each
// change is passed to the other side, while the definition and settings are written only in
// Validate. Execute runs Setup before the dialog is shown.
cLabelOptionsDlg::cLabelOptionsDlg(cWindow* owner, cSavedLabel& label, cLabelPrintSettings& settings)
    : cBaseDialog(owner, 1), label_(label), settings_(settings), start_(settings.startPosition),
      order_(label.GetGeometry().GetFillOrder())
{
    // The preview's class must be known before the template creates it; otherwise the cast below
    // finds no such pane and the constructor throws.
    labelfields::RegisterPreviewClasses();
    LoadTemplate(kTemplate);
    preview_ = dynamic_cast<cOptionsLabelPreviewArea*>(FindItem(kPreview));
    if (!preview_)
        throw cResourceException();
}

uint16_t cLabelOptionsDlg::Execute()
{
    Setup();
    return cBaseDialog::Execute();
}

void cLabelOptionsDlg::Setup()
{
    preview_->SetType(labelfields::TypeOf(label_));
    SelectRadioButton(order_ == kLabelFillAcross ? kAcrossFirst : kDownFirst);
    SetItemInt(kCopies, int16_t(label_.GetGeometry().GetCopies()));
    uint16_t across = 0;
    uint16_t down = 0;
    // The counts come from the type set above. With 3 across and 10 down, a start of 30 stays and
    // 40 becomes 1.
    preview_->GetLabelCounts(across, down);
    const auto perSheet = uint16_t(across * down);
    if (start_ > perSheet || start_ == 0)
        start_ = 1;
    // A sheet that holds no labels still gets the range 1 to 1.
    if (auto* spin = dynamic_cast<cShortSpinEditControl*>(FindItem(kStart)))
        spin->SetRange(1, int16_t(std::max<uint16_t>(perSheet, 1)), 1);
    SetItemInt(kStart, int16_t(start_));
    preview_->SetOrderAndStart(order_, start_);
}

void cLabelOptionsDlg::OrderChosen(uint16_t order)
{
    order_ = order;
    preview_->SetOrder(order);
}

void cLabelOptionsDlg::PreviewChanged()
{
    if (preview_->GetStartPosition() != start_) {
        start_ = preview_->GetStartPosition();
        SetItemInt(kStart, int16_t(start_));
    }
    if (preview_->GetOrder() != order_) {
        order_ = preview_->GetOrder();
        SelectRadioButton(order_ == kLabelFillAcross ? kAcrossFirst : kDownFirst);
    }
}

void cLabelOptionsDlg::StartTyped()
{
    bool number = false;
    const int16_t typed = GetItemInt(kStart, &number);
    // Empty, non-numeric, zero or negative text leaves the last good start in place.
    if (number && typed > 0 && uint16_t(typed) != start_) {
        start_ = uint16_t(typed);
        preview_->SetStartPosition(start_);
    }
}

uint16_t cLabelOptionsDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    case kNumbers: preview_->SetNumbersShown(IsItemChecked(kNumbers) != 0); return 1;
    case kAcrossFirst: OrderChosen(kLabelFillAcross); return 1;
    case kDownFirst: OrderChosen(kLabelFillDown); return 1;
    case kPreview: PreviewChanged(); return 1;
    case kStart: StartTyped(); return 1;
    default: return cBaseDialog::DoCommand(command, source, value);
    }
}

uint16_t cLabelOptionsDlg::Validate()
{
    const int16_t copies = GetItemInt(kCopies);
    label_.GetGeometry().SetCopies(uint16_t(std::max<int16_t>(copies, 1)));
    // Reads the field once more, in case its text changed without a command.
    StartTyped();
    settings_.startPosition = start_;
    label_.GetGeometry().SetFillOrder(GetSelectedRadio(kOrderGroup) == kDownFirst ? kLabelFillDown : kLabelFillAcross);
    return 1;
}
