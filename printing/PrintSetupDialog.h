// cPrintSetupDialog: the print setup dialog of template 1539: the default
// printer or one chosen from the catalogue, its orientation, paper size
// and paper bin. The choices are kept apart until OK, which hands them to
// the setup; Cancel leaves it as it was. Help, and F1, show help context
// 33012.
#pragma once

#include "printing/HelpedDialog.h"
#include "platform/ksscl/PrintSetup.h"

#include <cstdint>
#include <vector>

class cPrintSetupDialog : public cHelpedDialog {
public:
    cPrintSetupDialog(cWindow* owner, cPrintSetup& setup);

    KS_CLASS_IDENTITY(cPrintSetupDialog, cHelpedDialog)

    // Fills the controls from the setup.
    void Prepare();
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void OnListNotify(cView* list) override;
    uint16_t Validate() override;

private:
    // The printer the dialog's choice names, with its lists shown.
    void ShowPrinter(const cPrinterDescription& printer, uint16_t paper, uint16_t bin, uint16_t orientation);
    void ShowChosenPrinter();
    bool ChosenPrinter(cPrinterDescription& printer);
    uint16_t ChosenOrientation();

    cPrintSetup& setup_;
    std::vector<cPrinterDescription> printers_;
    cString defaultName_;
    std::vector<uint16_t> paperCodes_;
    std::vector<uint16_t> binCodes_;
};
