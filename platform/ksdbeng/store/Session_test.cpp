/*
 * Checks how the engine hands out session numbers, routes callbacks, reports errors and ends
 * sessions, by calling its Eng functions on real database files. Several tests swap the search
 * callback by reading a session's block, changing it and writing it back, then run a retrieve and
 * compare its status with the calls that were recorded. The record of calls is shared, so those
 * tests empty it after set-up and before the call they measure.
 */
#include "platform/ksdbeng/values/EngineTestFixture.h"

namespace eng::test {
namespace {

class Sessions : public EngineTest {
protected:
    // Puts a new search-progress callback into the session's block.
    void SetSearchSlot(SessionNumber sn, uint16_t (*callback)(SessionNumber, int16_t))
    {
        // Starts from the session's present block, because the whole block is written back and
        // slots not named here must keep their values.
        EngineParamBlock block;
        ASSERT_EQ(EngGetSessionBlock(sn, &block), 0);
        block.callbacks.percentSearch = callback;
        // With no abort callback to answer stop, a cancel seen later comes from what the search
        // callback did.
        block.callbacks.checkForUserAbort = nullptr;
        // The engine must not take this path over: a later test still finds the path of the open
        // database in the block.
        std::strcpy(block.databasePath, "ignored.kdb");
        ASSERT_EQ(EngSetSessionBlock(sn, &block), 0);
    }
};

TEST_F(Sessions, NumbersRunFromOneToTenAndFreedOnesAreGivenAgain)
{
    std::vector<SessionNumber> numbers;
    for (int i = 0; i < kMaxSessions; ++i)
        numbers.push_back(OpenSession(PathOf("s.kdb").string()));
    EXPECT_EQ(numbers, (std::vector<SessionNumber>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EngineParamBlock block;
    SessionNumber extra = 0;
    // All ten numbers are in use here, so an eleventh open fails; once 3 is closed, the same call
    // succeeds and gets 3.
    EXPECT_EQ(EngOpenSession(&block, extra, nullptr), status::kNoMemory);
    EXPECT_EQ(EngCloseSession(3), 0);
    EXPECT_EQ(EngOpenSession(&block, extra, nullptr), 0);
    EXPECT_EQ(extra, 3);
    EXPECT_EQ(block.sessionNumber, 3);
    EngineParamBlock copy;
    EXPECT_EQ(EngGetSessionBlock(3, &copy), 0);
    EXPECT_EQ(copy.sessionNumber, 3);
}

TEST_F(Sessions, UnknownSessionNumbersFailWithoutTouchingAnything)
{
    uint16_t count = 0;
    // Covers zero, a number in range that is not open, the first one past ten, and the largest
    // 16-bit value.
    for (SessionNumber sn : {0, 5, 11, 0xFFFF})
        EXPECT_EQ(EngCountFields(sn, count), status::kFatal) << sn;
    ErrorRecord error;
    EXPECT_EQ(EngGetLastError(0, &error), status::kFatal);
}

TEST_F(Sessions, CallbacksReachTheSessionWhoseNumberTheyCarry)
{
    SessionNumber first = CreateDatabase("one.kdb");
    SessionNumber second = CreateDatabase("two.kdb");
    ASSERT_NE(first, second);
    Recorded().clear();
    SetHandle set = 0;
    ASSERT_EQ(EngRunRetrieve(second, {}, {}, set), 0);
    ASSERT_FALSE(Recorded().empty());
    for (const Callback& call : Recorded())
        EXPECT_EQ(call.sn, second) << call.name;
    Recorded().clear();
    ASSERT_EQ(EngRunRetrieve(first, {}, {}, set), 0);
    // Even a database without records reports its search three times.
    EXPECT_EQ(CallbackNames(first), (std::vector<std::string>{"percentSearch", "percentSearch", "percentSearch"}));
    EXPECT_TRUE(CallbackNames(second).empty());
}

// A callback slot holds a plain function pointer, which cannot capture anything, so the count
// lives outside the test.
int swappedCalls = 0;
uint16_t SwappedSearch(SessionNumber, int16_t)
{
    ++swappedCalls;
    return 0;
}

TEST_F(Sessions, SlotsChangedThroughTheBlockCountFromTheNextCall)
{
    SessionNumber sn = CreateDatabase();
    SetSearchSlot(sn, SwappedSearch);
    Recorded().clear();
    swappedCalls = 0;
    SetHandle set = 0;
    ASSERT_EQ(EngRunRetrieve(sn, {}, {}, set), 0);
    EXPECT_EQ(swappedCalls, 3);
    EXPECT_TRUE(CallbackNames(sn).empty());
    EngineParamBlock after;
    ASSERT_EQ(EngGetSessionBlock(sn, &after), 0);
    EXPECT_STREQ(after.databasePath, PathOf("test.kdb").c_str());
    EXPECT_EQ(after.callbacks.percentSearch, &SwappedSearch);
}

// Answers 0 even when it closes the session, so the cancelled status can only come from the close.
// The close itself answers 0 at once, though the retrieve is still running.
uint16_t CloseFromCallback(SessionNumber sn, int16_t percent)
{
    Recorded().push_back({sn, "percentSearch", percent});
    if (percent == -2) {
        EXPECT_EQ(EngCloseSession(sn), 0);
    }
    return 0;
}

TEST_F(Sessions, ClosingFromInsideACallbackStopsTheWorkAndClosesAfterIt)
{
    SessionNumber sn = CreateDatabase();
    SetSearchSlot(sn, CloseFromCallback);
    Recorded().clear();
    SetHandle set = 0;
    EXPECT_EQ(EngRunRetrieve(sn, {}, {}, set), status::kCancelled);
    EXPECT_EQ(set, 0);
    EngineParamBlock block;
    // The held-back close has happened by the time the retrieve returns, so the number is already
    // unknown.
    EXPECT_EQ(EngGetSessionBlock(sn, &block), status::kFatal);
    // The database is closed with the session: it opens again at once.
    SessionNumber again = OpenSession(PathOf("test.kdb").string());
    EXPECT_EQ(OpenDatabase(again), 0);
}

// A type of its own, so that an exception of the engine's cannot satisfy the test.
struct ProgramException {};
uint16_t ThrowFromCallback(SessionNumber, int16_t)
{
    throw ProgramException{};
}

// The program's fatal-error handler throws its own exception through the engine.
TEST_F(Sessions, AnExceptionFromACallbackPassesThroughAndLeavesTheSessionWhole)
{
    SessionNumber sn = CreateDatabase();
    FieldId name = AddField(sn, "Name");
    SetSearchSlot(sn, ThrowFromCallback);
    SetHandle set = 0;
    EXPECT_THROW(EngRunRetrieve(sn, {}, {}, set), ProgramException);
    // Takes the throwing callback out again, so the steps below show the session's own state; this
    // call also needs the session to still answer.
    SetSearchSlot(sn, nullptr);
    AddRecord(sn, {{name, "after"}});
    EXPECT_EQ(Column(sn, name), std::vector<std::string>{"after"});
    // A close is no longer held back as if the operation were still running.
    EXPECT_EQ(EngCloseSession(sn), 0);
    EngineParamBlock block;
    EXPECT_EQ(EngGetSessionBlock(sn, &block), status::kFatal);
}

TEST_F(Sessions, DroppingASessionKeepsItsHeldWrites)
{
    SessionNumber sn = CreateDatabase();
    FieldId name = AddField(sn, "Name");
    RecordHandle h = NewRecord(sn, {{name, "kept"}});
    ASSERT_EQ(EngAddRecord(sn, h, 1), 0);
    // Nothing finishes the writes before this call, so the drop itself has to bring the added
    // record into the file.
    EXPECT_EQ(EngDropSession(sn), 0);
    // Record handles end with their session.
    EXPECT_EQ(EngFreeRecord(sn, h), status::kFatal);
    SessionNumber again = OpenSession(PathOf("test.kdb").string());
    ASSERT_EQ(OpenDatabase(again), 0);
    EXPECT_EQ(Column(again, name), std::vector<std::string>{"kept"});
}

TEST_F(Sessions, LastErrorKeepsThePresetStatusAndGivesDetailsOnlyForIt)
{
    SessionNumber sn = CreateDatabase();
    uint16_t type = 0;
    EXPECT_EQ(EngGetFieldType(sn, 77, type), status::kFieldRefused);

    ErrorRecord error;
    // The caller sets the status it asks about. It matches the last failure, so the refused field
    // id 77 comes back as the detail.
    error.status = status::kFieldRefused;
    EXPECT_EQ(EngGetLastError(sn, &error), 0);
    EXPECT_EQ(error.status, status::kFieldRefused);
    EXPECT_EQ(error.detailA, 77);

    ErrorRecord other;
    other.status = status::kNoMemory;
    // A stale 5 shows that details are cleared, not merely left alone, when the status asked about
    // is not the last failure's.
    other.detailA = 5;
    EXPECT_EQ(EngGetLastError(sn, &other), 0);
    EXPECT_EQ(other.status, status::kNoMemory);
    EXPECT_EQ(other.detailA, 0);
}

TEST_F(Sessions, AbortAnsweredWithStopCancelsAndClosesTheProgress)
{
    SessionNumber sn = CreateDatabase();
    FieldId name = AddField(sn, "Name");
    AddRecord(sn, {{name, "a"}});
    SetHandle set = 0;
    ASSERT_EQ(EngNewFullResultSet(sn, set), 0);
    AbortAnswers() = {2};
    Recorded().clear();
    // Starting from 7 proves that the engine sets the count to zero on a cancelled update.
    UpdateCounts counts{7, 7, 7};
    EXPECT_EQ(EngApplyMassUpdate(sn, set, 0, 0, 0, counts), status::kCancelled);
    EXPECT_EQ(counts.written, 0u);
    EXPECT_EQ(CallbackNames(sn),
              (std::vector<std::string>{"percentMassUpdate", "checkForUserAbort", "percentMassUpdate"}));
    // Progress gets a closing call of -1 even after a cancel, so a program can take its display
    // down.
    EXPECT_EQ(Recorded().back().value, -1);
}

TEST_F(Sessions, EngineWideAnswers)
{
    EXPECT_EQ(EngGetVersion(), 5);
    // Starts at a value no equal comparison gives, so an order left unwritten would show.
    int16_t order = 9;
    EXPECT_EQ(EngCompareChars('a', 'A', order), 0);
    EXPECT_EQ(order, 0);
    EXPECT_EQ(EngCompareChars('a', 'b', order), 0);
    EXPECT_LT(order, 0);
    EXPECT_EQ(EngSetBufferSizes(0, 10, 0, 0), 0);
    EXPECT_EQ(EngSetNetworkId("STATION-7"), 0);
    EXPECT_EQ(EngReset(), 0);
}

}  // namespace
}  // namespace eng::test
