/*
 * Drives the cursor over a small database of names and cities and checks what it visits, what it
 * reports and what reaches the database. The fixture adds four records; Cities reads them back
 * through a new result set, so a check sees stored values and not the copies the cursor holds.
 * Where locks matter, a second session on the same database holds a record. The cursor's handler
 * leaves the session when the cursor is destroyed, so checks of what remains stand after the
 * closing brace. The last test uses the program handler alone, without a session.
 */
#include "engine/RecordCursor.h"

#include "engine/EngineError.h"
#include "engine/EngineRecord.h"
#include "engine/EngineSpec.h"
#include "engine/ResultSet.h"
#include "engine/SavedSpec.h"
#include "engine/SessionTestFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using enginetest::SessionTest;
using Strings = std::vector<std::string>;

class RecordCursors : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        session = CreateDatabase("cursor.kdb", {{"Name", eng::fieldtype::kText}, {"City", eng::fieldtype::kText}});
        name = FieldAt(*session, 0);
        city = FieldAt(*session, 1);
        for (const char* who : {"Ada", "Bea", "Cy", "Dee"})
            AddRecord(*session, {who, "Oslo"});
        eng::EngFinishWrites(session->GetSessionNumber());
    }

    // The name and city of every record, in database order, as a fresh read
    // of `on` finds them.
    Strings Cities(cEngineSession& on)
    {
        Strings cities;
        auto set = on.NewWholeDatabaseResultSet();
        while (auto record = set->FetchNext())
            cities.push_back(Text(*record, name) + " " + Text(*record, city));
        return cities;
    }

    // The record of that name, fetched by `on`.
    std::unique_ptr<cEngineRecord> RecordOf(cEngineSession& on, const std::string& who)
    {
        // The set goes away when this returns while the record lives on with the caller. A name
        // that no record has gives null.
        auto set = on.NewWholeDatabaseResultSet();
        while (auto record = set->FetchNext())
            if (Text(*record, name) == who)
                return record;
        return nullptr;
    }

    // Asks through the session's callback entry instead of the handler itself, so an answer also
    // shows that the handler is registered for this session number. The buffer is filled with x so
    // that a name copied without its terminator would show.
    std::string Layout()
    {
        char buffer[64];
        std::memset(buffer, 'x', sizeof buffer);
        SessionCallbackEntries().atLayout(session->GetSessionNumber(), buffer);
        return buffer;
    }

    eng::FieldId name = 0;
    eng::FieldId city = 0;
};

TEST_F(RecordCursors, StepsThroughTheRecordsAndCountsTheWriteALockRefused)
{
    auto second = OpenSecondSession(*session, "cursor.kdb");
    auto held = RecordOf(*second, "Bea");
    // This lock makes the first session's write of Bea fail, while the cursor still reads the
    // record and passes over it.
    ASSERT_EQ(held->Lock(), 0);

    cRetrieveSpec retrieve(session.get());
    cSortSpec sort(session.get());
    cUpdateSpec update(session.get());
    Strings visited;
    std::vector<uint32_t> numbers;
    std::vector<eng::Status> written;
    {
        cRecordCursor cursor(retrieve, sort, update);
        EXPECT_EQ(cursor.GetRecordCount(), 4u);
        EXPECT_EQ(cursor.GetCurrentNumber(), 1u);
        EXPECT_FALSE(cursor.IsAtEnd());
        // Its handler answers the engine's question for the layout.
        EXPECT_EQ(session->GetFormProgramHandler(), &cursor.GetHandler());
        EXPECT_EQ(Layout(), "");
        cursor.SetLayoutName("Entry form");
        EXPECT_EQ(Layout(), "Entry form");

        while (!cursor.IsAtEnd()) {
            ASSERT_NE(cursor.GetCurrentRecord(), nullptr);
            visited.push_back(Text(*cursor.GetCurrentRecord(), name));
            numbers.push_back(cursor.GetCurrentNumber());
            // Changes only the fetched copy. For Bea the write is refused, so Rome never reaches
            // the database and Oslo stays.
            cursor.GetCurrentRecord()->SetFieldString(city, "Rome");
            written.push_back(cursor.StoreAndNext());
        }
        // The last write leaves the number on the last record.
        EXPECT_EQ(cursor.GetCurrentNumber(), 4u);
        // The fourth StoreAndNext moved past the last record, which drops the record but not the
        // number.
        EXPECT_EQ(cursor.GetCurrentRecord(), nullptr);
        // At the end 0 comes back although nothing was written, so a loop has to ask IsAtEnd and
        // cannot go by the status.
        EXPECT_EQ(cursor.StoreAndNext(), 0);
        EXPECT_EQ(cursor.Next(), eng::status::kNoRecord);
        EXPECT_EQ(cursor.GetCurrentNumber(), 4u);
        // The refused write is counted and named, never lost.
        EXPECT_EQ(cursor.GetFailedWriteCount(), 1u);
        EXPECT_EQ(cursor.GetLastWriteFailure(), eng::status::kLockedByOther);
    }
    // The cursor is gone by now, and its destructor took the handler out.
    EXPECT_EQ(session->GetFormProgramHandler(), nullptr);
    EXPECT_EQ(visited, (Strings{"Ada", "Bea", "Cy", "Dee"}));
    EXPECT_EQ(numbers, (std::vector<uint32_t>{1, 2, 3, 4}));
    EXPECT_EQ(written, (std::vector<eng::Status>{0, eng::status::kLockedByOther, 0, 0}));
    const Strings expected{"Ada Rome", "Bea Oslo", "Cy Rome", "Dee Rome"};
    EXPECT_EQ(Cities(*session), expected);
    EXPECT_EQ(Cities(*second), expected);
    EXPECT_EQ(held->GetLockState(), 1) << "the other session keeps its lock";

    // Once it is free the record is written too; the run's writes reach the
    // other session when the run ends.
    held->Unlock();
    {
        // A new cursor starts again at record 1 with its own failure count, so the refusal of the
        // first run does not show in it.
        cRecordCursor again(retrieve, sort, update);
        while (!again.IsAtEnd()) {
            again.GetCurrentRecord()->SetFieldString(city, "Pisa");
            EXPECT_EQ(again.StoreAndNext(), 0);
        }
        EXPECT_EQ(again.GetFailedWriteCount(), 0u);
        // Read by the session that wrote, while the cursor still lives; the other session is asked
        // only after the brace has ended the run.
        EXPECT_EQ(Cities(*session), (Strings{"Ada Pisa", "Bea Pisa", "Cy Pisa", "Dee Pisa"}));
    }
    EXPECT_EQ(Cities(*second), (Strings{"Ada Pisa", "Bea Pisa", "Cy Pisa", "Dee Pisa"}));
}

TEST_F(RecordCursors, EveryCombinationOfTheUpdateFlagsWritesTheRecords)
{
    // The values 0 to 7 cover the three flags as bits: 5, for example, runs the entry and exit
    // programs without the record step. A step that finds no program must not keep the record from
    // being written.
    for (int flags = 0; flags < 8; ++flags) {
        SCOPED_TRACE(flags);
        // The saved item hands the cursor its three specifications.
        cSavedUpdateSpec item(*session);
        item.GetUpdateSpec().SetRunsEntryProgram(flags & 1);
        item.GetUpdateSpec().SetRunsRecordStep(flags & 2);
        item.GetUpdateSpec().SetRunsExitProgram(flags & 4);
        // Declared after the item, so it is destroyed first; it keeps references to the item's
        // specifications.
        cRecordCursor cursor(item);
        EXPECT_EQ(cursor.GetRecordCount(), 4u);
        while (!cursor.IsAtEnd()) {
            // The round's number is the text written, so values left from the round before cannot
            // pass the check.
            cursor.GetCurrentRecord()->SetFieldText(city, std::to_string(flags));
            EXPECT_EQ(cursor.StoreAndNext(), 0);
        }
        const std::string all = std::to_string(flags);
        EXPECT_EQ(Cities(*session), (Strings{"Ada " + all, "Bea " + all, "Cy " + all, "Dee " + all}));
    }
}

TEST_F(RecordCursors, AFailedStepThrowsAndSkipsTheWrite)
{
    cRetrieveSpec retrieve(session.get());
    cSortSpec sort(session.get());
    cUpdateSpec update(session.get());
    // A formula naming a field the database does not have.
    update.SetFieldString(city, "Nowhere + 1");
    // Kept in a local so that the bytes are still there while SetText reads them through the span.
    const eng::Buffer text = update.GetTextHandle();
    update.SetText({text.Data(), text.Size()});
    cRecordCursor cursor(retrieve, sort, update);
    // Changed in memory only. The formulas run before the write and throw, so the stored city must
    // still be Oslo at the end.
    cursor.GetCurrentRecord()->SetFieldString(city, "Lima");
    try {
        cursor.StoreAndNext();
        FAIL();
    } catch (const cEngineError& error) {
        EXPECT_EQ(error.GetStatus(), eng::status::kMalformedSpec);
    }
    // The error leaves StoreAndNext before Next, so the cursor stays on Ada. It does not count as
    // a failed write either, since Update was never reached.
    EXPECT_EQ(cursor.GetCurrentNumber(), 1u);
    EXPECT_EQ(Text(*cursor.GetCurrentRecord(), name), "Ada");
    EXPECT_EQ(cursor.GetFailedWriteCount(), 0u);
    EXPECT_EQ(Cities(*session)[0], "Ada Oslo");
    // The engine's own mass update refuses it too; its status comes back.
    EXPECT_EQ(cursor.ApplyUpdate(), eng::status::kMalformedSpec);
    // Nothing was written, so the number is not moved.
    EXPECT_EQ(cursor.GetCurrentNumber(), 1u);
}

TEST_F(RecordCursors, ApplyUpdateMovesToTheLastRecordTheEngineUpdated)
{
    // Sixteen more records, R4 to R19, make 20. They are added before the cursor opens, because it
    // counts its records only then.
    for (int i = 4; i < 20; ++i)
        AddRecord(*session, {"R" + std::to_string(i), "Oslo"});
    cRetrieveSpec retrieve(session.get());
    cSortSpec sort(session.get());
    cUpdateSpec update(session.get());
    cRecordCursor cursor(retrieve, sort, update);
    EXPECT_EQ(cursor.GetRecordCount(), 20u);
    // Four steps from record 1 lead to record 5.
    for (int step = 0; step < 4; ++step)
        EXPECT_EQ(cursor.Next(), 0);
    EXPECT_EQ(cursor.GetCurrentNumber(), 5u);
    // Records 5 to 20: the engine counts 16.
    EXPECT_EQ(cursor.ApplyUpdate(), 0);
    // 5 + 16 - 1 = 20: record 5 is among the 16 that were updated.
    EXPECT_EQ(cursor.GetCurrentNumber(), 20u);
}

TEST_F(RecordCursors, ARetrieveThatFindsNothingIsAtItsEndAtOnce)
{
    // The cursor takes its session from the retrieve specification, so it works on this database
    // and not on the fixture's four records.
    auto empty = CreateDatabase("empty.kdb", {{"Name", eng::fieldtype::kText}});
    cRetrieveSpec retrieve(empty.get());
    cSortSpec sort(empty.get());
    cUpdateSpec update(empty.get());
    cRecordCursor cursor(retrieve, sort, update);
    EXPECT_EQ(cursor.GetRecordCount(), 0u);
    EXPECT_TRUE(cursor.IsAtEnd());
    EXPECT_EQ(cursor.GetCurrentRecord(), nullptr);
    EXPECT_EQ(cursor.StoreAndNext(), 0);
    EXPECT_EQ(cursor.Next(), eng::status::kNoRecord);
    // The number starts at 1 even when there is no record, so it does not tell an empty result
    // from one record; the count and IsAtEnd do.
    EXPECT_EQ(cursor.GetCurrentNumber(), 1u);
    EXPECT_EQ(cursor.GetFailedWriteCount(), 0u);
}

TEST_F(RecordCursors, AFailedOpenLeavesTheSessionsHandlerAlone)
{
    cFormProgramHandler viewHandler(session.get());
    // Stands for a handler that was in place before the cursor. The result set is built before the
    // cursor makes its own handler, so a failure there must leave this one alone.
    session->SetFormProgramHandler(&viewHandler);
    cRetrieveSpec retrieve(session.get());
    cSortSpec sort(session.get());
    cUpdateSpec update(session.get());
    // A sort text the engine cannot read, so the set cannot be built.
    sort.SetFieldText(name, std::string_view("\x01\x00" "Q\x00", 4));
    EXPECT_THROW(cRecordCursor(retrieve, sort, update), cEngineError);
    EXPECT_EQ(session->GetFormProgramHandler(), &viewHandler);
    // The handler is a local of this test and the session outlives it, so it has to be taken out
    // before it goes away.
    session->SetFormProgramHandler(nullptr);
}

TEST(CursorProgramHandler, KeepsAtMost31CharactersOfTheLayoutName)
{
    // No session is needed, since the layout answer comes only from the name kept in the handler.
    cCursorProgramHandler handler(nullptr);
    handler.SetLayoutName(std::string(40, 'L'));
    char buffer[64];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(handler.OnAtLayout(buffer), 0);
    // 31 of the 40 characters are kept, and byte 32 of the array is the terminator.
    EXPECT_EQ(std::string(buffer), std::string(31, 'L'));
    // A null buffer is answered with 0 and nothing is copied.
    EXPECT_EQ(handler.OnAtLayout(nullptr), 0);
}

}  // namespace
