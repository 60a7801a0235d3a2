// The print setup dialog from its template.
#include "printing/PrintSetupDialog.h"

#include "platform/ksscl/ComboBox.h"
#include "platform/ksscl/View.h"
#include "printing/Constants.h"
#include "printing/PaperLists.h"
#include "printing/PrinterInfo.h"

#include <algorithm>

namespace {

// Lets the user choose printer, paper, bin and orientation while setup_ stays untouched until
// Validate writes it. Prepare must run after construction, since it fills the default name and the
// printer list that ChosenPrinter searches. A change of radio button or printer goes through
// ShowChosenPrinter to ShowPrinter, which refills the paper and bin lists and their code vectors
// together.
enum : uint16_t {
    kSetupTemplate = 1539,
    kDefaultLine = 1088,
    kDefaultPrinter = 1058,
    kSpecificPrinter = 1059,
    kPrinterList = 1136,
    kPortrait = 1056,
    kLandscape = 1057,
    kPaperList = 1137,
    kBinList = 1138,
};

constexpr uint32_t kSetupHelpContext = 33012;

}  // namespace

cPrintSetupDialog::cPrintSetupDialog(cWindow* owner, cPrintSetup& setup)
    : cHelpedDialog(owner, kSetupHelpContext), setup_(setup)
{
    LoadTemplate(kSetupTemplate);
}

void cPrintSetupDialog::Prepare()
{
    defaultName_ = DefaultDestination().name;
    cString line;
    // The template's text holds a parameter for the name, giving for example "(currently Test
    // Printer)".
    GetItemText(kDefaultLine, line);
    line.SubstituteParam(1, DestinationName(defaultName_));
    SetItemText(kDefaultLine, line.Text());
    printers_ = FillDestinationList(*this, kPrinterList, setup_.GetDeviceName());
    // Only names are compared, so a setup that names the default printer shows as "default"
    // however it was chosen.
    SelectRadioButton(setup_.GetDeviceName() == defaultName_ ? kDefaultPrinter : kSpecificPrinter);
    cPrinterDescription printer;
    if (ChosenPrinter(printer))
        ShowPrinter(printer, setup_.GetPaperCode(), setup_.GetPaperBin(), setup_.GetOrientation());
}

bool cPrintSetupDialog::ChosenPrinter(cPrinterDescription& printer)
{
    // The default printer is looked up by name; the list's selection counts only with the other
    // button.
    if (GetSelectedRadio(kDefaultPrinter) != kSpecificPrinter)
        return FindPrinter(defaultName_, printer);
    return ChosenDestination(*this, kPrinterList, printers_, printer);
}

void cPrintSetupDialog::ShowPrinter(const cPrinterDescription& printer, uint16_t paper, uint16_t bin,
                                    uint16_t orientation)
{
    FillCodeList(*this, kPaperList, printer.paperCodes, kPaperSizeNamesGroup, paper, paperCodes_);
    FillCodeList(*this, kBinList, printer.binCodes, kPaperBinNamesGroup, bin, binCodes_);
    // A printer without landscape falls back to portrait, even when landscape was asked for.
    const bool landscape = printer.supportsLandscape && orientation == kOrientationLandscape;
    SelectRadioButton(landscape ? kLandscape : kPortrait);
    if (cView* button = FindItem(kLandscape))
        button->Enable(printer.supportsLandscape);
    if (cView* list = FindItem(kPrinterList))
        list->Enable(GetSelectedRadio(kDefaultPrinter) == kSpecificPrinter);
}

uint16_t cPrintSetupDialog::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    case kDefaultPrinter:
    case kSpecificPrinter: {
        // The base class goes first, so the printer is read from the buttons as they stand after
        // its handling.
        const uint16_t handled = cHelpedDialog::DoCommand(command, source, value);
        ShowChosenPrinter();
        return handled;
    }
    default:
        return cHelpedDialog::DoCommand(command, source, value);
    }
}

void cPrintSetupDialog::OnListNotify(cView* list)
{
    if (list == FindItem(kPrinterList))
        ShowChosenPrinter();
}

uint16_t cPrintSetupDialog::ChosenOrientation()
{
    return GetSelectedRadio(kPortrait) == kLandscape ? kOrientationLandscape : kOrientationPortrait;
}

// Another printer starts on its own paper.
void cPrintSetupDialog::ShowChosenPrinter()
{
    // The bin starts again at 0, while the orientation chosen so far carries over if the new
    // printer supports it.
    cPrinterDescription printer;
    if (ChosenPrinter(printer))
        ShowPrinter(printer, printer.defaultPaper, 0, ChosenOrientation());
}

uint16_t cPrintSetupDialog::Validate()
{
    cPrinterDescription printer;
    // Answers 0 before anything is written, so a printer that cannot be found leaves the setup
    // whole.
    if (!ChosenPrinter(printer))
        return 0;
    const uint16_t paper = ChosenCode(*this, kPaperList, paperCodes_, printer.defaultPaper);
    const uint16_t bin = ChosenCode(*this, kBinList, binCodes_, 0);
    setup_.SetDevice(printer);
    setup_.SetPaperCode(paper);
    setup_.SetPaperBin(bin);
    // The same fallback as in ShowPrinter, so a setup never gets landscape here for a printer
    // without it.
    setup_.SetOrientation(printer.supportsLandscape ? ChosenOrientation() : kOrientationPortrait);
    return 1;
}
