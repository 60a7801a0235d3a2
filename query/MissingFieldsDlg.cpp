// The missing-fields dialogs.
#include "query/MissingFieldsDlg.h"

#include "platform/ksscl/ListBox.h"
#include "query/Constants.h"

using namespace query;

cMissingFieldsDlg::cMissingFieldsDlg(cWindow* parent, const std::vector<cString>& names)
    : cMissingFieldsDlg(parent, names, missingdlg::kTemplate)
{
}

// The dialog keeps a reference to the caller's vector, not a copy, and first reads it in Run, so
// the vector must live until Run has returned.
cMissingFieldsDlg::cMissingFieldsDlg(cWindow* parent, const std::vector<cString>& names, uint16_t templateNumber)
    : cBaseDialog(parent, 1), names_(names)
{
    LoadTemplate(templateNumber);
}

cMissingFieldsFromFormDlg::cMissingFieldsFromFormDlg(cWindow* parent, const std::vector<cString>& names)
    : cMissingFieldsDlg(parent, names, missingdlg::kFromFormTemplate)
{
}

uint16_t cMissingFieldsDlg::Run()
{
    // The list is filled before the base runs the dialog, so the names are there when it starts; a
    // template without this item still runs, just without names.
    if (cListBox* list = FindListItem(missingdlg::kList))
        for (const cString& name : names_)
            list->AddString(name.Text());
    return cBaseDialog::Run();
}

uint16_t cMissingFieldsDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command != missingdlg::kShowThem && command != missingdlg::kKeepForm)
        return cBaseDialog::DoCommand(command, source, value);
    // The command number itself is set as the result, so a caller tells the choices apart by the
    // same constants.
    SetResult(command);
    EndDialog();
    return 1;
}
