/*
 * Checks the login dialog's rules for enabling controls, its answers, its repeated runs and its
 * looks. The tests that need no message loop set the controls and call the getters on a hidden
 * dialog. The others queue user actions with RunSoon before calling RunLogin, because that call
 * returns only after OK or Cancel; the queued code must therefore end the dialog itself. Strings
 * and flags start with values the dialog would not produce, so that an untouched one can be told
 * from one that was set.
 */
#include "documents/LoginDlg.h"

#include "documents/Constants.h"
#include "documents/DocumentsTesting.h"
#include "platform/ksscl/Button.h"
#include "platform/ksscl/EditField.h"
#include "platform/ksscl/Window.h"
#include "platform/testkit/GuiTest.h"
#include "platform/win/Constants.h"
#include "platform/win/Cursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

class LoginDialog : public documentstest::DocumentsTest {
protected:
    // Sets the text directly, which also works on a disabled field. The tests can thus fill in the
    // new password before the change box is checked.
    static void Type(cDialog& dialog, uint16_t id, const char* text) { dialog.FindItem(id)->SetText(text); }
    // Clicks the check box or radio button as the user does.
    static void Click(cLoginDlg& dialog, uint16_t id)
    {
        if (auto* box = dynamic_cast<cCheckBox*>(dialog.FindItem(id))) {
            // The box is toggled before its command is sent, because DoCommand reads the new state
            // to enable the password field. For a radio button, SelectRadioButton is enough to
            // bring the enabled controls up to date.
            box->SetCheck(!box->IsChecked());
            dialog.DoCommand(id, box, 0);
        } else {
            dialog.SelectRadioButton(id);
        }
    }
    // "105 120 ..." for the enabled controls among the dialog's own.
    static std::string Enabled(const cDialog& dialog)
    {
        std::string enabled;
        // The ids are listed in ascending order, so the result has one fixed form. With the guest
        // chosen it is "105", since the other four are disabled.
        for (uint16_t id : {kLoginGuest, kLoginUserName, kLoginPassword, kLoginChangeBox, kLoginNewPassword})
            if (dialog.FindItem(id)->IsEnabled())
                enabled += (enabled.empty() ? "" : " ") + std::to_string(id);
        return enabled;
    }
    // The guest's name comes from the program's resources, so the tests compare with that text and
    // not with a fixed word.
    std::string Guest() const { return Text(kGroupSessionTexts, kTextGuestUser); }
};

TEST_F(LoginDialog, EnablesWhatTheChosenLoginNeedsAndAnswersWithIt)
{
    // `guest` is the constructor's flag and `clicks` the controls used in order. "Guest" in `user`
    // stands for the resource text and is replaced when the names are compared.
    struct Case {
        uint16_t guest;
        std::vector<uint16_t> clicks;
        std::string enabled;
        std::string user, password;
        uint16_t wantsNew;
    } cases[] = {
        {0, {}, "120 130 140", "ada", "secret", 0},
        {1, {}, "105 120 130 140", "ada", "secret", 0},
        {1, {kLoginGuest}, "105", "Guest", "", 0},
        {1, {kLoginChangeBox}, "105 120 130 140 150", "ada", "secret", 1},
        {1, {kLoginChangeBox, kLoginGuest}, "105", "Guest", "", 0},
        {1, {kLoginChangeBox, kLoginGuest, kLoginNamed}, "105 120 130 140 150", "ada", "secret", 1},
        {1, {kLoginGuest, kLoginNamed}, "105 120 130 140", "ada", "secret", 0},
        {0, {kLoginChangeBox, kLoginChangeBox}, "120 130 140", "ada", "secret", 0},
        // Without a guest user the guest cannot be chosen, not even by a command.
        {0, {kLoginGuest}, "120 130 140", "ada", "secret", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "guest " << c.guest << " clicks " << testing::PrintToString(c.clicks));
        // A new dialog for each case, so that no check mark or selection carries over.
        cLoginDlg dialog(nullptr, c.guest);
        Type(dialog, kLoginUserName, "ada");
        Type(dialog, kLoginPassword, "secret");
        // Typed in all cases, though the field is still disabled. A case that wants no new
        // password thus shows that the text is held back, not merely missing.
        Type(dialog, kLoginNewPassword, "fresh");
        for (uint16_t id : c.clicks) {
            // The button is disabled without a guest user, so the command is sent directly to show
            // that DoCommand refuses it and returns to the named user.
            if (id == kLoginGuest && !c.guest)
                dialog.DoCommand(id, nullptr, 0);
            else
                Click(dialog, id);
        }
        EXPECT_EQ(Enabled(dialog), c.enabled);
        // An emptied string and an untouched one must differ: the guest's password has to become
        // "", while `fresh` must still be "unset" when no new password is wanted.
        cString user("unset"), password("unset"), fresh("unset");
        dialog.GetUserName(user);
        dialog.GetPassword(password);
        EXPECT_EQ(user.Bytes(), c.user == "Guest" ? Guest() : c.user);
        EXPECT_EQ(password.Bytes(), c.password);
        EXPECT_EQ(dialog.WantsNewPassword(), c.wantsNew);
        EXPECT_EQ(dialog.GetNewPassword(fresh), c.wantsNew);
        EXPECT_EQ(fresh.Bytes(), c.wantsNew ? "fresh" : "unset");
    }
}

TEST_F(LoginDialog, KeepsItsLimitsAndNeverShowsAPassword)
{
    cLoginDlg dialog(nullptr, 1);
    // The limits belong to the edit fields, so they hold for whatever the user types: 20
    // characters for the name and 10 for either password.
    EXPECT_EQ(dialog.FindEditItem(kLoginUserName)->GetLimit(), 20);
    EXPECT_EQ(dialog.FindEditItem(kLoginPassword)->GetLimit(), 10);
    EXPECT_EQ(dialog.FindEditItem(kLoginNewPassword)->GetLimit(), 10);
    EXPECT_FALSE(dialog.FindEditItem(kLoginUserName)->IsPassword());
    EXPECT_TRUE(dialog.FindEditItem(kLoginPassword)->IsPassword());
    EXPECT_TRUE(dialog.FindEditItem(kLoginNewPassword)->IsPassword());
    EXPECT_FALSE(dialog.IsItemChecked(kLoginChangeBox));
    // The named user is preselected even when a guest is offered.
    EXPECT_EQ(dialog.GetSelectedRadio(kLoginGroup), kLoginNamed);
}

TEST_F(LoginDialog, RunsItsOwnLoopUntilOkOrCancelAndKeepsWhatWasTypedBetweenRuns)
{
    cLoginDlg dialog(nullptr, 1);
    const HCURSOR wait = LoadCursor(0, IDC_WAIT);
    // Gives the cursor a known value, so that the test can see it vanish during the run and return
    // afterwards.
    SetCursor(wait);
    // Neither 0 nor an answer of the dialog, so the check for 0 passes only if the queued code
    // really read the result.
    uint16_t resultWhileUp = 99;
    HCURSOR cursorWhileUp = wait;
    bool shown = false;
    testkit::RunSoon([&] {
        resultWhileUp = dialog.GetResult();
        cursorWhileUp = GetCursor();
        shown = dialog.IsShown();
        Type(dialog, kLoginUserName, "ada");
        Type(dialog, kLoginPassword, "wrong");
        testkit::ClickButtonAsUser(dialog, 2);
    });
    EXPECT_EQ(dialog.RunLogin(0), 2);
    EXPECT_TRUE(shown);
    EXPECT_EQ(resultWhileUp, 0);
    EXPECT_EQ(cursorWhileUp, 0u) << "no cursor while the dialog is up";
    EXPECT_EQ(GetCursor(), wait);
    EXPECT_FALSE(dialog.IsShown()) << "hidden between prompts";
    // The result outlives the run, which is why RunLogin has to clear it before it loops again.
    EXPECT_EQ(dialog.GetResult(), 2) << "the answer stays until the next run";

    // The engine refused: the dialog comes back as it was left.
    std::string nameAgain;
    // The same dialog object runs a second time. The name is read before anything is typed, so
    // "ada" can only come from the first run.
    testkit::RunSoon([&] {
        cString text;
        dialog.FindItem(kLoginUserName)->GetText(text);
        nameAgain = text.Bytes();
        testkit::ClickButtonAsUser(dialog, 3);
    });
    EXPECT_EQ(dialog.RunLogin(1), 3);
    EXPECT_EQ(nameAgain, "ada");
}

TEST_F(LoginDialog, EnterInTheNameFieldGoesToThePasswordAndAnEmptyNameIsAccepted)
{
    cLoginDlg dialog(nullptr, 0);
    bool nameHadFocus = false, passwordHasFocus = false, upAfterFirstEnter = false;
    testkit::RunSoon([&] {
        // The window is made active first, because the focus checks below depend on it.
        testkit::MakeActive(*dialog.GetWindow());
        dialog.FindItem(kLoginUserName)->Activate();
        nameHadFocus = dialog.FindItem(kLoginUserName)->HasFocus();
        dialog.DefaultAction();
        passwordHasFocus = dialog.FindItem(kLoginPassword)->HasFocus();
        // The first Enter must only move the focus. A result other than 0 here would mean that it
        // had already accepted the dialog.
        upAfterFirstEnter = dialog.GetResult() == 0;
        // The focus is now in the password field, so this call goes to the base class, which
        // accepts with 2.
        dialog.DefaultAction();
    });
    EXPECT_EQ(dialog.RunLogin(1), 2);
    EXPECT_TRUE(nameHadFocus);
    EXPECT_TRUE(passwordHasFocus);
    EXPECT_TRUE(upAfterFirstEnter);
    cString user("unset");
    dialog.GetUserName(user);
    EXPECT_EQ(user, "") << "the engine decides about an empty name";
}

TEST_F(LoginDialog, LooksAsItShould)
{
    cLoginDlg dialog(nullptr, 1);
    bool shot = false;
    testkit::RunSoon([&] {
        Type(dialog, kLoginUserName, "ada");
        Type(dialog, kLoginPassword, "secret");
        // Enables the new password field, so that the three fields can be compared in the same
        // state.
        Click(dialog, kLoginChangeBox);
        Type(dialog, kLoginNewPassword, "fresh");
        EXPECT_EQ(Enabled(dialog), "105 120 130 140 150");
        const testkit::Screenshot picture = testkit::WriteScreenshot(*dialog.GetWindow(), "login");
        shot = !picture.IsEmpty();
        // Inside their frames the three fields show what was typed, on the
        // same ground: all are enabled.
        const auto inside = [&](uint16_t id) { return picture.AreaOf(*dialog.FindItem(id)).Inflate(-4, -4); };
        for (uint16_t id : {kLoginUserName, kLoginPassword, kLoginNewPassword}) {
            EXPECT_TRUE(picture.HasInk(inside(id))) << id;
            // A field on another ground than the user name would look disabled although it takes
            // input.
            EXPECT_EQ(picture.Background(inside(id)), picture.Background(inside(kLoginUserName))) << id;
        }
        EXPECT_NE(picture.Background(inside(kLoginUserName)), picture.Background()) << "fields stand out of the dialog";
        // Ends the loop; without it RunLogin below would not return.
        testkit::ClickButtonAsUser(dialog, 3);
    });
    dialog.RunLogin(1);
    EXPECT_TRUE(shot) << "the dialog was up";
}

}  // namespace
