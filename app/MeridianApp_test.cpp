// The application object: the program runs headless until the quit
// command, the start-up steps and the command line, the key filter, the
// chores, the commands and their "not available" path, the database
// operations over a fake documents provider, closing and the program's
// windows.
#include "app/MeridianApp.h"

#include "app/AppChores.h"
#include "app/MeridianFrame.h"
#include "app/ProgramMain.h"
#include "app/StartUpTesting.h"
#include "controls/ControlsTesting.h"
#include "core/ControlsProvider.h"
#include "core/FontRegistry.h"
#include "core/MenuManager.h"
#include "core/MeridianStatusBar.h"
#include "core/MessageException.h"
#include "core/Preferences.h"
#include "platform/ksscl/Button.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Help.h"
#include "platform/ksscl/Menu.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/ClassRegistry.h"
#include "platform/kssclutl/MessageBox.h"
#include "platform/kssclutl/Replaceable.h"
#include "platform/kssel/CatchFrame.h"
#include "platform/testkit/Fakes.h"
#include "platform/testkit/GuiTest.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Runs the work from the chore queue after `hops` more turns of it, so that
// chores posted meanwhile run first.
class cLater : public cChore {
public:
    cLater(int hops, std::function<void()> work) : hops_(hops), work_(std::move(work)) {}
    // A chore made with 2 hops runs three times: it posts a copy with 1, that one posts a copy
    // with 0, and the last does the work. Each copy goes to the end of the queue, which is what
    // lets other chores in between.
    int Do() override
    {
        // The work is moved into the new chore, so this one is left with nothing to call and must
        // not run again.
        if (hops_ > 0)
            GetApplication()->PostChore(std::make_unique<cLater>(hops_ - 1, std::move(work_)));
        else
            work_();
        return 1;
    }

private:
    int hops_;
    std::function<void()> work_;
};

// Replaces the arguments the application class holds for the whole process, so what is set here
// stays until the next call. The first word stands where the program's name goes, and the caller's
// words follow it.
void SetCommandLine(const std::vector<std::string>& words)
{
    std::vector<std::string> all{"KSWIN"};
    all.insert(all.end(), words.begin(), words.end());
    // The pointers lead into the strings of `all`, so the list has to be complete before this
    // loop: adding a word later could move the strings and leave the pointers hanging.
    std::vector<char*> argv;
    for (std::string& word : all)
        argv.push_back(word.data());
    cApplication::SetArguments(int(argv.size()), argv.data());
}

// The titles of the popups in menu order. Items without a popup are skipped, so an index in the
// result need not be the item's index in the menu.
std::vector<std::string> MenuTitles(const cMenu& menu)
{
    std::vector<std::string> titles;
    for (int32_t i = 0; i < menu.GetCount(); ++i)
        if (const cMenu* popup = menu.GetPopup(i))
            titles.push_back(popup->GetTitle().Text());
    return titles;
}

// The texts of the boxes shown so far, in the order they came up. Comparing the whole list also
// checks how many boxes there were.
std::vector<std::string> Texts(const cMessageBoxScript& boxes)
{
    std::vector<std::string> texts;
    for (const auto& box : boxes.Shown())
        texts.push_back(box.text);
    return texts;
}

// Holds a scratch program folder, the resources and the program module for one test, and the
// application if the test calls Start(). Tests that need database operations also call
// Documents(), which they do before Start().
class MeridianAppTest : public testing::Test {
protected:
    // The arguments are static in cApplication, so without this the words of one test would reach
    // the next. The body runs before the members are destroyed, while the application is still
    // there.
    ~MeridianAppTest() override { SetCommandLine({}); }

    // The application as far as the loop: its start-up steps but the loop.
    cMeridianApp& Start(const std::vector<std::string>& words = {})
    {
        // The words have to be in place before the last step, ParseCommandLine, looks at them.
        SetCommandLine(words);
        // The new application is built before the assignment destroys the one held until then. A
        // test that starts more than once therefore calls app.reset() first, so that two
        // applications do not overlap.
        app = std::make_unique<cMeridianApp>(&program, resources.get());
        app->RegisterClasses();
        app->InitApplication();
        app->RegisterClipboardFormat();
        // Parsing leaves an existing database as a pending open. Nothing is opened until a test
        // runs MessageLoop().
        app->ParseCommandLine();
        return *app;
    }
    // Makes the file under the scratch directory, in a subfolder if the name has one, and answers
    // its full path. Tests compare logs and recent files with that path.
    std::string Touch(const std::string& name) { return scratch.Touch(name); }
    // Installed until the test ends, after the application has gone.
    // A new provider replaces the one there: the old one goes first, as
    // its going clears the program's provider.
    cFakeDocumentsProvider& Documents()
    {
        // Assigning alone would build the new provider first and destroy the old one afterwards,
        // and the old one's end would then clear the new registration.
        documents_.reset();
        documents_ = std::make_unique<cFakeDocumentsProvider>();
        return *documents_;
    }

    // The order of these members matters. They are built downwards, and `program` needs the
    // scratch file and the resources. They are destroyed upwards, so the application goes first,
    // then the documents provider, then what both stood on.
    cScratchProgram scratch;
    testkit::FakeSecretStore secrets;
    cInstalledControls controls;
    std::unique_ptr<cResourceLibrary> resources = ShippedResources();
    cProgramModule program{resources.get(), scratch.File()};
    std::unique_ptr<cFakeDocumentsProvider> documents_;
    std::unique_ptr<cMeridianApp> app;
};

TEST_F(MeridianAppTest, RunsHeadlessUntilTheQuitCommandAndShutsDownCleanly)
{
    // Built directly and not through Start(), because Run() does the start-up steps itself and
    // doing them twice would not be the program's real path.
    cMeridianApp application(&program, resources.get());
    std::vector<std::string> seen;
    // Posted before Run(), so it waits in the queue until the loop turns. By then the main window
    // exists and can be looked at.
    application.PostChore(std::make_unique<cLater>(0, [&] {
        cFrameWindow* frame = application.GetMainWindow();
        ASSERT_NE(frame, nullptr);
        cString title;
        frame->GetTitle(title);
        // The findings are kept in a list and checked after Run() has returned. An empty list
        // would show that the chore did not run at all.
        seen.push_back(title.Text());
        seen.push_back(frame->GetMenu() == application.GetMenuManager() ? "menu installed" : "no menu");
        testkit::WriteScreenshot(*frame, "main-window");
        application.PostChore(std::make_unique<cQuitChore>(application));
    }));
    EXPECT_EQ(application.Run(), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"Kestrel", "menu installed"}));
    // Exit wrote the preferences into a new INI file.
    EXPECT_EQ(scratch.IniText().rfind("[Kestrel]\nNetworkID=\n", 0), 0u) << scratch.IniText();
    // A count other than zero would mean that some step began a busy state and did not end it.
    EXPECT_EQ(application.GetBusyCount(), 0);
}

TEST_F(MeridianAppTest, TheProgramsMainFunctionRunsTheApplicationAndAnswersZero)
{
    bool running = false;
    // There is no application to post a chore to yet, as ProgramMain makes its own. The work goes
    // through the test kit instead and looks the application up when it runs.
    testkit::RunSoon([&] {
        cMeridianApp* application = GetMeridianApp();
        // Evaluated while the loop runs, since the application is gone once ProgramMain returns.
        // The null checks turn a failed start into a failed expectation and not a crash.
        running = application && application->GetMainWindow() && application->GetMainWindow()->IsVisible();
        if (application)
            application->PostChore(std::make_unique<cQuitChore>(*application));
    });
    EXPECT_EQ(ProgramMain(scratch.File().c_str()), 0);
    EXPECT_TRUE(running);
    // ProgramMain must leave no registered application behind, or later code would reach a
    // destroyed object.
    EXPECT_EQ(GetApplication(), nullptr);
}

TEST_F(MeridianAppTest, StartUpShowsTheAlwaysGroupTheRecentFilesAndTheStatusBar)
{
    const std::string recent = Touch("data/orders.kdb");
    // Written before Start(), because the start-up steps take the status bar setting and the
    // recent files from the INI file.
    scratch.WriteIni("[Kestrel]\nShowStatusBar=1\nMRUFile1=" + recent + "\n");
    cMeridianApp& application = Start();
    // With no database open, just these two popups are in the menu.
    EXPECT_EQ(MenuTitles(*application.GetMenuManager()), (std::vector<std::string>{"&File", "&Help"}));
    ASSERT_EQ(application.GetRecentFiles().Count(), 1);
    const cMenuItemRecord* first = application.GetMenuManager()->FindCommand(kCmdRecentFile1);
    EXPECT_EQ(first->state, 1);
    // Six characters are compared because the rest depends on where the scratch folder is: the
    // digit with its mnemonic, a blank, the root slash and the dots of the shortened path.
    EXPECT_EQ(std::string(first->text.Text()).substr(0, 6), "&1 /..");
    // The item for a second recent file exists in the menu even though the list has one entry. Its
    // state of 0 marks it as unused.
    EXPECT_EQ(application.GetMenuManager()->FindCommand(kCmdRecentFile1 + 1)->state, 0);
    ASSERT_NE(application.GetStatusBar(), nullptr);
    EXPECT_EQ(application.GetStatusBar()->GetEnclosure(), application.GetMainWindow());
    EXPECT_NE(application.GetLayoutClipFormat(), 0u);
    // Registering the same name again answers the same number, which proves under which name the
    // application registered its format.
    EXPECT_EQ(application.GetLayoutClipFormat(), application.GetClipboard()->RegisterFormatName("&Kestrel Layout"));
    EXPECT_STREQ(application.GetLayoutKeyword(40).Text(), "<<Page>>");
}

// The first start leaves the window's place to the window manager; Exit
// keeps where the user left it, and the next start opens it there.
TEST_F(MeridianAppTest, TheMainWindowOpensWhereTheUserLeftIt)
{
    cMeridianApp& first = Start();
    // Start-up alone must not write a size, or the window manager's choice would be frozen at the
    // first start.
    EXPECT_EQ(scratch.IniText().find("WindowWidth"), std::string::npos);
    // The numbers are left, top, width and height, as the INI lines below show: 150, 90, 520 and
    // 380.
    first.GetMainWindow()->SetPlacement(cRect::FromSize(150, 90, 520, 380));
    // Exit() is what writes the placement. It has to be called here because Start() stops short of
    // the loop and of the shutdown in Run().
    first.Exit();
    EXPECT_NE(scratch.IniText().find("WindowLeft=150\nWindowTop=90\nWindowWidth=520\nWindowHeight=380\n"),
              std::string::npos)
        << scratch.IniText();
    // The first application has to be gone before the second starts, so that the second knows the
    // placement from the INI file alone.
    app.reset();
    cMeridianApp& second = Start();
    EXPECT_EQ(second.GetMainWindow()->GetPlacement(), cRect::FromSize(150, 90, 520, 380));
}

// File dialogs start in the user's data folder, where the sample database
// is, unless the user chose another default directory.
TEST_F(MeridianAppTest, TheFirstFileDialogStartsInTheUsersDataFolder)
{
    std::filesystem::create_directories(scratch.DataFolder());
    std::filesystem::create_directories(scratch.Directory() / "chosen");
    // The slash is added because the chooser is given directories that end in one, and the
    // comparison below is exact.
    const std::string chosen = (scratch.Directory() / "chosen").string() + "/";
    struct Case {
        const char* name;
        std::string defaultPath;  // empty: as a new INI file has it
        std::string started;
    };
    const Case cases[] = {
        {"new settings", "", scratch.DataFolder().string() + "/"},
        {"a directory of the user's", chosen, chosen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a documents provider the open command would answer with its "not available" box
        // and no file dialog would be asked for.
        Documents();
        cMeridianApp& application = Start();
        // Set after the start, so the command has to look at the preference when it runs and not
        // at a value kept from start-up.
        if (!c.defaultPath.empty())
            application.GetPreferences()->SetDefaultPath(cFilePath(c.defaultPath.c_str(), kPathDirectory));
        testkit::FakeFileChooser chooser;
        chooser.Answer("");
        application.DoCommand(kCmdOpenDatabase, nullptr, 0);
        // Checked with ASSERT because the next line reads the first request, which would not exist
        // if the command had asked for no file.
        ASSERT_EQ(chooser.Requests().size(), 1u);
        EXPECT_EQ(chooser.Requests()[0].directory.Bytes(), c.started);
        app.reset();
    }
}

struct cCommandLineCase {
    const char* line;
    // By the cases below, the first place is for BCIT, the second for BIDX and the third for BSEQ.
    // A size that was not given is 0.
    std::array<uint16_t, 4> sizes;
    // True once a complete switch name was found, even when no number follows it: "-BMAPmany"
    // leaves the size at 0 but counts as seen.
    bool seen;
    std::vector<std::string> files;
};

class CommandLine : public testing::TestWithParam<cCommandLineCase> {};

// Calls the splitting function directly, without an application or files. Whether a named database
// exists is therefore not part of this test.
TEST_P(CommandLine, SwitchesSetTheBufferSizesAndOtherWordsNameDatabases)
{
    const cCommandLine parts = SplitCommandLine(cString(GetParam().line));
    EXPECT_EQ(parts.bufferSizes, GetParam().sizes);
    EXPECT_EQ(parts.bufferSwitchSeen, GetParam().seen);
    std::vector<std::string> files;
    for (const cString& file : parts.files)
        files.push_back(file.Text());
    EXPECT_EQ(files, GetParam().files);
}

// The cases fix these rules: upper and lower case are equal in switches, an incomplete name such
// as "-BSE" or "-BMA7" is ignored, and an unknown word with a dash, or a dash alone, is not taken
// for a file.
INSTANTIATE_TEST_SUITE_P(
    Words, CommandLine,
    testing::Values(cCommandLineCase{"-bseq2048", {0, 0, 2048, 0}, true, {}},
                    cCommandLineCase{"-BSE", {0, 0, 0, 0}, false, {}},
                    cCommandLineCase{"-BMAPmany", {0, 0, 0, 0}, true, {}},
                    cCommandLineCase{"-BCIT100  -Bidx200 Sales /data/Orders.kdb", {100, 200, 0, 0}, true,
                                     {"Sales", "/data/Orders.kdb"}},
                    cCommandLineCase{"- -X12 -BMA7", {0, 0, 0, 0}, false, {}},
                    // A quoted word keeps its blanks (the framework quotes arguments that hold one).
                    cCommandLineCase{"\"/home/a b/Sales\" Orders", {0, 0, 0, 0}, false, {"/home/a b/Sales", "Orders"}}));

// The engine makes a missing index file again, so the data file is enough.
TEST_F(MeridianAppTest, ADatabaseOnTheCommandLineOpensWhenItsDataFileExists)
{
    // Sales and other/Orders get both files, half gets its data file alone. That makes "half" the
    // case that would fail if the index file were required.
    Touch("Sales.kdb");
    Touch("Sales.kdx");
    Touch("half.kdb");
    Touch("other/Orders.kdb");
    Touch("other/Orders.kdx");
    const std::string data = (scratch.Directory() / "Sales.kdb").string();
    const std::string half = (scratch.Directory() / "half.kdb").string();
    struct Case {
        std::vector<std::string> words;
        const char* opened;  // none: no open is pending
    };
    const std::string orders = (scratch.Directory() / "other/Orders.kdb").string();
    // A bare name gets the .kdb ending and is looked for in the program's folder. When several
    // words name databases, the last one that exists wins: in "Sales", orders, "gone" the last is
    // missing, so Orders is opened.
    const Case cases[] = {
        {{"Sales"}, data.c_str()},
        {{"Sales.kdb"}, data.c_str()},
        {{"Sales.txt"}, nullptr},
        {{"sales"}, nullptr},  // names keep their case
        {{"half"}, half.c_str()},
        {{orders, "Sales"}, data.c_str()},
        {{"Sales", orders, "gone"}, orders.c_str()},
    };
    for (const Case& c : cases) {
        cMeridianApp& application = Start(c.words);
        // The loop is not run here. The chore that parsing left behind tells which file would be
        // opened, and no documents provider is needed for that.
        const cOpenDatabaseChore* pending = application.GetPendingOpen();
        // No pending open becomes an empty text, so both kinds of case go through the same
        // comparison.
        const std::string opened = pending ? pending->GetPath().GetText().Text() : "";
        EXPECT_EQ(opened, c.opened ? c.opened : "") << c.words.front();
        // Destroyed inside the loop so that the next case starts without this one's pending open.
        app.reset();
    }
}

TEST_F(MeridianAppTest, ADatabaseOnTheCommandLineThatIsNotThereIsReportedWhenTheLoopStarts)
{
    Touch("Sales.kdb");
    cFakeDocumentsProvider& documents = Documents();
    // One word of each kind: a missing name, a database that exists and a word with a foreign
    // ending. Just the first is reported, and the box names it with the .kdb ending added.
    cMeridianApp& application = Start({"NoSuchThing", "Sales", "Sales.txt"});
    // Set up after Start(), so a box shown during parsing would not be in this list. That proves
    // the report waits for the loop.
    cMessageBoxScript boxes;
    // Two hops put the quit command behind the report and the open, which the loop still has to
    // do.
    application.PostChore(std::make_unique<cLater>(2, [&] { application.DoCommand(kCmdQuit, nullptr, 0); }));
    application.MessageLoop();
    const std::string missing = (scratch.Directory() / "NoSuchThing.kdb").string();
    EXPECT_EQ(Texts(boxes), std::vector<std::string>{"The database " + missing +
                                                     " cannot be found. It may have been moved, renamed or deleted."});
    // Guards the call of front() below, which must not be made on an empty log.
    ASSERT_FALSE(documents.script.log.empty());
    // The missing word does not stop the existing one: Sales is opened although a word before it
    // was reported.
    EXPECT_EQ(documents.script.log.front(), "open " + (scratch.Directory() / "Sales.kdb").string());
}

TEST_F(MeridianAppTest, TheLoopOpensTheCommandLinesDatabaseFirst)
{
    Touch("Sales.kdb");
    Touch("Sales.kdx");
    cFakeDocumentsProvider& documents = Documents();
    cMeridianApp& application = Start({"Sales"});
    application.PostChore(std::make_unique<cLater>(2, [&] { application.DoCommand(kCmdQuit, nullptr, 0); }));
    application.MessageLoop();
    const std::string data = (scratch.Directory() / "Sales.kdb").string();
    ASSERT_FALSE(documents.script.log.empty());
    EXPECT_EQ(documents.script.log.front(), "open " + data);
    // The pending open is given up once it has run, so it cannot open the same database a second
    // time.
    EXPECT_EQ(application.GetPendingOpen(), nullptr);
    ASSERT_NE(application.GetCurrentDatabase(), nullptr);
    // An open from the command line goes into the recent files just like one from the menu.
    EXPECT_EQ(application.GetRecentFiles().At(0).GetFullPath(), data.c_str());
}

TEST_F(MeridianAppTest, AnErrorInTheLoopClosesTheDatabasesAndTheLoopGoesOn)
{
    cFakeDocumentsProvider& documents = Documents();
    cMeridianApp& application = Start();
    // Opened directly, so that the error below has a database to close.
    application.OpenDatabase(cFilePath(Touch("Sales.kdb").c_str()), 0);
    cMessageBoxScript boxes;
    application.PostChore(std::make_unique<cLater>(0, [] { ThrowException(cMessageException(5)); }));
    // More hops than the throwing chore has, so this one runs after the error. MessageLoop()
    // returning at all shows that the loop went on and reached it.
    application.PostChore(std::make_unique<cLater>(3, [&] { application.DoCommand(kCmdQuit, nullptr, 0); }));
    application.MessageLoop();
    // The box has the general text whatever number the exception carried.
    EXPECT_EQ(Texts(boxes), std::vector<std::string>{"An error occurred. All open databases will be closed."});
    // The documents themselves must be destroyed, not just dropped as the current database. The
    // fake counts those that still live.
    EXPECT_EQ(documents.script.alive, 0);
    EXPECT_EQ(application.GetCurrentDatabase(), nullptr);
}

TEST_F(MeridianAppTest, AFatalErrorInTheLoopClosesTheDatabasesAndEndsTheProgram)
{
    cFakeDocumentsProvider& documents = Documents();
    cMeridianApp& application = Start();
    application.OpenDatabase(cFilePath(Touch("Sales.kdb").c_str()), 0);
    cMessageBoxScript boxes;
    // No quit chore is posted in this test: the exception itself has to end the loop.
    application.PostChore(std::make_unique<cLater>(0, [] { ThrowException(cFatalErrorException(7)); }));
    // The loop shows its box and closes the databases first, then lets the exception go on to the
    // caller. The checks below rely on that order.
    EXPECT_THROW(application.MessageLoop(), cFatalErrorException);
    EXPECT_EQ(Texts(boxes), std::vector<std::string>{"A fatal error occurred. All open databases will be closed."});
    EXPECT_EQ(documents.script.alive, 0);
}

TEST_F(MeridianAppTest, TheKeyFilterPostsTheShortcutsCommandForTheOpenDatabase)
{
    cFakeDocumentsProvider& documents = Documents();
    cMeridianApp& application = Start();
    application.OpenDatabase(cFilePath(Touch("Sales.kdb").c_str()), 0);
    cMeridianFrame& frame = *application.GetFrame();
    testkit::FakeKeyboard keyboard;
    cMessageBoxScript boxes;  // the help command says that help is not there yet
    const cMessage f1{WM_KEYDOWN, VK_F1, 1};
    // With a database open, commands go to its document, which is how they reach the fake's
    // command list.
    EXPECT_EQ(frame.CommandTarget(), &application.GetCurrentDatabase()->GetDocument());

    // A result of 0 means that the filter has used up the message. Any other value lets it go on
    // to normal handling.
    EXPECT_EQ(frame.FilterMessage(f1), 0);
    EXPECT_TRUE(documents.script.commands.empty()) << "the command waits for the loop";
    // The filter merely posts the command, so the queue has to turn before the document sees it.
    testkit::Pump();
    EXPECT_EQ(documents.script.commands, std::vector<uint16_t>{kCmdHelpContents});

    // Six keys after F1 is F7, which has no shortcut here, so the message must pass through.
    const cMessage noShortcut{WM_KEYDOWN, uint16_t(VK_F1 + 6), 1};
    EXPECT_NE(frame.FilterMessage(noShortcut), 0);
    // Reacting to the release as well would run the command twice for one key stroke.
    const cMessage release{WM_KEYUP, VK_F1, 1};
    EXPECT_NE(frame.FilterMessage(release), 0);
    // While the program is busy even a known shortcut is passed on and not stored for later.
    application.BeginBusy();
    EXPECT_NE(frame.FilterMessage(f1), 0);
    application.EndBusy();
    // Pumping again proves that none of the last three messages posted anything late: the list
    // still holds the one command from before.
    testkit::Pump();
    EXPECT_EQ(documents.script.commands, std::vector<uint16_t>{kCmdHelpContents});
}

// With the DOS accelerator keys on, the current view's table answers first;
// its command is posted like a shortcut's. With them off, the table is not
// asked.
TEST_F(MeridianAppTest, TheViewsAcceleratorsComeBeforeTheShortcutsWhileTheSettingIsOn)
{
    cFakeDocumentsProvider& documents = Documents();
    cMeridianApp& application = Start();
    application.OpenDatabase(cFilePath(Touch("Sales.kdb").c_str()), 0);
    cMeridianFrame& frame = *application.GetFrame();
    testkit::FakeKeyboard keyboard;
    cMessageBoxScript boxes;
    constexpr uint16_t kNextRecord = 0x290B;
    // The fake view answers with this command when it is asked for an accelerator. It differs from
    // the command of F1, so the result tells which table was used.
    documents.script.viewAccelerator = kNextRecord;
    const cMessage f1{WM_KEYDOWN, VK_F1, 1};
    const struct {
        int16_t setting;
        uint16_t command;
    } cases[] = {{0, kCmdHelpContents}, {1, kNextRecord}};
    // The same key gives the help command with the setting at 0 and the view's command at 1.
    for (const auto& c : cases) {
        application.GetPreferences()->DOSAccelerators = c.setting;
        // Changing the preference is not enough for the frame. It takes up the new value through
        // this call.
        frame.ReadAcceleratorSetting();
        // Clears what the case before left, so that the comparison below sees one command.
        documents.script.commands.clear();
        EXPECT_EQ(frame.FilterMessage(f1), 0) << c.setting;
        testkit::Pump();
        EXPECT_EQ(documents.script.commands, std::vector<uint16_t>{c.command}) << c.setting;
    }
}

TEST_F(MeridianAppTest, ChoresRunOnceEachInOrderAndWaitWhileTheProgramIsBusy)
{
    cFakeDocumentsProvider& documents = Documents();
    cMeridianApp& application = Start();
    application.OpenDatabase(cFilePath(Touch("Sales.kdb").c_str()), 0);
    cHandler* target = &application.GetCurrentDatabase()->GetDocument();
    // Busy before the chores are posted, so none of them can slip through.
    application.BeginBusy();
    for (uint16_t command : {0x4601, 0x4602, 0x4603})
        application.PostChore(std::make_unique<cCommandChore>(target, command));
    // The queue turns here but must not run the chores, and must not lose them either.
    testkit::Pump();
    EXPECT_TRUE(documents.script.commands.empty());
    application.EndBusy();
    testkit::Pump();
    // The second turn would run a chore again if it had stayed in the queue after its first run.
    testkit::Pump();
    EXPECT_EQ(documents.script.commands, (std::vector<uint16_t>{0x4601, 0x4602, 0x4603}));
}

TEST_F(MeridianAppTest, ClosingIsRefusedWhileBusyAndAskedOfEveryDatabase)
{
    cFakeDocumentsProvider& documents = Documents();
    cMeridianApp& application = Start();
    cMessageBoxScript boxes;
    application.BeginBusy();
    // An answer of 0 refuses the close. Being busy is enough for that, even with no database open.
    EXPECT_EQ(application.QueryClose(), 0);
    application.EndBusy();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Kestrel is busy. Wait until the current operation is finished, then try again.");
    EXPECT_EQ(boxes.Shown()[0].caption, "Kestrel");
    // The style is masked because just the icon and the modality matter here, not the buttons.
    EXPECT_EQ(boxes.Shown()[0].style & (kBoxIconMask | kBoxSystemModal), kBoxIconStop | kBoxSystemModal);

    const std::string path = Touch("Sales.kdb");
    application.OpenDatabase(cFilePath(path.c_str()), 0);
    // Makes the fake document refuse, as a user would who cancels the question.
    documents.script.mayClose = false;
    EXPECT_EQ(application.QueryClose(), 0);
    documents.script.mayClose = true;
    EXPECT_EQ(application.QueryClose(), 1);
    // Each call asked the document once, and asking did not close it: no "deleted" entry appears.
    // Closing the program logs "1,1", while making room for another database logs "0,1".
    EXPECT_EQ(documents.script.log, (std::vector<std::string>{"open " + path, "close? 1,1 " + path,
                                                              "close? 1,1 " + path}));
}

TEST_F(MeridianAppTest, DatabaseCommandsSayTheyAreNotAvailableWithoutTheDocuments)
{
    cMeridianApp& application = Start();
    // No documents provider is installed in this test, which is the condition for the box.
    for (uint16_t command : {kCmdNewDatabase, kCmdOpenDatabase, kCmdImport, kCmdExport, kCmdCopyDatabase,
                             kCmdRecoverDatabase}) {
        cMessageBoxScript boxes;
        // The answer is 1, so the command counts as handled although it did no more than show the
        // box.
        EXPECT_EQ(application.DoCommand(command, nullptr, 0), 1);
        EXPECT_EQ(Texts(boxes), std::vector<std::string>{"This command is not available in this version of Kestrel."})
            << std::hex << command;
    }
    // The recent-file and close commands go through their chores.
    const std::string path = Touch("Sales.kdb");
    // The file exists and is in the list, so the command cannot end earlier with the message about
    // a missing database.
    application.GetRecentFiles().Add(cFilePath(path.c_str()));
    cMessageBoxScript boxes;
    application.DoCommand(kCmdRecentFile1, nullptr, 0);
    application.DoCommand(kCmdCloseDatabase, nullptr, 0);
    testkit::Pump();
    // Two commands were given but one box came up, since closing with no database open has nothing
    // to report.
    EXPECT_EQ(Texts(boxes), std::vector<std::string>{"This command is not available in this version of Kestrel."});
    EXPECT_EQ(application.GetCurrentDatabase(), nullptr);
}

// The help topics are not written yet: the Help menu, and the Help buttons
// and F1 of dialogs (which ask the help object for a context), say so.
TEST_F(MeridianAppTest, HelpSaysThatItIsNotAvailableYet)
{
    cMeridianApp& application = Start();
    const std::vector<std::string> notAvailable{"This command is not available in this version of Kestrel."};
    // The casts give all three values one type, which a braced list in a range loop needs.
    for (uint16_t command : {uint16_t(kCmdHelpContents), uint16_t(kCmdHelpSearch), uint16_t(kCmdHelpUsing)}) {
        cMessageBoxScript boxes;
        EXPECT_EQ(application.DoCommand(command, nullptr, 0), 1);
        EXPECT_EQ(Texts(boxes), notAvailable) << std::hex << command;
    }
    cMessageBoxScript boxes;
    EXPECT_EQ(application.GetHelp().ShowContext(kHelpContextDefaultFont), 1);
    EXPECT_EQ(Texts(boxes), notAvailable);
    // The context is remembered even though no topic could be shown.
    EXPECT_EQ(application.GetHelp().GetLastContext(), kHelpContextDefaultFont);
}

// A command-state target that remembers what was set.
class cStates : public cCommandState {
public:
    // Any flag other than 0 enables the command. A later call for the same command replaces the
    // earlier state.
    void Enable(uint16_t command, uint16_t flag) override { enabled[command] = flag != 0; }
    void Disable(uint16_t command) override { enabled[command] = false; }
    void SetChecked(uint16_t, bool) override {}
    // A command that was not mentioned counts as disabled, so a forgotten one fails a check for
    // "enabled" but passes a check for "disabled".
    bool IsEnabled(uint16_t command) const override
    {
        const auto it = enabled.find(command);
        return it != enabled.end() && it->second;
    }
    bool IsChecked(uint16_t) const override { return false; }
    std::map<uint16_t, bool> enabled;
};

// OK applies the preferences to the running program, Cancel does not; the
// dialog reaches the current database's settings through the document.
TEST_F(MeridianAppTest, ThePreferencesCommandRunsTheDialogOverTheCurrentDatabase)
{
    struct Case {
        const char* name;
        uint16_t button;
        bool applied;
    };
    // Each case has its own provider and application, so the log and the status bar start afresh.
    for (const Case& c : {Case{"OK", kCmdOk, true}, Case{"Cancel", kCmdCancel, false}}) {
        SCOPED_TRACE(c.name);
        cFakeDocumentsProvider& documents = Documents();
        cMeridianApp& application = Start();
        const std::string path = Touch("Sales.kdb");
        ASSERT_NE(application.OpenDatabase(cFilePath(path.c_str()), 0), nullptr);
        // The preference and the bar are set to disagree on purpose: the bar is visible while the
        // setting says hidden. Applying the preferences then hides it, and leaving them alone
        // keeps it.
        application.GetPreferences()->ShowStatusBar = 0;
        application.GetStatusBar()->Show();
        bool shown = false;
        // Arranged before the command, because the dialog is modal and DoCommand() does not return
        // until a button has closed it.
        testkit::RunSoon([&] {
            cWindow* dialog = GetApplication()->GetActiveWindow();
            auto* button = dynamic_cast<cPushButton*>(dialog->GetClientView()->GetChild(c.button));
            // Checks that the window found is the dialog and not the main window, and that it has
            // the button. It also proves afterwards that this work ran.
            shown = dialog != application.GetMainWindow() && button;
            if (button)
                button->Press();
        });
        EXPECT_EQ(application.DoCommand(kCmdPreferences, nullptr, 0), 1);
        EXPECT_TRUE(shown);
        // Both buttons reach the document for its settings when the dialog is prepared. The apply
        // step is there for OK alone.
        const std::vector<std::string> expected =
            c.applied ? std::vector<std::string>{"open " + path, "preferences database", "apply preferences"}
                      : std::vector<std::string>{"open " + path, "preferences database"};
        EXPECT_EQ(documents.script.log, expected);
        EXPECT_EQ(application.GetStatusBar()->IsVisible(), !c.applied);
        app.reset();
    }
}

TEST_F(MeridianAppTest, CommandsAreEnabledByWhetherADatabaseIsOpen)
{
    Documents();
    cMeridianApp& application = Start();
    const uint16_t always[] = {kCmdQuit, kCmdPreferences, kCmdRecentFile1, kCmdRecentFile1 + 2, kCmdNewDatabase,
                               kCmdOpenDatabase, kCmdImport, kCmdAbout, kCmdHelpContents, kCmdTutorial};
    // These need an open database: off in the first round, on in the second. Recovering goes the
    // other way and is offered while no database is open.
    const uint16_t withDatabase[] = {kCmdCopyDatabase, kCmdExport, kCmdWithOpenDatabase, kCmdCloseDatabase};
    cStates none;
    application.UpdateCommands(none);
    for (uint16_t command : always)
        EXPECT_TRUE(none.IsEnabled(command)) << std::hex << command;
    for (uint16_t command : withDatabase)
        EXPECT_FALSE(none.IsEnabled(command)) << std::hex << command;
    EXPECT_TRUE(none.IsEnabled(kCmdRecoverDatabase));
    EXPECT_FALSE(none.IsEnabled(kCmdWordProcessor)) << "no word processor beside the program";

    application.OpenDatabase(cFilePath(Touch("Sales.kdb").c_str()), 0);
    cStates open;
    application.UpdateCommands(open);
    for (uint16_t command : withDatabase)
        EXPECT_TRUE(open.IsEnabled(command)) << std::hex << command;
    EXPECT_FALSE(open.IsEnabled(kCmdRecoverDatabase));
}

TEST_F(MeridianAppTest, AnOpenChangesTheRecentFilesOnlyWhenItSucceeds)
{
    cFakeDocumentsProvider& documents = Documents();
    cMeridianApp& application = Start();
    const std::string first = Touch("first.kdb");
    const std::string second = Touch("second.kdb");
    ASSERT_NE(application.OpenDatabase(cFilePath(first.c_str()), 0), nullptr);
    // The list is written to the INI file at the open itself, as Exit() has not been called here.
    EXPECT_NE(scratch.IniText().find("MRUFile1=" + first), std::string::npos);

    // Makes the next open fail in the provider. The file itself exists, so this is not the path
    // for a missing database.
    documents.script.open = false;
    EXPECT_EQ(application.OpenDatabase(cFilePath(second.c_str()), 0), nullptr);
    EXPECT_EQ(application.GetCurrentDatabase(), nullptr) << "the open database was closed first";
    // The failed file must not push itself into the list, nor the closed one out of it.
    ASSERT_EQ(application.GetRecentFiles().Count(), 1);
    EXPECT_EQ(application.GetRecentFiles().At(0).GetFullPath(), first.c_str());
    EXPECT_EQ(scratch.IniText().find(second), std::string::npos);
    EXPECT_EQ(documents.script.alive, 0);
}

TEST_F(MeridianAppTest, OpeningAnotherDatabaseClosesTheOpenOneUnlessTheUserRefuses)
{
    cFakeDocumentsProvider& documents = Documents();
    cMeridianApp& application = Start();
    const std::string first = Touch("first.kdb");
    const std::string second = Touch("second.kdb");
    cAppDatabaseDoc* open = application.OpenDatabase(cFilePath(first.c_str()), 0);
    documents.script.mayClose = false;
    // The refusal comes from the open document, before the second file is touched: the log has no
    // "open" entry for it at that point.
    EXPECT_EQ(application.OpenDatabase(cFilePath(second.c_str()), 0), nullptr);
    // The same object as before, so the database was kept and not closed and opened again.
    EXPECT_EQ(application.GetCurrentDatabase(), open);
    EXPECT_EQ(application.GetRecentFiles().Count(), 1);

    documents.script.mayClose = true;
    EXPECT_NE(application.OpenDatabase(cFilePath(second.c_str()), 0), nullptr);
    EXPECT_EQ(documents.script.alive, 1);
    // The order is the point: the first database is asked twice, once refusing and once agreeing,
    // and is deleted before the second is opened. The two are not open together at any time.
    EXPECT_EQ(documents.script.log,
              (std::vector<std::string>{"open " + first, "close? 0,1 " + first, "close? 0,1 " + first,
                                        "deleted " + first, "open " + second}));
    EXPECT_EQ(application.CloseCurrentDatabase(), 1);
    EXPECT_EQ(application.GetCurrentDatabase(), nullptr);
    // Closing with nothing open answers 0 and does no harm, while a real close answers 1.
    EXPECT_EQ(application.CloseCurrentDatabase(), 0);
}

TEST_F(MeridianAppTest, ARecentFileThatIsGoneIsReportedAndStaysListed)
{
    cFakeDocumentsProvider& documents = Documents();
    cMeridianApp& application = Start();
    const std::string gone = (scratch.Directory() / "gone.kdb").string();
    // Adding does not check that the file exists, so the list can hold one that has gone since.
    application.GetRecentFiles().Add(cFilePath(gone.c_str()));
    cMessageBoxScript boxes;
    EXPECT_EQ(application.OpenMruEntry(0), nullptr);
    EXPECT_EQ(Texts(boxes), std::vector<std::string>{"The database " + gone +
                                                     " cannot be found. It may have been moved, renamed or deleted."});
    EXPECT_EQ(application.GetRecentFiles().Count(), 1);
    // The missing file is noticed before the provider is asked, so its log stays empty.
    EXPECT_TRUE(documents.script.log.empty());
}

struct cRecoveryCase {
    uint16_t status;
    // Names that go into the "in use" message, joined by a semicolon and a blank: "anna; ben".
    std::vector<cString> users;
    const char* message;        // %1 the path; none: no box
    eng::RecoveryLosses lost{};  // what a partial recovery could not bring back
};

TEST_F(MeridianAppTest, RecoveryResultsShowTheirMessages)
{
    cFakeDocumentsProvider& documents = Documents();
    cMeridianApp& application = Start();
    const std::string path = Touch("Sales.kdb");
    // Status 0x7101 is the partial recovery, and its text depends on the losses. Lost records
    // alone give one sentence, with 37 or with "some" if they were not counted. Any other loss
    // gives a list, which starts with the records. A status without a text of its own, such as
    // 0x7777, falls back to "could not be recovered".
    const cRecoveryCase cases[] = {
        {0, {}, "%1 has been recovered."},
        {0x7100, {}, nullptr},
        {0x7501, {}, "There is not enough disk space."},
        {0x710F, {}, "%1 was made by a newer version of Kestrel."},
        {0x7111, {}, "%1 is not a Kestrel database."},
        {0x7400, {"anna", "ben"}, "%1 is in use by anna; ben. Try again later."},
        {0x7101, {}, "%1 has been recovered, but 37 of its records could not be read and are missing from it.",
         {.records = 37, .ranges = 1}},
        {0x7101, {}, "%1 has been recovered, but some of its records could not be read and are missing from it.",
         {.recordsUncounted = true, .ranges = 1}},
        // Structure lost is named, also when every record came back.
        {0x7101, {},
         "%1 has been recovered, but not all of it could be brought back:\n- Every record was brought back.\n"
         "- Fields whose definitions were lost: 3 (they are text fields named FIELD and their number now).\n"
         "- Field indexes lost with them: 2.",
         {.fieldDefinitions = 3, .indexes = 2, .ranges = 1}},
        {0x7101, {},
         "%1 has been recovered, but not all of it could be brought back:\n- Records that could not be read: 4.\n"
         "- Forms that could not be read: 1.\n- Saved retrieve, sort and update specs that could not be read: 2.\n"
         "- Some saved items could not be read.",
         {.records = 4, .forms = 1, .specs = 2, .itemsUncounted = true, .ranges = 3}},
        {0x7101, {},
         "%1 has been recovered, but not all of it could be brought back:\n- Every record was brought back.\n"
         "- Some of its settings or other parts could not be read.",
         {.ranges = 1}},
        {0x7101, {},
         "%1 has been recovered, but not all of it could be brought back:\n- Every record was brought back.\n"
         "- Records kept as they were found, though the damage may have changed them: 2. Check them.",
         {.suspectRecords = 2}},
        {0x711A, {}, "%1 is being recovered. Try again when the recovery has ended."},
        {0x7110, {}, "%1 could not be recovered."},
        {0x7777, {}, "%1 could not be recovered."},
    };
    for (const cRecoveryCase& c : cases) {
        // The fake hands these three values back as the result of the recovery, so they are set
        // anew for each case before the call.
        documents.recoveryStatus = c.status;
        documents.recoveryUsers = c.users;
        documents.recoveryLost = c.lost;
        cMessageBoxScript boxes;
        application.RecoverDatabase(cFilePath(path.c_str()));
        // One status ends without any box, and the test then has to see that none came up.
        if (!c.message) {
            EXPECT_TRUE(boxes.Shown().empty());
            continue;
        }
        cString expected(c.message);
        expected.SubstituteParam(1, path.c_str());
        ASSERT_EQ(boxes.Shown().size(), 1u) << std::hex << c.status;
        EXPECT_EQ(boxes.Shown()[0].text, expected.Text());
        // Just a complete recovery has the information icon. A partial one brings the database
        // back too, but shows the stop icon because something is missing.
        EXPECT_EQ(boxes.Shown()[0].style & kBoxIconMask, c.status ? kBoxIconStop : kBoxIconInformation);
    }
    // All cases use the same path, and however often it is added it takes one place in the list.
    ASSERT_EQ(application.GetRecentFiles().Count(), 1);
    EXPECT_EQ(application.GetRecentFiles().At(0).GetFullPath(), path.c_str());
}

TEST_F(MeridianAppTest, BoxesDisableTheProgramsWindowsButTheToolBar)
{
    cMeridianApp& application = Start();
    cFrameWindow& frame = *application.GetMainWindow();
    auto* toolBar = new cPane(&frame, cRect{0, 0, 100, 20});
    // The id is what exempts the tool bar, and its child `inside` shares the exemption.
    toolBar->SetId(kToolBarWindowId);
    auto* inside = new cPane(toolBar, cRect{0, 0, 10, 10});
    auto* off = new cPane(&frame, cRect{0, 30, 100, 40});
    // Disabled before the boxes' own disabling, so that the later enabling can be seen to leave it
    // alone.
    off->Disable();
    application.DisableAppWindows();
    EXPECT_FALSE(application.GetStatusBar()->IsEnabled());
    EXPECT_TRUE(toolBar->IsEnabled());
    EXPECT_TRUE(inside->IsEnabled());
    application.EnableAppWindows(1);
    EXPECT_TRUE(application.GetStatusBar()->IsEnabled());
    EXPECT_FALSE(off->IsEnabled()) << "a window disabled before stays so";
}

// A tool director and controls provider that log what start-up and the
// menus do with them.
class cFakeToolItem : public cToolBarItem {
public:
    // Keeps a reference to the caller's log, so the log must outlive the item.
    cFakeToolItem(std::vector<std::string>& log, uint16_t id, uint16_t state) : log_(log), id_(id), state_(state) {}
    uint16_t GetState() const override { return state_; }
    // Writes the call down without changing the state, so GetState() goes on answering what the
    // item was made with.
    void SetState(uint16_t state) override { log_.push_back("state " + std::to_string(id_) + " " + std::to_string(state)); }
    void SetSelection(int16_t selection) override
    {
        log_.push_back("selection " + std::to_string(id_) + " " + std::to_string(selection));
    }

private:
    std::vector<std::string>& log_;
    uint16_t id_;
    uint16_t state_;
};

class cFakeToolDirector : public cAppToolDirector {
public:
    explicit cFakeToolDirector(std::vector<std::string>& log) : log_(log) {}
    void SwitchOn(uint16_t flag) override { log_.push_back("on " + std::to_string(flag)); }
    // Knows the layout box and the report box. For any other id the answer is null.
    cToolBarItem* FindItem(uint16_t id) override
    {
        if (id == kToolLayoutBox)
            return &layout_;
        return id == kToolReportBox ? &report_ : nullptr;
    }
    void EnableControl(uint16_t, bool) override {}
    // Logs whether there is a target, not which one, as a pointer could not be compared with a
    // fixed text.
    void SetCommandTarget(cHandler* target) override { log_.push_back(target ? "target" : "no target"); }
    void SetLayout(uint16_t layout) override { log_.push_back("layout " + std::to_string(layout)); }

private:
    std::vector<std::string>& log_;
    // `log_` is declared above the items because their initialisers use it.
    cFakeToolItem layout_{log_, kToolLayoutBox, 1};  // in use
    cFakeToolItem report_{log_, kToolReportBox, 0};
};

class cFakeControls : public cControlsProvider {
public:
    void RegisterFactories(cClassRegistry& registry) override
    {
        // The count is taken when the provider is called, so it tells how many classes the
        // registry already holds by then. This fake adds none itself.
        log.push_back("factories " + std::to_string(registry.Count()));
    }
    std::unique_ptr<cAppToolDirector> NewToolDirector(cApplication&, cFrameWindow&, const cModule&, uint16_t number) override
    {
        log.push_back("tool director " + std::to_string(number));
        // The director writes into this provider's log, so the provider has to live longer than
        // the director.
        return std::make_unique<cFakeToolDirector>(log);
    }
    void StartUp(cApplication&) override { log.push_back("start"); }
    void ShutDown() override { log.push_back("shut down"); }
    std::vector<std::string> log;

private:
    // Declared after the log, so the provider is installed when the log is ready and taken out
    // before the log is destroyed.
    cReplacement<cControlsProvider*> installed_{SetControlsProvider, this};
};

TEST_F(MeridianAppTest, TheControlsProviderGivesTheFactoriesAndTheToolDirector)
{
    // Hides the fixture's member of the same name and takes the place of its provider for this
    // test.
    cFakeControls controls;
    Start();
    // The application ends while the fake is still installed, which brings "shut down" into the
    // log.
    app.reset();
    const std::string layout = std::to_string(kToolLayoutBox);
    const std::string report = std::to_string(kToolReportBox);
    // The list shows the whole order from the factories to the shutdown. Both boxes get state 0,
    // but just the layout box has its selection cleared to -1: its state was 1, while the report
    // box's was 0.
    EXPECT_EQ(controls.log, (std::vector<std::string>{"factories 46", "start", "tool director 10000", "on 1",
                                                      "state " + layout + " 0", "state " + report + " 0",
                                                      "no target", "layout 100", "selection " + layout + " -1",
                                                      "shut down"}));
}

}  // namespace

namespace {

TEST_F(MeridianAppTest, NewFontRegistriesTakeTheUsersDefaultFont)
{
    cMeridianApp& application = Start();
    application.GetPreferences()->SetDefaultFont(cFont("Courier New", 17, 1));
    // Made after the preference is set and without being given the application, so it has to find
    // the font by itself.
    const cFontRegistry registry;
    EXPECT_STREQ(registry.GetDefaultFont().GetFace().Text(), "Courier New");
    EXPECT_EQ(registry.GetDefaultFont().GetPixelHeight(), 17);
}

}  // namespace
