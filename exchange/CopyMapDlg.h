// cCopyMapDlg: the field matching of a record copy (template 30283) with
// what the copy takes: Records opens the record choice (the database's
// current retrieve, all records or a saved retrieve), Sort the sort
// dialog; the links, the records and the order together are the copy spec,
// which can be saved under a name in the source's catalog and loaded back
// from the list of saved copies to run again. The copy runs on OK (see
// CopyDatabase.h) with Spec().
#pragma once

#include "exchange/FieldMapDlg.h"

#include <memory>

class cComboBox;
class cRetrieveSpec;
class cSavedCopySpec;

namespace exchange {

class cCopyMapDlg : public cFieldMapDlg {
public:
    cCopyMapDlg(cWindow* owner, cEngineSession& source, cEngineSession& target, cRetrieveSpec* current);
    ~cCopyMapDlg() override;
    KS_CLASS_IDENTITY(cCopyMapDlg, cFieldMapDlg)

    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void OnListNotify(cView* list) override;

    // The record choice and the sort dialog on the spec: their results.
    uint16_t ChooseRecords();
    uint16_t ChooseSortOrder();
    // The links into the spec's copy spec: each linked source field holds
    // its target's id.
    void StoreMapping();
    void SaveAs(const char* name);
    // The saved copy's links, records and order; false when there is none
    // of the name.
    bool LoadSaved(const char* name);
    cSavedCopySpec& Spec() const { return *spec_; }

private:
    void FillSaved();
    cComboBox* SavedBox() const;

    cEngineSession& source_;
    cRetrieveSpec* current_;
    std::unique_ptr<cSavedCopySpec> spec_;
};

}  // namespace exchange
