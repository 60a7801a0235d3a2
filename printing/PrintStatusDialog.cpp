// The print status box's lines and its Cancel.
#include "printing/PrintStatusDialog.h"

#include "core/AppServices.h"
#include "printing/Constants.h"

cPrintStatusDialog::cPrintStatusDialog(const cString& documentName, const cString& title, const cString& page)
    : documentName_(documentName), titlePattern_(title), pagePattern_(page)
{
}

void cPrintStatusDialog::Show()
{
    titleLine_ = titlePattern_;
    titleLine_.SubstituteParam(1, documentName_);
    pageLine_ = cString();
}

void cPrintStatusDialog::ShowNumber(int32_t number)
{
    cString text;
    text.FormatLong(number);
    pageLine_ = pagePattern_;
    pageLine_.SubstituteParam(1, text);
}

uint16_t cPrintStatusDialog::DoCommand(uint16_t command)
{
    if (command != kCommandCancel)
        return 0;
    Cancel();
    return 1;
}

void cPrintStatusDialog::Cancel()
{
    cProgressDialog::Cancel();
    pageLine_ = cString(kPrintTextGroup, kTextCancelling, GetAppResourceModule());
}
