// Test support of the users' paths through report design: the scripted
// answers of the field selection dialog, the report chooser and the
// save-as dialog, as a user gives them.
#pragma once

#include "controls/OwnerDrawLists.h"
#include "documents/Constants.h"
#include "documents/LayoutChooserDlg.h"
#include "engine/TaskDialog.h"
#include "platform/ksscl/EditField.h"
#include "platform/ksscl/ListBox.h"
#include "platform/testkit/DialogScript.h"
#include "layout/FieldSelectDlg.h"

#include <string>
#include <vector>

namespace reppath {

// The fields of the names added to the chosen list, in that order.
inline void ChooseFields(cLayoutFieldDialog& dialog, const std::vector<std::string>& names)
{
    cBaseOwnerDrawListBox& fields = dialog.GetFieldList();
    for (const std::string& name : names) {
        for (int32_t row = 0; row < fields.GetCount(); ++row)
            if (fields.ItemText(row).Bytes() == name)
                fields.SetCurSel(row);
        dialog.UpdateButtons();
        dialog.DoCommand(cLayoutFieldDialog::kAdd);
    }
}

// The next report chooser opens the stored report of the name.
inline void WhenChooserUpOpen(std::string name)
{
    testkit::WhenUp<cReportOpenDlg>([name](cReportOpenDlg& dialog) {
        cListBox* rows = dialog.FindListItem(kChooserList);
        for (int32_t row = 0; row < rows->GetCount(); ++row)
            if (rows->ItemText(row) == name.c_str())
                rows->SetCurSel(row);
        dialog.OnListNotify(rows);
        dialog.DoCommand(kChooserOpen);
    });
}

// The next save-as dialog names the report.
inline void WhenSaveAsUpName(std::string name)
{
    testkit::WhenUp<cSaveAsTaskDlg>([name](cSaveAsTaskDlg& dialog) {
        cEditField* edit = dialog.FindEditItem(taskdlg::kNameEdit);
        edit->SetSel(0, -1);
        edit->ReplaceSelection(name.c_str());
        dialog.DoCommand(taskdlg::kOk);
    });
}

}  // namespace reppath
