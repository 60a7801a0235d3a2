/*
 * Checks through the Eng calls how a result set's cursor moves and how a set follows records that
 * are added or deleted. Before each test the fixture builds a database of four records and a full
 * set over them. The fetch helpers turn an outcome into a string, the record's name or "status N",
 * so a run of expectations reads as the cursor's path. Each fetch starts where the one before left
 * the cursor, so the order of the lines in a test matters.
 */
#include "platform/ksdbeng/values/EngineTestFixture.h"

#include <filesystem>

namespace eng::test {
namespace {

// Records a, b, c and d get ids 2 to 5 and stand at positions 0 to 3; tests that name an id or a
// position depend on that order in SetUp.
class ResultSets : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        sn = CreateDatabase();
        name = AddField(sn, "Name");
        for (const char* text : {"a", "b", "c", "d"})
            AddRecord(sn, {{name, text}});
        ASSERT_EQ(EngNewFullResultSet(sn, set), 0);
    }

    // The name of the record a fetch gave, or the failing status.
    std::string Fetched(Status result, RecordHandle h)
    {
        if (result)
            return "status " + std::to_string(result);
        // The name is copied out while the handle is still valid, then the handle is given back,
        // so the helpers leave no record handles behind.
        std::string text = Text(sn, h, name);
        EngFreeRecord(sn, h);
        return text;
    }

    std::string Next()
    {
        RecordHandle h = 0;
        Status result = EngFetchNext(sn, set, h);
        return Fetched(result, h);
    }

    std::string Previous()
    {
        RecordHandle h = 0;
        Status result = EngFetchPrevious(sn, set, h);
        return Fetched(result, h);
    }

    std::string At(uint32_t position)
    {
        RecordHandle h = 0;
        Status result = EngFetchAt(sn, set, position, h);
        return Fetched(result, h);
    }

    std::string ById(uint32_t id)
    {
        RecordHandle h = 0;
        Status result = EngFetchById(sn, set, id, h);
        return Fetched(result, h);
    }

    // Spelled the way Fetched spells a failure, so a fetch past an end compares equal to it.
    const std::string kEnd = "status " + std::to_string(status::kNoRecord);
    SessionNumber sn = 0;
    FieldId name = 0;
    SetHandle set = 0;
};

TEST_F(ResultSets, TheCursorWalksBothWaysAndStaysAtEitherEnd)
{
    // The failed step back leaves the cursor at -1, so the next fetch still gives the first
    // record.
    EXPECT_EQ(Previous(), kEnd);
    EXPECT_EQ(Next(), "a");
    EXPECT_EQ(Next(), "b");
    EXPECT_EQ(Previous(), "a");
    EXPECT_EQ(At(3), "d");
    // From d at 3 this moves the cursor to 4, the size. The second failing fetch must leave it at
    // 4, or Previous would not land on 3 again.
    EXPECT_EQ(Next(), kEnd);
    EXPECT_EQ(Next(), kEnd);
    EXPECT_EQ(Previous(), "d");
    EXPECT_EQ(At(9), kEnd);
    EXPECT_EQ(At(0), "a");
    RecordHandle h = 0;
    // Fetches the record under the cursor without moving it: still a, and Next then goes on to b.
    Status again = EngFetchOther(sn, set, h);
    EXPECT_EQ(Fetched(again, h), "a");
    EXPECT_EQ(Next(), "b");
}

TEST_F(ResultSets, FetchByIdReadsZeroAsFirstOneAsNextAndOthersAsRecordIds)
{
    EXPECT_EQ(ById(0), "a");
    EXPECT_EQ(ById(1), "b");
    EXPECT_EQ(ById(1), "c");
    EXPECT_EQ(ById(2), "a");  // record ids start at 2
    // Id 5 is d at position 3, so a lookup by id also moves the cursor, and the "next" that
    // follows finds the end.
    EXPECT_EQ(ById(5), "d");
    EXPECT_EQ(ById(1), kEnd);
    EXPECT_EQ(ById(0), "a");
    EXPECT_EQ(ById(77), kEnd);
}

TEST_F(ResultSets, DeletingAtPositionZeroAgainAndAgainEmptiesTheSet)
{
    std::vector<std::string> deleted;
    RecordHandle h = 0;
    // Each delete brings the following record to position 0, and the loop ends when the fetch
    // fails on the empty set.
    while (EngFetchAt(sn, set, 0, h) == 0) {
        deleted.push_back(Text(sn, h, name));
        ASSERT_EQ(EngDeleteRecord(sn, h, 0), 0);
        EngFreeRecord(sn, h);
    }
    EXPECT_EQ(deleted, (std::vector<std::string>{"a", "b", "c", "d"}));
    // Starts at a wrong value, so a count that was never written would show.
    uint32_t count = 9;
    EXPECT_EQ(EngCountRecords(sn, set, count), 0);
    EXPECT_EQ(count, 0u);
    // Probing an empty set succeeds and answers with handle 0, unlike a fetch, which gives a
    // failing status.
    EXPECT_EQ(EngProbeRecord(sn, set, h), 0);
    EXPECT_EQ(h, 0);
}

TEST_F(ResultSets, DeletingBeforeTheCursorKeepsItOnItsRecord)
{
    // With a gone, c moves from index 2 to 1 and the cursor must follow it. A cursor left at 2
    // would stand on d, and Next would report the end.
    EXPECT_EQ(At(2), "c");
    RecordHandle first = 0;
    ASSERT_EQ(EngProbeRecord(sn, set, first), 0);
    ASSERT_EQ(EngDeleteRecord(sn, first, 0), 0);
    EXPECT_EQ(Next(), "d");
}

// Deletes made through one set reach the others when they are next used,
// however many came between, held or not, and each other set's cursor stays
// on its record.
TEST_F(ResultSets, DeletesThroughOneSetReachEveryOtherSetWithItsCursorOnItsRecord)
{
    const struct {
        int cursor;  // where the other set stands: -1 before the first
        // Each position counts in what the earlier deletes left: {0, 1, 1} takes a, then c from b
        // c d, then d from b d, leaving only b.
        std::vector<uint32_t> deleted;  // positions in the walking set, one after the other
        uint16_t flag;
        std::string current, next;
        uint32_t left;
    } cases[] = {
        {2, {0, 0}, 1, "c", "d", 2},
        {1, {0, 1, 1}, 0, "b", kEnd, 1},
        {-1, {1, 1}, 1, kEnd, "a", 2},
        {3, {2}, 0, "d", kEnd, 3},
        {0, {0, 0, 0, 0}, 1, kEnd, kEnd, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cursor);
        // The data file and its index file both go, so each case starts from an empty database
        // with ids from 2 again.
        std::filesystem::remove(PathOf("sets.kdb"));
        std::filesystem::remove(PathOf("sets.kdx"));
        SessionNumber db = CreateDatabase("sets.kdb");
        FieldId field = AddField(db, "Name");
        for (const char* text : {"a", "b", "c", "d"})
            AddRecord(db, {{field, text}});
        SetHandle other = 0, walking = 0;
        ASSERT_EQ(EngNewFullResultSet(db, other), 0);
        ASSERT_EQ(EngNewFullResultSet(db, walking), 0);
        RecordHandle h = 0;
        // A cursor of -1 means no fetch at all, which leaves the other set before its first
        // record.
        if (c.cursor >= 0) {
            ASSERT_EQ(EngFetchAt(db, other, uint32_t(c.cursor), h), 0);
            EngFreeRecord(db, h);
        }
        for (uint32_t position : c.deleted) {
            ASSERT_EQ(EngFetchAt(db, walking, position, h), 0);
            ASSERT_EQ(EngDeleteRecord(db, h, c.flag), 0);
            EngFreeRecord(db, h);
        }
        ASSERT_EQ(EngFinishWrites(db), 0);
        // The fetch passed as the argument runs before this body, so h already holds its record
        // when the name is read.
        auto named = [&](Status result) {
            std::string text = result ? "status " + std::to_string(result) : Text(db, h, field);
            if (!result)
                EngFreeRecord(db, h);
            return text;
        };
        // The current record is asked for first, because the fetch after it moves the cursor.
        EXPECT_EQ(named(EngFetchOther(db, other, h)), c.current);
        EXPECT_EQ(named(EngFetchNext(db, other, h)), c.next);
        uint32_t count = 99;
        EXPECT_EQ(EngCountRecords(db, other, count), 0);
        EXPECT_EQ(count, c.left);
        EXPECT_EQ(EngCountAllRecords(db, count), 0);
        EXPECT_EQ(count, c.left);
        EngCloseSession(db);
        sessions_.pop_back();
    }
}

TEST_F(ResultSets, RecordsDeletedByAnotherSessionAreSkipped)
{
    SessionNumber other = OpenSession(PathOf("test.kdb").string());
    ASSERT_EQ(OpenDatabase(other), 0);
    SetHandle theirs = 0;
    ASSERT_EQ(EngNewFullResultSet(other, theirs), 0);
    RecordHandle h = 0;
    ASSERT_EQ(EngFetchAt(other, theirs, 1, h), 0);
    ASSERT_EQ(EngDeleteRecord(other, h, 0), 0);
    // The other session deleted b, and this session's set has no note of that. The walk must still
    // go from a straight to c, and the count must come to 3.
    EXPECT_EQ(Next(), "a");
    EXPECT_EQ(Next(), "c");
    uint32_t count = 0;
    EXPECT_EQ(EngCountRecords(sn, set, count), 0);
    EXPECT_EQ(count, 3u);
}

TEST_F(ResultSets, ProbingGivesTheFirstRecordWithoutMovingTheCursor)
{
    EXPECT_EQ(Next(), "a");
    EXPECT_EQ(Next(), "b");
    RecordHandle h = 0;
    EXPECT_EQ(EngProbeRecord(sn, set, h), 0);
    EXPECT_EQ(Fetched(0, h), "a");
    EXPECT_EQ(Next(), "c");
    // The state is expected to be 1 although d has not been fetched yet.
    uint8_t final = 0;
    EXPECT_EQ(EngGetResultSetState(sn, set, final), 0);
    EXPECT_EQ(final, 1);
}

TEST_F(ResultSets, AnAddedRecordJoinsTheSetOnce)
{
    RecordHandle h = NewRecord(sn, {{name, "e"}});
    // A new record that is not stored yet cannot join a set; after EngAddRecord the same handle
    // can.
    EXPECT_EQ(EngAddToResultSet(sn, set, h), status::kNoRecord);
    ASSERT_EQ(EngAddRecord(sn, h, 0), 0);
    EXPECT_EQ(EngAddToResultSet(sn, set, h), 0);
    // Adding it again succeeds but makes no second row, so the count is 5 and not 6.
    EXPECT_EQ(EngAddToResultSet(sn, set, h), 0);
    uint32_t count = 0;
    EXPECT_EQ(EngCountRecords(sn, set, count), 0);
    EXPECT_EQ(count, 5u);
    EXPECT_EQ(At(4), "e");
}

TEST_F(ResultSets, RetrievesWithoutConditionsGiveEveryRecordAndUnknownSetsAreRefused)
{
    // The explicit length keeps the zero bytes; built from the literal alone, the string would end
    // at the first one and be empty.
    std::string noConditions("\0\0", 2);  // option byte, then the empty string
    std::string noSort("\0\0", 2);
    SetHandle retrieved = 0;
    ASSERT_EQ(EngRunRetrieve(sn, Bytes(noConditions), Bytes(noSort), retrieved), 0);
    uint32_t count = 0;
    EXPECT_EQ(EngCountRecords(sn, retrieved, count), 0);
    EXPECT_EQ(count, 4u);

    std::string condition(1, '\0');
    // Five bytes: the three characters of the condition and two zeros. It matches b and d, hence
    // the count of 2.
    condition += Token(name) + std::string("b;d\0\0", 5);
    SetHandle found = 0;
    ASSERT_EQ(EngNewResultSetFromSpec(sn, Bytes(condition), found), 0);
    EXPECT_EQ(EngCountRecords(sn, found, count), 0);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(EngFreeResultSet(sn, 999), status::kSetUnusable);
    RecordHandle h = 0;
    EXPECT_EQ(EngFetchNext(sn, 999, h), status::kSetUnusable);
}

}  // namespace
}  // namespace eng::test
