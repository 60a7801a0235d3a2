// cImportDlg: the import dialog (template 30284), the field matching
// (FieldMapDlg.h) of the database's fields and the source's columns, while
// the user steps through the source's rows: the right list shows the
// header's names at row 0 and a row's values after. A column matches a
// field of its name whose type holds its values (ColumnNames.h). A
// database without fields gets one field per column when the dialog opens,
// each linked to its column.
//
//   open --Link/Unlink/Match/Previous/Next/Options--> open
//   open --OK, every row read--> ended, kDialogImported
//   open --OK, stopped at the thermometer--> ended, kDialogImported, after
//        the box that says how many records came in (they stay)
//   open --OK, the filter failed--> open, the box says why (the records
//        imported before the failure stay)
//   open --Cancel--> ended, kDialogCancelled, nothing imported
// New options read the source again from its header and drop the links.
#pragma once

#include "exchange/FieldMapDlg.h"

namespace exchange {

class cImportMgr;

class cImportDlg : public cFieldMapDlg {
public:
    cImportDlg(cWindow* owner, cImportMgr& manager);
    KS_CLASS_IDENTITY(cImportDlg, cFieldMapDlg)

    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;

    // The mapping the record loop takes: one field per column.
    std::vector<eng::FieldId> Mapping() const;

protected:
    const std::vector<SourceColumn>& Sources() const override;
    std::string SourceText(size_t source) const override;
    int FindTarget(size_t source, const std::vector<TargetField>& free) const override;
    void UpdateButtons() override;

private:
    void Import();
    void ChangeOptions();

    cImportMgr& manager_;
};

}  // namespace exchange
