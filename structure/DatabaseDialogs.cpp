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
    : cStructureDialog(owner, kTemplateDatabaseTexts), session_(session)
{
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
    return cStructureDialog::Run();
}

bool cDatabaseTextsDlg::Accept()
{
    session_.SetTextPair(TrimmedText(kTextEdit), TrimmedText(kTextEdit + 1));
    return true;
}

// ---- Protection -------------------------------------------------------------------------

cPasswordOptionsDlg::cPasswordOptionsDlg(cWindow* owner, cEngineSession& session)
    : cStructureDialog(owner, kTemplatePasswordOptions), session_(session)
{
    cString none;
    session_.GetKeyedText(none, &attributes_);
    wasProtected_ = (attributes_ & kProtectedBit) != 0;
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
    return cStructureDialog::Run();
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

bool cPasswordOptionsDlg::Accept()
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
        if (cString(text).Trim().IsEmpty()) {
            Tell(GetWindow(), msg::kProtectionNeeded, kGroupMemberTexts);
            return false;
        }
        cQuestionBox box(GetWindow(), msg::kConfirmProtection, kGroupFieldMessages, kProgramCaptionString,
                         kPlainStringGroup, kBoxYesNo);
        if (box.Run() != kBoxAnswerYes)
            return false;
    }
    Store();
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
    cString text = TakeSecret(*this, kPasswordEdit);
    text.Trim();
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

// ---- Row order ------------------------------------------------------------------------------

cRowOrderDlg::cRowOrderDlg(cWindow* owner, uint16_t order)
    : cStructureDialog(owner, kTemplateRowOrder), order_(order)
{
    SelectRadioButton(uint16_t(kOrderButtonBase + order));
}

bool cRowOrderDlg::Accept()
{
    const uint16_t button = GetSelectedRadio(kButtonGroup);
    if (button >= kOrderButtonBase && button < kOrderButtonBase + kRowOrders)
        order_ = uint16_t(button - kOrderButtonBase);
    return true;
}

uint16_t RunPasswordOptions(cWindow* owner, cEngineSession& session)
{
    cPasswordOptionsDlg dialog(owner, session);
    return dialog.Run();
}
