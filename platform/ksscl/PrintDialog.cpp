// The framework's print dialogs, over Qt's print dialog.
#include "platform/ksscl/PrintDialog.h"

#include "platform/ksscl/QtSupport.h"
#include "platform/kssclutl/Replaceable.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// The dialog works on a printer made from the setup; what the user chose
// goes back into the setup.
class QtPrintDialogs : public cPrintDialogs {
public:
    // Shows Qt's dialog on a temporary printer loaded from the setup and copies the result back
    // after acceptance, so cancelling leaves the setup as it was. It answers Print or Cancel, not
    // Preview.
    cPrintDialogAnswer RunPrintDialog(cPrintDialogRecord& record) override
    {
        cPrintSetup& setup = *record.setup;
        QPrinter printer(QPrinterInfo::printerInfo(qt::ToQString(setup.GetDeviceName())));
        printer.setCopyCount(setup.GetCopies());
        printer.setCollateCopies(setup.GetCollate());
        QPrintDialog dialog(&printer);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        // Keeps page numbers within 16 bits, as the casts to uint16_t below need.
        dialog.setMinMax(1, 0xFFFF);
        if (dialog.exec() != QDialog::Accepted)
            return cPrintDialogAnswer::Cancel;
        Take(printer, setup);
        setup.SetCopies(uint16_t(printer.copyCount()));
        setup.SetCollate(printer.collateCopies());
        setup.SetHasPageRange(printer.printRange() == QPrinter::PageRange);
        setup.SetPageRange(uint16_t(printer.fromPage()), uint16_t(printer.toPage()));
        // The choices are not shown in this dialog, so the first one counts as chosen; with no
        // list, choice is left alone.
        if (!record.choices.empty())
            record.choice = 0;
        return cPrintDialogAnswer::Print;
    }

    bool RunPrintSetupDialog(cWindow*, cPrintSetup& setup) override
    {
        QPrinter printer(QPrinterInfo::printerInfo(qt::ToQString(setup.GetDeviceName())));
        QPrintDialog dialog(&printer);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        Take(printer, setup);
        return true;
    }

private:
    // Shared by both dialogs. The device is set just when the chosen printer is found under a
    // different name, while the output file is copied each time, so an empty name clears an
    // earlier one.
    static void Take(const QPrinter& printer, cPrintSetup& setup)
    {
        cPrinterDescription chosen;
        if (FindPrinter(qt::FromQString(printer.printerName()), chosen) &&
            chosen.name != setup.GetDeviceName())
            setup.SetDevice(chosen);
        setup.SetOutputFile(qt::FromQString(printer.outputFileName()));
        setup.SetOrientation(printer.pageLayout().orientation() == QPageLayout::Landscape ? kOrientationLandscape
                                                                                          : kOrientationPortrait);
    }
};

// constinit makes the compiler refuse run-time initialisation, so the holder is ready before any
// static constructor runs; the dialogs themselves are made on first use.
constinit cReplaceable<cPrintDialogs*> dialogs{MadeOnFirstUse<cPrintDialogs, QtPrintDialogs>};

}  // namespace

cPrintDialogs* SetPrintDialogs(cPrintDialogs* replacement)
{
    return dialogs.Replace(replacement);
}

cPrintDialogs& PrintDialogs()
{
    return *dialogs.Get();
}

// Goes past the holder, so a replacement can still call on the framework's dialogs.
cPrintDialogs& FrameworkPrintDialogs()
{
    return *MadeOnFirstUse<cPrintDialogs, QtPrintDialogs>();
}
