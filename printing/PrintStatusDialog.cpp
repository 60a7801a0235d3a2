// The print status box's window, its lines and its Cancel.
#include "printing/PrintStatusDialog.h"

#include "core/AppServices.h"
#include "core/BaseDialog.h"
#include "printing/Constants.h"

namespace {

// Shows a print run's title and page number in a modeless box and passes its Cancel on to the
// progress dialog. Show builds the box from its template and keeps the page line's text as a
// pattern for ShowNumber. A click on Cancel goes from the box to DoCommand and on to Cancel.
enum : uint16_t { kStatusTemplate = 33000, kPageLine = 100, kTitleLine = 101 };

}  // namespace

// The modeless window; its Cancel button reaches the status box.
class cPrintStatusDialog::cBox : public cBaseDialog {
public:
    cBox(cWindow* owner, cPrintStatusDialog& status) : cBaseDialog(owner, 1), status_(status)
    {
        LoadTemplate(kStatusTemplate);
    }
    uint16_t DoCommand(uint16_t command, cObject* source, uint32_t value) override
    {
        // Commands the status dialog does not take go on to the base class.
        return status_.DoCommand(command) ? 1 : cBaseDialog::DoCommand(command, source, value);
    }
    void PutOnScreen()
    {
        CentreOnScreen();
        Show();
    }
    // The box closes with the run only.
    uint16_t FalseQuery(uint16_t, uint16_t, uint16_t) override { return 0; }

private:
    cPrintStatusDialog& status_;
};

cPrintStatusDialog::cPrintStatusDialog(cWindow* owner, const cString& documentName)
    : owner_(owner), documentName_(documentName)
{
}

cPrintStatusDialog::~cPrintStatusDialog() = default;

void cPrintStatusDialog::Show()
{
    box_ = std::make_unique<cBox>(owner_, *this);
    box_->GetItemText(kTitleLine, titleLine_);
    // Read before SetPageLine overwrites the control, which is the pattern's only source.
    box_->GetItemText(kPageLine, pagePattern_);
    titleLine_.SubstituteParam(1, documentName_);
    box_->SetItemText(kTitleLine, titleLine_.Text());
    // Empties the line before the box appears, so the bare pattern is not seen.
    SetPageLine(cString());
    box_->PutOnScreen();
}

cBaseDialog* cPrintStatusDialog::GetBox() const
{
    return box_.get();
}

void cPrintStatusDialog::SetPageLine(const cString& text)
{
    pageLine_ = text;
    // The text is kept even before Show has made a box.
    if (box_)
        box_->SetItemText(kPageLine, pageLine_.Text());
}

void cPrintStatusDialog::ShowNumber(int32_t number)
{
    cString text;
    text.FormatLong(number);
    // Works on a copy, so the pattern keeps its parameter: "Page 1", then "Page 2".
    cString line = pagePattern_;
    SetPageLine(line.SubstituteParam(1, text));
}

uint16_t cPrintStatusDialog::DoCommand(uint16_t command)
{
    if (command != kCommandCancel)
        return 0;
    Cancel();
    return 1;
}

void cPrintStatusDialog::Cancel()
{
    cProgressDialog::Cancel();
    SetPageLine(cString(kPrintTextGroup, kTextCancelling, GetAppResourceModule()));
}
