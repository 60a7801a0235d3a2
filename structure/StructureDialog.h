// cStructureDialog: the base of the structure editor's dialogs. OK asks the
// dialog to accept what it shows (a refusal keeps it open) and ends it with
// result 1; Cancel ends it with result 0.
#pragma once

#include "core/BaseDialog.h"
#include "platform/kssclutl/String.h"

#include <cstdint>

class cStructureDialog : public cBaseDialog {
public:
    KS_CLASS_IDENTITY(cStructureDialog, cBaseDialog)

    // Executes the dialog; 1 after OK.
    uint16_t Run() override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;

    // The text of the control with the blanks at both ends cut off.
    cString TrimmedText(uint16_t id);
    // Fills the list with the texts of the group from number `first` up to
    // the first missing one, and selects the entry at `selected` (kept
    // inside the list).
    void FillFromGroup(uint16_t listId, int16_t group, int32_t selected, uint16_t first = 1);

protected:
    cStructureDialog(cWindow* owner, uint16_t templateNumber);
    // At OK: false keeps the dialog open (the dialog says why).
    virtual bool Accept() { return true; }
    void Close(uint16_t result);
};
