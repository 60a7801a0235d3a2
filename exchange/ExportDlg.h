// cExportDlg: the export dialog (template 30281). The database's fields
// (left, those the user may see, pictures left out) go into the list of
// fields to export (right), whose order is the file's column order; the
// format is chosen from the export filters' formats; the choice can be
// saved under a name and a saved export loaded back, with the records it
// takes: Records opens the record choice (RetrieveChoiceDlg.h), which
// offers the database's current retrieve first.
//
//   open --Add/Remove/Up/Down/format/Save/saved choice--> open
//   open --OK, a file chosen, the export ran--> ended, kDialogImported
//        (2; a failed run has said why, and left any file there as it was)
//   open --OK, no file chosen, or nothing to export--> open
//   open --Cancel--> ended, kDialogCancelled
//
// RunExportCommand is the document's export command: the dialog, or a
// saved export run at once but for its file.
#pragma once

#include "core/BaseDialog.h"
#include "platform/ksdbeng/EngineTypes.h"

#include <string>
#include <vector>

class cComboBox;
class cDatabaseDocBase;
class cEngineSession;
class cListBox;
class cRetrieveSpec;

namespace exchange {

class cExportMgr;

class cExportDlg : public cBaseDialog {
public:
    cExportDlg(cWindow* owner, cExportMgr& manager, cEngineSession& session, cRetrieveSpec* current = nullptr);
    KS_CLASS_IDENTITY(cExportDlg, cBaseDialog)

    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void OnListNotify(cView* list) override;
    void OnListDoubleClick(cView* list) override;

    // ---- What the buttons do, for the commands and for tests --------------
    // The field of the name to the end of the order; false when there is
    // none or it is there already.
    bool AddField(const char* name);
    void RemoveAt(size_t position);
    // Moves the field at the position one up (`by` -1) or down (1).
    void Move(size_t position, int by);
    bool SelectFormat(uint16_t code);
    uint16_t Format() const;
    const std::vector<eng::FieldId>& Order() const { return order_; }
    void SaveAs(const char* name);
    bool LoadSaved(const char* name);
    // The record choice on the manager's records: its result.
    uint16_t ChooseRecords();

private:
    void FillLists();
    void FillSaved();
    void UpdateButtons();
    void Export();
    cListBox* FieldList() const;
    cListBox* OrderList() const;
    cComboBox* FormatBox() const;

    cExportMgr& manager_;
    cEngineSession& session_;
    cRetrieveSpec* current_;
    std::vector<eng::FieldId> fields_;  // those the user may export, in field order
    std::vector<eng::FieldId> order_;
};

// The export command: 1 when an export ran.
uint16_t RunExportCommand(cDatabaseDocBase& database, cEngineSession& session, const char* savedExport);

// Runs an export of the fields into a file the user chooses, with the
// thermometer; the boxes say what went wrong. 1 when the file was written,
// 0 when no file was chosen or nothing was written.
uint16_t ExportToChosenFile(cExportMgr& manager, const std::vector<eng::FieldId>& fields, uint16_t format);

}  // namespace exchange
