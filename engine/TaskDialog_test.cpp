/*
 * Runs the load and save-as dialogs against a catalog that holds two mass updates and checks what
 * a user would get from them. A test that runs a dialog builds its window, then hands RunScripted
 * a script; the script is queued, Run fills the dialog, and the script acts inside the dialog's
 * loop, where it has to close the dialog or the test fails. Outcomes are read from the dialog, the
 * item, the catalog and the recorded message boxes. Name cleaning and the status messages are
 * tested without running a dialog.
 */
#include "engine/TaskDialog.h"

#include "engine/TaskTestFixture.h"
#include "platform/kssclutl/Constants.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;
using tasktest::Choose;
using tasktest::Items;
using tasktest::OkEnabled;
using tasktest::TaskTest;
using tasktest::Message;
using tasktest::TypeName;
namespace tt = tasktext;

// CleanTaskName changes the name in place: marks and blanks go from both ends, while those between
// letters stay, as in "a-b".
TEST(TaskNames, AreCleanedAtBothEnds)
{
    const struct {
        const char* given;
        const char* cleaned;
        // 0 for a usable name, -1 when nothing is left, otherwise the refused byte's place counted
        // from 1: in "ab\xFF" "cd" the \xFF is the third byte, so 3.
        int16_t position;
    } cases[] = {
        {"--Sales!!", "Sales", 0},
        {"Q1 prices", "Q1 prices", 0},
        {"  (draft)  ", "draft", 0},
        {"\xC9t\xE9", "\xC9t\xE9", 0},  // letters of the code page count
        {"a-b", "a-b", 0},
        {"    ", "", -1},
        {"!?", "", -1},
        {"", "", -1},
        {"ab\xFF" "cd", "ab\xFF" "cd", 3},
        {"\xFF", "\xFF", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        cString name(c.given);
        EXPECT_EQ(CleanTaskName(name), c.position);
        EXPECT_EQ(name.Bytes(), c.cleaned);
    }
    // A name is cut to 47 characters before it is cleaned.
    cString longName((std::string(50, 'n') + "!").c_str());
    // The 51 characters given lose their last four to the cut, the "!" among them, so the cleaning
    // finds only letters and 47 remain.
    EXPECT_EQ(CleanTaskName(longName), 0);
    EXPECT_EQ(longName.Bytes(), std::string(47, 'n'));
}

// The base SetUp runs first because Store writes to the database it creates. The dialogs list the
// entries in name order, so without added rows Autumn is index 0 and Spring is index 1.
class TaskDialogs : public TaskTest {
protected:
    void SetUp() override
    {
        TaskTest::SetUp();
        Store("Autumn");
        Store("Spring");
    }
};

TEST_F(TaskDialogs, TheLoadDialogChoosesAnEntry)
{
    cSavedUpdateSpec item(*session);
    struct Case {
        const char* what;
        // Runs inside the dialog's loop and has to end it, or RunScripted records a failure and
        // cancels.
        std::function<void(cLoadTaskDlg&)> act;
        uint16_t result;
        // The name the dialog reports after it closes; a cancel does not clear the choice, so it
        // is still Spring there.
        const char* chosen;
    } cases[] = {
        {"OK with nothing chosen cancels", [](cLoadTaskDlg& d) { d.DoCommand(taskdlg::kOk); }, taskdlg::kCancel, ""},
        {"cancel", [](cLoadTaskDlg& d) {
             Choose(d, 1);
             testkit::ClickButtonAsUser(d, taskdlg::kCancel);
         },
         taskdlg::kCancel, "Spring"},
        {"OK", [](cLoadTaskDlg& d) {
             Choose(d, 1);
             testkit::ClickButtonAsUser(d, taskdlg::kOk);
         },
         taskdlg::kOk, "Spring"},
        {"a double click is OK", [](cLoadTaskDlg& d) {
             // Only the selection is set here, without the OnListNotify call that Choose makes, so
             // the double-click handler has to take up the name by itself.
             d.GetList()->SetCurSel(0);
             d.OnListDoubleClick(d.GetList());
         },
         taskdlg::kOk, "Autumn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cLoadTaskDlg dialog(nullptr, *session, &item);
        dialog.BuildWindow();
        const uint16_t result = tasktest::RunScripted(dialog, [&] {
            EXPECT_EQ(Items(*dialog.GetList()), (Strings{"Autumn", "Spring"}));
            EXPECT_FALSE(OkEnabled(dialog));
            c.act(dialog);
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(dialog.GetChosenName().Bytes(), c.chosen);
    }
}

TEST_F(TaskDialogs, TheLoadDialogKeepsTheEntriesATaskAddedOnTop)
{
    cSavedUpdateSpec item(*session);
    cLoadTaskDlg dialog(nullptr, *session, &item);
    dialog.BuildWindow();
    dialog.SetTitle("Open Mass Update");
    // Added before Run, which puts the catalog's entries after it; Spring therefore moves from
    // index 1 to 2.
    dialog.GetList()->AddString("(Current)");
    Strings listed;
    int32_t highlighted = -1;
    tasktest::RunScripted(dialog, [&] {
        listed = Items(*dialog.GetList());
        Choose(dialog, 2);
        const testkit::Screenshot shot = testkit::WriteScreenshot(*dialog.GetWindow(), "task-load-dialog");
        highlighted = testkit::HighlightedRow(shot, *dialog.GetList());
        testkit::ClickButtonAsUser(dialog, taskdlg::kOk);
    });
    EXPECT_EQ(listed, (Strings{"(Current)", "Autumn", "Spring"}));
    EXPECT_EQ(dialog.GetChosenIndex(), 2);
    EXPECT_EQ(highlighted, 2) << "the picture shows the chosen entry";
}

TEST_F(TaskDialogs, ANameOfBlanksNeverEnablesOK)
{
    cSavedUpdateSpec item(*session);
    cSaveAsTaskDlg dialog(nullptr, *session, &item);
    dialog.BuildWindow();
    tasktest::RunScripted(dialog, [&] {
        EXPECT_FALSE(OkEnabled(dialog));
        TypeName(dialog, "   ");
        EXPECT_FALSE(OkEnabled(dialog));
        TypeName(dialog, "  x ");
        EXPECT_TRUE(OkEnabled(dialog));
        // The dialog reports the text as typed: finding a usable name in it enables OK but does
        // not clean it.
        EXPECT_EQ(dialog.GetChosenName().Bytes(), "  x ");
        TypeName(dialog, "");
        EXPECT_FALSE(OkEnabled(dialog));
        // Choosing an entry puts its name in the edit.
        Choose(dialog, 1);
        cString typed;
        dialog.GetItemText(taskdlg::kNameEdit, typed);
        EXPECT_EQ(typed.Bytes(), "Spring");
        EXPECT_TRUE(OkEnabled(dialog));
        testkit::ClickButtonAsUser(dialog, taskdlg::kCancel);
    });
}

TEST_F(TaskDialogs, ANameIsSavedWithoutWhatSurroundsIt)
{
    cSavedUpdateSpec item(*session);
    cSaveAsTaskDlg dialog(nullptr, *session, &item);
    dialog.BuildWindow();
    dialog.SetTitle("Save Mass Update As");
    bool typedShown = false;
    const uint16_t result = tasktest::RunScripted(dialog, [&] {
        TypeName(dialog, "--Sales!!");
        const testkit::Screenshot shot = testkit::WriteScreenshot(*dialog.GetWindow(), "task-save-as-dialog");
        // The area is shrunk by 4 on each side so that ink at the edit's edge does not count as
        // text.
        typedShown = shot.HasInk(shot.AreaOf(*dialog.FindItem(taskdlg::kNameEdit)).Inflate(-4, -4));
        testkit::ClickButtonAsUser(dialog, taskdlg::kOk);
    });
    EXPECT_EQ(result, taskdlg::kOk);
    EXPECT_TRUE(Exists("Sales"));
    EXPECT_FALSE(Exists("--Sales!!"));
    EXPECT_EQ(item.GetName(), "Sales");
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_TRUE(typedShown) << "the picture shows the name typed";
}

TEST_F(TaskDialogs, ARefusedNameKeepsTheDialogOpenWithItsFaultSelected)
{
    cSavedUpdateSpec item(*session);
    const struct {
        const char* typed;
        const char* shown;  // the edit's text afterwards
        // The selection runs up to but not including selEnd, so the refused byte at position 3 is
        // selected as 2 to 3. A name with nothing left ends as an empty edit with the caret at 0.
        int32_t selStart, selEnd;
    } cases[] = {
        {"!!!", "", 0, 0},
        {"ab\xFF" "cd", "ab\xFF" "cd", 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        cSaveAsTaskDlg dialog(nullptr, *session, &item);
        dialog.BuildWindow();
        // The box script keeps the boxes of earlier cases, so each case counts from here.
        const size_t shownBefore = boxes.Shown().size();
        tasktest::RunScripted(dialog, [&] {
            TypeName(dialog, c.typed);
            testkit::ClickButtonAsUser(dialog, taskdlg::kOk);
            EXPECT_TRUE(dialog.IsShown());
            cString text;
            dialog.GetItemText(taskdlg::kNameEdit, text);
            EXPECT_EQ(text.Bytes(), c.shown);
            // No case expects -2, so a GetSel that sets nothing is noticed.
            int32_t start = -2, end = -2;
            dialog.FindEditItem(taskdlg::kNameEdit)->GetSel(start, end);
            EXPECT_EQ(start, c.selStart);
            EXPECT_EQ(end, c.selEnd);
            testkit::ClickButtonAsUser(dialog, taskdlg::kCancel);
        });
        ASSERT_EQ(boxes.Shown().size(), shownBefore + 1);
        EXPECT_EQ(boxes.Shown().back().text, Message(tt::kTaskGroup, tt::kBadName));
        EXPECT_EQ(item.IsStored(), 0);
    }
}

TEST_F(TaskDialogs, SavingOverAnExistingNameAsksFirst)
{
    cSavedUpdateSpec stored(*session);
    ASSERT_EQ(stored.ReadFromCatalog("Autumn", 0, 0), 0);
    // Set only in memory, this flag marks the item's content: Spring has it only if the save
    // really replaced the entry.
    stored.GetUpdateSpec().SetRunsExitProgram(1);
    // No has to come first: once Yes has replaced Spring, its flag is 1 and a later refusal could
    // not be told from a save.
    for (const uint16_t answer : {kBoxAnswerNo, kBoxAnswerYes}) {
        SCOPED_TRACE(answer);
        boxes.Answer(answer);
        cSaveAsTaskDlg dialog(nullptr, *session, &stored);
        dialog.BuildWindow();
        tasktest::RunScripted(dialog, [&] {
            TypeName(dialog, "Spring");
            testkit::ClickButtonAsUser(dialog, taskdlg::kOk);
            EXPECT_EQ(dialog.IsShown(), answer == kBoxAnswerNo) << "refused: the dialog stays open";
            if (dialog.IsShown())
                testkit::ClickButtonAsUser(dialog, taskdlg::kCancel);
        });
        EXPECT_EQ(boxes.Shown().back().text, Message(tt::kStatusGroup, tt::kAskReplace, "Spring"));
        EXPECT_EQ(boxes.Shown().back().style & kBoxButtonMask, kBoxYesNo);
        // Read through a fresh item, so the flag comes from the catalog and not from the item
        // being saved.
        cSavedUpdateSpec spring(*session);
        ASSERT_EQ(spring.ReadFromCatalog("Spring", 0, 0), 0);
        EXPECT_EQ(spring.GetUpdateSpec().RunsExitProgram(), answer == kBoxAnswerYes ? 1 : 0);
    }
    EXPECT_EQ(boxes.Shown().size(), 2u);
}

TEST_F(TaskDialogs, EachStatusOfASaveIsShownAsItsMessage)
{
    cSavedUpdateSpec item(*session);
    cSaveAsTaskDlg dialog(nullptr, *session, &item);
    const struct {
        eng::Status status;
        uint16_t message;
        bool named;
    } cases[] = {
        {eng::status::kDiskFull, tt::kDiskFull, false},
        {eng::status::kNoMemory, tt::kNoMemory, false},
        {eng::status::kCatalogFull, tt::kCatalogFull, false},
        {eng::status::kCatalogNameInvalid, tt::kNameInvalid, true},
        {eng::status::kCatalogEntryOpen, tt::kOpenElsewhere, false},
        {eng::status::kCannotWrite, tt::kCannotWrite, false},
        {eng::status::kLockedByOther, tt::kInUse, true},
        // The task's own statuses are not the dialog's.
        {eng::status::kNoCatalogEntry, tt::kOtherStatus, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.status);
        dialog.ShowSaveStatus(c.status, "Plan");
        ASSERT_FALSE(boxes.Shown().empty());
        // The digits count only for the last case, whose status has no message of its own here and
        // falls to the catch-all.
        const std::string expected = tasktest::StatusText(c.message, c.named, "7602");
        EXPECT_EQ(boxes.Shown().back().text, expected);
    }
}

}  // namespace
