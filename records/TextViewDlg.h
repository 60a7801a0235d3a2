// The field text windows of record entry: a modal text dialog (template
// 30051) and the modeless text window (30052) that shows the help text of
// the field the user is on. The text is in control 101, a multi-line edit
// the user reads but cannot change.
//
// The window's keep word says whether its text stays when the user leaves
// the field: a text the user asked for (the help command, a program's
// help) is kept until the next field is entered; one shown because the
// user moved to a field goes back to the default text when the field's
// editor closes.
#pragma once

#include "core/BaseDialog.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <functional>

class cTextViewDlg : public cBaseDialog {
public:
    explicit cTextViewDlg(cWindow* owner);
    KS_CLASS_IDENTITY(cTextViewDlg, cBaseDialog)

    // OK and Cancel end the dialog with that result.
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    // The text into control 101, then the modal run.
    uint16_t Run() override;
    virtual bool IsModal() const { return true; }
    // Ends the dialog as Cancel does.
    void Close();

    void SetText(const cString& text);
    // A nonzero keep word, or a window that shows no text yet or only its
    // default text, takes the text; the keep word is kept either way.
    void SetTextKeep(const cString& text, uint16_t keep);
    uint16_t GetTextKeep() const { return keep_; }
    void ClearTextKeep() { keep_ = 0; }
    const cString& GetText() const { return text_; }
    // The default text: string 50 of the resource library.
    void ResetText();

protected:
    cTextViewDlg(cWindow* owner, uint16_t templateNumber);

private:
    cString text_;
    uint16_t keep_ = 0;
};

class cTextViewWindow : public cTextViewDlg {
public:
    // `closed` runs once the window is closed by the user or by Close; the
    // owner forgets the window then (it is not deleted from inside its own
    // command).
    cTextViewWindow(cWindow* owner, std::function<void()> closed);
    KS_CLASS_IDENTITY(cTextViewWindow, cTextViewDlg)

    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    bool IsModal() const override { return false; }
    // Puts the window up without a loop of its own.
    void Open();

private:
    std::function<void()> closed_;
};
