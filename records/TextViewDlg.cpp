// The modal text dialog and the modeless field text window.
#include "records/TextViewDlg.h"

#include "platform/ksscl/Constants.h"
#include "records/Constants.h"

// Shows a text in two kinds of window: a modal dialog that ends on OK or Cancel, and a modeless
// one that hides and then tells its owner. Both keep the text in text_ and copy it to the control.
// Close goes through the virtual DoCommand, so each kind closes its own way.
cTextViewDlg::cTextViewDlg(cWindow* owner) : cTextViewDlg(owner, kTemplateTextDialog)
{
}

cTextViewDlg::cTextViewDlg(cWindow* owner, uint16_t templateNumber) : cBaseDialog(owner, 1)
{
    LoadTemplate(templateNumber);
}

uint16_t cTextViewDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command == kCmdOk || command == kCmdCancel) {
        SetResult(command);
        EndDialog();
        return 1;
    }
    return cBaseDialog::DoCommand(command, source, value);
}

uint16_t cTextViewDlg::Run()
{
    if (!text_.IsEmpty())
        SetItemText(kTextViewControl, text_.Text());
    return cBaseDialog::Run();
}

void cTextViewDlg::Close()
{
    DoCommand(kCmdCancel);
}

void cTextViewDlg::SetText(const cString& text)
{
    text_ = text;
    SetItemText(kTextViewControl, text_.Text());
}

void cTextViewDlg::SetTextKeep(const cString& text, uint16_t keep)
{
    keep_ = keep;
    cString shown;
    GetItemText(kTextViewControl, shown);
    // With keep 0 and a help text on show, the new text is dropped; with the default text on show,
    // it is taken.
    if (keep || shown.IsEmpty() || shown == cString(kDefaultTextString))
        SetText(text);
}

void cTextViewDlg::ResetText()
{
    SetText(cString(kDefaultTextString));
}

cTextViewWindow::cTextViewWindow(cWindow* owner, std::function<void()> closed)
    : cTextViewDlg(owner, kTemplateTextWindow), closed_(std::move(closed))
{
}

uint16_t cTextViewWindow::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command != kCmdOk && command != kCmdCancel)
        return cTextViewDlg::DoCommand(command, source, value);
    SetResult(command);
    Hide();
    // Emptied before the call, so a second OK or Cancel cannot run the callback again.
    if (auto closed = std::exchange(closed_, nullptr))
        closed();
    return 1;
}

void cTextViewWindow::Open()
{
    Show();
}
