// The record statuses as tables: the reporter's reaction to every code,
// and the engine's statuses as writes, locks, programs and failures of the
// record set turn them into record statuses.
#include "records/RecordStatus.h"

#include <gtest/gtest.h>

namespace {

using enum cStatusReaction;

// Checks the status tables as pure functions, without a database or a window. Each test walks a
// list of inputs beside the expected answers and prints the failing code or engine status with the
// mismatch. Most expectations are plain numbers, so a changed constant fails here as well as a
// changed mapping. A new status needs a row in the list of the function that maps it.
TEST(RecordStatusReports, EveryCodeHasTheReactionOfTheStatusTable)
{
    struct Case {
        uint16_t code;
        cStatusReaction reaction;
        uint16_t message;
        int16_t group;
    };
    const Case stops[] = {
        {1, kStop, 163, 2500},  {3, kStop, 45, 1500},   {6, kStop, 166, 2500},  {7, kStop, 174, 2500},
        {8, kStop, 175, 2500},  {14, kStop, 152, 2500}, {23, kStop, 120, 2500}, {25, kStop, 123, 2500},
        {31, kStop, 150, 2500}, {33, kStop, 169, 2500}, {34, kStop, 152, 2500}, {35, kStop, 153, 2500},
        {36, kStop, 154, 2500}, {37, kStop, 155, 2500}, {41, kStop, 165, 2500}, {42, kStop, 170, 2500},
        {43, kStop, 171, 2500}, {44, kStop, 176, 2500}, {45, kStop, 177, 2500}, {24, kQuestion, 173, 2500},
        {32, kQuestion, 158, 2500},
        {22, kKeptText, 147, 2500}, {30, kStatusText, 146, 2500},
    };
    for (const Case& c : stops) {
        // Reaction, message and group are compared one by one, so a failure tells which part of
        // the row differs. Code 3 is the case that proves a row can name its own group, 1500 in
        // place of 2500.
        const cStatusReport report = StatusReportOf(c.code);
        EXPECT_EQ(report.reaction, c.reaction) << c.code;
        EXPECT_EQ(report.message, c.message) << c.code;
        EXPECT_EQ(report.group, c.group) << c.code;
    }
    // The codes whose producer has told the user, the internal ones, and
    // codes beyond the table show nothing.
    for (uint16_t silent : {0, 2, 4, 5, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 26, 27, 28, 29, 38, 39, 40, 46,
                            200})
        EXPECT_EQ(StatusReportOf(silent).reaction, kNothing) << silent;
}

// Each engine status goes through both functions, because the same status can mean different
// things. An unchanged record is a failed add (6) but a good write (0), a full disk is 31 or 33,
// and a refused record is 44 when added but only the general 7 when written back.
TEST(RecordStatusReports, WritesTurnTheEnginesStatusesIntoRecordStatuses)
{
    const struct {
        eng::Status engine;
        uint16_t added;
        uint16_t written;
    } cases[] = {
        {0, 0, 0},
        {engstatus::kRecordUnchanged, 6, 0},
        {eng::status::kDiskFull, 31, 33},
        {eng::status::kCannotWrite, 41, 41},
        {eng::status::kFieldRefused, 23, 23},
        {engstatus::kRecordRefused, 44, 7},
        {eng::status::kFatal, 6, 7},
        {eng::status::kLockedByOther, 6, 7},
        // A busy database is told as busy, never as another user's record.
        {eng::status::kDatabaseBusy, 45, 45},
    };
    for (const auto& c : cases) {
        // The engine status is printed in hexadecimal, the base in which the engine's codes are
        // written.
        EXPECT_EQ(AddStatusOf(c.engine), c.added) << std::hex << c.engine;
        EXPECT_EQ(WriteStatusOf(c.engine), c.written) << std::hex << c.engine;
    }
}

// Running out of memory is the one row where editing and entering differ: 1 for a record locked
// for editing, 3 for one entered through a field. The other rows pin that `entering` changes
// nothing else. Messages 100 and 101 belong to the two locks that carry a text of their own.
TEST(RecordStatusReports, LocksTurnTheEnginesStatusesIntoRecordStatusesAndTheirBoxes)
{
    const struct {
        eng::Status engine;
        uint16_t editing, entering, message;
    } cases[] = {
        {0, 0, 0, 0},
        {engstatus::kLockChanged, 0, 0, 0},
        {eng::status::kAlreadyLocked, 0, 0, 0},
        {eng::status::kLockedByOther, 11, 11, 100},
        {eng::status::kTooManyLocks, 12, 12, 101},
        {eng::status::kNoMemory, 1, 3, 0},
        {eng::status::kFatal, 1, 1, 0},
        {eng::status::kSetUnusable, 1, 1, 0},
        {eng::status::kCannotWrite, 1, 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LockOutcomeOf(c.engine, false).status, c.editing) << std::hex << c.engine;
        EXPECT_EQ(LockOutcomeOf(c.engine, true).status, c.entering) << std::hex << c.engine;
        // The message is checked with `entering` false only; the status is checked both ways.
        EXPECT_EQ(LockOutcomeOf(c.engine, false).message, c.message) << std::hex << c.engine;
    }
}

// Only kCancelled becomes 22, the same code that a No to a question gives. The three failures
// stand for the rest, which all fall to 30.
TEST(RecordStatusReports, ProgramsCancelOnEscapeAndFailOtherwise)
{
    EXPECT_EQ(ProgramStatusOf(0), 0);
    EXPECT_EQ(ProgramStatusOf(eng::status::kCancelled), 22);
    for (eng::Status failure : {eng::status::kProgramFailed, eng::status::kNoProgram, eng::status::kFatal})
        EXPECT_EQ(ProgramStatusOf(failure), 30) << std::hex << failure;
}

// Three answers must agree for each status: the new state, the code and whether the set is given
// up. Only the two statuses that lead to kAbandoned give it up; kFatal and kSetUnusable are
// handled (28) with the set kept, and the other failures are left to the caller (29).
TEST(RecordStatusReports, EngineFailuresInRecordEntrySetTheRecordSetsState)
{
    const struct {
        eng::Status engine;
        cRecordSetState state;
        uint16_t result;
        bool abandon;
    } cases[] = {
        {0, cRecordSetState::kNormal, 29, false},
        {eng::status::kCancelled, cRecordSetState::kAbandoned, 28, true},
        {engstatus::kSetGone, cRecordSetState::kAbandoned, 28, true},
        {eng::status::kFatal, cRecordSetState::kSetUnusable, 28, false},
        {eng::status::kSetUnusable, cRecordSetState::kSetUnusable, 28, false},
        {eng::status::kDiskFull, cRecordSetState::kFailed, 29, false},
        {eng::status::kFieldRefused, cRecordSetState::kFailed, 29, false},
    };
    for (const auto& c : cases) {
        const cEngineStatusOutcome outcome = EngineStatusOutcomeOf(c.engine);
        EXPECT_EQ(outcome.state, c.state) << std::hex << c.engine;
        EXPECT_EQ(outcome.result, c.result) << std::hex << c.engine;
        EXPECT_EQ(outcome.abandon, c.abandon) << std::hex << c.engine;
    }
}

}  // namespace
