// cPrintJobDialog: the print dialog of template 1538 over a print setup:
// where the print goes (a printer of the system or a PDF file; OK takes
// the one chosen into the setup), all pages or a range, copies and collation, and the
// view's print choices (their list and its label are hidden when there
// are none). OK checks the numbers and stores them in the setup; Preview
// does the same and answers 100; Help, and F1, show help context 49190;
// Setup runs the print setup dialog on the same setup.
//
// cTemplatePrintDialogs answers the framework's print dialogs with it; the
// print services install it for their lifetime.
#pragma once

#include "printing/HelpedDialog.h"
#include "platform/ksscl/PrintDialog.h"
#include "platform/kssclutl/Replaceable.h"

#include <cstdint>
#include <vector>

class cPrintJobDialog : public cHelpedDialog {
public:
    cPrintJobDialog(cWindow* owner, cPrintDialogRecord& record);

    KS_CLASS_IDENTITY(cPrintJobDialog, cHelpedDialog)

    // Fills the controls from the setup and the record.
    void Prepare();
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    uint16_t Validate() override;

private:
    cPrintDialogRecord& record_;
    std::vector<cPrinterDescription> destinations_;
};

class cTemplatePrintDialogs : public cPrintDialogs {
public:
    cPrintDialogAnswer RunPrintDialog(cPrintDialogRecord& record) override;
    // The print setup dialog of template 1539.
    bool RunPrintSetupDialog(cWindow* owner, cPrintSetup& setup) override;

private:
    cReplacement<cPrintDialogs*> installed_{SetPrintDialogs, this};
};
