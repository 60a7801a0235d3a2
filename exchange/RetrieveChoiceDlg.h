// cRetrieveChoiceDlg: the record choice of an export and of a record copy
// (template 30080): the records the database shows now (its current
// retrieve), all records, or one of the retrieves saved in its catalog.
// OK writes the choice into the caller's retrieve spec; Cancel leaves it
// as it was. A saved retrieve that can no longer be read keeps the dialog
// open with the list read afresh.
//
//   open --OK, the choice applied / double click--> ended, 2
//   open --OK, the saved retrieve unreadable--> open, list refilled
//   open --Cancel--> ended, 3
#pragma once

#include "core/BaseDialog.h"

#include <cstdint>

class cEngineSession;
class cListBox;
class cRetrieveSpec;

namespace exchange {

class cRetrieveChoiceDlg : public cBaseDialog {
public:
    // `current` is the database's current retrieve, none when it has none
    // (then the first choice is all records as well).
    cRetrieveChoiceDlg(cWindow* owner, cEngineSession& session, cRetrieveSpec* current, cRetrieveSpec& chosen);
    KS_CLASS_IDENTITY(cRetrieveChoiceDlg, cBaseDialog)

    // The list filled and its first entry selected, then the dialog.
    uint16_t Run() override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void OnListNotify(cView* list) override;
    void OnListDoubleClick(cView* list) override;

    // The list's positions: the current retrieve, all records, then the
    // saved retrieves by name.
    static constexpr int32_t kCurrent = 0;
    static constexpr int32_t kAll = 1;
    void Fill();
    // The selected choice into the caller's spec; false when the saved
    // retrieve cannot be read.
    bool Apply();
    cListBox* List() const;

private:
    cEngineSession& session_;
    cRetrieveSpec* current_;
    cRetrieveSpec& chosen_;
};

}  // namespace exchange
