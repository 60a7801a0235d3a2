// The database texts dialog and the protection dialog with its prompt.
#include "structure/DatabaseDialogs.h"

#include "core/Constants.h"
#include "core/MessageBox.h"
#include "engine/EngineError.h"
#include "engine/EngineSession.h"
#include "platform/ksscl/Constants.h"
#include "structure/Constants.h"

#include <algorithm>

using namespace structure;

namespace {

cString Trimmed(const cString& text)
{
    const std::string& bytes = text.Bytes();
    const size_t first = bytes.find_first_not_of(' ');
    return first == std::string::npos ? cString()
                                      : cString(bytes.substr(first, bytes.find_last_not_of(' ') - first + 1));
}

bool Tell(cWindow* window, uint16_t number, int16_t group, uint16_t buttons = kBoxOk)
{
    cWarningBox box(window, number, group, kProgramCaptionString, kPlainStringGroup, buttons);
    return box.Run() == kBoxAnswerYes;
}

// The typed text, wiped from the edit once read.
cString TakeSecret(cBaseDialog& dialog, uint16_t id)
{
    cString text;
    dialog.GetItemText(id, text);
    dialog.SetItemText(id, "");
    return text;
}

}  // namespace

// ---- Database texts -------------------------------------------------------------

cDatabaseTextsDlg::cDatabaseTextsDlg(cWindow* owner, cEngineSession& session)
    : cBaseDialog(owner, 1), session_(session)
{
    LoadTemplate(kTemplateDatabaseTexts);
    SetTextLimit(kTextEdit, kFirstLimit);
    SetTextLimit(kTextEdit + 1, kSecondLimit);
}

uint16_t cDatabaseTextsDlg::Run()
{
    cString first;
    cString second;
    session_.GetTextPair(first, second);
    SetItemText(kTextEdit, first.Text());
    SetItemText(kTextEdit + 1, second.Text());
    SetResult(0);
    Execute();
    return GetResult();
}

uint16_t cDatabaseTextsDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command == kCmdOk) {
        cString first;
        cString second;
        GetItemText(kTextEdit, first);
        GetItemText(kTextEdit + 1, second);
        session_.SetTextPair(Trimmed(first), Trimmed(second));
        SetResult(1);
        EndDialog();
        return 1;
    }
    if (command == kCmdCancel) {
        SetResult(0);
        EndDialog();
        return 1;
    }
    return cBaseDialog::DoCommand(command, source, value);
}

// ---- Protection -------------------------------------------------------------------------

cPasswordOptionsDlg::cPasswordOptionsDlg(cWindow* owner, cEngineSession& session)
    : cBaseDialog(owner, 1), session_(session)
{
    cString none;
    session_.GetKeyedText(none, &attributes_);
    wasProtected_ = (attributes_ & kProtectedBit) != 0;
    LoadTemplate(kTemplatePasswordOptions);
    SetTextLimit(kPasswordEdit, int32_t(eng::entries::kMaxPasswordLength));
    SetTextLimit(kPasswordAgainEdit, int32_t(eng::entries::kMaxPasswordLength));
    for (uint16_t box = kFirstOptionBox; box <= kLastOptionBox; ++box)
        if (FindItem(box))
            SetItemCheck(box, !(attributes_ & (1u << (box - kFirstOptionBox))));
    SetItemCheck(kProtectBox, wasProtected_);
}

uint16_t cPasswordOptionsDlg::Run()
{
    if (wasProtected_ && !KnowsCurrentText())
        return 0;
    SetResult(0);
    Execute();
    return GetResult();
}

uint16_t cPasswordOptionsDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command == kCmdOk) {
        if (Accepts()) {
            Store();
            SetResult(1);
            EndDialog();
        }
        return 1;
    }
    if (command == kCmdCancel) {
        SetResult(0);
        EndDialog();
        return 1;
    }
    return cBaseDialog::DoCommand(command, source, value);
}

bool cPasswordOptionsDlg::KnowsCurrentText()
{
    for (int attempt = 0; attempt < kTries; ++attempt) {
        cBaseDialog prompt(GetWindow(), 1);
        prompt.LoadTemplate(kTemplatePasswordPrompt);
        prompt.SetTextLimit(kTextEdit, int32_t(eng::entries::kMaxPasswordLength));
        prompt.Execute();
        if (prompt.GetResult() != kCmdOk)
            return false;
        if (session_.VerifyKeyedText(TakeSecret(prompt, kTextEdit)))
            return true;
        Tell(GetWindow(), msg::kWrongProtection, kGroupMemberTexts);
    }
    Tell(GetWindow(), msg::kTooManyTries, kGroupMemberTexts);
    return false;
}

bool cPasswordOptionsDlg::Accepts()
{
    cString text;
    cString again;
    GetItemText(kPasswordEdit, text);
    GetItemText(kPasswordAgainEdit, again);
    if (!(text == again)) {
        Tell(GetWindow(), msg::kPasswordsDiffer, kGroupMemberTexts);
        return false;
    }
    const bool protect = IsItemChecked(kProtectBox) != 0;
    if (protect && !wasProtected_) {
        if (Trimmed(text).IsEmpty()) {
            Tell(GetWindow(), msg::kProtectionNeeded, kGroupMemberTexts);
            return false;
        }
        cQuestionBox box(GetWindow(), msg::kConfirmProtection, kGroupFieldMessages, kProgramCaptionString,
                         kPlainStringGroup, kBoxYesNo);
        if (box.Run() != kBoxAnswerYes)
            return false;
    }
    return true;
}

void cPasswordOptionsDlg::Store()
{
    uint32_t attributes = 0;
    for (uint16_t box = kFirstOptionBox; box <= kLastOptionBox; ++box)
        if (FindItem(box) && !IsItemChecked(box))
            attributes |= 1u << (box - kFirstOptionBox);
    const bool protect = IsItemChecked(kProtectBox) != 0;
    if (protect)
        attributes |= kProtectedBit;
    const cString text = Trimmed(TakeSecret(*this, kPasswordEdit));
    SetItemText(kPasswordAgainEdit, "");
    eng::Status status = 0;
    if (!protect)
        status = session_.SetKeyedText(cString(), &attributes);
    else if (!text.IsEmpty())
        status = session_.SetKeyedText(text, &attributes);
    else
        status = session_.SetKeyedAttributes(attributes);
    CheckEngineStatus(session_.GetSessionNumber(), status);
}

uint16_t RunPasswordOptions(cWindow* owner, cEngineSession& session)
{
    cPasswordOptionsDlg dialog(owner, session);
    return dialog.Run();
}
