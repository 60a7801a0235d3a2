// The database document: creating, opening and closing real databases, what
// a failed open says, the modes and the rights each needs, the database
// commands' rights, the user's settings, and the script runner's results,
// stop keys, nesting and confirmations.
#include "documents/DatabaseDoc.h"

#include "core/Constants.h"
#include "documents/DatabaseDocWindow.h"
#include "documents/DatabaseTesting.h"
#include "engine/StringList.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Color.h"
#include "platform/ksscl/Port.h"
#include "platform/win/Constants.h"
#include "platform/win/SysColor.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace dbtest {
namespace {

using Strings = std::vector<std::string>;

// Tests the document against real database files while rooms plays the modes, dialogs and editors
// and logs the calls it gets. Tests about opening use NewDoc and call CreateNew or OpenExisting
// themselves, since Opened drops the log and boxes that opening leaves. Switches on rooms, such as
// unavailableModes and refusingToClose, make a chosen step fail and hold until they are set again.
// ScriptRunner builds on this fixture, keeping one open document and running scripts through it.
class DatabaseDocument : public DatabaseTest {
protected:
    // A test's local document is destroyed at the end of the test body, before TearDown runs; a
    // fixture that keeps one must reset it itself, as ScriptRunner does.
    std::unique_ptr<cDatabaseDoc> NewDoc() { return std::make_unique<cDatabaseDoc>(app.get()); }
    // An open document on "<name>.kdb", made first when it does not exist.
    std::unique_ptr<cDatabaseDoc> Opened(const std::string& name)
    {
        // An existing file is opened as it is. A test that needs members, settings or attributes
        // therefore calls MakeDatabase with the same name first.
        if (!Exists(name + ".kdb"))
            MakeDatabase(name, {"Name"});
        auto doc = NewDoc();
        // ASSERT macros need a void function, so this is an EXPECT, and after a failed open the
        // document is still handed back.
        EXPECT_EQ(doc->OpenExisting(PathOf(name + ".kdb").c_str()), 1);
        rooms.log.clear();
        TakeBoxes();
        return doc;
    }
    std::string Message(uint16_t number, const std::vector<std::string>& params = {}) const
    {
        return Text(kGroupDocumentMessages, number, params);
    }
    std::string ScriptText(uint16_t number) const { return Text(kAssistantMessageGroup, number); }
};

// ---- Creating, opening and closing -------------------------------------------------

TEST_F(DatabaseDocument, ANewDatabaseOpensInRecordEntryAndItsFilesStayAfterTheClose)
{
    auto doc = NewDoc();
    ASSERT_EQ(doc->CreateNew(PathOf("new.kdb").c_str()), 1);
    EXPECT_TRUE(Exists("new.kdb"));
    EXPECT_TRUE(Exists("new.kdx"));
    EXPECT_EQ(doc->GetMode(), kModeRecordEntry);
    EXPECT_NE(doc->GetWindow(), nullptr);
    EXPECT_EQ(doc->HasScripts(), 0) << "a new database has no saved scripts";
    // The 2 counts the fields City and Name, read back further down. The layout is made before
    // record entry is built, and adding starts at once in the new database.
    EXPECT_EQ(rooms.log, (Log{"field layout of 2", "build records", "start adding"}));
    EXPECT_TRUE(TakeBoxes().empty());

    rooms.log.clear();
    // Closing already ends the mode here. The log read after the reset holds one close and one
    // delete, so destroying the document does not end the mode a second time.
    EXPECT_EQ(doc->CanClose(0, 1), 1);
    EXPECT_EQ(doc->GetMode(), kModeNone);
    doc.reset();
    EXPECT_EQ(rooms.log, (Log{"records closed", "records deleted"}));
    EXPECT_TRUE(Exists("new.kdb"));

    rooms.log.clear();
    auto again = NewDoc();
    ASSERT_EQ(again->OpenExisting(PathOf("new.kdb").c_str()), 1);
    EXPECT_EQ(enginetest::TextsOf(*again->GetSession()->GetDatabase()->GetFieldNamesOfType(0xFFFF)),
              (Strings{"City", "Name"}));
    EXPECT_EQ(rooms.log, Log{"build records"}) << "the first layout was stored with the new database";
    EXPECT_NE(again->GetCurrentLayout(), nullptr);
}

TEST_F(DatabaseDocument, AFailedCreateLeavesNeitherFileNorSession)
{
    // Each case breaks another stage: the structure, the start of record entry, or the database's
    // objects. All three use the same file name, so a file left behind by one would be in the way
    // of the next.
    struct Case {
        const char* name;
        bool givesUp;
        bool recordsFail;
        bool layoutListFails;
    } cases[] = {
        {"the user gives up the structure", true, false, false},
        {"record entry cannot start", false, true, false},
        {"the database's objects cannot be made", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty field list is how the fake structure editor says that the user gave up.
        rooms.fields = c.givesUp ? Strings{} : Strings{"Name"};
        // The sets are assigned anew for each case, so a failure chosen for one does not linger in
        // the next.
        rooms.unavailableModes = c.recordsFail ? std::set<uint16_t>{kModeRecordEntry} : std::set<uint16_t>{};
        rooms.failLayoutList = c.layoutListFails;
        auto doc = NewDoc();
        // A record entry that cannot start comes out of CreateNew as an exception, the other two
        // failures as 0. The cleanup checked below must hold on both ways out.
        if (c.recordsFail)
            EXPECT_THROW(doc->CreateNew(PathOf("gone.kdb").c_str()), cMessageException);
        else
            EXPECT_EQ(doc->CreateNew(PathOf("gone.kdb").c_str()), 0);
        EXPECT_EQ(doc->GetSession(), nullptr);
        EXPECT_EQ(doc->GetWindow(), nullptr);
        EXPECT_FALSE(Exists("gone.kdb"));
        EXPECT_FALSE(Exists("gone.kdx"));
    }
}

TEST_F(DatabaseDocument, UntilTheStructureEditorIsThereANewDatabaseStartsWithoutFields)
{
    // This differs from an editor in which the user gives up: with no editor at all the create
    // succeeds with 0 fields, whereas an empty list from an editor that is there ends it.
    rooms.structureAvailable = false;
    auto doc = NewDoc();
    ASSERT_EQ(doc->CreateNew(PathOf("bare.kdb").c_str()), 1);
    EXPECT_EQ(doc->GetSession()->GetDatabase()->GetFieldCount(), 0);
    EXPECT_EQ(doc->GetMode(), kModeRecordEntry);
    EXPECT_TRUE(Exists("bare.kdb"));
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(DatabaseDocument, CreatingOverAFileThatCannotBeMadeSaysSo)
{
    auto doc = NewDoc();
    // The parent folder does not exist, so the file cannot be made, and the message must carry the
    // full path as it was passed in.
    const std::string path = PathOf("no-such-folder/new.kdb");
    EXPECT_EQ(doc->CreateNew(path.c_str()), 0);
    EXPECT_EQ(TakeBoxes(), Strings{Message(kMessageCannotCreate, {path})});
    EXPECT_EQ(doc->GetSession(), nullptr);
}

TEST_F(DatabaseDocument, AFailedOpenSaysWhyOnceAndKeepsNothing)
{
    // No database has been made in this test, so the folder may not exist yet, and fopen would not
    // create it.
    std::filesystem::create_directories(dir.path());
    {
        std::FILE* file = std::fopen(PathOf("letter.kdb").c_str(), "w");
        std::fputs("Dear reader, this is not a database.", file);
        std::fclose(file);
    }
    // A missing file and a file of plain text must be told apart, and one box with the full path
    // is expected for each.
    struct Case {
        const char* file;
        uint16_t message;
    } cases[] = {{"missing.kdb", kMessageCannotOpen}, {"letter.kdb", kMessageNotOurs}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto doc = NewDoc();
        EXPECT_EQ(doc->OpenExisting(PathOf(c.file).c_str()), 0);
        EXPECT_EQ(TakeBoxes(), Strings{Message(c.message, {PathOf(c.file)})});
        EXPECT_EQ(doc->GetSession(), nullptr);
        EXPECT_EQ(doc->GetWindow(), nullptr);
        // An open that fails this early builds no mode, so the fake rooms have nothing to log.
        EXPECT_TRUE(rooms.log.empty());
    }
}

// The second name has a dot of its own. From "ledger.2026.kdb" the index path must become
// "ledger.2026.kdx"; cutting at the first dot would give "ledger.kdx", which exists from the first
// round and would be named by mistake.
TEST_F(DatabaseDocument, AReadOnlyIndexIsNamedByTheIndexFilesOwnPath)
{
    for (const std::string name : {"ledger", "ledger.2026"}) {
        SCOPED_TRACE(name);
        MakeDatabase(name, {"Name"});
        const std::string index = PathOf(name + ".kdx");
        ASSERT_TRUE(std::filesystem::exists(index));
        // By default permissions replaces the whole set, so the owner loses the right to write as
        // well.
        std::filesystem::permissions(index, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
        auto doc = NewDoc();
        EXPECT_EQ(doc->OpenExisting(PathOf(name + ".kdb").c_str()), 0);
        EXPECT_EQ(TakeBoxes(), Strings{Message(kMessageIndexReadOnly, {index})});
        EXPECT_EQ(doc->GetSession(), nullptr);
    }
}

TEST_F(DatabaseDocument, ADeclinedLoginFailsTheOpenWithoutASecondMessage)
{
    MakeDatabase("club", {"Name"}, {{"ADA", "SECRET", enginetest::kEveryRight}});
    // The wrong password makes the login defaults fail, which brings up the login dialog that the
    // answers then cancel.
    UseLoginDefaults("ada", "wrong");
    LoginAnswers answers;
    answers.Cancel();
    // The dialog runs inside OpenExisting, so its answers have to be queued and armed before that
    // call.
    answers.Arm();
    auto doc = NewDoc();
    EXPECT_EQ(doc->OpenExisting(PathOf("club.kdb").c_str()), 0);
    // Shows that the dialog really came up; without this the open could have failed for another
    // reason.
    EXPECT_TRUE(answers.Done());
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(doc->GetSession(), nullptr);
}

// OpenFailureMessage works from its three arguments alone, so no fixture or database is needed.
TEST(OpenFailureMessages, EachStatusHasItsMessageUnlessTheSessionExplainedIt)
{
    using Notes = cDatabaseSession::cOpenNotes;
    const Notes none;
    // The notes record what the session has already told the user. For kCannotOpen and
    // kNotDatabase a declined login or an alert silences the message. For kIncompatible the alert
    // 5 does not, while the alert 3 does.
    const Notes declined{1, 0, 0};
    const Notes alerted{0, 1, 5};
    const Notes newer{0, 1, 3};
    const Notes noSpace{0, 1, 9};
    // No value in message means that the document shows nothing. Notes do not always silence:
    // kDiskFull without notes gives kMessageNoDiskSpace, but with a declined login or the alert 9
    // it gives kMessageNotClosed. For kSharingConflict, othersListed decides between the two
    // messages.
    struct Case {
        eng::Status status;
        Notes notes;
        bool othersListed;
        std::optional<uint16_t> message;
    } cases[] = {
        {eng::status::kIndexReadOnly, none, false, kMessageIndexReadOnly},
        {eng::status::kIndexFileUnusable, none, false, kMessageIndexUnusable},
        {eng::status::kIncompatible, none, false, kMessageNewerVersion},
        {eng::status::kIncompatible, alerted, false, kMessageNewerVersion},
        {eng::status::kIncompatible, newer, false, std::nullopt},
        {eng::status::kLockedByOther, none, false, kMessageHeldBy},
        {eng::status::kSharingConflict, none, true, kMessageInUseBy},
        {eng::status::kSharingConflict, none, false, kMessageInUse},
        {eng::status::kCannotOpen, none, false, kMessageCannotOpen},
        {eng::status::kCannotOpen, declined, false, std::nullopt},
        {eng::status::kCannotOpen, alerted, false, std::nullopt},
        {eng::status::kNotDatabase, none, false, kMessageNotOurs},
        {eng::status::kNotDatabase, declined, false, std::nullopt},
        {eng::status::kNotDatabase, alerted, false, std::nullopt},
        {eng::status::kDiskFull, none, false, kMessageNoDiskSpace},
        {eng::status::kDiskFull, declined, false, kMessageNotClosed},
        {eng::status::kDiskFull, noSpace, false, kMessageNotClosed},
        {eng::status::kNotClosedProperly, none, false, kMessageNotClosed},
        {eng::status::kOpenRefused, none, false, kMessageBeingRecovered},
        {eng::status::kFatal, none, false, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpenFailureMessage(c.status, c.notes, c.othersListed), c.message)
            << std::hex << c.status << " declined " << c.notes.declined << " alert " << c.notes.lastAlert;
}

// ---- The user's settings ------------------------------------------------------------

TEST_F(DatabaseDocument, TheSettingsAreThoseOfTheUserWhoLoggedInNotOfThePreferences)
{
    // The last list holds the start layout stored for each user: 7 for ADA, 9 for BOB and 4 in the
    // shared entry with no name. The logins below are typed in lower case and still match.
    MakeDatabase("club", {"Name"},
                 {{"ADA", "SECRET", enginetest::kEveryRight}, {"BOB", "PW", enginetest::kEveryRight}},
                 {{"ADA", 7}, {"BOB", 9}, {"", 4}});
    struct Case {
        const char* name;
        const char* defaultUser;
        const char* defaultPassword;
        const char* typedUser;
        uint16_t layout;
    } cases[] = {
        {"the defaults log in", "bob", "pw", nullptr, 9},
        {"another user logs in", "bob", "wrong", "ada", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseLoginDefaults(c.defaultUser, c.defaultPassword);
        LoginAnswers answers;
        // Answers are armed where the defaults fail and a dialog is expected; in the other case
        // nothing is queued and the login must pass by itself.
        if (c.typedUser) {
            answers.Ok(c.typedUser, "secret");
            answers.Arm();
        }
        auto doc = NewDoc();
        ASSERT_EQ(doc->OpenExisting(PathOf("club.kdb").c_str()), 1);
        EXPECT_TRUE(answers.Done());
        const auto& settings = doc->GetUserSettings();
        // The layout number takes two bytes, the low one first: the bytes 9 and 0 give 9 | 0 << 8,
        // which is 9.
        EXPECT_EQ(settings[kUserSettingsLayoutAt] | settings[kUserSettingsLayoutAt + 1] << 8, c.layout);
    }
}

// The preferences name bob, but his password is wrong and ada logs in instead. A lookup by the
// preferences' user would find layout 9 where 7 is expected, so the two cannot be confused.
TEST_F(DatabaseDocument, ThePreferencesDialogReachesOnlyTheLoggedInUsersEntry)
{
    MakeDatabase("club", {"Name"},
                 {{"ADA", "SECRET", enginetest::kEveryRight}, {"BOB", "PW", enginetest::kEveryRight}},
                 {{"ADA", 7}, {"BOB", 9}});
    UseLoginDefaults("bob", "wrong");
    LoginAnswers answers;
    answers.Ok("ada", "secret");
    answers.Arm();
    auto doc = NewDoc();
    EXPECT_EQ(doc->NewPrefsDatabase(), nullptr) << "no database, nothing to reach";
    ASSERT_EQ(doc->OpenExisting(PathOf("club.kdb").c_str()), 1);
    EXPECT_EQ(doc->GetSettingsUser(), "ADA") << "not the preferences' user";

    std::unique_ptr<cPrefsDatabase> prefs = doc->NewPrefsDatabase();
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(prefs->ReadStartLayout(), 7);
    prefs->WriteStartLayout(3);
    // The block is opened after the write, so it shows what the dialog's object stored in the
    // database.
    cNamedBlock block(kBlockUserSettings, *doc->GetSession());
    // One byte is enough for the small numbers used here. ADA's 7 has become 3, while BOB's 9 must
    // be untouched.
    EXPECT_EQ(ReadNamedBlockEntry("ADA", 0, block)[kUserSettingsLayoutAt], 3);
    EXPECT_EQ(ReadNamedBlockEntry("BOB", 0, block)[kUserSettingsLayoutAt], 9);
}

// With no members in the database, carol gets in without a login dialog. She has no entry of her
// own, so the shared one with layout 4 applies.
TEST_F(DatabaseDocument, WithoutAnEntryOfTheirOwnAUserTakesTheSharedOne)
{
    MakeDatabase("open", {"Name"}, {}, {{"", 4}});
    UseLoginDefaults("carol", "");
    auto doc = Opened("open");
    EXPECT_EQ(doc->GetUserSettings()[kUserSettingsLayoutAt], 4);
}

// ---- Preparing ----------------------------------------------------------------------

TEST_F(DatabaseDocument, AnObjectThatCannotBeMadeIsTriedAFewTimesThenTheOpenFails)
{
    MakeDatabase("stubborn", {"Name"});
    // The failed create above uses the same switch and there loses its files; an open that fails
    // in this way has to leave them.
    rooms.failLayoutList = true;
    auto doc = NewDoc();
    EXPECT_EQ(doc->OpenExisting(PathOf("stubborn.kdb").c_str()), 0);
    // Every attempt logs one line and shows one box, so both counts must equal kPrepareAttempts.
    EXPECT_EQ(std::count(rooms.log.begin(), rooms.log.end(), "layout list fails"), kPrepareAttempts);
    EXPECT_EQ(TakeBoxes().size(), size_t(kPrepareAttempts)) << "each failure is reported";
    EXPECT_EQ(doc->GetSession(), nullptr);
    EXPECT_TRUE(Exists("stubborn.kdb")) << "an open never deletes the database";
}

// ---- Modes --------------------------------------------------------------------------

// Member flags: members, structure, mass delete, delete, mass update, design,
// edit.
TEST_F(DatabaseDocument, EachModeNeedsItsRightsAndFormDesignMoreWhileFormsAreProtected)
{
    // In "0000010" the sixth flag, design, is the only one set. It is enough for form and report
    // design until kProtectedDatabase is set; form design then needs structure as well, as in
    // "0100010", and report design still does not. The flags "1011111" hold everything but
    // structure and are refused there.
    struct Case {
        uint16_t mode;
        const char* flags;
        uint32_t keyedAttributes;
        bool granted;
    } cases[] = {
        {kModeFormDesign, "0000010", 0, true},
        {kModeFormDesign, "0000010", eng::kProtectedDatabase, false},
        {kModeFormDesign, "0100010", eng::kProtectedDatabase, true},
        {kModeFormDesign, "0000001", 0, false},
        {kModeReportDesign, "0000010", eng::kProtectedDatabase, true},
        {kModeReportDesign, "0100001", 0, false},
        {kModeStructure, "0100000", 0, true},
        {kModeStructure, "1011111", 0, false},
        {kModeMassUpdate, "0000100", 0, true},
        {kModeMassUpdate, "1111011", 0, false},
        {kModeMassDelete, "0010000", 0, true},
        {kModeMassDelete, "1101111", 0, false},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " flags " << c.flags << " attributes "
                                        << std::hex << c.keyedAttributes);
        // Flags and attributes are stored in the file when it is made, so each case gets a
        // database of its own: modes0, modes1 and so on.
        const std::string name = "modes" + std::to_string(made++);
        MakeDatabase(name, {"Name"}, {{"ADA", "SECRET", c.flags}}, {}, c.keyedAttributes);
        UseLoginDefaults("ada", "secret");
        auto doc = Opened(name);
        EXPECT_EQ(doc->SwitchMode(c.mode), c.granted ? 1 : 0);
        EXPECT_EQ(doc->GetMode(), c.granted ? c.mode : kModeRecordEntry);
        // A mode counts as built when some log line begins with "build", which is what rfind with
        // position 0 tests. For report design and the structure editor a granted switch counts as
        // built without such a line.
        const bool built = std::any_of(rooms.log.begin(), rooms.log.end(),
                                       [](const std::string& line) { return line.rfind("build", 0) == 0; }) ||
                           (c.mode == kModeReportDesign && c.granted) || (c.mode == kModeStructure && c.granted);
        EXPECT_EQ(built, c.granted);
        EXPECT_EQ(TakeBoxes(), c.granted ? Strings{} : Strings{Message(kMessageNotPermitted)});
    }
}

TEST_F(DatabaseDocument, AModeCommandSwitchesFromTheMessageLoopAndTheSameModeDoesNothing)
{
    auto doc = Opened("modes");
    // The command number is kCmdModeBase plus the mode. Answering 1 means that the command was
    // taken, not that the mode has changed yet.
    EXPECT_EQ(doc->DoCommand(kCmdModeBase + kModeMassUpdate), 1);
    EXPECT_EQ(doc->GetMode(), kModeRecordEntry) << "not inside the command";
    testkit::Pump();
    EXPECT_EQ(doc->GetMode(), kModeMassUpdate);
    // The new mode is built before the old one is closed and deleted, so there is a mode to fall
    // back to if the build fails.
    EXPECT_EQ(rooms.log, (Log{"build update", "records closed", "records deleted"}));

    rooms.log.clear();
    // The mode already in use answers 1 like a real switch, but nothing is closed or built again.
    EXPECT_EQ(doc->SwitchMode(kModeMassUpdate), 1);
    EXPECT_TRUE(rooms.log.empty());
}

// A switch can fail because the old mode will not close or because the new one cannot be built. In
// both cases the answer is 0 and the document keeps its mode, its mode document and its view.
TEST_F(DatabaseDocument, AModeThatWillNotCloseOrCannotBeBuiltKeepsTheDatabaseWhereItWas)
{
    for (const bool refusesClose : {true, false}) {
        SCOPED_TRACE(refusesClose ? "the mode refuses to close" : "the new mode is not available");
        rooms.refusingToClose = refusesClose ? "records" : "";
        rooms.unavailableModes = refusesClose ? std::set<uint16_t>{} : std::set<uint16_t>{kModeMassDelete};
        auto doc = Opened(refusesClose ? "stay" : "stay2");
        // The pointers are kept to show that the very same objects stay in use, not others built
        // again in their place.
        cMeridianDoc* before = doc->GetModeDocument();
        cMeridianViewDoc* view = doc->GetCurrentView();
        rooms.withToolBar = true;
        auto& modeButtons = rooms.toolBar.items[kToolModeGroup];
        modeButtons = std::make_unique<treetest::TestToolItem>();
        // A press moves the button group's selection before the switch is tried. The test sets it
        // by hand to a mode that is not in use, so a selection left alone cannot pass for one that
        // was put back.
        modeButtons->selection = int16_t(kCmdModeBase + kModeFormDesign);
        EXPECT_EQ(doc->SwitchMode(kModeMassDelete), 0);
        EXPECT_EQ(doc->GetMode(), kModeRecordEntry);
        EXPECT_EQ(doc->GetModeDocument(), before);
        EXPECT_EQ(doc->GetCurrentView(), view);
        EXPECT_EQ(modeButtons->selection, kCmdModeBase + kModeRecordEntry) << "the pressed button springs back";
        rooms.withToolBar = false;
        // The document is destroyed at the end of this round, so the refusal is lifted before it
        // has to close.
        rooms.refusingToClose.clear();
    }
}

// ---- Database commands --------------------------------------------------------------

TEST_F(DatabaseDocument, CopyAndImportRunOnlyWithTheRightsTheyNeed)
{
    // Copy needs the second flag, structure, and import the seventh, edit. With "0000001" the copy
    // is refused and the import runs; with "0100000" it is the other way round.
    struct Case {
        const char* flags;
        Log ran;
    } cases[] = {
        {"0100001", {"copy", "import 0"}},
        {"0000001", {"import 0"}},
        {"0100000", {"copy"}},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        const std::string name = "copy" + std::to_string(made++);
        MakeDatabase(name, {"Name"}, {{"ADA", "SECRET", c.flags}});
        UseLoginDefaults("ada", "secret");
        auto doc = Opened(name);
        doc->CopyDatabase();
        doc->ImportData(0);
        Log ran;
        // The log also holds other lines, such as those about the retrieve spec, so the lines of
        // the two commands are picked out.
        for (const std::string& line : rooms.log)
            if (line == "copy" || line.rfind("import", 0) == 0)
                ran.push_back(line);
        EXPECT_EQ(ran, c.ran);
    }
}

// While record entry keeps an unsaved record the database commands do
// nothing and answer 0; otherwise record entry's retrieve spec is put
// aside, and given back unless the command ran.
TEST_F(DatabaseDocument, TheDatabaseCommandsLeaveRecordEntryOnlyWhenItMayBeLeft)
{
    // The text in ran is both the name of the command in failure messages and the very line the
    // fake rooms log when it runs.
    struct Command {
        const char* ran;
        std::function<uint16_t(cDatabaseDoc&)> run;
    } commands[] = {
        {"export (dialog)", [](cDatabaseDoc& doc) { return doc.ExportData(static_cast<const char*>(nullptr)); }},
        {"export Yearly", [](cDatabaseDoc& doc) { return doc.ExportData("Yearly"); }},
        {"import 0", [](cDatabaseDoc& doc) { return doc.ImportData(0); }},
        {"copy", [](cDatabaseDoc& doc) {
             // CopyDatabase returns nothing, so the lambda supplies a 1 to fit the common
             // signature; the checks below leave the copy's answer out.
             doc.CopyDatabase();
             return uint16_t(1);
         }},
        {"report choice of reports", [](cDatabaseDoc& doc) { return doc.PrintReport(); }},
    };
    // The moves are listed without the command itself, which the loop puts between them. An empty
    // list means that the command was refused before the spec was touched. A command that gives up
    // with 0 gets the spec loaded back, not reset.
    struct Case {
        const char* name;
        uint16_t enteringSpec;
        uint16_t keepsRecord;
        uint16_t commandAnswer;
        Log specMoves;  // before and after the command
    } cases[] = {
        {"retrieve spec entry keeps its record", 1, 1, 1, {}},
        {"the record view may be left", 1, 0, 1, {"spec detached", "spec reset"}},
        {"the command ran", 0, 0, 1, {"spec detached", "spec reset"}},
        {"the command gave up", 0, 0, 0, {"spec detached", "spec loaded"}},
    };
    auto doc = Opened("commands");
    for (const Command& command : commands) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(command.ran) + ": " + c.name);
            rooms.enteringSpec = c.enteringSpec;
            // The current view is the fake rooms' ModeView, so the cast holds. One document serves
            // all the cases, so the switches are set again for each.
            static_cast<ModeView*>(doc->GetCurrentView())->keepsRecord = c.keepsRecord;
            rooms.ranAnswer = c.commandAnswer;
            rooms.recordSpec = std::make_unique<cRetrieveSpec>(doc->GetSession());
            rooms.log.clear();
            const uint16_t answer = command.run(*doc);
            const bool refused = c.keepsRecord != 0;
            // Import answers what the import did; copy answers nothing.
            if (std::string(command.ran) == "import 0") {
                EXPECT_EQ(answer, refused ? 0 : c.commandAnswer);
            } else if (std::string(command.ran) != "copy") {
                // Export and the report choice answer 1 once they were allowed to start, even
                // where the fake command gave up with 0; import alone passes that 0 on.
                EXPECT_EQ(answer, refused ? 0 : 1);
            }
            Log expected = c.specMoves;
            if (!refused) {
                // For the copy that ran this gives "spec detached", "copy", "spec reset". The
                // insert needs the first entry to exist, and it does, because the refused case is
                // the one with an empty list.
                expected.insert(expected.begin() + 1, command.ran);
                // The report choice answers nothing, so record entry takes its retrieve spec back.
                if (std::string(command.ran).rfind("report", 0) == 0)
                    expected.back() = "spec loaded";
            }
            // Lines about the reports object itself are dropped. The space in the prefix matters:
            // "report choice of reports" does not begin with "reports " and stays.
            std::erase_if(rooms.log, [](const std::string& line) { return line.rfind("reports ", 0) == 0; });
            EXPECT_EQ(rooms.log, expected);
        }
    }
    rooms.enteringSpec = 0;
    // The spec was made on the document's session, so it goes before the document does.
    rooms.recordSpec.reset();
}

// Remembers what UpdateCommands sets. A command it never mentions reads as disabled and unchecked,
// so a true answer proves that the document enabled it, whereas a false one does not tell disabled
// from untouched.
class RecordedCommands : public cCommandState {
public:
    void Enable(uint16_t command, uint16_t flag) override { enabled[command] = flag != 0; }
    void Disable(uint16_t command) override { enabled[command] = false; }
    void SetChecked(uint16_t command, bool checked) override { checked_[command] = checked; }
    bool IsEnabled(uint16_t command) const override { return enabled.count(command) && enabled.at(command); }
    bool IsChecked(uint16_t command) const override { return checked_.count(command) && checked_.at(command); }

    std::map<uint16_t, bool> enabled;

private:
    std::map<uint16_t, bool> checked_;
};

TEST_F(DatabaseDocument, TheModeInUseIsCheckedAndScriptPreferencesNeedSavedScripts)
{
    auto doc = NewDoc();
    ASSERT_EQ(doc->CreateNew(PathOf("fresh.kdb").c_str()), 1);
    for (const uint16_t mode : {kModeRecordEntry, kModeMassUpdate}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(doc->SwitchMode(mode), 1);
        // A fresh recorder for each mode, so a check mark from the mode before cannot carry over.
        RecordedCommands states;
        doc->UpdateCommands(states);
        // Runs through the mode numbers in order and expects exactly one check mark, on the mode
        // in use.
        for (uint16_t other = kModeRecordEntry; other <= kModeMassDelete; ++other) {
            EXPECT_TRUE(states.IsEnabled(uint16_t(kCmdModeBase + other)));
            EXPECT_EQ(states.IsChecked(uint16_t(kCmdModeBase + other)), other == mode);
        }
        for (const uint16_t command : {kCmdPrintReport, kCmdAskAssistant, kCmdScripts, uint16_t(kCmdCopyDatabase),
                                       uint16_t(kCmdImport), uint16_t(kCmdExport), kCmdListedScript})
            EXPECT_TRUE(states.IsEnabled(command)) << std::hex << command;
        EXPECT_FALSE(states.IsEnabled(kCmdScriptPreferences)) << "a new database has no saved scripts";
    }
}

// ---- The window and the preview -----------------------------------------------------

TEST_F(DatabaseDocument, APreviewReplacesTheViewUntilItEndsAndAClosingDatabaseEndsItFirst)
{
    auto doc = Opened("preview");
    cMeridianViewDoc* records = doc->GetCurrentView();
    // Declared after the document and so destroyed before it; the document has to let go of the
    // preview before the test ends.
    ModeView preview(doc.get(), doc->GetSession(), rooms.log, "preview");
    ASSERT_EQ(doc->BeginPreview(&preview), 1);
    EXPECT_EQ(doc->GetCurrentView(), &preview);

    // The reason decides what the preview is told: 0 gives "end preview 2" and 1 gives "end
    // preview 3". The close answers 0 each time, and as this fake preview does not end by itself,
    // the second round finds it still there.
    for (const uint16_t reason : {0, 1}) {
        rooms.log.clear();
        EXPECT_EQ(doc->CanClose(reason, 1), 0);
        EXPECT_EQ(rooms.log, Log{"end preview " + std::to_string(reason ? 3 : 2)});
        EXPECT_EQ(doc->GetMode(), kModeRecordEntry);
    }
    // Ending the preview brings back the very view that was current before it, and only then is
    // the preview closed.
    EXPECT_EQ(doc->EndPreview(), 0);
    EXPECT_EQ(doc->GetCurrentView(), records);
    EXPECT_EQ(doc->GetPreviewDocument(), nullptr);
    preview.CloseDocument();
}

TEST_F(DatabaseDocument, WhileItsEraseFlagIsSetTheWindowPaintsItsBackgroundInTheWindowColour)
{
    auto doc = Opened("erase");
    auto* window = dynamic_cast<cDatabaseDocWindow*>(doc->GetWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetEraseFlag(), 0);
    constexpr uint32_t kBlack = 0;
    // Were the window colour black, the pixel check below could not tell a painted background from
    // an untouched one.
    ASSERT_NE(GetSysColor(COLOR_WINDOW), kBlack);
    for (const uint16_t flag : {0, 1}) {
        SCOPED_TRACE(flag);
        cBitmap pixels(8, 8);
        cPort port(pixels);
        port.FillRect(cRect::FromSize(0, 0, 8, 8), cColor(kBlack));
        window->SetEraseFlag(flag);
        // The area starts at 2,2 and is 4 by 4, so it covers 2 to 5 both ways: the pixel 3,3 lies
        // inside it and 0,0 outside. Without the flag the base class answers 0 and paints nothing.
        EXPECT_EQ(window->EraseBackground(port, cRect::FromSize(2, 2, 4, 4)), flag) << "unset: the frame erases";
        EXPECT_EQ(port.GetPixel(3, 3), flag ? GetSysColor(COLOR_WINDOW) : kBlack);
        EXPECT_EQ(port.GetPixel(0, 0), kBlack) << "only the area asked for";
    }
}

TEST_F(DatabaseDocument, RefreshingWindowsStopsAtOneThatIsNotShown)
{
    cWindow top;
    top.Create(0, cRect::FromSize(0, 0, 200, 100));
    // A created window is not shown until Show is called, so the walk ends at the top window and
    // answers 0.
    EXPECT_EQ(RefreshWindows(top), 0);
    top.Show(uint16_t(1));
    EXPECT_EQ(RefreshWindows(top), 1);
}

// ---- The script runner --------------------------------------------------------------

FakeItem Request(uint16_t kind, const char* name, uint16_t answer = 0, uint16_t action = 0)
{
    FakeItem item;
    item.request.kind = kind;
    item.request.name = name;
    item.request.answer = answer;
    item.request.action = action;
    return item;
}

// A step whose text cannot be parsed; the request stays at its defaults because the run asks for a
// clarification instead.
FakeItem Unreadable(uint16_t status)
{
    FakeItem item;
    item.parseStatus = status;
    return item;
}

FakeItem SavedScript(const char* name)
{
    return Request(eng::requestkind::kRunSaved, name, 0, eng::catalogkind::kAssistantScript);
}

// Keeps one document on "scripts.kdb" open for the whole test, so log lines pile up from run to
// run unless a test clears them.
class ScriptRunner : public DatabaseDocument {
protected:
    void SetUp() override
    {
        // The base must be set up first, because Opened works with its app and rooms.
        DatabaseDocument::SetUp();
        doc = Opened("scripts");
    }
    void TearDown() override
    {
        doc.reset();
        DatabaseDocument::TearDown();
    }
    // Runs the saved script of the name as the menu would, to its end.
    uint16_t Run(const char* name)
    {
        // The dialog holds the script while it runs, so it goes back to the rooms after RunScript
        // has returned.
        cQRDlgDir* dialog = rooms.NewScriptDialog(*doc, *doc->GetSession(), name);
        const uint16_t answer = doc->RunScript(*dialog);
        rooms.DeleteAssistantDialog(dialog);
        return answer;
    }
    Log Executed() const
    {
        Log executed;
        // The spaces around the word matter: "records execute find asking" is kept, while lines
        // about building, closing or specs are dropped.
        for (const std::string& line : rooms.log)
            if (line.find(" execute ") != std::string::npos)
                executed.push_back(line);
        return executed;
    }

    std::unique_ptr<cDatabaseDoc> doc;
};

TEST_F(ScriptRunner, TheEndTextSaysHowTheRunEnded)
{
    FakeItem openSpecUpdate = Request(eng::requestkind::kUpdate, "raise");
    openSpecUpdate.request.openSpec = 1;
    // The answer and the end text are separate results: when an unreadable last step follows a
    // good one, the run still answers 1 but ends with the stopped text. A step that wants an open
    // spec where there is none gets a text of its own.
    struct Case {
        const char* name;
        std::vector<FakeItem> items;
        uint16_t answer;
        uint16_t endText;
    } cases[] = {
        {"done", {Request(eng::requestkind::kRetrieve, "find")}, 1, kTextScriptDone},
        {"the mode's own failure", {Request(eng::requestkind::kRetrieve, "find", 7)}, 0, kTextScriptStopped},
        {"no open spec", {openSpecUpdate}, 0, kTextScriptNoOpenSpec},
        {"unreadable last step", {Request(eng::requestkind::kRetrieve, "find"), Unreadable(9)}, 1, kTextScriptStopped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rooms.scripts["case"] = c.items;
        EXPECT_EQ(Run("case"), c.answer);
        EXPECT_EQ(StatusText(), ScriptText(c.endText));
        EXPECT_EQ(doc->IsScriptRunning(), 0);
        EXPECT_EQ(doc->GetConfirm(), 1);
    }
    // The log is not cleared between cases, so its last line comes from the last case, which must
    // stay last. It shows place 1 counted from 0, status 9, and 0 because no step follows.
    EXPECT_EQ(rooms.log.back(), "clarify 1 9 0") << "a last step that cannot be read is clarified once";
}

TEST_F(ScriptRunner, AStepNumberIsShownOnlyWhenTheScriptHasMoreThanOne)
{
    for (const size_t steps : {size_t(1), size_t(2)}) {
        rooms.scripts["count"] = std::vector<FakeItem>(steps, Request(eng::requestkind::kRetrieve, "find"));
        std::vector<std::string> shown;
        // The text is read during the step because the end text replaces it afterwards. The hook
        // refers to this round's list and is replaced in the next round.
        rooms.duringStep = [&] { shown.push_back(StatusText()); };
        Run("count");
        const std::string step = ScriptText(kTextScriptStep);
        const Strings expected = steps == 1 ? Strings{step} : Strings{step + " 1", step + " 2"};
        EXPECT_EQ(shown, expected);
    }
}

TEST_F(ScriptRunner, AFailedStepAsksWhetherToGoOn)
{
    rooms.scripts["ask"] = {Request(eng::requestkind::kRetrieve, "bad", 7),
                            Request(eng::requestkind::kRetrieve, "next")};
    boxes->Answer(kBoxAnswerYes);
    // The run answers 1 although its first step failed with 7, since the step after it succeeded.
    // That step runs silently: a failed first step uses up the question too.
    EXPECT_EQ(Run("ask"), 1);
    EXPECT_EQ(TakeBoxes(), Strings{ScriptText(kTextScriptGoOn)});
    EXPECT_EQ(Executed(), (Log{"records execute bad asking", "records execute next silently"}));

    rooms.log.clear();
    // Replaces the done text of the first run, so the text checked below must have been written by
    // the second.
    app->SetStatusText(cString("before"));
    boxes->Answer(kBoxAnswerNo);
    EXPECT_EQ(Run("ask"), 0);
    EXPECT_EQ(Executed(), Log{"records execute bad asking"});
    EXPECT_EQ(StatusText(), ScriptText(kTextScriptStep) + " 1") << "a run the user ended shows no end text";
}

TEST_F(ScriptRunner, SpaceOrCtrlBreakStopsTheRunAfterTheStepButAnEarlierPressIsForgotten)
{
    rooms.scripts["long"] = {Request(eng::requestkind::kRetrieve, "one"), Request(eng::requestkind::kRetrieve, "two")};
    testkit::FakeKeyboard keys;
    for (const uint16_t key : {uint16_t(VK_SPACE), uint16_t(VK_CANCEL)}) {
        SCOPED_TRACE(key);
        rooms.log.clear();
        // The press comes while the first step is at work. The runner looks for it after the step,
        // so "one" finishes and "two" does not start.
        rooms.duringStep = [&] { keys.Press(key); };
        EXPECT_EQ(Run("long"), 1) << "the step itself succeeded";
        EXPECT_EQ(Executed(), Log{"records execute one asking"});
        EXPECT_EQ(StatusText(), ScriptText(kTextScriptStopped));
    }
    rooms.duringStep = nullptr;
    rooms.log.clear();
    // This key is pressed before the run starts. The run forgets it at the beginning, so both
    // steps are carried out.
    keys.Press(VK_SPACE);
    EXPECT_EQ(Run("long"), 1);
    EXPECT_EQ(Executed().size(), 2u);
    EXPECT_EQ(StatusText(), ScriptText(kTextScriptDone));
}

TEST_F(ScriptRunner, ScriptsThatStartThemselvesEndTenLevelsDownWithTooDeep)
{
    rooms.scripts["again"] = {SavedScript("again")};
    // The outer run stands at depth 0 and the nested ones at 1 to 9. The next start is refused,
    // that step fails, and the failure passes up through all the runs as the answer 0.
    EXPECT_EQ(Run("again"), 0);
    // Scripts nest nine deep: the outer run and nine nested in it.
    EXPECT_EQ(rooms.runsStarted, 1 + 9);
    EXPECT_EQ(StatusText(), ScriptText(kTextScriptTooDeep)) << "the outer runs end stopped, without a text";
    EXPECT_EQ(doc->GetNestingDepth(), 0);
    EXPECT_EQ(doc->IsScriptRunning(), 0);
    EXPECT_EQ(doc->GetConfirm(), 1);
}

// The inner run asks for its first operation, "purge", even though the outer run's question went
// to "find"; "raise" comes second and runs silently.
TEST_F(ScriptRunner, TheFirstMassOperationOfEveryRunAsksNestedRunsIncluded)
{
    rooms.scripts["inner"] = {Request(eng::requestkind::kDelete, "purge"), Request(eng::requestkind::kUpdate, "raise")};
    rooms.scripts["outer"] = {Request(eng::requestkind::kRetrieve, "find"), SavedScript("inner")};
    // The second round starts in the mass update mode that the first one ended in, and it must ask
    // just the same.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        rooms.log.clear();
        EXPECT_EQ(Run("outer"), 1);
        EXPECT_EQ(Executed(), (Log{"records execute find asking", "delete execute purge asking",
                                   "update execute raise silently"}));
    }
}

TEST_F(ScriptRunner, NothingRunsWithoutTheScriptsRight)
{
    // The document from SetUp has another database open under another login, so it is closed
    // before the new one is made.
    doc.reset();
    MakeDatabase("locked", {"Name"}, {{"ADA", "SECRET", "0000001"}});
    UseLoginDefaults("ada", "secret");
    doc = Opened("locked");
    rooms.scripts["any"] = {Request(eng::requestkind::kRetrieve, "find")};
    // Counting starts from 0 here, so any run started by the refused script would show.
    rooms.runsStarted = 0;
    EXPECT_EQ(Run("any"), 0);
    // The right is checked before a run begins: no run is counted and no request reaches a mode,
    // and the user sees the one message.
    EXPECT_EQ(rooms.runsStarted, 0);
    EXPECT_TRUE(Executed().empty());
    EXPECT_EQ(TakeBoxes(), Strings{Message(kMessageNotPermitted)});
}

}  // namespace
}  // namespace dbtest
