// The free-form report's options dialog.
#include "reports/FFOptionsDlg.h"

#include "platform/ksscl/Constants.h"
#include "reports/FFReportRecords.h"

cFFOptionsDlg::cFFOptionsDlg(cWindow* parent, cFFReportOptions& options, uint16_t templateNumber)
    : cReportDialog(parent, templateNumber), options_(options)
{
}

void cFFOptionsDlg::LoadControls()
{
    if (options_.countEmptyValues != 0)
        CheckItem(kCountEmptyBox);
}

void cFFOptionsDlg::StoreControls()
{
    options_.countEmptyValues = IsItemChecked(kCountEmptyBox) ? 1 : 0;
}

bool cFFOptionsDlg::Accept()
{
    StoreControls();
    return true;
}

bool RunFFOptionsDlg(cWindow* parent, cFFReportOptions& options)
{
    cFFOptionsDlg dialog(parent, options);
    return dialog.Run() == kCmdOk;
}
