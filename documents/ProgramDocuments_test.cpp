// The documents as the program reaches them: the File menu's new, open and
// close and a mode command carried out by the application's commands and
// chores on real files, and the program started on its sample database.
#include "documents/ProgramDocuments.h"

#include "controls/ControlsTesting.h"
#include "controls/ToolBarButtons.h"
#include "controls/ToolDirector.h"
#include "core/Constants.h"
#include "documents/DatabaseDocWindow.h"
#include "documents/DatabaseTesting.h"
#include "platform/ksscl/Menu.h"
#include "platform/kssclutl/Replaceable.h"
#include "platform/kssclutl/TestDirectory.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace dbtest {
namespace {

class ProgramCommands : public DatabaseTest {
protected:
    // The command as the menu gives it, and the chores it posted.
    void Choose(uint16_t command)
    {
        app->DoCommand(command);
        testkit::Pump();
    }
    cDatabaseDoc* Current() const
    {
        cAppDatabaseDoc* current = app->GetCurrentDatabase();
        return current ? dynamic_cast<cDatabaseDoc*>(&current->GetDocument()) : nullptr;
    }

    cInstalledControls controls;
    cProgramDocuments documents;
    testkit::FakeFileChooser chooser;
    // The providers go in before the application is built, as the program
    // does it.
    cReplacement<cDocumentsProvider*> providing_{SetDocumentsProvider, &documents};
};

TEST_F(ProgramCommands, NewOpenAModeAndCloseWorkOnTheFilesOnDisk)
{
    const std::string path = PathOf("shop.kdb");
    chooser.Answer(path.c_str());
    Choose(kCmdNewDatabase);
    ASSERT_NE(Current(), nullptr) << "File > New made and opened the database";
    EXPECT_TRUE(Exists("shop.kdb"));
    EXPECT_TRUE(Exists("shop.kdx"));
    EXPECT_EQ(Current()->GetMode(), kModeRecordEntry);
    EXPECT_EQ(enginetest::TextsOf(*Current()->GetSession()->GetDatabase()->GetFieldNamesOfType(0xFFFF)),
              (std::vector<std::string>{"City", "Name"}));

    Current()->DoCommand(kCmdModeBase + kModeMassUpdate);
    testkit::Pump();
    EXPECT_EQ(Current()->GetMode(), kModeMassUpdate);

    Choose(kCmdCloseDatabase);
    EXPECT_EQ(Current(), nullptr);
    EXPECT_TRUE(app->GetDatabases().empty());
    EXPECT_TRUE(Exists("shop.kdb")) << "closing keeps the database";
    ASSERT_GE(app->GetRecentFiles().Count(), 1);
    EXPECT_EQ(std::string(app->GetRecentFiles().At(0).GetFullPath().Bytes()), path);

    chooser.Answer(path.c_str());
    Choose(kCmdOpenDatabase);
    ASSERT_NE(Current(), nullptr) << "File > Open opened it again";
    EXPECT_EQ(Current()->GetMode(), kModeRecordEntry);
    EXPECT_EQ(Current()->GetSession()->GetDatabase()->GetFieldCount(), 2);

    Choose(kCmdCloseDatabase);
    EXPECT_EQ(Current(), nullptr);
    EXPECT_TRUE(Exists("shop.kdb"));
    EXPECT_TRUE(TakeBoxes().empty());
}

// The File menu as the menu bar shows it: the commands of its entries and
// their texts.
std::map<uint16_t, std::string> FileMenu(const cMenu& bar)
{
    std::map<uint16_t, std::string> entries;
    for (int32_t i = 0; i < bar.GetCount(); ++i) {
        const cMenu* popup = bar.GetPopup(i);
        if (!popup || popup->GetTitle().Compare("&File") != 0)
            continue;
        for (int32_t j = 0; j < popup->GetCount(); ++j) {
            cString text;
            if (!popup->IsSeparator(j) && popup->GetEntryText(popup->GetCommand(j), text))
                entries[popup->GetCommand(j)] = text.Bytes();
        }
    }
    return entries;
}

TEST_F(ProgramCommands, TheFileMenuListsOnlyTheRecentFilesThereAre)
{
    chooser.Answer(PathOf("shop.kdb").c_str());
    Choose(kCmdNewDatabase);
    ASSERT_NE(Current(), nullptr);
    for (bool open : {true, false}) {
        SCOPED_TRACE(open ? "with the database open" : "after it closed");
        const std::map<uint16_t, std::string> entries = FileMenu(*app->GetMenuManager());
        ASSERT_EQ(entries.count(kCmdRecentFile1), 1u);
        EXPECT_NE(entries.at(kCmdRecentFile1).find("shop.kdb"), std::string::npos) << entries.at(kCmdRecentFile1);
        EXPECT_EQ(entries.count(kCmdRecentFile1 + 1), 0u);
        EXPECT_EQ(entries.count(kCmdRecentFile1 + 2), 0u);
        for (const auto& [command, text] : entries)
            EXPECT_EQ(text.find("%1"), std::string::npos) << text;
        Choose(kCmdCloseDatabase);
    }
}

TEST_F(ProgramCommands, TheMainWindowsTitleNamesTheOpenDatabase)
{
    const auto title = [this] {
        cString text;
        app->GetMainWindow()->GetTitle(text);
        return std::string(text.Bytes());
    };
    EXPECT_EQ(title(), "Kestrel");
    chooser.Answer(PathOf("shop.kdb").c_str());
    Choose(kCmdNewDatabase);
    EXPECT_EQ(title(), "Kestrel - shop");
    Choose(kCmdCloseDatabase);
    EXPECT_EQ(title(), "Kestrel");
}

TEST_F(ProgramCommands, TheApplicationKnowsAnOpenDatabaseByTheFilesItsSessionNames)
{
    const std::string path = PathOf("found.kdb");
    chooser.Answer(path.c_str());
    Choose(kCmdNewDatabase);
    cAppDatabaseDoc* database = app->GetCurrentDatabase();
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(database->GetDataPath().Bytes(), path);
    EXPECT_EQ(database->GetIndexPath().Bytes(), PathOf("found.kdx"));
    EXPECT_EQ(app->FindOpenDatabase(cFilePath(path.c_str())), database);
    EXPECT_EQ(app->FindOpenDatabase(cFilePath(PathOf("other.kdb").c_str())), nullptr);
    Choose(kCmdCloseDatabase);
}

TEST_F(ProgramCommands, AnImportIntoANewDatabaseKeepsItOnlyWhenTheImportWentThrough)
{
    for (const uint16_t imported : {0, 1}) {
        SCOPED_TRACE(imported);
        rooms.ranAnswer = imported;
        chooser.Answer(PathOf("imported.kdb").c_str());
        boxes->Answer(kBoxAnswerYes);
        Choose(kCmdImport);
        EXPECT_EQ(Exists("imported.kdb"), imported != 0);
        EXPECT_EQ(Exists("imported.kdx"), imported != 0);
        EXPECT_EQ(app->GetDatabases().size(), size_t(imported));
        TakeBoxes();
    }
    Choose(kCmdCloseDatabase);
}

TEST_F(ProgramCommands, TheDatabaseWindowBecomesCurrentWhenRedrawnAndItsCloseBoxClosesTheDatabase)
{
    chooser.Answer(PathOf("window.kdb").c_str());
    Choose(kCmdNewDatabase);
    ASSERT_NE(Current(), nullptr);
    auto* window = dynamic_cast<cDatabaseDocWindow*>(Current()->GetWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetWindowStyle() & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_SYSMENU), 0u);

    cAppDatabaseDoc* database = app->GetCurrentDatabase();
    app->MakeCurrentDatabase(nullptr);
    window->Redraw();
    EXPECT_EQ(app->GetCurrentDatabase(), database);

    EXPECT_EQ(window->CloseRequest(), 0);
    testkit::Pump();
    EXPECT_TRUE(app->GetDatabases().empty());
    EXPECT_TRUE(Exists("window.kdb"));
}

TEST_F(ProgramCommands, ADamagedDatabaseIsRecoveredThroughTheRecoveryDialogAndOpensAgain)
{
    MakeDatabase("hurt", {"Name"});
    const std::string path = PathOf("hurt.kdb");
    // The end of the last page is lost.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 100);

    chooser.Answer(path.c_str());
    Choose(kCmdOpenDatabase);
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{Text(kGroupDocumentMessages, kMessageNotOurs, {path})})
        << "the failed open says so once";

    boxes->Answer(kBoxAnswerYes);
    chooser.Answer(path.c_str());
    Choose(kCmdRecoverDatabase);
    const std::vector<std::string> asked = TakeBoxes();
    ASSERT_EQ(asked.size(), 2u) << "the question, then the outcome";
    EXPECT_EQ(asked[0], Text(kGroupSessionTexts, kTextRecoverAsk));

    chooser.Answer(path.c_str());
    Choose(kCmdOpenDatabase);
    ASSERT_NE(Current(), nullptr) << "the recovered database opens";
    EXPECT_EQ(Current()->GetSession()->GetDatabase()->GetFieldCount(), 1);
    EXPECT_TRUE(TakeBoxes().empty());
    Choose(kCmdCloseDatabase);
}

// The engine makes a missing index file again, on an open as in a recovery.
TEST_F(ProgramCommands, ADatabaseWithoutItsIndexFileOpensAndRecoversWithTheIndexMadeAgain)
{
    MakeDatabase("shop", {"Name"});
    const std::string path = PathOf("shop.kdb");
    std::filesystem::remove(PathOf("shop.kdx"));
    chooser.Answer(path.c_str());
    Choose(kCmdOpenDatabase);
    ASSERT_NE(Current(), nullptr) << "File > Open opened it";
    EXPECT_TRUE(Exists("shop.kdx"));
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{Text(kGroupDatabaseInfo, kInfoIndexRebuilding, {path})});
    Choose(kCmdCloseDatabase);
    EXPECT_FALSE(Exists("shop.kdb-lock")) << "the last session out removed the lock file";

    std::filesystem::remove(PathOf("shop.kdx"));
    boxes->Answer(kBoxAnswerYes);
    chooser.Answer(path.c_str());
    Choose(kCmdRecoverDatabase);
    const std::vector<std::string> shown = TakeBoxes();
    EXPECT_EQ(shown, (std::vector<std::string>{Text(kGroupSessionTexts, kTextRecoverAsk),
                                               Text(kDatabaseInfoGroup, kRecoveredText, {path})}));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0].find("damaged."), std::string::npos) << "the question calls no database damaged";
    EXPECT_TRUE(Exists("shop.kdx"));
}

// The program's own rooms, without the tests' stand-ins, started as the run
// command starts it: the command line names the sample database, which the
// message loop opens; the database shows its placeholder view inside the
// main window.
class SampleDatabase : public testing::Test {
protected:
    ~SampleDatabase() override { SetArguments({}); }
    static void SetArguments(std::vector<std::string> words)
    {
        words.insert(words.begin(), "KSWIN");
        static std::vector<std::string> kept;
        kept = std::move(words);
        static std::vector<char*> argv;
        argv.clear();
        for (std::string& word : kept)
            argv.push_back(word.data());
        cApplication::SetArguments(int(argv.size()), argv.data());
    }
    // The program as the run command starts it, its command line naming a
    // copy of the sample database.
    std::unique_ptr<cMeridianApp> StartOnTheSample()
    {
        for (const char* extension : {".kdb", ".kdx"})
            std::filesystem::copy_file(std::string(KESTREL_SAMPLE_DATABASE) + extension,
                                       dir.path() / (std::string("Contacts") + extension));
        SetArguments({(dir.path() / "Contacts").string()});
        auto app = std::make_unique<cMeridianApp>(&program, resources.get());
        app->RegisterClasses();
        app->InitApplication();
        app->RegisterClipboardFormat();
        app->ParseCommandLine();
        return app;
    }
    // Polls from the loop until the database is open, then runs `then`.
    void WhenOpen(cMeridianApp& app, std::function<void()> then, int patience = 400)
    {
        testkit::RunSoon([this, &app, then, patience] {
            if (app.GetCurrentDatabase() || patience == 0)
                then();
            else
                WhenOpen(app, then, patience - 1);
        });
    }

    cInstalledControls controls;
    cProgramDocuments documents;
    cScratchProgram scratch;
    testkit::FakeSecretStore secrets;
    std::unique_ptr<cResourceLibrary> resources = ShippedResources();
    cProgramModule program{resources.get(), scratch.File()};
    cTestDirectory dir;
    cReplacement<cDocumentsProvider*> providing_{SetDocumentsProvider, &documents};
};

TEST_F(SampleDatabase, TheProgramStartsOnItsSampleAndShowsItInTheWindow)
{
    cMessageBoxScript boxes;
    auto app = StartOnTheSample();
    ASSERT_NE(app->GetPendingOpen(), nullptr) << "the command line names the sample";
    app->GetMainWindow()->SetFrame(cRect::FromSize(0, 0, 800, 560), false);

    bool opened = false;
    bool windowed = false;
    testkit::Screenshot shot;
    cRect view, status;
    WhenOpen(*app, [&] {
        opened = app->GetCurrentDatabase() != nullptr;
        windowed = opened && app->GetCurrentDatabase()->GetWindow() != nullptr;
        shot = testkit::WriteScreenshot(*app->GetMainWindow(), "sample-database");
        if (windowed)
            view = shot.AreaOf(*app->GetCurrentDatabase()->GetWindow());
        const cRect bar = shot.AreaOf(*app->GetStatusBar());
        status = app->GetStatusBar()->GetPaneRect(1).Offset(bar.left, bar.top);
        app->DoCommand(kCmdQuit);
    });
    app->MessageLoop();

    EXPECT_TRUE(opened);
    EXPECT_TRUE(windowed);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(shot.Bounds().Width(), 800);
    // The empty view lies inside the window, above the status bar whose
    // first pane says that it is not available.
    EXPECT_FALSE(view.IsEmpty());
    EXPECT_FALSE(shot.HasInk(view));
    EXPECT_LE(view.bottom, status.top);
    EXPECT_TRUE(shot.HasInk(status));
    app->DoCommand(kCmdCloseDatabase);
    testkit::Pump();
    EXPECT_TRUE(app->GetDatabases().empty());
}

// The tool bar as a user meets it: the sample database shows the record
// views' layout with record entry checked; a press on a mode button reaches
// the database, which says that the mode is not there and puts record entry
// back; the database window has the focus again; closing the database
// empties the bar.
TEST_F(SampleDatabase, TheToolBarFollowsTheDatabaseAndItsButtonsReachIt)
{
    cMessageBoxScript boxes;
    auto app = StartOnTheSample();
    app->GetMainWindow()->SetFrame(cRect::FromSize(0, 0, 800, 400), false);
    auto* tools = dynamic_cast<cAppToolBar*>(app->GetToolDirector());
    ASSERT_NE(tools, nullptr) << "the program's own tool director";
    cToolDirector& director = tools->GetDirector();
    auto* modes = dynamic_cast<cModalButtonGroup*>(director.FindControl(kToolModeGroup));
    ASSERT_NE(modes, nullptr);
    auto checkedMode = [&] { return modes->GetCurrent() ? modes->GetCurrent()->GetId() : 0; };

    struct Seen {
        uint16_t layout = 0;
        bool modes = false, layoutBox = false, reportBox = false;
        uint16_t checked = 0;
        bool toolBarInked = false;
    } open, afterPress, closed;
    auto look = [&](Seen& seen, const char* screenshot) {
        seen.layout = director.GetLayoutNumber();
        seen.modes = modes->IsVisible();
        seen.layoutBox = director.FindControl(kToolLayoutBox)->IsVisible();
        seen.reportBox = director.FindControl(kToolReportBox)->IsVisible();
        seen.checked = checkedMode();
        const testkit::Screenshot shot = testkit::WriteScreenshot(*app->GetMainWindow(), screenshot);
        seen.toolBarInked = shot.HasInk(shot.AreaOf(*director.GetToolBar()));
    };
    bool boxHadFocus = false, focusBack = false;
    bool chooserShown = false;
    // After the chooser, the database's answer to the press: the database
    // window takes the focus and the mode group shows record entry again.
    std::function<void(int)> afterChooser = [&](int patience) {
        testkit::RunSoon([&, patience] {
            if (checkedMode() != kCmdModeBase + kModeRecordEntry && patience > 0)
                return afterChooser(patience - 1);
            look(afterPress, "main-window-after-report-design");
            focusBack = !director.FindControl(kToolLayoutBox)->HasFocus();
            app->DoCommand(kCmdCloseDatabase);
            testkit::RunSoon([&] {
                look(closed, "main-window-no-database");
                app->DoCommand(kCmdQuit);
            });
        });
    };
    // Closes the report chooser the press opens, once it is up.
    std::function<void(int)> closeChooser = [&](int patience) {
        testkit::RunSoon([&, patience] {
            if (!testkit::IsModalWindowUp() && patience > 0)
                return closeChooser(patience - 1);
            chooserShown = testkit::IsModalWindowUp();
            if (chooserShown)
                testkit::WriteModalScreenshotAndClose("report-chooser-from-tool-bar");
            afterChooser(400);
        });
    };
    WhenOpen(*app, [&] {
        look(open, "main-window-record-entry");
        testkit::MakeActive(*app->GetMainWindow());
        director.FindControl(kToolLayoutBox)->Activate();
        boxHadFocus = director.FindControl(kToolLayoutBox)->HasFocus();
        closeChooser(400);
        testkit::Click(*director.FindControl(kCmdModeBase + kModeReportDesign), {5, 5});
    });
    app->MessageLoop();

    EXPECT_EQ(open.layout, kToolFormViewLayout);
    EXPECT_TRUE(open.modes);
    EXPECT_TRUE(open.layoutBox);
    EXPECT_FALSE(open.reportBox);
    EXPECT_EQ(open.checked, kCmdModeBase + kModeRecordEntry);
    EXPECT_TRUE(open.toolBarInked);
    EXPECT_TRUE(chooserShown) << "the press asks which report to design";
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(afterPress.checked, kCmdModeBase + kModeRecordEntry) << "cancelled, record entry is put back";
    EXPECT_TRUE(boxHadFocus);
    EXPECT_TRUE(focusBack) << "the database window has the focus again";
    EXPECT_FALSE(closed.modes);
    EXPECT_FALSE(closed.layoutBox);
}

}  // namespace
}  // namespace dbtest
