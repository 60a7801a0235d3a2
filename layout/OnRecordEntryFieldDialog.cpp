// The record-entry number dialog.
#include "layout/OnRecordEntryFieldDialog.h"

#include "layout/Constants.h"
#include "platform/ksscl/Director.h"
#include "platform/ksscl/EditField.h"
#include "platform/kssclutl/String.h"

#include <cctype>
#include <string>

// Shows a number in an edit box and reads it back as at most four decimal digits.
// EditRecordEntryNumber drives the dialog in a fixed order: the template is loaded first, since
// the box exists only after that, then the number is set and the dialog run. The caller's number
// is written only when the run was not cancelled.
cOnRecordEntryFieldDialog::cOnRecordEntryFieldDialog(cWindow* owner) : cBaseDialog(owner, 1) {}

void cOnRecordEntryFieldDialog::LoadTemplate(uint16_t number)
{
    cBaseDialog::LoadTemplate(number);
    if (cEditField* edit = FindEditItem(kNumber))
        edit->LimitText(kMostDigits);
}

void cOnRecordEntryFieldDialog::SetNumber(uint16_t number)
{
    // Plain digits: a thousands separator would not fit the four places.
    SetItemText(kNumber, std::to_string(number).c_str());
}

uint16_t cOnRecordEntryFieldDialog::GetNumber()
{
    cString text;
    GetItemText(kNumber, text);
    uint32_t number = 0;
    int digits = 0;
    // Leading blanks use up no place, so "  42" gives 42, while "12345" stops at 1234. Four digits
    // keep the result within 9999, which fits 16 bits.
    for (const char* c = text.Text(); *c && digits < kMostDigits; ++c) {
        if (std::isspace(static_cast<unsigned char>(*c)) && digits == 0)
            continue;
        if (!std::isdigit(static_cast<unsigned char>(*c)))
            break;
        number = number * 10 + uint32_t(*c - '0');
        ++digits;
    }
    return uint16_t(number);
}

bool EditRecordEntryNumber(cWindow* owner, uint16_t& number)
{
    cOnRecordEntryFieldDialog dialog(owner);
    dialog.LoadTemplate(cOnRecordEntryFieldDialog::kTemplate);
    dialog.SetNumber(number);
    if (dialog.Run() == kDialogCancelled)
        return false;
    number = dialog.GetNumber();
    return true;
}
