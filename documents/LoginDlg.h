// cLoginDlg: the user name and password the engine asks for when it opens
// a secured database, optionally with a new password. The session keeps
// one dialog across the engine's password prompts: between runs it is
// hidden, and what the user typed and chose stays in place. It runs a loop
// of its own, since the engine is in the middle of an operation while it
// is up; the program's other windows stay disabled while it exists.
//
//   built (hidden, result 0) --RunLogin--> up (result 0)
//     --OK/Cancel--> hidden (result 2 or 3) --RunLogin--> up ...
//
// Invariants:
//   1. The guest user (radio 105) can be chosen only when the database has
//      one; otherwise the typed name is the only answer.
//   2. The password fields (130, 150) always show bullets, never the text.
//   3. The new password field is enabled exactly while the change box is
//      enabled and checked; with the guest chosen, name, password and
//      change box are disabled.
#pragma once

#include "core/BaseDialog.h"

#include <cstdint>
#include <memory>

class cButtonGroup;
class cCheckBox;
class cEditField;
class cModalHelper;
class cString;

class cLoginDlg : public cBaseDialog {
public:
    // `guestFlag` nonzero offers the guest login.
    cLoginDlg(cWindow* owner, uint16_t guestFlag);
    ~cLoginDlg() override;

    KS_CLASS_IDENTITY(cLoginDlg, cBaseDialog)

    // Shows the dialog and runs until OK (2) or Cancel (3), which it
    // answers; with `focusFlag` the user name field gets the focus.
    virtual uint16_t RunLogin(uint16_t focusFlag);

    // The guest's name and an empty password, or the typed ones; with no
    // radio selected the string is left as it is.
    void GetUserName(cString& name) const;
    void GetPassword(cString& password) const;
    // 1 with the new password when the change box is enabled and checked;
    // else 0, the string untouched.
    uint16_t GetNewPassword(cString& password) const;
    uint16_t WantsNewPassword() const;

    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    // Enter in the user name field goes on to the password field.
    void DefaultAction() override;

private:
    void EnableControls(uint16_t radio);
    uint16_t ChosenRadio() const;

    std::unique_ptr<cModalHelper> modalHelper_;
    const cButtonGroup* radios_ = nullptr;
    cCheckBox* changeBox_ = nullptr;
    cEditField* userName_ = nullptr;
    cEditField* password_ = nullptr;
    cEditField* newPassword_ = nullptr;
    bool offersGuest_;
};
