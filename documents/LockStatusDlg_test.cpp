/*
 * Drives the lock dialogs against real engine sessions and checks their results, their list of
 * holders and their looks. The fixture opens one database twice, so that exclusive use for
 * `session` is refused for as long as `other` is open. RunLockDialog blocks until the dialog ends,
 * so each test first queues its user actions with RunSoon and then starts the dialog; the queued
 * code runs while the dialog is up and has to end it with a click. Two session classes replace the
 * engine's answers where real sessions would not give them: a user list without names, and a lack
 * of memory.
 */
#include "documents/LockStatusDlg.h"

#include "documents/Constants.h"
#include "documents/DocumentsTesting.h"
#include "engine/EngineError.h"
#include "engine/StringList.h"
#include "platform/ksscl/ListBox.h"
#include "platform/ksscl/Window.h"
#include "platform/testkit/GuiTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Reads the rows through the dialog's list box, so the tests compare what the user sees. A dialog
// without that list box gives no rows, the same answer as an empty list.
Strings Holders(const cDialog& dialog)
{
    Strings rows;
    const cListBox* box = dialog.FindListItem(kLockHolderList);
    for (int32_t row = 0; box && row < box->GetCount(); ++row)
        rows.push_back(box->ItemText(row).Bytes());
    return rows;
}

// Two sessions on one database: `other` has it open, `session` wants it to
// itself. Exclusive use and the users of the database are the engine's own.
class LockDialogs : public documentstest::DocumentsTest {
protected:
    void SetUp() override
    {
        // The base fixture leaves a session of its own open. It is closed first, so that the two
        // sessions opened below are the users of the database and the list of holders can be
        // checked for exactly one entry.
        DocumentsTest::SetUp();
        ASSERT_EQ(session->Close(), 0);
        other = OpenDatabase("test.kdb");
        session = OpenDatabase("test.kdb");
    }
    void TearDown() override
    {
        // `other` can be null here: a test may have closed it already, and a failed assertion in
        // SetUp ends that function before it is opened, while TearDown still runs.
        if (other)
            other->Close();
        other.reset();
        DocumentsTest::TearDown();
    }

    // Replaces `session` by one of the stand-in class on the same database.
    template <class Session>
    Session& Reopen()
    {
        // The old session is closed before the new one opens, so it does not remain as one more
        // user of the database. Its object lives on until the assignment below replaces it.
        session->Close();
        auto standIn = OpenDatabase<Session>("test.kdb");
        // The reference stays valid after the move, because moving a unique_ptr hands over the
        // pointer and leaves the object where it is. It gives the caller the derived type, whose
        // own fields `session` does not show.
        Session& opened = *standIn;
        session = std::move(standIn);
        return opened;
    }

    // The user who stands in the way of exclusive use; null once a test has let it leave.
    std::unique_ptr<cEngineSession> other;
};

TEST_F(LockDialogs, ARetryWhileOthersAreInKeepsTheDialogUpAndOnceTheyLeftGrantsExclusiveUse)
{
    // Shows that the refusal is real before the dialog is tried. Otherwise a first retry could
    // succeed and the test would prove nothing about staying up.
    ASSERT_EQ(session->BeginExclusiveUse(), eng::status::kLockedByOther);
    cLockStatusDlg dialog(nullptr, session.get());
    Strings first, afterRetry, afterLeaving;
    bool upAfterRetry = false;
    // Queued before RunLockDialog, which does not return until a click ends it. The lambda fills
    // locals by reference; they are checked after the run.
    testkit::RunSoon([&] {
        first = Holders(dialog);
        // Selects a row before the retry, so that the check below can tell whether listing the
        // holders again loses the selection.
        dialog.FindListItem(kLockHolderList)->SetCurSel(0);
        testkit::ClickButtonAsUser(dialog, 2);
        upAfterRetry = dialog.IsShown();
        afterRetry = Holders(dialog);
        EXPECT_EQ(dialog.FindListItem(kLockHolderList)->GetCurSel(), 0) << "the selection stays";
        // With the other session gone, the second retry gets 0 from the engine, which ends the
        // dialog with that answer.
        other->Close();
        other.reset();
        testkit::ClickButtonAsUser(dialog, 2);
    });
    EXPECT_EQ(dialog.RunLockDialog(), 0);
    EXPECT_EQ(first.size(), 1u) << "the other session is listed";
    EXPECT_FALSE(first.empty() || first[0].empty());
    EXPECT_TRUE(upAfterRetry);
    EXPECT_EQ(afterRetry, first);
    // The retry that succeeded took exclusive use for the caller, and the dialog does not give it
    // back. The caller must end it, as the next line does.
    EXPECT_EQ(session->GetExclusiveUseCount(), 1) << "the caller holds exclusive use";
    EXPECT_EQ(session->EndExclusiveUse(), 0);
}

TEST_F(LockDialogs, GivingUpAnswersInUseAndTheQueryDialogsThirdChoiceGoesBack)
{
    // `query` picks the dialog class, `act` is what the user does while it is up, and `result` is
    // what the run must answer.
    struct Case {
        bool query;
        std::function<void(cDialog&)> act;
        uint16_t result;
    } cases[] = {
        {false, [](cDialog& d) { testkit::ClickButtonAsUser(d, 3); }, eng::status::kLockedByOther},
        {true, [](cDialog& d) { testkit::ClickButtonAsUser(d, 3); }, eng::status::kLockedByOther},
        {true, [](cDialog& d) { testkit::ClickButtonAsUser(d, kLockQueryChoice); }, kLockQueryChoice},
        // A retry that still finds others, then giving up.
        {false,
         [](cDialog& d) {
             // `other` stays open throughout this test, so the retry is refused and the dialog is
             // still there for the second click.
             testkit::ClickButtonAsUser(d, 2);
             testkit::ClickButtonAsUser(d, 3);
         },
         eng::status::kLockedByOther},
        {false,
         [](cDialog& d) {
             EXPECT_EQ(d.FindItem(kLockQueryChoice), nullptr);  // the status dialog has no third choice
             testkit::ClickButtonAsUser(d, 3);
         },
         eng::status::kLockedByOther},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.query ? "query" : "status") << " " << c.result);
        std::unique_ptr<cLockStatusDlg> dialog = c.query ? std::make_unique<cLockQueryDlg>(nullptr, session.get())
                                                         : std::make_unique<cLockStatusDlg>(nullptr, session.get());
        // The lambda refers to `c` and `dialog` of this pass. Both outlive it, since RunLockDialog
        // returns before the pass ends.
        testkit::RunSoon([&] { c.act(*dialog); });
        EXPECT_EQ(dialog->RunLockDialog(), c.result);
        // However the dialog was left, a refused retry must not leave a count of exclusive use
        // behind.
        EXPECT_EQ(session->GetExclusiveUseCount(), 0);
    }
}

// The engine's users as a test says: no names, and a count.
struct cNoNamesSession : cEngineSession {
    using cEngineSession::cEngineSession;
    // The list is empty but not null, and `count` is reported separately. With `count` 2 the
    // engine seems to know two users whose names it cannot give.
    std::unique_ptr<cStringList> GetUserList(uint16_t, uint16_t* listed) override
    {
        if (listed)
            *listed = count;
        return std::make_unique<cStringList>();
    }
    uint16_t count = 0;
};

TEST_F(LockDialogs, AnEmptyUserListShowsOneLineThatSaysWhy)
{
    cNoNamesSession& noNames = Reopen<cNoNamesSession>();
    // An empty list has two explanations, told apart by the count: 0 gives the line that no users
    // are listed, 2 the line that the users have no names.
    for (const auto& [count, line] : {std::pair<uint16_t, uint16_t>{0, kTextNoUsersListed}, {2, kTextUsersUnnamed}}) {
        noNames.count = count;
        cLockStatusDlg dialog(nullptr, session.get());
        Strings rows;
        testkit::RunSoon([&] {
            rows = Holders(dialog);
            testkit::ClickButtonAsUser(dialog, 3);
        });
        dialog.RunLockDialog();
        EXPECT_EQ(rows, Strings{Text(kGroupSessionTexts, line)}) << count;
    }
}

// A session whose engine fails both questions for lack of memory.
struct cFailingSession : cEngineSession {
    using cEngineSession::cEngineSession;
    std::unique_ptr<cStringList> GetUserList(uint16_t, uint16_t*) override
    {
        CheckEngineStatus(GetSessionNumber(), eng::status::kNoMemory);
        return nullptr;
    }
    // The failure has to leave through CheckEngineStatus. If the 0 below reached the dialog, the
    // retry would count as granted and the dialog would end.
    eng::Status BeginExclusiveUse() override
    {
        CheckEngineStatus(GetSessionNumber(), eng::status::kNoMemory);
        return 0;
    }
};

TEST_F(LockDialogs, FailuresAreReportedAndTheQueryDialogStaysUp)
{
    Reopen<cFailingSession>();
    cLockQueryDlg dialog(nullptr, session.get());
    // Must exist before the run, since the listing fails as soon as the dialog starts.
    cBoxRecorder boxes(&services);
    bool upAfterRetry = false;
    Strings rows;
    testkit::RunSoon([&] {
        rows = Holders(dialog);
        testkit::ClickButtonAsUser(dialog, 2);
        upAfterRetry = dialog.IsShown();
        testkit::ClickButtonAsUser(dialog, 3);
    });
    // Giving up answers "in use" even though the last retry failed for another reason.
    EXPECT_EQ(dialog.RunLockDialog(), eng::status::kLockedByOther);
    EXPECT_EQ(rows, Strings{}) << "the list keeps what it got";
    EXPECT_TRUE(upAfterRetry) << "the retry failed";
    // One box comes from listing the holders at the start and one from the retry. A third would
    // mean that the failed retry listed them again.
    EXPECT_EQ(boxes.boxes.size(), 2u) << "the failed listing and the failed retry";
}

TEST_F(LockDialogs, LookAsTheyShould)
{
    for (bool query : {false, true}) {
        std::unique_ptr<cLockStatusDlg> dialog = query ? std::make_unique<cLockQueryDlg>(nullptr, session.get())
                                                       : std::make_unique<cLockStatusDlg>(nullptr, session.get());
        SCOPED_TRACE(query);
        // Set only inside the queued code, so the final check also fails when that code did not
        // run.
        bool shot = false;
        testkit::RunSoon([&] {
            const testkit::Screenshot picture =
                testkit::WriteScreenshot(*dialog->GetWindow(), query ? "lock-query" : "lock-status");
            shot = !picture.IsEmpty();
            // The holder is listed; Retry and Cancel are drawn, Go On only
            // where the dialog asks.
            EXPECT_TRUE(picture.HasInk(picture.AreaOf(*dialog->FindItem(kLockHolderList)).Inflate(-4, -4)));
            for (uint16_t button : {2, 3})
                EXPECT_TRUE(picture.HasInk(picture.AreaOf(*dialog->FindItem(button)))) << button;
            // Null on the status dialog, where the && below gives false and so matches `query`; on
            // the query dialog the button must exist and be drawn.
            const cView* goOn = dialog->FindItem(kLockQueryChoice);
            EXPECT_EQ(goOn && picture.HasInk(picture.AreaOf(*goOn)), query);
            testkit::ClickButtonAsUser(*dialog, 3);
        });
        dialog->RunLockDialog();
        EXPECT_TRUE(shot);
    }
}

}  // namespace
