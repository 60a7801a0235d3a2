// cImportDlg: the import dialog (template 30284). The database's fields
// (left) are linked to the source's columns (right) while the user steps
// through the source's rows: the right list shows the header's names at
// row 0 and a row's values after. A database without fields gets one field
// per column when the dialog opens, each linked to its column.
//
//   open --Link/Unlink/Match/Previous/Next/Options--> open
//   open --OK, every row read--> ended, kDialogImported
//   open --OK, stopped at the thermometer--> ended, kDialogImported, after
//        the box that says how many records came in (they stay)
//   open --OK, the filter failed--> open, the box says why (the records
//        imported before the failure stay)
//   open --Cancel--> ended, kDialogCancelled, nothing imported
//
// OK and Unlink All are enabled while something is linked; Match while a
// column not linked has a field of its name not linked.
#pragma once

#include "core/BaseDialog.h"
#include "exchange/ColumnNames.h"

#include <vector>

class cListBox;

namespace exchange {

class cImportMgr;

class cImportDlg : public cBaseDialog {
public:
    cImportDlg(cWindow* owner, cImportMgr& manager);
    KS_CLASS_IDENTITY(cImportDlg, cBaseDialog)

    uint16_t Run() override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void OnListNotify(cView* list) override;
    void OnListDoubleClick(cView* list) override;

    // ---- What the buttons do, for the commands and for tests --------------
    // Links the target row to the column (replacing the row's link and the
    // column's); false when either is out of range.
    bool Link(size_t target, size_t column);
    void Unlink(size_t target);
    void UnlinkAll();
    void MatchByName();
    // The column linked to each target row, -1 for none.
    const std::vector<int>& Links() const { return links_; }
    const std::vector<TargetField>& Targets() const { return targets_; }
    // The mapping the record loop takes: one field per column.
    std::vector<eng::FieldId> Mapping() const;

private:
    void FillTargets();
    void FillSources();
    void UpdateButtons();
    bool CanMatch() const;
    void Import();
    void ChangeOptions();
    cListBox* TargetList() const;
    cListBox* SourceList() const;

    cImportMgr& manager_;
    std::vector<TargetField> targets_;
    std::vector<int> links_;
};

}  // namespace exchange
