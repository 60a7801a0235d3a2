// The program's engine session: the login as the engine asks for it, the
// alerts, progress and the user's abort, the upgrade and recovery
// questions, the field-name lists, the item errors, the fatal error and the
// lock conflict.
#include "documents/DatabaseSession.h"

#include "core/MessageException.h"
#include "core/StatusDialog.h"
#include "documents/DatabaseTesting.h"
#include "documents/LockStatusDlg.h"
#include "documents/ProgramDocuments.h"
#include "engine/StringList.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

namespace dbtest {
namespace {

using Strings = std::vector<std::string>;

// The two login texts are looked up by group and number, so the tests compare with what the
// program would show and do not repeat its wording.
class SessionHandlers : public DatabaseTest {
protected:
    std::string Refused() const { return Text(kGroupLoginTexts, kTextLoginRefused); }
    std::string AskLogin() const { return Text(kGroupLoginTexts, kTextLoginAsk); }
};

// ---- Login ---------------------------------------------------------------------

struct LoginCase {
    const char* name;
    const char* defaultUser;
    const char* defaultPassword;
    // One entry for each time the dialog is expected to come up, in that order; an empty list
    // means that the login must end without a dialog.
    std::vector<LoginAnswers::Answer> answers;
    eng::Status status;
    // The rows are built when the suite is registered, before a fixture object exists, so they
    // cannot call Refused(). They carry the marker "refused" instead, and the test body swaps in
    // the text.
    Strings boxes;  // by name: "refused"
    // What the dialog's name field held at each prompt. The first is "" even when the defaults
    // named bob: a default that failed is not filled in.
    Strings shownNames;
    // Upper-cased as the session reports it, or "" when the open fails.
    const char* loggedIn;
    uint16_t declined;
};

class Login : public SessionHandlers, public testing::WithParamInterface<LoginCase> {};

// The defaults are tried silently, then the dialog runs until the engine
// accepts or the user cancels.
TEST_P(Login, DefaultsFirstThenTheDialog)
{
    const LoginCase& c = GetParam();
    // The members are stored in upper case while the rows give lower or mixed case, so a row such
    // as bob/pw logs in only if case makes no difference on the way to the engine.
    MakeDatabase("club", {"Name"}, {{"ADA", "SECRET", enginetest::kEveryRight}, {"BOB", "PW", "0000001"}});
    UseLoginDefaults(c.defaultUser, c.defaultPassword);
    LoginAnswers answers;
    for (const auto& answer : c.answers) {
        if (answer.ok)
            answers.Ok(answer.user, answer.password);
        else
            answers.Cancel();
    }
    // Armed before Open, because Open does not return until the login has ended; the answers have
    // to be waiting when the dialog appears inside that call.
    answers.Arm();

    cDatabaseSession session(PathOf("club.kdb").c_str(), app.get());
    EXPECT_EQ(session.Open(), c.status);

    // An answer left over would mean that the login ended earlier than the row says.
    EXPECT_TRUE(answers.Done());
    Strings expectedBoxes;
    for (const std::string& box : c.boxes)
        expectedBoxes.push_back(box == "refused" ? Refused() : box);
    // The whole list is compared, so a question or refusal the row does not name fails the test as
    // well.
    EXPECT_EQ(TakeBoxes(), expectedBoxes);
    EXPECT_EQ(answers.shownNames, c.shownNames) << "the dialog keeps what was typed";
    EXPECT_EQ(session.GetLoggedInUser().Bytes(), c.loggedIn);
    // TakeOpenNotes clears what it answers, so the flag can be read once per open.
    EXPECT_EQ(session.TakeOpenNotes().declined, c.declined);
    EXPECT_EQ(session.GetLoginDialog(), nullptr) << "the engine removes the prompt when the login ends";
}

// In ARefusedAnswerIsSaidAndTheDialogComesBack, attempt 0 sends bob/wrong silently. Attempt 1
// finds the defaults tried and opens the dialog without a question; ada/nope fails. The next
// attempt 1 finds the dialog up, shows the refusal and runs it again with "ada" still in the name
// field, and ada/secret gets in. The lambda makes the row's name part of the test's name, so names
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Login,
    testing::Values(
        LoginCase{"DefaultsLogInWithoutAsking", "bob", "pw", {}, 0, {}, {}, "BOB", 0},
        LoginCase{"WrongDefaultsOpenTheDialogAtOnce", "bob", "wrong", {{true, "ada", "secret", ""}}, 0, {}, {""},
                  "ADA", 0},
        LoginCase{"NoKeptPasswordTriesTheNameAlone", "ada", "", {{true, "Ada", "Secret", ""}}, 0, {}, {""}, "ADA",
                  0},
        LoginCase{"ARefusedAnswerIsSaidAndTheDialogComesBack",
                  "bob",
                  "wrong",
                  {{true, "ada", "nope", ""}, {true, "ada", "secret", ""}},
                  0,
                  {"refused"},
                  {"", "ada"},
                  "ADA",
                  0},
        LoginCase{"CancellingFailsTheOpenAsDeclined",
                  "bob",
                  "wrong",
                  {{false, "", "", ""}},
                  eng::status::kCannotOpen,
                  {},
                  {""},
                  "",
                  1}),
    [](const testing::TestParamInfo<LoginCase>& info) { return std::string(info.param.name); });

// The proof is the second login: it has no scripted answer left, so it can succeed only through
// the defaults with the new password.
TEST_F(SessionHandlers, ANewPasswordIsTakenFromTheDialogAndHoldsForTheNextLogin)
{
    MakeDatabase("club", {"Name"}, {{"ADA", "SECRET", enginetest::kEveryRight}});
    LoginAnswers answers;
    // The third argument is the new password; the first two still have to be the valid login.
    answers.Ok("ada", "secret", "fresh");
    answers.Arm();
    {
        cDatabaseSession session(PathOf("club.kdb").c_str(), app.get());
        ASSERT_EQ(session.Open(), 0);
        EXPECT_TRUE(answers.Done());
        // Closed, and destroyed with the block, before another session opens the same database.
        session.Close();
    }
    UseLoginDefaults("ada", "fresh");
    cDatabaseSession again(PathOf("club.kdb").c_str(), app.get());
    EXPECT_EQ(again.Open(), 0);
    EXPECT_EQ(again.GetLoggedInUser(), "ADA");
    EXPECT_TRUE(TakeBoxes().empty());
}

// The handlers as the engine could call them, on a database without members.
TEST_F(SessionHandlers, APromptWithoutTriedDefaultsAsksFirstAndAnUnexpectedAttemptIsCancelled)
{
    // Without members the open asks for no login, so the defaults are still untried when the
    // handlers are called by hand below.
    MakeDatabase("open", {"Name"});
    cDatabaseSession session(PathOf("open.kdb").c_str(), app.get());
    ASSERT_EQ(session.Open(), 0);
    // Filled with a value no answer uses, so that a buffer left alone can be told from one that
    // was written. The 9 does the same for the change flag, which must come back as 0.
    char user[32] = "unset";
    char password[32] = "unset";
    uint16_t change = 9;

    // Answers the question that comes before the dialog when the defaults were not tried; Yes
    // leads on to the dialog.
    boxes->Answer(kBoxAnswerYes);
    LoginAnswers answers;
    answers.Ok("eve", "word");
    answers.Arm();
    EXPECT_EQ(session.OnGetPassword(user, password, 1, &change), 0);
    EXPECT_EQ(TakeBoxes(), Strings{AskLogin()});
    EXPECT_STREQ(user, "EVE") << "names and passwords go to the engine upper-cased";
    EXPECT_STREQ(password, "WORD");
    EXPECT_EQ(change, 0);
    ASSERT_NE(session.GetLoginDialog(), nullptr) << "kept for the engine's next prompt";

    std::strcpy(user, "unset");
    std::strcpy(password, "unset");
    // The dialog is still up and the attempt is not 1, so the handler answers 2 (cancelled) with
    // no box and without writing to the buffers.
    EXPECT_EQ(session.OnGetPassword(user, password, 2, &change), 2);
    EXPECT_STREQ(user, "unset");
    EXPECT_STREQ(password, "unset");
    EXPECT_TRUE(TakeBoxes().empty());

    // Removing the prompt also resets the defaults to untried, which is why the next attempt 1
    // starts with the question again and not with the refusal.
    session.OnRemovePasswordPrompt();
    EXPECT_EQ(session.GetLoginDialog(), nullptr);
    boxes->Answer(kBoxAnswerNo);
    // No to the question is enough to cancel; no dialog answer is scripted for this call.
    EXPECT_EQ(session.OnGetPassword(user, password, 1, &change), 2);
    EXPECT_EQ(TakeBoxes(), Strings{AskLogin()}) << "the defaults count as untried again";
    EXPECT_EQ(session.TakeOpenNotes().declined, 0) << "the database is open: nothing for an opener";
}

TEST_F(SessionHandlers, TheGuestIsOfferedOnlyWhenTheDatabaseHasOne)
{
    for (const bool withGuest : {false, true}) {
        SCOPED_TRACE(withGuest ? "with a guest" : "without");
        std::vector<Member> members{{"ADA", "SECRET", enginetest::kEveryRight}};
        if (withGuest)
            members.push_back({"GUEST", "", "0000001"});
        const std::string name = withGuest ? "guests" : "noguests";
        MakeDatabase(name, {"Name"}, members);
        // Nobody is not a member, so the silent attempt fails and the dialog has to come up.
        UseLoginDefaults("nobody", "");
        // Starts as the opposite of what is expected: if the dialog never appears, the comparison
        // below fails instead of passing by chance.
        bool offered = !withGuest;
        // Queued before Open because the dialog runs inside that call. The lambda may hold
        // `offered` by reference, since Open returns before the variable goes out of scope.
        testkit::RunSoon([&] {
            if (cLoginDlg* dialog = LoginDialogUp()) {
                offered = dialog->FindItem(kLoginGuest)->IsEnabled();
                dialog->DoCommand(3, nullptr, 0);
            }
        });
        cDatabaseSession session(PathOf(name + ".kdb").c_str(), app.get());
        // The lambda ends the prompt without a login, so the open fails in both rounds, guest or
        // not.
        EXPECT_EQ(session.Open(), eng::status::kCannotOpen);
        EXPECT_EQ(offered, withGuest);
    }
}

// ---- Alerts ----------------------------------------------------------------------

TEST_F(SessionHandlers, AlertsWarnWithTheDatabaseOrLendTheStatusBarsFirstPane)
{
    MakeDatabase("alerts", {"Name"});
    cDatabaseSession session(PathOf("alerts.kdb").c_str(), app.get());
    ASSERT_EQ(session.Open(), 0);
    const std::string path = PathOf("alerts.kdb");
    struct Case {
        uint16_t kind;
        int16_t group;
        uint16_t number;
        // Whether the text has the database's path put in; for the others an empty argument is
        // passed.
        bool withPath;
    } warnings[] = {
        {0, kGroupDatabaseInfo, kInfoIndexRebuilding, true},
        {2, kGroupDocumentMessages, kMessageIndexReadOnly, true},
        {3, kGroupDocumentMessages, kMessageNewerVersion, true},
        {4, kGroupDocumentMessages, kMessageIndexRebuilt, true},
        {5, kGroupDocumentMessages, kMessageCannotOpen, true},
        {6, kGroupDocumentMessages, kMessageNotADatabase, true},
        {8, kGroupDocumentMessages, kMessageDamaged, false},
        {9, kGroupDocumentMessages, kMessageNoDiskSpace, false},
        {10, kGroupDocumentMessages, kMessageNoMemory, false},
        {13, kGroupDocumentMessages, kMessageNotPermitted, false},
    };
    for (const Case& c : warnings) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(session.OnAlertMessage(c.kind), 0);
        EXPECT_EQ(TakeBoxes(), Strings{Text(c.group, c.number, {c.withPath ? path : ""})});
    }
    // These kinds show no box, yet they still count as the last alert: 99 is the value found in
    // the notes below.
    for (const uint16_t quiet : {7, 15, 99}) {
        EXPECT_EQ(session.OnAlertMessage(quiet), 0);
        EXPECT_TRUE(TakeBoxes().empty()) << quiet;
    }
    // Taken before the status bar kinds, which would otherwise replace the last alert. `alerted`
    // stays 1 from the warnings although the last three alerts were silent.
    const cDatabaseSession::cOpenNotes notes = session.TakeOpenNotes();
    EXPECT_EQ(notes.lastAlert, 99);
    EXPECT_EQ(notes.alerted, 1);

    // A known text to come back to: kinds 1 and 11 replace it, kinds 12 and 14 put it back. Kind 1
    // names the file alone, without its folder.
    app->SetStatusText(cString("Ready"));
    session.OnAlertMessage(1);
    EXPECT_EQ(StatusText(), Text(kGroupDatabaseInfo, kInfoDatabaseWorking, {"alerts.kdb"}));
    session.OnAlertMessage(12);
    EXPECT_EQ(StatusText(), "Ready");
    session.OnAlertMessage(11);
    EXPECT_EQ(StatusText(), Text(kGroupDatabaseInfo, kInfoDatabaseWaiting));
    session.OnAlertMessage(14);
    EXPECT_EQ(StatusText(), "Ready");
    EXPECT_TRUE(TakeBoxes().empty());
}

// ---- Progress and abort ------------------------------------------------------------

TEST_F(SessionHandlers, OneProgressDialogAtATimeWhichTheAbortCheckClosesWhenCancelled)
{
    MakeDatabase("work", {"Name"});
    cDatabaseSession session(PathOf("work.kdb").c_str(), app.get());
    ASSERT_EQ(session.Open(), 0);
    testkit::FakeKeyboard keys;

    session.ShowProgress(kProgressOpen, 0);
    EXPECT_EQ(session.GetProgressDialog(), nullptr) << "no template, no dialog";
    session.OnPercentSort(kProgressOpen);
    cStatusDialog* dialog = session.GetProgressDialog();
    ASSERT_NE(dialog, nullptr);
    // A second open is ignored, whatever its template, so the index percentage that follows goes
    // to the sort dialog.
    session.OnPercentIndex(kProgressOpen);
    EXPECT_EQ(session.GetProgressDialog(), dialog) << "the one open stays";
    session.OnPercentIndex(40);
    // Escape is down and abort is allowed, but while a dialog is up the key does not count.
    keys.Press(VK_ESCAPE);
    EXPECT_EQ(session.OnCheckForUserAbort(1), 0) << "with a dialog only its cancel button counts";
    dialog->DoCommand(kStatusCancelCommand, nullptr, 0);
    // A cancelled dialog counts even with `allow` 0, and this check deletes it; `dialog` must not
    // be used from here on.
    EXPECT_EQ(session.OnCheckForUserAbort(0), 2);
    EXPECT_EQ(session.GetProgressDialog(), nullptr);

    // With no dialog left, Escape decides, and only when the engine allows an abort: pressed with
    // allow 1 gives 2, the other two rows give 0.
    struct Case {
        bool pressed;
        uint16_t allow;
        uint16_t answer;
    } cases[] = {{true, 1, 2}, {true, 0, 0}, {false, 1, 0}};
    for (const Case& c : cases) {
        if (c.pressed)
            keys.Press(VK_ESCAPE);
        EXPECT_EQ(session.OnCheckForUserAbort(c.allow), c.answer) << c.pressed << " " << c.allow;
        // Uses up a press the check may not have consumed, so that it cannot count in the next
        // row.
        keys.TakePress(VK_ESCAPE);
    }
    session.OnPercentSearch(kProgressOpen);
    session.OnPercentSearch(kProgressClose);
    EXPECT_EQ(session.GetProgressDialog(), nullptr);
}

// ---- Questions ---------------------------------------------------------------------

TEST_F(SessionHandlers, TheUpgradeQuestionDefaultsToNoAndANoBeforeTheOpenIsDeclined)
{
    MakeDatabase("old", {"Name"});
    // Left unopened on purpose: a No is noted as declined only while the database is not open.
    cDatabaseSession session(PathOf("old.kdb").c_str(), app.get());
    uint8_t upgrade = 9;
    boxes->Answer(kBoxAnswerYes);
    // The handler answers 0 for Yes and No alike; the decision travels in the byte, which starts
    // at 9 to show that it is written both times.
    EXPECT_EQ(session.OnUpgradePrompt(&upgrade), 0);
    EXPECT_EQ(upgrade, 1);
    ASSERT_EQ(boxes->Shown().size(), 1u);
    EXPECT_EQ(boxes->Shown()[0].text, Text(kGroupSessionTexts, kTextUpgradeAsk, {PathOf("old.kdb")}));
    // The second button, No, is the default, so pressing Enter does not upgrade the file.
    EXPECT_EQ(boxes->Shown()[0].style & kBoxDefaultMask, kBoxDefaultButton2);
    EXPECT_EQ(session.TakeOpenNotes().declined, 0);
    boxes->Answer(kBoxAnswerNo);
    EXPECT_EQ(session.OnUpgradePrompt(&upgrade), 0);
    EXPECT_EQ(upgrade, 0);
    EXPECT_EQ(session.TakeOpenNotes().declined, 1);
}

TEST_F(SessionHandlers, RecoveryAsksFirstAndShowsItsPhasesInTheRecoveryDialog)
{
    MakeDatabase("damaged", {"Name"});
    cProgramDocuments documents;
    const cFilePath path(PathOf("damaged.kdb").c_str());

    boxes->Answer(kBoxAnswerNo);
    // No ends the recovery as cancelled, after that one question.
    EXPECT_EQ(documents.NewRecoverySession(*app, path)->Recover(), eng::status::kCancelled);
    EXPECT_EQ(TakeBoxes(), Strings{Text(kGroupSessionTexts, kTextRecoverAsk)});

    boxes->Answer(kBoxAnswerYes);
    // Kept in a variable, unlike the session above, because its user names are asked for after the
    // run.
    std::unique_ptr<cRecoverySession> recovery = documents.NewRecoverySession(*app, path);
    EXPECT_EQ(recovery->Recover(), 0);
    // One box in all: the phases report through the dialog and add no boxes of their own.
    EXPECT_EQ(TakeBoxes(), Strings{Text(kGroupSessionTexts, kTextRecoverAsk)});
    EXPECT_TRUE(recovery->GetUserNames().empty());
    EXPECT_TRUE(Exists("damaged.kdx")) << "the index file made again";
}

TEST_F(SessionHandlers, AFatalEngineErrorIsShownAndEndsTheWork)
{
    MakeDatabase("fatal", {"Name"});
    cDatabaseSession session(PathOf("fatal.kdb").c_str(), app.get());
    // The handler has a return type but leaves by the exception, after the box with the code in
    // decimal has been shown.
    EXPECT_THROW(session.OnFatalError(1234), cFatalErrorException);
    EXPECT_EQ(TakeBoxes(), Strings{Text(kGroupLoginTexts, kTextFatalEngine, {"1234"})});
}

TEST_F(SessionHandlers, ASavedItemThatCannotBeConvertedIsNamedWithItsKind)
{
    MakeDatabase("items", {"Name"});
    cDatabaseSession session(PathOf("items.kdb").c_str(), app.get());
    const struct {
        uint16_t kind;
        uint16_t text;
    } kinds[] = {
        {eng::catalogkind::kRetrieve, kTextKindRetrieve},       {eng::catalogkind::kSort, kTextKindSort},
        {eng::catalogkind::kMassUpdate, kTextKindMassUpdate},   {eng::catalogkind::kExport, kTextKindExport},
        {eng::catalogkind::kMailingLabel, kTextKindLabels},     {eng::catalogkind::kFreeFormReport, kTextKindFreeForm},
        {eng::catalogkind::kColumnarReport, kTextKindColumnar}, {eng::catalogkind::kAssistantScript, 0}};
    // The last row has text 0, a kind without a name of its own: the message is still shown, with
    // an empty kind and the item's name.
    for (const auto& k : kinds) {
        session.ReportItemError(k.kind, "Summer");
        const std::string kindName = k.text ? Text(kGroupTaskTexts, k.text) : "";
        EXPECT_EQ(TakeBoxes(), Strings{Text(kGroupDocumentMessages, kMessageItemNotConverted, {kindName, "Summer"})})
            << k.kind;
    }
}

// ---- Field lists ---------------------------------------------------------------------

TEST_F(SessionHandlers, FieldListsAreSortedByNameUnlessThePreferenceKeepsTheFieldOrder)
{
    // Chosen so that three orders differ: field order is Zeta, alpha, Mid; sorted without regard
    // to case it is alpha, Mid, Zeta; a plain byte comparison would give Mid, Zeta, alpha and
    // fail.
    MakeDatabase("fields", {"Zeta", "alpha", "Mid"});
    cDatabaseSession session(PathOf("fields.kdb").c_str(), app.get());
    ASSERT_EQ(session.Open(), 0);
    struct Case {
        int16_t order;
        Strings names;
    } cases[] = {{0, {"alpha", "Mid", "Zeta"}}, {1, {"Zeta", "alpha", "Mid"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        // Changed while the session stays open, so the preference has to be read again for each
        // list.
        Preferences().FieldSortOrder = c.order;
        Strings listed;
        const std::unique_ptr<cFieldNameList> list = ListFieldsOfType(0xFFFF, *session.GetDatabase());
        for (const cFieldNameItem* item : *list) {
            listed.push_back(item->Bytes());
            // Sorting must move name and id together; an id left behind would look up another
            // field's name.
            EXPECT_EQ(session.GetDatabase()->GetFieldNameString(item->GetFieldId()), *item);
        }
        EXPECT_EQ(listed, c.names);
        // The database object's own list has to follow the same preference as the helper's.
        EXPECT_EQ(enginetest::TextsOf(*session.GetDatabase()->GetFieldNamesOfType(0xFFFF)), c.names);
    }
    // No match gives an empty list, not a null pointer.
    EXPECT_EQ(ListFieldsOfType(0x0004, *session.GetDatabase())->Count(), 0) << "no date fields";
}

// ---- Exclusive use -------------------------------------------------------------------

TEST_F(SessionHandlers, ALockConflictShowsTheLockDialogWhoseAnswerStands)
{
    MakeDatabase("shared", {"Name"});
    cDatabaseSession session(PathOf("shared.kdb").c_str(), app.get());
    ASSERT_EQ(session.Open(), 0);
    // Nobody else has the database open, so exclusive use is held at once and no dialog appears.
    // The hold is counted and has to be ended by the caller, here before the second session opens.
    EXPECT_EQ(session.HandleLockConflict(0), 0);
    EXPECT_EQ(session.GetExclusiveUseCount(), 1);
    session.EndExclusiveUse();

    // A plain engine session is enough as the other user; it stays open through both rounds so
    // that the conflict remains.
    cEngineSession other(PathOf("shared.kdb").c_str());
    ASSERT_EQ(other.Open(), 0);
    for (const uint16_t query : {0, 1}) {
        SCOPED_TRACE(query);
        std::string shown = "nothing";
        bool listed = false;
        // HandleLockConflict does not return while its dialog is up, so the look at the dialog is
        // queued first and runs inside the call.
        testkit::RunSoon([&] {
            cWindow* up = GetApplication()->GetActiveWindow();
            // The cast to cLockStatusDlg matches both dialogs, because the query dialog derives
            // from it; the second cast tells them apart.
            const auto* dialog = dynamic_cast<const cLockStatusDlg*>(up ? up->GetDirector() : nullptr);
            if (dialog)
                shown = dynamic_cast<const cLockQueryDlg*>(dialog) ? "the query" : "the status";
            // Closing the dialog is what lets HandleLockConflict return. The list's area is shrunk
            // by 4 on each side so that its frame does not count as ink and only its contents do.
            const testkit::Screenshot shot = testkit::WriteModalScreenshotAndClose(query ? "lock-query" : "lock-status");
            // Closed, the dialog is still there until its loop ends.
            listed = dialog && shot.HasInk(shot.AreaOf(*dialog->FindItem(kLockHolderList)).Inflate(-4, -4));
        });
        // With the other session still there, closing either dialog leaves the database locked,
        // and that status is passed on to the caller.
        EXPECT_EQ(session.HandleLockConflict(query), eng::status::kLockedByOther);
        EXPECT_EQ(shown, query ? "the query" : "the status");
        EXPECT_TRUE(listed) << "the other session is listed";
    }
}

}  // namespace
}  // namespace dbtest
