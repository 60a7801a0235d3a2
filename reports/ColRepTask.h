// cColRepTask: the catalog task of a columnar report definition (kind 23).
// It reads, writes, saves under a name and deletes as the free-form task
// does; a new report is made from the fields the user picks in the field
// selection dialog, one column per field in the order chosen.
#pragma once

#include "layout/FieldSelectDlg.h"
#include "reports/FFRepTask.h"

class cSavedColReport;

// The fields of a new columnar report (template 31640): OK only once a
// field is chosen, since a columnar report needs a column.
class cNewColRepFieldDlg : public cLayoutFieldDialog {
public:
    static constexpr uint16_t kTemplate = 31640;

    cNewColRepFieldDlg(cWindow* parent, cEngineSession* session);

    KS_CLASS_IDENTITY(cNewColRepFieldDlg, cLayoutFieldDialog)

    uint16_t Validate() override;

protected:
    void UpdateButtons() override;
};

class cColRepTask : public cFFRepTask {
public:
    cColRepTask(cWindow* owner, cEngineSession& session, cSavedColReport& report);

    KS_CLASS_IDENTITY(cColRepTask, cFFRepTask)

    // 1 when a new report was made; 0 when the user cancelled, the
    // definition then as it was.
    uint16_t New() override;
    void GetKindName(cString& name) override;

protected:
    uint16_t ChooseFields(std::vector<int32_t>& fields, bool& labels) override;
};
