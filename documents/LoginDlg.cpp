/*
 * Asks for a user name and password in a dialog that runs its own message loop and can be run
 * again with its contents kept. The constructor loads the template, binds the controls and sets
 * the starting state; RunLogin then shows the dialog and loops until DoCommand stores a result
 * other than 0. The chosen radio button decides both which controls are enabled and what the
 * getters answer, and the getters can be called after the dialog is hidden, since they read the
 * controls.
 */
#include "documents/LoginDlg.h"

#include "core/AppServices.h"
#include "documents/Constants.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Button.h"
#include "platform/ksscl/ButtonGroup.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/EditField.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/Replaceable.h"
#include "platform/win/Constants.h"
#include "platform/win/Cursor.h"
#include "platform/win/Metrics.h"

namespace {

// The bullet character the password fields show whatever the template says.
constexpr char kPasswordEcho = '*';

// Throws when the control is missing or of another class, since the cast gives null in both cases.
// The constructor therefore fails early, and the other methods use the control pointers without
// checking them.
template <class Control>
Control* ControlOf(const cDialog& dialog, uint16_t id)
{
    auto* control = dynamic_cast<Control*>(dialog.FindItem(id));
    if (!control)
        throw cResourceException();
    return control;
}

}  // namespace

cLoginDlg::cLoginDlg(cWindow* owner, uint16_t guestFlag) : cBaseDialog(owner, 1), offersGuest_(guestFlag != 0)
{
    LoadTemplate(kTemplateLogin);
    changeBox_ = ControlOf<cCheckBox>(*this, kLoginChangeBox);
    userName_ = ControlOf<cEditField>(*this, kLoginUserName);
    password_ = ControlOf<cEditField>(*this, kLoginPassword);
    newPassword_ = ControlOf<cEditField>(*this, kLoginNewPassword);
    radios_ = ControlOf<cRadioButton>(*this, kLoginNamed)->GetGroup();
    password_->SetPasswordChar(kPasswordEcho);
    newPassword_->SetPasswordChar(kPasswordEcho);

    changeBox_->SetCheck(false);
    newPassword_->Disable();
    userName_->LimitText(kLoginUserNameLimit);
    password_->LimitText(kLoginPasswordLimit);
    newPassword_->LimitText(kLoginPasswordLimit);
    // The guest button stays visible but disabled without a guest user. DoCommand and ChosenRadio
    // check `offersGuest_` again, because a command can arrive without a click on the button.
    EnableItem(kLoginGuest, offersGuest_ ? 1 : 0);
    SelectRadioButton(kLoginNamed);
    EnableControls(kLoginNamed);

    cWindow* window = GetWindow();
    window->SetFrame(
        CentredFrame(window->GetFrame(), GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)), false);
    modalHelper_ = std::make_unique<cModalHelper>(1, GetApplication(), window);
}

cLoginDlg::~cLoginDlg()
{
    // Done in the destructor's body, while the base class is still intact, because the helper was
    // given the dialog's window.
    modalHelper_->Release();
}

uint16_t cLoginDlg::RunLogin(uint16_t focusFlag)
{
    // Takes the cursor away for the length of the run and puts the previous one back on leaving
    // the function.
    const cReplacement<HCURSOR> hidden(SetCursor, 0);
    Show();
    if (focusFlag && userName_->IsEnabled())
        userName_->Activate();
    // The loop ends on a result other than 0. Without this reset a second run would still find the
    // 2 or 3 of the first and end at once. Without an application there is no loop, and the run
    // answers 0.
    SetResult(0);
    if (cApplication* application = GetApplication())
        application->RunModalLoop([this] { return GetResult() != 0; });
    Hide();
    return GetResult();
}

void cLoginDlg::GetUserName(cString& name) const
{
    switch (ChosenRadio()) {
    case kLoginGuest:
        name.LoadResource(kGroupSessionTexts, kTextGuestUser, GetAppResourceModule());
        break;
    case kLoginNamed:
        userName_->GetText(name);
        break;
    default:
        break;
    }
}

void cLoginDlg::GetPassword(cString& password) const
{
    switch (ChosenRadio()) {
    case kLoginGuest:
        password.Clear();
        break;
    case kLoginNamed:
        password_->GetText(password);
        break;
    default:
        break;
    }
}

uint16_t cLoginDlg::GetNewPassword(cString& password) const
{
    // Leaves before the string is touched, so the caller's text survives when no new password is
    // wanted.
    if (!WantsNewPassword())
        return 0;
    newPassword_->GetText(password);
    return 1;
}

uint16_t cLoginDlg::WantsNewPassword() const
{
    // A checked box does not count while the guest is chosen: EnableControls disables the box but
    // leaves its check mark.
    return changeBox_->IsEnabled() && changeBox_->IsChecked() ? 1 : 0;
}

uint16_t cLoginDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    case kLoginChangeBox:
        // The field is enabled before it is activated, since a disabled window cannot take the
        // keyboard focus.
        newPassword_->Enable(changeBox_->IsChecked());
        if (changeBox_->IsChecked())
            newPassword_->Activate();
        return 1;
    case kLoginGuest:
        if (!offersGuest_) {
            // Puts the selection back on the named user, so that the buttons and the enabled
            // fields still agree after a refused guest command.
            SelectRadioButton(kLoginNamed);
            return 1;
        }
        EnableControls(command);
        return 1;
    case kLoginNamed:
        EnableControls(command);
        return 1;
    case kCmdOk:
    case kCmdCancel:
        SetResult(command);
        return 1;
    default:
        return cBaseDialog::DoCommand(command, source, value);
    }
}

void cLoginDlg::DefaultAction()
{
    if (userName_->HasFocus())
        password_->Activate();
    else
        cBaseDialog::DefaultAction();
}

void cLoginDlg::EnableControls(uint16_t radio)
{
    const bool enabled = radio != kLoginGuest;
    userName_->Enable(enabled);
    password_->Enable(enabled);
    changeBox_->Enable(enabled);
    // Must follow the line above, because it reads the new state of the change box. With the box
    // checked, choosing the guest disables this field, and going back to the named user enables it
    // again.
    newPassword_->Enable(changeBox_->IsEnabled() && changeBox_->IsChecked());
}

uint16_t cLoginDlg::ChosenRadio() const
{
    const uint16_t chosen = radios_ ? radios_->GetSelectedId() : 0;
    // Answers 0 for a guest that is not offered, just as for no selection; both getters then leave
    // the caller's string alone.
    return chosen == kLoginGuest && !offersGuest_ ? 0 : chosen;
}
