/*
 * Drives both database file dialogs through a fake file chooser and scripted message boxes, so
 * that a typed name passes through Run and Validate with nobody at the keyboard. The fixture
 * writes a few small files, and the two table tests pair each typed name with the path that must
 * be chosen and the boxes that must appear. Answers are queued before Run, because Run takes them
 * while it is under way. The screenshot test at the end puts up the toolkit's real dialogs instead
 * and closes them from a callback queued beforehand.
 */
#include "documents/NewFileDlg.h"

#include "core/Constants.h"
#include "documents/Constants.h"
#include "documents/DocumentsTesting.h"
#include "platform/ksscl/Help.h"
#include "platform/kssclutl/MessageBox.h"
#include "platform/testkit/Fakes.h"
#include "platform/testkit/GuiTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// A folder with a database and its index file, and a database without one.
class DatabaseFileDialogs : public documentstest::DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        // The dialogs only ask whether a file exists, so one byte of content is enough. have.kdb
        // has its index beside it, noindex.kdb has none, and notes.txt is an existing file with
        // another extension.
        for (const char* file : {"have.kdb", "have.kdx", "noindex.kdb", "notes.txt"})
            std::ofstream(PathOf(file)) << "x";
    }

    std::vector<cFileType> Filters() const { return {{cString("Databases"), cString("*.kdb")}}; }
    // The path carries a pattern as its name. The dialogs keep only its directory, so the pattern
    // must not turn up as the proposed file name.
    cFilePath Folder() const { return cFilePath((dir_.path().string() + "/*.kdb").c_str()); }
};

TEST_F(DatabaseFileDialogs, TheNewDatabaseNameTakesTheExtensionAndMustNotExist)
{
    // "new." counts as a name without an extension and becomes new.kdb, while "new.KDB" is refused
    // because extensions are compared exactly. With "bak" as the wanted extension, "copy" becomes
    // copy.bak and even the usual "copy.kdb" is refused.
    struct Case {
        std::string typed;
        const char* extension;  // none: the database extension
        std::string chosen;     // empty: refused
        Strings boxes;
    } cases[] = {
        {"new", nullptr, "new.kdb", {}},
        {"new.kdb", nullptr, "new.kdb", {}},
        {"new.", nullptr, "new.kdb", {}},
        {"new.txt", nullptr, "", {Text(kGroupFileDialogs, kTextWrongExtension)}},
        {"new.KDB", nullptr, "", {Text(kGroupFileDialogs, kTextWrongExtension)}},
        {"have", nullptr, "", {Text(kGroupFileDialogs, kTextFileExists, {PathOf("have.kdb")})}},
        {"have.kdb", nullptr, "", {Text(kGroupFileDialogs, kTextFileExists, {PathOf("have.kdb")})}},
        {"copy", "bak", "copy.bak", {}},
        {"copy.kdb", "bak", "", {Text(kGroupFileDialogs, kTextWrongExtension)}},
        {"notes", "txt", "", {Text(kGroupFileDialogs, kTextFileExists, {PathOf("notes.txt")})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Chooser and boxes are made afresh for each row, so the counts below belong to one run.
        // Only one name is queued: after a refusal there is no second one, and the run ends as
        // cancelled.
        testkit::FakeFileChooser chooser;
        chooser.Answer(PathOf(c.typed).c_str());
        cMessageBoxScript boxes;
        cNewFileDlg dialog(nullptr, Folder(), Filters(), c.extension);
        const uint16_t result = dialog.Run();
        EXPECT_EQ(result, c.chosen.empty() ? cFileDialog::kCancelled : cFileDialog::kChosen);
        if (!c.chosen.empty()) {
            // Both getters must give the completed path. For the typed "new" the framework alone
            // knows no extension; RunChecked writes new.kdb back into the dialog's path after OK.
            EXPECT_EQ(dialog.GetChosenPath().Bytes(), PathOf(c.chosen));
            EXPECT_EQ(dialog.GetPath().GetFullPath().Bytes(), PathOf(c.chosen));
        }
        Strings shown;
        for (const auto& box : boxes.Shown()) {
            shown.push_back(box.text);
            EXPECT_EQ(box.style & kBoxIconMask, kBoxIconStop);
            EXPECT_EQ(box.caption, Text(kPlainStringGroup, kProgramCaptionString));
        }
        // Compares texts, number and order at once; a row with an empty list demands that no box
        // came up.
        EXPECT_EQ(shown, c.boxes);
        ASSERT_EQ(chooser.Requests().size(), 1u);
        const cFileChooser::Request& request = chooser.Requests()[0];
        EXPECT_TRUE(request.save);
        EXPECT_EQ(request.fileName, "") << "the dialog starts without a name";
        EXPECT_EQ(request.directory.Bytes(), dir_.path().string() + "/");
        EXPECT_EQ(request.title.Bytes(), Text(kGroupFileDialogs, kTextNewDatabaseTitle));
        // Equality, not a bit test: a flag left standing that the constructor should have cleared
        // fails here too.
        EXPECT_EQ(dialog.GetFlags(), kNewFileFlagsSet);
    }
}

TEST_F(DatabaseFileDialogs, TheDatabaseToOpenMustExistOrBeAskedForAndMayNeedItsIndex)
{
    // The boxes name the full path with its extension completed, so a typed "missing" is reported
    // as missing.kdb. The index text names the .kdx file, not the database.
    const std::string missing = Text(kGroupFileDialogs, kTextDatabaseMissing, {PathOf("missing.kdb")});
    const std::string create = Text(kGroupFileDialogs, kTextCreateMissing, {PathOf("missing.kdb")});
    const std::string noIndex = Text(kGroupFileDialogs, kTextIndexMissing, {PathOf("noindex.kdx")});
    const std::string extension = Text(kGroupFileDialogs, kTextWrongExtension);
    // The extension is checked first, so notes.txt is refused for it although the file exists. The
    // index is looked for only beside an existing database: "missing" with indexCheck 1 brings up
    // just the question.
    struct Case {
        std::string typed;
        uint16_t mustExist, indexCheck;
        uint16_t answer;     // to the question, when one is asked
        std::string chosen;  // empty: refused
        // Compared only in rows where a path is chosen; the 0 in a refused row says nothing.
        uint16_t exists;
        Strings boxes;
    } cases[] = {
        {"have", 1, 1, 0, "have.kdb", 1, {}},
        {"have.kdb", 0, 1, 0, "have.kdb", 1, {}},
        {"noindex", 1, 1, 0, "", 0, {noIndex}},
        {"noindex", 0, 1, 0, "", 0, {noIndex}},
        {"noindex", 1, 0, 0, "noindex.kdb", 1, {}},
        {"missing", 1, 1, 0, "", 0, {missing}},
        {"missing", 0, 1, kBoxAnswerYes, "missing.kdb", 0, {create}},
        {"missing", 0, 0, kBoxAnswerNo, "", 0, {create}},
        {"have.txt", 0, 0, 0, "", 0, {extension}},
        {"notes.txt", 1, 0, 0, "", 0, {extension}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed + " must exist " + std::to_string(c.mustExist) + " index " +
                     std::to_string(c.indexCheck));
        testkit::FakeFileChooser chooser;
        chooser.Answer(PathOf(c.typed).c_str());
        cMessageBoxScript boxes;
        // 0 stands for no queued answer, in the rows where no question is expected.
        if (c.answer)
            boxes.Answer(c.answer);
        cOpenFileDlg dialog(nullptr, Folder(), Filters(), c.mustExist, c.indexCheck);
        const uint16_t result = dialog.Run();
        EXPECT_EQ(result, c.chosen.empty() ? cFileDialog::kCancelled : cFileDialog::kChosen);
        if (!c.chosen.empty()) {
            EXPECT_EQ(dialog.GetChosenPath().Bytes(), PathOf(c.chosen));
            EXPECT_EQ(dialog.ChoseExistingDatabase(), c.exists);
        }
        Strings shown;
        for (const auto& box : boxes.Shown()) {
            shown.push_back(box.text);
            // Only the offer to go on with a missing database is a question; each refusal carries
            // the stop icon.
            EXPECT_EQ(box.style & kBoxIconMask, box.text == create ? kBoxIconQuestion : kBoxIconStop);
        }
        EXPECT_EQ(shown, c.boxes);
        ASSERT_EQ(chooser.Requests().size(), 1u);
        EXPECT_FALSE(chooser.Requests()[0].save);
        // Holds in the rows with mustExist 1 as well, since the constructor passes 0 to the
        // framework whatever it was given.
        EXPECT_FALSE(chooser.Requests()[0].mustExist) << "the program's own check decides";
    }
}

TEST_F(DatabaseFileDialogs, ARefusedNameLeavesTheDialogUpForAnotherOne)
{
    // Two names for a single Run: "have" becomes have.kdb, which exists, so Validate returns 0 and
    // the chooser goes on to "fresh". The one box belongs to the first name, and the refused path
    // must not be left as the chosen one.
    testkit::FakeFileChooser chooser;
    chooser.Answer(PathOf("have").c_str());
    chooser.Answer(PathOf("fresh").c_str());
    cMessageBoxScript boxes;
    cNewFileDlg dialog(nullptr, Folder(), Filters(), nullptr);
    EXPECT_EQ(dialog.Run(), cFileDialog::kChosen);
    EXPECT_EQ(dialog.GetChosenPath().Bytes(), PathOf("fresh.kdb"));
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

TEST_F(DatabaseFileDialogs, HelpShowsEachDialogsContext)
{
    // No name is queued, so both runs end without a choice, but each leaves a request with its
    // help callback. The callbacks are called after Run, while both dialogs are still alive.
    testkit::FakeFileChooser chooser;
    cNewFileDlg created(nullptr, Folder(), Filters(), nullptr);
    cOpenFileDlg opened(nullptr, Folder(), Filters(), 1, 1);
    created.Run();
    opened.Run();
    ASSERT_EQ(chooser.Requests().size(), 2u);
    chooser.Requests()[0].help();
    EXPECT_EQ(application->GetHelp().GetLastContext(), kHelpNewFile);
    chooser.Requests()[1].help();
    EXPECT_EQ(application->GetHelp().GetLastContext(), kHelpOpenFile);
}

TEST_F(DatabaseFileDialogs, LookAsTheyShould)
{
    cNewFileDlg created(nullptr, Folder(), Filters(), nullptr);
    cOpenFileDlg opened(nullptr, Folder(), Filters(), 1, 1);
    // The dialog is the toolkit's own, so only its share of the picture is
    // known: the top rows of the file list, right of the places, hold the
    // folder's databases once the listing, made in the background, is in.
    const auto listed = [](const testkit::Screenshot& shot) {
        // Fractions keep the area in place whatever size the toolkit gives the dialog: for 600 by
        // 500 the four values are 100, 80, 300 and 150.
        const cRect whole = shot.Bounds();
        return shot.HasInk({whole.Width() / 6, whole.Height() * 16 / 100, whole.Width() / 2, whole.Height() * 3 / 10});
    };
    bool newListed = false, openListed = false;
    const auto shoot = [&listed](bool& shown, const char* name) {
        // Queued before Run, which blocks until the dialog closes; the callback then works from
        // inside the dialog's own loop.
        testkit::RunSoon([&shown, &listed, name] {
            // Pumping lets the background listing arrive. With 10 ms of sleep a turn the wait
            // lasts at least two seconds before it gives up.
            for (int turn = 0; turn < 200 && !shown; ++turn) {
                testkit::Pump();
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                shown = listed(testkit::WriteModalScreenshot(name));
            }
            // Closes the dialog even when no listing appeared, so that Run returns and the test
            // fails on its flag instead of hanging.
            testkit::WriteModalScreenshotAndClose(name);
        });
    };
    shoot(newListed, "new-database");
    EXPECT_EQ(created.Run(), cFileDialog::kCancelled);
    shoot(openListed, "open-database");
    EXPECT_EQ(opened.Run(), cFileDialog::kCancelled);
    EXPECT_TRUE(newListed);
    EXPECT_TRUE(openListed);
}

}  // namespace
