// cHelpedDialog: the base of the print dialogs that offer help: their Help
// button (command 1038) and F1 show the dialog's help context.
#pragma once

#include "core/BaseDialog.h"

#include <cstdint>

class cHelpedDialog : public cBaseDialog {
public:
    cHelpedDialog(cWindow* owner, uint32_t helpContext) : cBaseDialog(owner, 1), helpContext_(helpContext) {}

    KS_CLASS_IDENTITY(cHelpedDialog, cBaseDialog)

    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    uint16_t HandleKey(uint16_t virtualKey, uint16_t flags) override;

private:
    uint32_t helpContext_;
};
