// Record entry's value-list, record-options, go-to-record and go-to-field
// dialogs.
#include "records/RecordEntryDialogs.h"

#include "core/AppServices.h"
#include "documents/TextBox.h"
#include "core/MessageBox.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/EditField.h"
#include "platform/ksscl/ListBox.h"
#include "platform/ksutil/IntlSettings.h"
#include "platform/ksutil/Number.h"
#include "records/Constants.h"

#include <cstdlib>
#include <utility>

namespace {

// The caption's placeholder 1 gets the text.
void FillCaption(cBaseDialog& dialog, uint16_t id, const char* text)
{
    // The caption is read back from the loaded template, so its wording stays in the resource. The
    // changed text replaces the one with the placeholder, which leaves nothing for a second call
    // to fill.
    cString caption;
    dialog.GetItemText(id, caption);
    caption.SubstituteParam(1, text);
    dialog.SetItemText(id, caption.Text());
}

// A whole number from `lowest` to `highest`, blanks around it allowed.
bool ReadWholeNumber(const cString& text, uint32_t lowest, uint32_t highest, uint32_t& number)
{
    // On each refusal `number` is left as it was, so callers may pass a member directly and keep
    // its old value.
    if (!UtilIsNumberText(text.Text(), 1, 1))
        return false;
    const int32_t value = UtilTextToLong(text.Text());
    // The sign is tested before the cast, because -1 would become 4294967295 and pass the lower
    // bound.
    if (value < 0 || uint32_t(value) < lowest || uint32_t(value) > highest)
        return false;
    number = uint32_t(value);
    return true;
}

// A number shown to the user: whole, with the separators of the settings.
std::string WholeNumberText(uint32_t number)
{
    // This is a copy, so dropping the decimals here does not change the settings the rest of the
    // program reads.
    UtilNumberFormat format = UtilGetIntlSettings()->number;
    format.decimals = 0;
    return UtilFormatNumber(double(number), format);
}

}  // namespace

// ---- The value list ---------------------------------------------------------------

cFieldValueListDlg::cFieldValueListDlg(cWindow* parent, const cString& fieldName, std::vector<cString> values,
                                       uint16_t choose)
    : cBaseDialog(parent, 1), fieldName_(fieldName), values_(std::move(values)), choose_(choose)
{
}

// Must run before Execute, which looks up the controls the template brings.
void cFieldValueListDlg::Create()
{
    LoadTemplate(kTemplate);
}

uint16_t cFieldValueListDlg::Execute()
{
    if (auto* list = dynamic_cast<cListBox*>(FindItem(kValueList)))
        for (const cString& value : values_)
            list->AddString(value.Text());
    FillCaption(*this, kCaption, fieldName_.Text());
    return cBaseDialog::Execute();
}

// Only OK is handled here; Cancel and the rest go to the base class.
uint16_t cFieldValueListDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command != kCmdOk)
        return cBaseDialog::DoCommand(command, source, value);
    // The result is Cancel even though OK was pressed, and chosen_ stays null, so a selected row
    // in a list only shown is never taken.
    if (!choose_) {
        SetResult(kCmdCancel);
        EndDialog();
        return 1;
    }
    SetResult(kCmdOk);
    const auto* list = dynamic_cast<cListBox*>(FindItem(kValueList));
    // With no row selected the dialog still ends with OK but chosen_ stays null, so a caller has
    // to test GetChosenValue as well as the result.
    if (list && list->GetCurSel() != cListBox::kNone)
        chosen_ = std::make_unique<cString>(list->ItemText(list->GetCurSel()));
    EndDialog();
    return 1;
}

void cFieldValueListDlg::OnListDoubleClick(cView*)
{
    // Going through DoCommand keeps the rule for a list only shown: there a double click ends as
    // Cancel too.
    DoCommand(kCmdOk);
}

// ---- The record options ----------------------------------------------------------

cRecordEntryOptionsDlg::cRecordEntryOptionsDlg(cWindow* parent, uint16_t second, uint16_t first, uint32_t number)
    : cBaseDialog(parent, 1), second_(second), first_(first), number_(number)
{
}

void cRecordEntryOptionsDlg::Create()
{
    LoadTemplate(kTemplate);
}

uint16_t cRecordEntryOptionsDlg::Execute()
{
    // Only the value 1 selects the first button; a flag of 2, say, would show as off and be
    // returned as 0 after OK.
    SelectRadioButton(first_ == 1 ? kFirstOn : kFirstOff);
    // The box is the inverse of the flag: second_ 0 checks it, and DoCommand turns a checked box
    // back into 0.
    SetItemCheck(kSecondOff, second_ == 0 ? 1 : 0);
    FillCaption(*this, kNumberCaption, WholeNumberText(number_).c_str());
    // Nine digits reach at most 999999999, which fits the signed 32-bit value ReadWholeNumber
    // converts to.
    if (auto* edit = dynamic_cast<cEditField*>(FindItem(kNumberEdit)))
        edit->LimitText(kNumberDigits);
    return cBaseDialog::Execute();
}

uint16_t cRecordEntryOptionsDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command != kCmdOk)
        return cBaseDialog::DoCommand(command, source, value);
    SetResult(kCmdOk);
    auto* edit = dynamic_cast<cEditField*>(FindItem(kNumberEdit));
    cString text;
    GetItemText(kNumberEdit, text);
    // Execute puts no number into the edit, so an untouched or emptied one means that the number
    // stays and only the flags are taken.
    if (edit && edit->GetModify() && text.Length()) {
        uint32_t number = 0;
        if (!ReadWholeNumber(text, 0, 999999999, number)) {
            ShowTextBox<cStopBox>(nullptr, kGroupRecordTexts, recmsg::kBadOptionNumber);
            edit->SetSel(0, cEditField::kDefaultLimit);
            // Leaves before the buttons are read, so a refused number changes none of the three
            // values.
            return 0;
        }
        // Marks a number as typed, not as different: entering the old number again sets it too.
        number_ = number;
        numberChanged_ = true;
    }
    first_ = GetSelectedRadio(kFirstGroup) == kFirstOn ? 1 : 0;
    second_ = IsItemChecked(kSecondOff) ? 0 : 1;
    EndDialog();
    return 1;
}

// ---- Going to a record -------------------------------------------------------------

cGoToRecordDlg::cGoToRecordDlg(cWindow* parent, uint32_t count) : cBaseDialog(parent, 1), count_(count) {}

void cGoToRecordDlg::Create()
{
    LoadTemplate(kTemplate);
}

uint16_t cGoToRecordDlg::Execute()
{
    FillCaption(*this, kCaption, WholeNumberText(count_).c_str());
    return cBaseDialog::Execute();
}

uint16_t cGoToRecordDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command != kCmdOk)
        return cBaseDialog::DoCommand(command, source, value);
    cString text;
    GetItemText(kNumberEdit, text);
    // The range is 1 to count_, so with a count of 0 no number passes and OK cannot close the
    // dialog. number_ is written only when the text is accepted.
    if (!ReadWholeNumber(text, 1, count_, number_)) {
        ShowTextBox<cStopBox>(nullptr, kGroupRecordTexts, recmsg::kBadRecordNumber, {WholeNumberText(count_).c_str()});
        if (auto* edit = dynamic_cast<cEditField*>(FindItem(kNumberEdit)))
            edit->SetSel(0, cEditField::kDefaultLimit);
        return 0;
    }
    SetResult(kCmdOk);
    EndDialog();
    return 1;
}

// ---- Go to a field ------------------------------------------------------------------

cGoToFieldDlg::cGoToFieldDlg(cWindow* parent, std::vector<Field> fields, uint32_t current)
    : cBaseDialog(parent, 1), fields_(std::move(fields)), current_(current)
{
}

void cGoToFieldDlg::Create()
{
    LoadTemplate(kTemplate);
}

uint16_t cGoToFieldDlg::Execute()
{
    if (auto* list = dynamic_cast<cListBox*>(FindItem(kFieldList))) {
        int32_t selected = 0;
        // Rows are added in the order of fields_, since DoCommand uses the selected row as an
        // index into it. With ids 4, 7, 9 and current_ 7, row 1 is selected; an id not found
        // leaves row 0.
        for (size_t i = 0; i < fields_.size(); ++i) {
            list->AddString(fields_[i].name.Text());
            if (fields_[i].id == current_)
                selected = int32_t(i);
        }
        if (!fields_.empty())
            list->SetCurSel(selected);
    }
    return cBaseDialog::Execute();
}

uint16_t cGoToFieldDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command != kCmdOk)
        return cBaseDialog::DoCommand(command, source, value);
    const auto* list = dynamic_cast<cListBox*>(FindItem(kFieldList));
    const int32_t selected = list ? list->GetCurSel() : cListBox::kNone;
    // Without a selected row chosen_ stays 0 while the result is still OK, so the caller has to
    // check for 0.
    if (selected != cListBox::kNone && size_t(selected) < fields_.size())
        chosen_ = fields_[size_t(selected)].id;
    SetResult(kCmdOk);
    EndDialog();
    return 1;
}

void cGoToFieldDlg::OnListDoubleClick(cView*)
{
    DoCommand(kCmdOk);
}
