/*
 * Drives tasks through saving, loading, deleting, resetting, reporting errors and naming their
 * kinds. A task works on a saved item that the test owns, so outcomes are checked in the call's
 * result (1 for done, 0 for failed or cancelled), the item's state, the catalog and the recorded
 * message boxes. Where a dialog is expected, the test queues a script with Next before the call,
 * because the dialog takes its script when the task makes it. Box answers are likewise given
 * before the call that asks.
 */
#include "engine/Task.h"

#include "core/Constants.h"
#include "engine/ResultSet.h"
#include "engine/TaskTestFixture.h"
#include "platform/kssclutl/Constants.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;
using tasktest::Choose;
using tasktest::Items;
using tasktest::OkEnabled;
using tasktest::ScriptedTask;
using tasktest::TaskTest;
using tasktest::Message;
using tasktest::TypeName;
namespace tt = tasktext;

class Tasks : public TaskTest {};

TEST_F(Tasks, SavingAnItemNeverStoredGoesThroughTheSaveAsDialog)
{
    cSavedUpdateSpec item(*session);
    ScriptedTask task(nullptr, *session, item);
    task.Next([](cBaseTaskDlg& dialog) {
        TypeName(dialog, "Q1 prices");
        dialog.DoCommand(taskdlg::kOk);
    });
    EXPECT_EQ(task.WriteToCatalog(), 1);
    EXPECT_EQ(task.dialogs, 1);
    EXPECT_EQ(task.lastTitle, "Save Mass Update As");
    EXPECT_EQ(item.GetName(), "Q1 prices");
    EXPECT_EQ(item.IsStored(), 1);
    EXPECT_TRUE(Exists("Q1 prices"));

    // Stored now: saving writes in place, without a dialog.
    item.GetUpdateSpec().SetRunsEntryProgram(1);
    // No script is queued, so a dialog here would be counted, recorded as a failure and cancelled.
    EXPECT_EQ(task.WriteToCatalog(), 1);
    EXPECT_EQ(task.dialogs, 1);
    // A second item reads the entry back, so the flag is seen in the catalog and not just in
    // memory.
    cSavedUpdateSpec read(*session);
    ASSERT_EQ(read.ReadFromCatalog("Q1 prices", 0, 0), 0);
    EXPECT_EQ(read.GetUpdateSpec().RunsEntryProgram(), 1);
    EXPECT_TRUE(boxes.Shown().empty());

    // A cancelled save-as stores nothing.
    cSavedUpdateSpec fresh(*session);
    ScriptedTask other(nullptr, *session, fresh);
    other.Next([](cBaseTaskDlg& dialog) { dialog.DoCommand(taskdlg::kCancel); });
    EXPECT_EQ(other.SaveAs(), 0);
    EXPECT_EQ(fresh.IsStored(), 0);
}

TEST_F(Tasks, LoadingReadsTheChosenEntry)
{
    Store("Spring");
    // Stored after Spring, yet listed before it: the dialog shows names in order, not as they were
    // stored.
    Store("Autumn");
    cSavedUpdateSpec item(*session);
    // The item starts with an entry held open, so loading has to replace that entry and not just
    // fill an empty item.
    ASSERT_EQ(item.ReadFromCatalog("Spring", 0, eng::findmode::kHoldOpen), 0);
    ScriptedTask task(nullptr, *session, item);
    Strings listed;
    // Starts as true, so the check below fails if the script never runs.
    bool okAtFirst = true;
    task.Next([&](cBaseTaskDlg& dialog) {
        listed = Items(*dialog.GetList());
        okAtFirst = OkEnabled(dialog);
        Choose(dialog, 0);
        EXPECT_TRUE(OkEnabled(dialog));
        dialog.DoCommand(taskdlg::kOk);
    });
    EXPECT_EQ(task.Load(eng::findmode::kHoldOpen), 1);
    EXPECT_EQ(task.lastTitle, "Open Mass Update");
    EXPECT_EQ(listed, (Strings{"Autumn", "Spring"}));
    EXPECT_FALSE(okAtFirst);
    EXPECT_EQ(task.GetChosenIndex(), 0);
    EXPECT_EQ(item.GetName(), "Autumn");
    EXPECT_NE(item.GetEntry().OpenHandle(), 0);

    // Reading the entry it holds open again keeps it open.
    EXPECT_EQ(task.ReadFromCatalog("Autumn", eng::findmode::kHoldOpen), 1);
    EXPECT_NE(item.GetEntry().OpenHandle(), 0);

    // OK with nothing chosen is a cancel: nothing is read.
    task.Next([](cBaseTaskDlg& dialog) { dialog.DoCommand(taskdlg::kOk); });
    EXPECT_EQ(task.Load(0), 0);
    EXPECT_EQ(item.GetName(), "Autumn");
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(Tasks, AFailedReadIsReportedAndTheTargetKeepsItsEntry)
{
    Store("Spring");
    cSavedUpdateSpec item(*session);
    ASSERT_EQ(item.ReadFromCatalog("Spring", 0, eng::findmode::kHoldOpen), 0);
    cMassUpdateTask task(nullptr, *session, item);
    // The target already holds Spring open; a failed read must not cost it that entry, so the name
    // and the handle are both checked afterwards.
    EXPECT_EQ(task.ReadFromCatalog("Winter", eng::findmode::kHoldOpen), 0);
    EXPECT_EQ(BoxTexts(), (Strings{Message(tt::kStatusGroup, tt::kNotFound, "Winter")}));
    EXPECT_EQ(item.GetName(), "Spring");
    EXPECT_NE(item.GetEntry().OpenHandle(), 0) << "the entry the target held stays open";
}

TEST_F(Tasks, DeletingAsksFirst)
{
    Store("Spring");
    cSavedUpdateSpec item(*session);
    ASSERT_EQ(item.ReadFromCatalog("Spring", 0, 0), 0);
    cMassUpdateTask task(nullptr, *session, item);

    boxes.Answer(kBoxAnswerNo);
    EXPECT_EQ(task.Delete(), 0);
    EXPECT_TRUE(Exists("Spring"));
    EXPECT_EQ(item.GetName(), "Spring");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, Message(tt::kTaskGroup, tt::kAskDelete, "Spring"));
    EXPECT_EQ(boxes.Shown()[0].style & kBoxButtonMask, kBoxYesNo);

    boxes.Answer(kBoxAnswerYes);
    EXPECT_EQ(task.Delete(), 1);
    EXPECT_FALSE(Exists("Spring"));
    // Deleting also empties the target, which is why the next Delete finds no name.
    EXPECT_EQ(item.GetName(), "");
    EXPECT_EQ(item.IsStored(), 0);

    // An empty name deletes nothing and asks nothing.
    EXPECT_EQ(task.Delete(), 0);
    EXPECT_EQ(boxes.Shown().size(), 2u);

    // An entry another session deleted meanwhile is reported.
    Store("Summer");
    ASSERT_EQ(item.ReadFromCatalog("Summer", 0, 0), 0);
    // Removed by a direct catalog call, so the item still names Summer and the task learns of the
    // loss only when it deletes.
    ASSERT_EQ(cCatalogItem::DeleteEntry(*session, eng::catalogkind::kMassUpdate, "Summer"), 0);
    boxes.Answer(kBoxAnswerYes);
    EXPECT_EQ(task.Delete(), 0);
    EXPECT_EQ(boxes.Shown().back().text, Message(tt::kStatusGroup, tt::kNotFound, "Summer"));
    EXPECT_EQ(item.GetName(), "Summer");
}

TEST_F(Tasks, EachStatusIsShownAsItsMessage)
{
    cSavedUpdateSpec item(*session);
    cMassUpdateTask task(nullptr, *session, item);
    const struct {
        eng::Status status;
        uint16_t message;
        bool named;
    } cases[] = {
        {eng::status::kNoMemory, tt::kNoMemory, false},
        {eng::status::kDiskFull, tt::kDiskFull, false},
        {eng::status::kCatalogItemRefused, tt::kRefused, true},
        {eng::status::kNoCatalogEntry, tt::kNotFound, true},
        {eng::status::kCannotWrite, tt::kCannotWrite, false},
        // The save-as dialog's own statuses are not the task's.
        {eng::status::kCatalogFull, tt::kOtherStatus, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.status);
        task.ReportError(c.status, "Plan");
        ASSERT_FALSE(boxes.Shown().empty());
        const std::string expected = tasktest::StatusText(c.message, c.named, "7600");
        EXPECT_EQ(boxes.Shown().back().text, expected);
        EXPECT_EQ(boxes.Shown().back().style & kBoxIconMask, kBoxIconExclamation);
    }
    // A status outside the table falls to the catch-all, which shows its hexadecimal digits in
    // capitals: 0x71AB gives "71AB".
    task.ReportError(0x71AB, "Plan");
    EXPECT_EQ(boxes.Shown().back().text, Message(tt::kStatusGroup, tt::kOtherStatus, "71AB"));

    // In use: the other user is named when the engine's last failure names
    // one, under the program's caption.
    task.ReportError(eng::status::kLockedByOther, "Plan");
    EXPECT_EQ(boxes.Shown().back().text, Message(tt::kStatusGroup, tt::kInUse, "Plan"));
    EXPECT_EQ(boxes.Shown().back().caption, Message(kPlainStringGroup, kProgramCaptionString));
    AddRecord(*session, {"Ada"});
    // The other session locks the record first, so this session's own lock fails and leaves the
    // holder's name as its last error text.
    auto second = OpenSecondSession(*session, "tasks.kdb");
    auto theirs = second->NewWholeDatabaseResultSet()->FetchNext();
    ASSERT_EQ(theirs->Lock(), 0);
    auto mine = session->NewWholeDatabaseResultSet()->FetchNext();
    ASSERT_EQ(mine->Lock(), eng::status::kLockedByOther);
    std::array<char, 32> holder{};
    session->GetLastErrorText(holder);
    ASSERT_NE(holder[0], 0);
    task.ReportError(eng::status::kLockedByOther, "Plan");
    EXPECT_EQ(boxes.Shown().back().text, Message(tt::kStatusGroup, tt::kInUseBy, "Plan", holder.data()));
}

TEST_F(Tasks, EachKindHasItsCaptionAndName)
{
    cSavedUpdateSpec item(*session);
    // The four tasks share one mass-update target, and GetKind answers kMassUpdate even for the
    // design and export tasks, so the kind does not follow the task's class.
    cTask base(nullptr, *session, item);
    cDesignTask design(nullptr, *session, item);
    cMassUpdateTask update(nullptr, *session, item);
    cExportTask exporting(nullptr, *session, item);
    const struct {
        cTask* task;
        const char* className;
        std::string caption;
    } cases[] = {
        {&base, "cTask", ""},
        {&design, "cDesignTask", Message(tt::kTaskGroup, tt::kDesignKind)},
        {&update, "cMassUpdateTask", Message(tt::kTaskGroup, tt::kMassUpdateKind)},
        {&exporting, "cExportTask", Message(tt::kTaskGroup, tt::kExportKind)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        // Filled beforehand so that the base task, which has no caption, is seen to clear it.
        cString caption("stale");
        c.task->GetKindName(caption);
        EXPECT_EQ(caption.Bytes(), c.caption);
        EXPECT_STREQ(c.task->GetClassName(), c.className);
        // IsA gives the task itself for its own class or a base, and null for a class it does not
        // belong to, as checked below for cDesignTask.
        EXPECT_EQ(c.task->IsA(c.className), c.task);
        EXPECT_EQ(c.task->IsA("cTask"), c.task);
        EXPECT_EQ(c.task->GetKind(), eng::catalogkind::kMassUpdate);
    }
    EXPECT_EQ(base.IsA("cDesignTask"), nullptr);
    // The cases compare texts from the same library; this one pins the actual words.
    EXPECT_EQ(Message(tt::kTaskGroup, tt::kMassUpdateKind), "Mass Update");
}

TEST_F(Tasks, NewResetsTheTarget)
{
    Store("Spring");
    cSavedUpdateSpec item(*session);
    ASSERT_EQ(item.ReadFromCatalog("Spring", 0, 0), 0);
    cMassUpdateTask task(nullptr, *session, item);
    // New clears only the target in memory; the entry it was read from stays in the catalog.
    EXPECT_EQ(task.New(), 1);
    EXPECT_EQ(item.GetName(), "");
    EXPECT_EQ(item.IsStored(), 0);
    EXPECT_TRUE(Exists("Spring"));
}

}  // namespace
