// The documents as the program reaches them: the File menu's new, open and
// close and a mode command carried out by the application's commands and
// chores on real files, and the program started on its sample database.
#include "documents/ProgramDocuments.h"

#include "core/Constants.h"
#include "documents/DatabaseDocWindow.h"
#include "documents/DatabaseTesting.h"
#include "platform/ksscl/Menu.h"
#include "platform/kssclutl/Replaceable.h"
#include "platform/kssclutl/TestDirectory.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace dbtest {
namespace {

// Runs menu commands against real files in the test's directory. Each test queues the file names
// and box answers first and then chooses the command, which takes them as it runs.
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
        // Null when no database is current, and also when the current one is not a cDatabaseDoc;
        // the cast is made on a pointer so that it gives null rather than throwing.
        cAppDatabaseDoc* current = app->GetCurrentDatabase();
        return current ? dynamic_cast<cDatabaseDoc*>(&current->GetDocument()) : nullptr;
    }

    // Must stay above providing_, which holds its address: members are destroyed in reverse order,
    // so the provider outlives its registration.
    cProgramDocuments documents;
    testkit::FakeFileChooser chooser;
    // The provider goes in before the application is built, as the program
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

    // Mode commands are numbered from a base, so the command is the base plus the mode. It goes
    // straight to the document, not through Choose, and therefore needs its own pump for the
    // posted chores.
    Current()->DoCommand(kCmdModeBase + kModeMassUpdate);
    testkit::Pump();
    EXPECT_EQ(Current()->GetMode(), kModeMassUpdate);

    Choose(kCmdCloseDatabase);
    EXPECT_EQ(Current(), nullptr);
    EXPECT_TRUE(app->GetDatabases().empty());
    EXPECT_TRUE(Exists("shop.kdb")) << "closing keeps the database";
    // An assertion that stops the test, because the next line reads entry 0.
    ASSERT_GE(app->GetRecentFiles().Count(), 1);
    EXPECT_EQ(std::string(app->GetRecentFiles().At(0).GetFullPath().Bytes()), path);

    chooser.Answer(path.c_str());
    Choose(kCmdOpenDatabase);
    ASSERT_NE(Current(), nullptr) << "File > Open opened it again";
    EXPECT_EQ(Current()->GetMode(), kModeRecordEntry);
    // The two fields, City and Name, are now read back from the file on disk, not from the session
    // that made them.
    EXPECT_EQ(Current()->GetSession()->GetDatabase()->GetFieldCount(), 2);

    Choose(kCmdCloseDatabase);
    EXPECT_EQ(Current(), nullptr);
    EXPECT_TRUE(Exists("shop.kdb"));
    // Covers the whole test: none of the commands so far may have shown a box.
    EXPECT_TRUE(TakeBoxes().empty());
}

// The File menu as the menu bar shows it: the commands of its entries and
// their texts.
std::map<uint16_t, std::string> FileMenu(const cMenu& bar)
{
    std::map<uint16_t, std::string> entries;
    for (int32_t i = 0; i < bar.GetCount(); ++i) {
        // Null for an entry of the bar that opens no popup.
        const cMenu* popup = bar.GetPopup(i);
        if (!popup || popup->GetTitle().Compare("&File") != 0)
            continue;
        for (int32_t j = 0; j < popup->GetCount(); ++j) {
            cString text;
            // Separators and entries without a text are left out. The map is keyed by command, so
            // of two entries with the same command the later one would remain.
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
    // The close at the end of the first pass sets up the second, in which the list must look the
    // same with no database open.
    for (bool open : {true, false}) {
        SCOPED_TRACE(open ? "with the database open" : "after it closed");
        const std::map<uint16_t, std::string> entries = FileMenu(*app->GetMenuManager());
        ASSERT_EQ(entries.count(kCmdRecentFile1), 1u);
        EXPECT_NE(entries.at(kCmdRecentFile1).find("shop.kdb"), std::string::npos) << entries.at(kCmdRecentFile1);
        // One database was made, so only the first recent-file entry may be there; the following
        // two must be absent, not merely blank.
        EXPECT_EQ(entries.count(kCmdRecentFile1 + 1), 0u);
        EXPECT_EQ(entries.count(kCmdRecentFile1 + 2), 0u);
        // A "%1" left in a text would be a placeholder that no file name was put into.
        for (const auto& [command, text] : entries)
            EXPECT_EQ(text.find("%1"), std::string::npos) << text;
        Choose(kCmdCloseDatabase);
    }
}

TEST_F(ProgramCommands, TheMainWindowsTitleNamesTheOpenDatabase)
{
    // Reads the title anew at each call, so the same lambda serves before the open, during it and
    // after the close.
    const auto title = [this] {
        cString text;
        app->GetMainWindow()->GetTitle(text);
        return std::string(text.Bytes());
    };
    EXPECT_EQ(title(), "Kestrel");
    chooser.Answer(PathOf("shop.kdb").c_str());
    Choose(kCmdNewDatabase);
    // The title takes the bare name: shop.kdb shows as "shop", without directory or extension.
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
    // Compares pointers: the search must give the very document that is open, not an equal one.
    // The second search uses a name that was never opened and must give null.
    EXPECT_EQ(app->FindOpenDatabase(cFilePath(path.c_str())), database);
    EXPECT_EQ(app->FindOpenDatabase(cFilePath(PathOf("other.kdb").c_str())), nullptr);
    Choose(kCmdCloseDatabase);
}

TEST_F(ProgramCommands, AnImportIntoANewDatabaseKeepsItOnlyWhenTheImportWentThrough)
{
    // The failed import has to come first. Both passes use the same file name, and the second
    // starts from nothing only because the first removed what it had made.
    for (const uint16_t imported : {0, 1}) {
        SCOPED_TRACE(imported);
        rooms.ranAnswer = imported;
        chooser.Answer(PathOf("imported.kdb").c_str());
        boxes->Answer(kBoxAnswerYes);
        Choose(kCmdImport);
        EXPECT_EQ(Exists("imported.kdb"), imported != 0);
        EXPECT_EQ(Exists("imported.kdx"), imported != 0);
        // `imported` doubles as the expected count: 0 databases open after the failure, 1 after
        // the success. The one left open is closed after the loop.
        EXPECT_EQ(app->GetDatabases().size(), size_t(imported));
        // Takes the boxes of this pass away, so that they don't pile up into the next.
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
    // With no database current, the redraw below is the only thing that can bring this one back.
    app->MakeCurrentDatabase(nullptr);
    window->Redraw();
    EXPECT_EQ(app->GetCurrentDatabase(), database);

    // The request answers 0 and the close is carried out by the chores pumped next, so the list of
    // databases is looked at only after the pump.
    EXPECT_EQ(window->CloseRequest(), 0);
    testkit::Pump();
    EXPECT_TRUE(app->GetDatabases().empty());
    EXPECT_TRUE(Exists("window.kdb"));
}

TEST_F(ProgramCommands, ADamagedDatabaseIsRecoveredThroughTheRecoveryDialogAndOpensAgain)
{
    // Gives a sound database of one field, which is then cut short by 100 bytes.
    MakeDatabase("hurt", {"Name"});
    const std::string path = PathOf("hurt.kdb");
    // The end of the last page is lost.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 100);

    chooser.Answer(path.c_str());
    Choose(kCmdOpenDatabase);
    EXPECT_EQ(Current(), nullptr);
    // Exactly one box: the failure must not be reported a second time on its way up from the
    // engine to the command.
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{Text(kGroupDocumentMessages, kMessageNotOurs, {path})})
        << "the failed open says so once";

    // Both answers are queued ahead, the yes for the question and the path for the file dialog,
    // because Choose returns only when the command is through.
    boxes->Answer(kBoxAnswerYes);
    chooser.Answer(path.c_str());
    Choose(kCmdRecoverDatabase);
    const std::vector<std::string> asked = TakeBoxes();
    ASSERT_EQ(asked.size(), 2u) << "the question, then the outcome";
    EXPECT_EQ(asked[0], Text(kGroupSessionTexts, kTextRecoverAsk));

    chooser.Answer(path.c_str());
    Choose(kCmdOpenDatabase);
    ASSERT_NE(Current(), nullptr) << "the recovered database opens";
    // The field definition survived the cut and the recovery.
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
    // The open dialog would refuse a database without its index if it were asked to check for one,
    // so this also shows that File > Open leaves that check off and lets the engine rebuild the
    // file.
    ASSERT_NE(Current(), nullptr) << "File > Open opened it";
    EXPECT_TRUE(Exists("shop.kdx"));
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{Text(kGroupDatabaseInfo, kInfoIndexRebuilding, {path})});
    Choose(kCmdCloseDatabase);
    EXPECT_FALSE(Exists("shop.kdb-lock")) << "the last session out removed the lock file";

    // The open made the index again, so it is removed a second time to give the recovery the same
    // starting point.
    std::filesystem::remove(PathOf("shop.kdx"));
    boxes->Answer(kBoxAnswerYes);
    chooser.Answer(path.c_str());
    Choose(kCmdRecoverDatabase);
    const std::vector<std::string> shown = TakeBoxes();
    EXPECT_EQ(shown, (std::vector<std::string>{Text(kGroupSessionTexts, kTextRecoverAsk),
                                               Text(kDatabaseInfoGroup, kRecoveredText, {path})}));
    // Guards the access to shown[0]; the comparison above doesn't stop the test when it fails.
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
    // Leaves only the program name behind, so that a later test's program doesn't find this sample
    // on its command line.
    ~SampleDatabase() override { SetArguments({}); }
    static void SetArguments(std::vector<std::string> words)
    {
        // The first word is the program's own name, as in any argv: a single path gives two
        // arguments.
        words.insert(words.begin(), "KSWIN");
        // Static, because argv only points into these strings and the application reads them
        // later, in ParseCommandLine. The pointers are taken after the move, since a short string
        // may keep its characters inside the string object itself.
        static std::vector<std::string> kept;
        kept = std::move(words);
        static std::vector<char*> argv;
        argv.clear();
        for (std::string& word : kept)
            argv.push_back(word.data());
        cApplication::SetArguments(int(argv.size()), argv.data());
    }
    // Polls from the loop until the database is open, then runs `then`.
    void WhenOpen(cMeridianApp& app, std::function<void()> then, int patience = 400)
    {
        // Each turn posts the next one with one less `patience`, so the loop's other work gets
        // done in between. At 0 `then` runs although nothing is open, which lets the test end and
        // fail on its checks instead of waiting forever.
        testkit::RunSoon([this, &app, then, patience] {
            if (app.GetCurrentDatabase() || patience == 0)
                then();
            else
                WhenOpen(app, then, patience - 1);
        });
    }

    cProgramDocuments documents;
    cScratchProgram scratch;
    testkit::FakeSecretStore secrets;
    // Declared before `program`, which is built from its pointer.
    std::unique_ptr<cResourceLibrary> resources = ShippedResources();
    cProgramModule program{resources.get(), scratch.File()};
    cTestDirectory dir;
    cReplacement<cDocumentsProvider*> providing_{SetDocumentsProvider, &documents};
};

TEST_F(SampleDatabase, TheProgramStartsOnItsSampleAndShowsItInTheWindow)
{
    // Works on copies, with the index file copied too: without it the engine would announce a
    // rebuild in a box, and the test expects none.
    for (const char* extension : {".kdb", ".kdx"})
        std::filesystem::copy_file(std::string(KESTREL_SAMPLE_DATABASE) + extension,
                                   dir.path() / (std::string("Contacts") + extension));
    // Must precede ParseCommandLine. The name is given without an extension.
    SetArguments({(dir.path() / "Contacts").string()});
    cMessageBoxScript boxes;
    auto app = std::make_unique<cMeridianApp>(&program, resources.get());
    app->RegisterClasses();
    app->InitApplication();
    app->RegisterClipboardFormat();
    app->ParseCommandLine();
    // At this point the open is only pending; the message loop carries it out.
    ASSERT_NE(app->GetPendingOpen(), nullptr) << "the command line names the sample";
    // A fixed size makes the picture comparable; its width of 800 is checked below.
    app->GetMainWindow()->SetFrame(cRect::FromSize(0, 0, 800, 560), false);

    bool opened = false;
    bool windowed = false;
    testkit::Screenshot shot;
    cRect view, status;
    // Set up before MessageLoop and run from within it. The lambda writes to this function's
    // locals by reference, which are still there because the loop returns only after the quit
    // below.
    WhenOpen(*app, [&] {
        opened = app->GetCurrentDatabase() != nullptr;
        windowed = opened && app->GetCurrentDatabase()->GetWindow() != nullptr;
        shot = testkit::WriteScreenshot(*app->GetMainWindow(), "sample-database");
        if (windowed)
            view = shot.AreaOf(*app->GetCurrentDatabase()->GetWindow());
        const cRect bar = shot.AreaOf(*app->GetStatusBar());
        // The pane's rectangle is relative to the status bar, so it is moved by the bar's place in
        // the picture: a pane 2 below the top of a bar at 530 lies at 532.
        status = app->GetStatusBar()->GetPaneRect(1).Offset(bar.left, bar.top);
        // Sent whether or not the database opened; nothing else here ends the loop.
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
    // The placeholder draws nothing, so its area must be blank, while the status pane must show
    // some text.
    EXPECT_FALSE(shot.HasInk(view));
    EXPECT_LE(view.bottom, status.top);
    EXPECT_TRUE(shot.HasInk(status));
    // Quitting the loop left the database open; it is closed here while the application still
    // exists.
    app->DoCommand(kCmdCloseDatabase);
    testkit::Pump();
    EXPECT_TRUE(app->GetDatabases().empty());
}

}  // namespace
}  // namespace dbtest
