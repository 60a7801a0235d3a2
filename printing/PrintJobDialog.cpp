// The print dialog from its template.
#include "printing/PrintJobDialog.h"

#include "core/MessageBox.h"
#include "platform/ksscl/ComboBox.h"
#include "platform/ksscl/View.h"
#include "platform/kssclutl/String.h"
#include "printing/Constants.h"
#include "printing/PaperLists.h"
#include "printing/PrintSetupDialog.h"

namespace {

// Item numbers of template 1538, which have to match the template. The last value is the command
// of the OK button, and RunPrintDialog and RunPrintSetupDialog below compare it with what Run
// returns.
enum : uint16_t {
    kPrintTemplate = 1538,
    kDestinationList = 1139,
    kAllPages = 1056,
    kPageRange = 1058,
    kFromPage = 1152,
    kToPage = 1153,
    kCopies = 1154,
    kCollate = 1041,
    kChoicesLabel = 1097,
    kChoices = 1145,
    kSetupButton = 1024,
    kPreviewButton = 1033,
    kAcceptCommand = 2,
};

constexpr uint32_t kPrintHelpContext = 49190;

// An item the dialog does not have is passed over, so callers need no check of their own.
void HideItem(cDialog& dialog, uint16_t id)
{
    if (cView* item = dialog.FindItem(id))
        item->Hide();
}

}  // namespace

// The record is held by reference and must outlive the dialog. Its setup must be set before
// Prepare, which dereferences it unchecked.
cPrintJobDialog::cPrintJobDialog(cWindow* owner, cPrintDialogRecord& record)
    : cHelpedDialog(owner, kPrintHelpContext), record_(record)
{
    LoadTemplate(kPrintTemplate);
}

void cPrintJobDialog::Prepare()
{
    const cPrintSetup& setup = *record_.setup;
    // The list is kept because Validate needs the same entries to turn the selection back into a
    // printer or the PDF file.
    destinations_ = FillDestinationList(*this, kDestinationList, setup.GetDeviceName());
    SelectRadioButton(setup.HasPageRange() ? kPageRange : kAllPages);
    SetItemInt(kFromPage, int16_t(setup.HasPageRange() ? setup.GetFromPage() : 1));
    SetItemInt(kToPage, int16_t(setup.HasPageRange() ? setup.GetToPage() : 1));
    SetItemInt(kCopies, int16_t(setup.GetCopies()));
    SetItemCheck(kCollate, setup.GetCollate() ? 1 : 0);
    auto* choices = dynamic_cast<cComboBox*>(FindItem(kChoices));
    // Validate tests the same two conditions before it reads the list, so a hidden list leaves the
    // record's choice as it was.
    if (record_.choices.empty() || !choices) {
        HideItem(*this, kChoices);
        HideItem(*this, kChoicesLabel);
    } else {
        for (const cString& choice : record_.choices)
            choices->AddString(choice.Text());
        choices->SetCurSel(0);
    }
    if (!record_.offerSetupAndPreview) {
        HideItem(*this, kSetupButton);
        HideItem(*this, kPreviewButton);
    }
}

// Preview and Setup are handled here and answer 1 for done; any other command goes on to the base
// class.
uint16_t cPrintJobDialog::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    case kPreviewButton:
        // Preview leaves by its own result, so it has to run the checks and store the fields
        // itself. A refusal still counts as handled, and the dialog stays open.
        if (!Validate())
            return 1;
        SetResult(kPrintAnswerPreview);
        EndDialog();
        return 1;
    case kSetupButton:
        // The setup dialog works on the same setup, so after its OK the controls are read from it
        // again.
        if (PrintDialogs().RunPrintSetupDialog(GetWindow(), *record_.setup))
            Prepare();
        return 1;
    default:
        return cHelpedDialog::DoCommand(command, source, value);
    }
}

// Copies from 1 and pages from 1 to 65535; anything else keeps the dialog
// open on the field.
uint16_t cPrintJobDialog::Validate()
{
    bool copiesOk = false;
    const int16_t copies = GetItemInt(kCopies, &copiesOk);
    const bool range = GetSelectedRadio(kPageRange) == kPageRange;
    bool fromOk = true;
    bool toOk = true;
    // The page fields are read for a range only. With all pages chosen both flags stay true and
    // both values 1, so whatever stands in the fields cannot block the print.
    const int16_t from = range ? GetItemInt(kFromPage, &fromOk) : 1;
    const int16_t to = range ? GetItemInt(kToPage, &toOk) : 1;
    const auto bad = [&](uint16_t field) {
        FocusItem(field);
        return uint16_t(0);
    };
    // The flag is tested along with the value: "0" and "-2" are numbers but below 1, while the
    // flag speaks for text that is no number.
    if (!copiesOk || copies < 1)
        return bad(kCopies);
    if (!fromOk || from < 1)
        return bad(kFromPage);
    if (!toOk || to < 1)
        return bad(kToPage);
    // Nothing is written before this point, so a refused field leaves the setup as it was.
    cPrintSetup& setup = *record_.setup;
    cPrinterDescription destination;
    if (ChosenDestination(*this, kDestinationList, destinations_, destination))
        TakeDestination(setup, destination);
    setup.SetCopies(uint16_t(copies));
    setup.SetCollate(IsItemChecked(kCollate) != 0);
    setup.SetHasPageRange(range);
    // All pages stores the range 1 to 1, which means nothing unless HasPageRange is true.
    setup.SetPageRange(uint16_t(from), uint16_t(to));
    auto* choices = dynamic_cast<cComboBox*>(FindItem(kChoices));
    if (!record_.choices.empty() && choices)
        record_.choice = int16_t(choices->GetCurSel());
    return 1;
}

cPrintDialogAnswer cTemplatePrintDialogs::RunPrintDialog(cPrintDialogRecord& record)
{
    cPrintJobDialog dialog(record.owner, record);
    dialog.Prepare();
    // Any result other than the three known ones, such as that of a dialog that could not run,
    // counts as Failed.
    switch (dialog.Run()) {
    case kAcceptCommand: return cPrintDialogAnswer::Print;
    case kPrintAnswerPreview: return cPrintDialogAnswer::Preview;
    case kPrintAnswerCancel: return cPrintDialogAnswer::Cancel;
    default: return cPrintDialogAnswer::Failed;
    }
}

bool cTemplatePrintDialogs::RunPrintSetupDialog(cWindow* owner, cPrintSetup& setup)
{
    cPrintSetupDialog dialog(owner, setup);
    dialog.Prepare();
    return dialog.Run() == kAcceptCommand;
}
