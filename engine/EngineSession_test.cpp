/*
 * Runs cEngineSession against real database files and checks what it reports back when it opens,
 * fails to open, finishes an open, is called back by the engine and nests exclusive use. A session
 * takes its place in a table as soon as it is constructed and leaves it on destruction; the
 * callback entries carry a session number and reach the object through that table. Recording
 * subclasses and handlers append one short text per call, so a test can compare the whole sequence
 * at once. Many tests create a database, close it and reopen it by name, because a newly created
 * one stays in exclusive use until it is closed.
 */
#include "engine/EngineSession.h"

#include "engine/Constants.h"
#include "engine/EngineError.h"
#include "engine/FormProgramHandler.h"
#include "engine/ReportHandler.h"
#include "engine/ResultSet.h"
#include "engine/SessionTestFixture.h"
#include "platform/kssclutl/Replaceable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using enginetest::RecordingSession;
using enginetest::SessionTest;
using Strings = std::vector<std::string>;

// ---- Open and close ---------------------------------------------------------

TEST_F(SessionTest, ADatabaseOpensClosesAndOpensAgain)
{
    {
        // The inner block destroys the creating session before a second one is made on the same
        // file.
        auto created = CreateDatabase("open.kdb", {{"Name", eng::fieldtype::kText}});
        EXPECT_TRUE(created->IsOpen());
        AddRecord(*created, {"Ada"});
        EXPECT_EQ(created->Close(), 0);
        EXPECT_FALSE(created->IsOpen());
        // Close also gives up the database object, so a pointer taken from GetDatabase earlier
        // must not be used after it.
        EXPECT_EQ(created->GetDatabase(), nullptr);
    }
    // Constructing only names the file and takes a session number; Open does the work and returns
    // 0 on success.
    auto session = std::make_unique<RecordingSession>(PathOf("open.kdb").c_str());
    EXPECT_EQ(session->Open(), 0);
    ASSERT_NE(session->GetDatabase(), nullptr);
    EXPECT_EQ(session->GetDatabase()->GetFieldCount(), 1);
    EXPECT_NE(session->GetOpeningTime(), 0u);
    // A current database reports no follow-up work, so no follow-up handler runs.
    EXPECT_EQ(session->calls, Strings{});
    // The rights words come from the engine: long values kept, no field restrictions.
    EXPECT_EQ(session->GetDatabase()->GetRightsWordA(), 1);
    EXPECT_EQ(session->GetDatabase()->GetRightsWordB(), 0);
    EXPECT_EQ(session->Close(), 0);
}

TEST_F(SessionTest, ASessionAnswersTheFilesOfItsDatabaseFromTheEngine)
{
    auto created = CreateDatabase("files.kdb", {{"Name", eng::fieldtype::kText}});
    EXPECT_EQ(created->DataPath().Bytes(), PathOf("files.kdb"));
    // The index path swaps the extension: files.kdb gives files.kdx.
    EXPECT_EQ(created->IndexPath().Bytes(), PathOf("files.kdx"));
    EXPECT_TRUE(std::filesystem::exists(created->IndexPath().Bytes()));
    // Closed, and before a database is open, the session still names them.
    EXPECT_EQ(created->Close(), 0);
    EXPECT_EQ(created->IndexPath().Bytes(), PathOf("files.kdx"));
    // A name without an extension stays as it is for the data file and has .kdx appended for the
    // index, so "later" gives "later" and "later.kdx". Neither file has to exist for this.
    cEngineSession unopened(PathOf("later").c_str());
    EXPECT_EQ(unopened.DataPath().Bytes(), PathOf("later"));
    EXPECT_EQ(unopened.IndexPath().Bytes(), PathOf("later.kdx"));
}

// Writes the SQLite header's user version, which names the schema of the file.
void SetSchemaVersion(const std::string& path, uint32_t version)
{
    // Opening for both reading and writing keeps the contents; an output-only stream would
    // truncate the database to nothing.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    // The SQLite header stores its numbers with the high byte first, so version 99 becomes the
    // bytes 0, 0, 0, 99 on any machine.
    const char bytes[4] = {char(version >> 24), char(version >> 16), char(version >> 8), char(version)};
    // The user version sits at byte 60 of the SQLite header.
    file.seekp(60);
    file.write(bytes, sizeof bytes);
}

// One way of damaging a closed database and the status Open must then return. Every case gets both
// full paths and leaves the one it does not need unnamed.
struct OpenFailureCase {
    const char* what;
    std::function<void(const std::string& data, const std::string& index)> spoil;
    eng::Status status;
};

TEST_F(SessionTest, OpenFailuresTheDocumentReportsComeBackAsStatuses)
{
    const std::vector<OpenFailureCase> cases = {
        {"no file", [](const std::string& data, const std::string& index) {
             // Both files go, so no leftover index can influence the result.
             std::filesystem::remove(data);
             std::filesystem::remove(index);
         }, eng::status::kCannotOpen},
        {"not a database", [](const std::string& data, const std::string&) {
             std::ofstream(data, std::ios::binary | std::ios::trunc) << "just some text, no database at all";
         }, eng::status::kNotDatabase},
        {"newer schema", [](const std::string& data, const std::string&) { SetSchemaVersion(data, 99); },
         eng::status::kIncompatible},
        {"read-only index", [](const std::string&, const std::string& index) {
             // Setting permissions replaces the whole set by default, so the write bit disappears
             // and only the owner's read bit is left.
             std::filesystem::permissions(index, std::filesystem::perms::owner_read);
         }, eng::status::kIndexReadOnly},
    };
    for (const OpenFailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The case text doubles as the file name, for example "newer schema.kdb" with "newer
        // schema.kdx", so a damaged file never reaches the next case.
        const std::string name = std::string(c.what) + ".kdb";
        // The temporary session is closed and destroyed within this statement, before the files
        // are damaged.
        CreateDatabase(name, {{"Name", eng::fieldtype::kText}})->Close();
        c.spoil(PathOf(name), PathOf(std::string(c.what) + ".kdx"));
        cEngineSession session(PathOf(name).c_str());
        EXPECT_EQ(session.Open(), c.status);
        // A failed open must leave nothing half open: the session reads as closed and has no
        // database object.
        EXPECT_FALSE(session.IsOpen());
        EXPECT_EQ(session.GetDatabase(), nullptr);
    }
}

// The three numbers are the arguments of CompleteOpen, followed by the handler calls expected, in
// order, and whether the engine is then asked to complete the open. The cases fix these rules:
// kind 1 or 2 passes byteA to its handler, kind 0 ignores byteA, and a nonzero byteB runs the
// recalculation after the kind's handler. So {2, 4, 6} gives "kind2 4" and then "recalc 6".
struct FollowUpCase {
    uint16_t kind;
    uint8_t byteA;
    uint8_t byteB;
    Strings handlers;
    bool completes;
};

// The engine reads only its own format, so it never reports follow-up work;
// the follow-ups run here on a session whose engine database is closed, where
// asking the engine to complete the open fails and so shows that it was asked.
TEST_F(SessionTest, FollowUpsOfAnOpenRunTheirHandlersAndCompleteTheOpen)
{
    const std::vector<FollowUpCase> cases = {
        {0, 0, 0, {}, false},
        {0, 5, 0, {}, false},
        {1, 7, 0, {"kind1 7"}, true},
        {2, 9, 0, {"kind2 9"}, true},
        {0, 0, 3, {"recalc 3"}, true},
        {2, 4, 6, {"kind2 4", "recalc 6"}, true},
    };
    CreateDatabase("followups.kdb")->Close();
    for (const FollowUpCase& c : cases) {
        // Packs the case into one number for the failure message: {2, 4, 6} shows as 2046.
        SCOPED_TRACE(c.kind * 1000 + c.byteA * 10 + c.byteB);
        RecordingSession session(PathOf("followups.kdb").c_str());
        if (c.completes)
            EXPECT_THROW(session.CompleteOpen(c.kind, c.byteA, c.byteB), cEngineFatalError);
        else
            EXPECT_NO_THROW(session.CompleteOpen(c.kind, c.byteA, c.byteB));
        EXPECT_EQ(session.calls, c.handlers);
        // The session counts as open in every case, including those where the completion threw.
        EXPECT_TRUE(session.IsOpen());
    }
}

TEST_F(SessionTest, CreatingFailsWithAnExceptionAndAPathTooLongOpensNothing)
{
    CreateDatabase("twice.kdb")->Close();
    {
        // The file already exists, so creation has to throw instead of replacing it. The block
        // ends this session before the table is scanned below.
        cEngineSession again(PathOf("twice.kdb").c_str());
        EXPECT_THROW(again.CreateNewDatabase(), cEngineError);
        EXPECT_FALSE(again.IsOpen());
    }

    // The slash makes the path exactly one character longer than kMaxPathLength.
    const std::string tooLong = "/" + std::string(eng::kMaxPathLength, 'x');
    try {
        // The constructor itself refuses the path, so no object exists and no destructor will run
        // to tidy up after it.
        cEngineSession session(tooLong.c_str());
        FAIL();
    } catch (const cEngineError& e) {
        EXPECT_EQ(e.GetStatus(), eng::status::kCannotOpen);
    }
    // Scanning the whole table shows that the failed constructor left no entry behind. This holds
    // only while no other session is alive in the test.
    for (eng::SessionNumber sn = 0; sn <= eng::kMaxSessions; ++sn)
        EXPECT_EQ(cEngineSession::Find(sn), nullptr);
}

// ---- The session table and the callbacks ------------------------------------

TEST_F(SessionTest, CallbacksReachTheSessionWhoseNumberTheyCarry)
{
    CreateDatabase("first.kdb", {{"Name", eng::fieldtype::kText}})->Close();
    CreateDatabase("second.kdb", {{"Name", eng::fieldtype::kText}})->Close();
    // The engine rebuilds a missing index file, warning and showing progress.
    std::filesystem::remove(PathOf("second.kdx"));
    auto first = OpenDatabase<RecordingSession>("first.kdb");
    auto second = std::make_unique<RecordingSession>(PathOf("second.kdb").c_str());
    // Both sessions are in the table although only the first is open, which lets callbacks arrive
    // while the second is still opening.
    ASSERT_NE(first->GetSessionNumber(), second->GetSessionNumber());
    EXPECT_EQ(cEngineSession::Find(first->GetSessionNumber()), first.get());
    EXPECT_EQ(cEngineSession::Find(second->GetSessionNumber()), second.get());

    EXPECT_EQ(second->Open(), 0);
    EXPECT_EQ(first->calls, Strings{});
    // The alert about the index comes before the progress calls. The same -2, 100, -1 sequence
    // appears around the retrieve below.
    EXPECT_EQ(second->calls, (Strings{"alert 0", "percentIndex -2", "percentIndex 100", "percentIndex -1"}));

    // Emptied so that the next comparison sees only what the retrieve causes.
    second->calls.clear();
    eng::SetHandle set = 0;
    ASSERT_EQ(eng::EngRunRetrieve(first->GetSessionNumber(), {}, {}, set), 0);
    EXPECT_EQ(first->calls, (Strings{"percentSearch -2", "percentSearch 100", "percentSearch -1"}));
    EXPECT_EQ(second->calls, Strings{});

    // The entries themselves: an unknown number reaches nobody and gets 0.
    first->calls.clear();
    const eng::SessionCallbacks entries = SessionCallbackEntries();
    EXPECT_EQ(entries.expandHandle, nullptr);
    // A handled alert and an unknown number both answer 0 here, so only the recorded calls can
    // tell them apart.
    EXPECT_EQ(entries.alertMessage(second->GetSessionNumber(), 5), 0);
    EXPECT_EQ(entries.checkForUserAbort(first->GetSessionNumber(), 1), 0);
    EXPECT_EQ(entries.alertMessage(eng::kMaxSessions, 6), 0);
    EXPECT_EQ(first->calls, Strings{"abort 1"});
    EXPECT_EQ(second->calls, Strings{"alert 5"});
}

TEST_F(SessionTest, ADestroyedSessionLeavesTheTableWhateverTheEngineAnswers)
{
    const eng::SessionCallbacks entries = SessionCallbackEntries();
    auto session = std::make_unique<RecordingSession>(PathOf("gone.kdb").c_str());
    // The number is saved first because the object can no longer be asked once it is destroyed.
    const eng::SessionNumber sn = session->GetSessionNumber();
    session.reset();
    EXPECT_EQ(cEngineSession::Find(sn), nullptr);

    // The engine may have dropped the session already (the message loop's
    // emergency close); the entry goes all the same.
    session = std::make_unique<RecordingSession>(PathOf("dropped.kdb").c_str());
    const eng::SessionNumber dropped = session->GetSessionNumber();
    // Drops the session on the engine's side only; the C++ object still exists and still holds its
    // number.
    eng::EngDropSession(dropped);
    eng::EngineParamBlock block;
    // A nonzero status confirms that the engine no longer knows the number, so the destructor
    // below runs against an engine that has already let go.
    EXPECT_NE(eng::EngGetSessionBlock(dropped, &block), 0);
    session.reset();
    EXPECT_EQ(cEngineSession::Find(dropped), nullptr);
    // A late callback with the old number finds nobody and gets 0 instead of reaching a destroyed
    // object.
    EXPECT_EQ(entries.alertMessage(dropped, 1), 0);

    // A number given out again reaches the new session only.
    auto next = std::make_unique<RecordingSession>(PathOf("next.kdb").c_str());
    EXPECT_EQ(cEngineSession::Find(next->GetSessionNumber()), next.get());
    entries.alertMessage(next->GetSessionNumber(), 2);
    EXPECT_EQ(next->calls, Strings{"alert 2"});
}

// A session whose abort handler throws.
class ThrowingSession : public cEngineSession {
public:
    using cEngineSession::cEngineSession;
    // Leaves the callback by an exception, the path on which the depth count could most easily
    // stay raised.
    uint16_t OnCheckForUserAbort(uint16_t) override { throw cMessageException(25); }
};

// These live at namespace scope because CountDepth is a free function and has no other place to
// keep state. They outlast a single test, so every callback has to bring callbackDepth back to 0.
int callbackDepth = 0;
int deepest = 0;

// Receives a change of depth around each callback and keeps the highest depth seen. One callback
// takes the depth from 0 to 1 and back to 0, leaving deepest at 1.
void CountDepth(int delta)
{
    callbackDepth += delta;
    deepest = std::max(deepest, callbackDepth);
}

TEST_F(SessionTest, TheWindowLayerKnowsWhileACallbackRuns)
{
    // The replacement is named so that it lasts to the end of the test; an unnamed temporary would
    // be destroyed before the first callback.
    const cReplacement hook(SetEngineCallbackHook, CountDepth);
    const eng::SessionCallbacks entries = SessionCallbackEntries();
    RecordingSession recording(PathOf("hook.kdb").c_str());
    entries.alertMessage(recording.GetSessionNumber(), 3);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(callbackDepth, 0);

    ThrowingSession throwing(PathOf("throwing.kdb").c_str());
    EXPECT_THROW(entries.checkForUserAbort(throwing.GetSessionNumber(), 1), cMessageException);
    // The depth must come down again even though the handler threw.
    EXPECT_EQ(callbackDepth, 0);
    // A number without a session runs no handler and tells the hook nothing.
    deepest = 0;
    entries.alertMessage(eng::kMaxSessions, 1);
    EXPECT_EQ(deepest, 0);
}

// A session whose alert handler refuses to go on.
class RefusingSession : public cEngineSession {
public:
    using cEngineSession::cEngineSession;
    // Opening a database whose index file is missing raises an alert, so this exception starts in
    // the middle of the engine's Open.
    uint16_t OnAlertMessage(uint16_t) override { throw cMessageException(26); }
};

TEST_F(SessionTest, AHandlersExceptionPassesThroughTheEngineToTheCaller)
{
    CreateDatabase("refused.kdb")->Close();
    // Without the index file the engine has to rebuild it, and that is what triggers the alert.
    std::filesystem::remove(PathOf("refused.kdx"));
    eng::SessionNumber sn = 0;
    {
        // Declared before the session and therefore destroyed after it, so the hook is still in
        // place while the session's destructor runs.
        const cReplacement hook(SetEngineCallbackHook, CountDepth);
        RefusingSession session(PathOf("refused.kdb").c_str());
        // Kept outside the block so that the table can be checked after the session is gone.
        sn = session.GetSessionNumber();
        try {
            session.Open();
            // Reached only if Open returns, which would mean that the exception was swallowed on
            // its way through the engine.
            FAIL();
        } catch (const cMessageException& e) {
            EXPECT_EQ(e.GetNumber(), 26);
        }
        EXPECT_EQ(callbackDepth, 0);
    }
    EXPECT_EQ(cEngineSession::Find(sn), nullptr);
    // The engine let go of the session, so the database opens again.
    auto again = OpenDatabase("refused.kdb");
    EXPECT_TRUE(again->IsOpen());
}

// Records what reaches the form-program and report handlers.
class RecordingHandlers : public cFormProgramHandler, public cReportHandler {
public:
    // Only the form-program base is given the session; the report base is default constructed.
    explicit RecordingHandlers(cEngineSession* session) : cFormProgramHandler(session) {}

    void OnMessage(const cString& text) override { calls.push_back("message " + text.Bytes()); }
    void OnHelp(const cString& text, uint16_t word) override
    {
        calls.push_back("help " + text.Bytes() + " " + std::to_string(word));
    }
    // The answer carries the field number, so field 3 gives 103 and a wrong or lost argument shows
    // at once.
    uint16_t OnDitto(int16_t field, char*, void*) override { return uint16_t(100 + field); }
    void OnProgAssign(uint16_t a, uint16_t b, uint16_t c, void*) override
    {
        // The three numbers are joined without separators: 1, 2, 3 is recorded as "assign 123".
        calls.push_back("assign " + std::to_string(a) + std::to_string(b) + std::to_string(c));
    }
    uint16_t OnAtLayout(char* buffer) override
    {
        buffer[0] = 'F';
        return 7;
    }
    // A negative answer shows that the sign survives the way back: column 1 and field 2 give -3.
    int16_t OnRplrf(int16_t column, int16_t field) override { return int16_t(-column - field); }
    uint16_t OnPreReport(cEngineRecord& record) override
    {
        calls.push_back("prereport handle " + std::to_string(record.GetHandle()) + " kind " +
                        std::to_string(record.GetKind()));
        return 11;
    }
    // Answers in two ways, the return value and the number behind the pointer. 2.5 is exact in
    // binary, so the test can compare it with plain equality.
    uint16_t OnAggrCell(eng::SessionNumber sn, int16_t target, uint16_t code, int16_t, int16_t, int16_t, int16_t,
                        uint16_t, double* value) override
    {
        *value = 2.5;
        calls.push_back("aggregate " + std::to_string(sn) + " " + std::to_string(target) + " " +
                        std::to_string(code));
        return 2;
    }

    Strings calls;
};

TEST_F(SessionTest, FormProgramAndReportCallbacksReachTheInstalledHandlers)
{
    const eng::SessionCallbacks entries = SessionCallbackEntries();
    cEngineSession session(PathOf("handlers.kdb").c_str());
    const eng::SessionNumber sn = session.GetSessionNumber();
    char layout[8] = {};
    // 9 is neither of the answers 0 and 1, so a value that nobody wrote stays recognisable.
    uint16_t inLayout = 9;
    double value = 0;

    // Without handlers every one answers 0 and leaves the answers alone.
    EXPECT_EQ(entries.ditto(sn, 3, nullptr, nullptr), 0);
    EXPECT_EQ(entries.atLayout(sn, layout), 0);
    EXPECT_EQ(entries.rplrf(sn, 1, 2), 0);
    EXPECT_EQ(entries.preReport(sn, 0), 0);
    EXPECT_EQ(entries.aggrCell(sn, 1, 100, 0, 0, 0, 0, 0, &value), 0);
    EXPECT_EQ(entries.isFieldInLayout(sn, 4, &inLayout), 0);
    EXPECT_EQ(inLayout, 9);

    RecordingHandlers handlers(&session);
    // One object is installed twice, once through each of its bases, so both kinds of call land in
    // the same list in the order they happened.
    session.SetFormProgramHandler(&handlers);
    session.SetReportHandler(&handlers);
    entries.atMessage(sn, "Check the total");
    entries.atHelp(sn, "Type a name", 12);
    entries.progAssign(sn, 1, 2, 3, nullptr);
    EXPECT_EQ(entries.ditto(sn, 3, nullptr, nullptr), 103);
    EXPECT_EQ(entries.atLayout(sn, layout), 7);
    EXPECT_EQ(layout[0], 'F');
    EXPECT_EQ(entries.rplrf(sn, 1, 2), -3);
    EXPECT_EQ(entries.preReport(sn, 0), 11);
    // The target -1 checks that a negative column number arrives with its sign.
    EXPECT_EQ(entries.aggrCell(sn, -1, 102, 0, 0, 0, 0, 0, &value), 2);
    EXPECT_EQ(value, 2.5);
    // The default handler says the field is on the form.
    EXPECT_EQ(entries.isFieldInLayout(sn, 4, &inLayout), 0);
    // The return value is 0 with and without a handler; the answer itself comes back through the
    // pointer.
    EXPECT_EQ(inLayout, 1);
    EXPECT_EQ(handlers.calls, (Strings{"message Check the total", "help Type a name 12", "assign 123",
                                       "prereport handle 0 kind 0", "aggregate " + std::to_string(sn) + " -1 102"}));
}

// Answers whether the field it is asked about is field 7.
class FieldSevenHandler : public cFormProgramHandler {
public:
    using cFormProgramHandler::cFormProgramHandler;
    // Writes an answer for every field, so the starting 9 in the test has to disappear.
    void OnIsFieldInLayout(int16_t field, uint16_t* answer) override { *answer = field == 7 ? 1 : 0; }
};

TEST_F(SessionTest, TheFieldInLayoutQuestionNamesTheField)
{
    const eng::SessionCallbacks entries = SessionCallbackEntries();
    cEngineSession session(PathOf("layout.kdb").c_str());
    FieldSevenHandler handler(&session);
    session.SetFormProgramHandler(&handler);
    uint16_t answer = 9;
    entries.isFieldInLayout(session.GetSessionNumber(), 7, &answer);
    EXPECT_EQ(answer, 1);
    entries.isFieldInLayout(session.GetSessionNumber(), 8, &answer);
    EXPECT_EQ(answer, 0);
}

TEST_F(SessionTest, ChangedRightsAreReadAgain)
{
    auto session = CreateDatabase("rights.kdb");
    // Plants words the engine would not give, so the 1 and 0 read afterwards can only come from
    // asking it again.
    session->GetDatabase()->SetRightsWords(9, 9);
    SessionCallbackEntries().changedRights(session->GetSessionNumber());
    EXPECT_EQ(session->GetDatabase()->GetRightsWordA(), 1);
    EXPECT_EQ(session->GetDatabase()->GetRightsWordB(), 0);
}

// ---- Exclusive use ------------------------------------------------------------

class ExclusiveUse : public SessionTest {
protected:
    // Whether another session could open the database now.
    bool OthersMayOpen()
    {
        // Uses a session of its own that ends with the function, so asking does not keep the
        // database open. The name is fixed, so every test of this fixture must work on
        // exclusive.kdb.
        cEngineSession other(PathOf("exclusive.kdb").c_str());
        const eng::Status status = other.Open();
        // Only success and the lock status are expected; any other status fails the test and is
        // printed.
        EXPECT_TRUE(status == 0 || status == eng::status::kLockedByOther) << status;
        return status == 0;
    }
};

TEST_F(ExclusiveUse, NestingAsksTheEngineOnlyAtTheOutermostLevel)
{
    CreateDatabase("exclusive.kdb")->Close();
    auto session = OpenDatabase("exclusive.kdb");
    // Ending without a matching begin is harmless: it returns 0 and the count does not go below 0.
    EXPECT_EQ(session->EndExclusiveUse(), 0);
    EXPECT_EQ(session->GetExclusiveUseCount(), 0);
    for (int level = 1; level <= 3; ++level)
        EXPECT_EQ(session->BeginExclusiveUse(), 0);
    EXPECT_EQ(session->GetExclusiveUseCount(), 3);
    for (int level = 3; level >= 1; --level) {
        // Asked before each end, so others are still kept out at level 1 and get in only after the
        // last end has brought the count to 0.
        EXPECT_FALSE(OthersMayOpen()) << level;
        EXPECT_EQ(session->EndExclusiveUse(), 0);
    }
    EXPECT_EQ(session->GetExclusiveUseCount(), 0);
    EXPECT_TRUE(OthersMayOpen());
}

TEST_F(ExclusiveUse, ANewDatabaseIsInExclusiveUseUntilItCloses)
{
    auto session = CreateDatabase("exclusive.kdb");
    EXPECT_EQ(session->GetExclusiveUseCount(), 1);
    // This pair takes the count from 1 to 2 and back to 1, so the exclusive use that came with the
    // creation remains.
    session->BeginExclusiveUse();
    session->EndExclusiveUse();
    EXPECT_EQ(session->GetExclusiveUseCount(), 1);
    EXPECT_FALSE(OthersMayOpen());
    // Closing ends the engine's exclusive use; after reopening it is asked again.
    session->Close();
    // Close resets the count to 0. A count left at 1 would make the next begin look nested, and
    // the engine would not be asked.
    EXPECT_EQ(session->GetExclusiveUseCount(), 0);
    EXPECT_TRUE(OthersMayOpen());
    EXPECT_EQ(session->Open(), 0);
    EXPECT_EQ(session->BeginExclusiveUse(), 0);
    EXPECT_FALSE(OthersMayOpen());
}

TEST_F(ExclusiveUse, OthersUsingTheDatabaseComeBackAsAStatus)
{
    // Closed first, since the creating session would otherwise keep everyone else out.
    CreateDatabase("exclusive.kdb")->Close();
    auto session = OpenDatabase("exclusive.kdb");
    {
        auto other = OpenDatabase("exclusive.kdb");
        EXPECT_EQ(session->BeginExclusiveUse(), eng::status::kLockedByOther);
        // A refused begin is not counted, so the next attempt is again the outermost one and asks
        // the engine afresh.
        EXPECT_EQ(session->GetExclusiveUseCount(), 0);
    }
    EXPECT_EQ(session->BeginExclusiveUse(), 0);
    // Any other failure throws and leaves the count alone: here the engine's
    // fatal status of a session without a database.
    session->Close();
    EXPECT_THROW(session->BeginExclusiveUse(), cEngineFatalError);
    EXPECT_EQ(session->GetExclusiveUseCount(), 0);
}

}  // namespace
