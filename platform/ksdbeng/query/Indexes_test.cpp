/*
 * Tests that marking a field for fast search makes SQLite use its index without changing what a
 * retrieve returns. The Indexes fixture compiles entries with CompileRetrieve and reads the query
 * plan, then counts matches through the Eng calls. IndexedSets stores equal values in marked and
 * unmarked fields, so the plain walk over the unmarked twins serves as the reference for order,
 * count and positioning. ManyIndexedSets repeats that setup with more records and compares the
 * work in SQLite steps. The database is created per test, in SetUp, and each result set must be
 * freed through the session that made it.
 */
#include "platform/ksdbeng/values/EngineTestFixture.h"

#include "platform/ksdbeng/query/Retrieve.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Session.h"
#include "platform/ksdbeng/store/Sql.h"

#include <sqlite3.h>

namespace eng::test {
namespace {

class Indexes : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        sn = CreateDatabase();
        name = AddField(sn, "Name");
        salary = AddField(sn, "Salary", fieldtype::kNumber);
        tags = AddField(sn, "Tags", fieldtype::kKeyword);
        for (int i = 0; i < 50; ++i)
            AddRecord(sn, {{name, "name " + std::to_string(i)}, {salary, std::to_string(i * 100)},
                           {tags, i % 2 ? "odd; x" : "even"}});
    }

    // Looks the session up on each call rather than keeping a reference, because a test closes and
    // reopens the database under sn.
    Database& Db() { return Engine().Find(sn)->Db(); }

    // What SQLite does with the query of a retrieve in database order.
    std::string PlanOf(FieldId fid, const std::string& entry)
    {
        Sql condition = CompileRetrieve(*Engine().Find(sn), {{fid, entry}}, 0);
        // The statement repeats the select that RetrieveSet builds for database order, so the plan
        // read here is the one it would get. Keep the two alike, ORDER BY included, since the
        // ordering affects which index SQLite picks.
        sql::Statement plan(Db().Sql().Handle(),
                            "EXPLAIN QUERY PLAN SELECT id FROM records WHERE (" + condition.text + ") ORDER BY id");
        BindParameters(plan, condition.parameters);
        std::string details;
        // Column 3 of EXPLAIN QUERY PLAN holds the readable detail, where an index is mentioned by
        // name.
        while (plan.Step())
            details += std::string(plan.Text(3)) + "\n";
        return details;
    }

    uint32_t Count(FieldId fid, const std::string& entry)
    {
        // A spec is one options byte, here 0, then per field its token, the entry and a NUL, then
        // two closing NULs. The counted string constructor is needed because a "\0" literal would
        // convert to an empty string.
        std::string text(1, '\0');
        text += Token(fid) + entry + std::string(2, '\0') + '\0';
        SetHandle set = 0;
        EXPECT_EQ(EngNewResultSetFromSpec(sn, Bytes(text), set), 0);
        uint32_t count = 0;
        EXPECT_EQ(EngCountRecords(sn, set, count), 0);
        EngFreeResultSet(sn, set);
        return count;
    }

public:
    SessionNumber sn = 0;
    FieldId name = 0, salary = 0, tags = 0;
};

TEST_F(Indexes, RetrievesOnFieldsMarkedForFastSearchUseTheirIndex)
{
    struct Case {
        FieldId Indexes::*field;
        std::string entry;
        uint32_t count;
    };
    // The counts follow from the 50 records of SetUp. Salaries rise by 100, so 1000..1500 takes i
    // = 10 to 15, six records. In text order "name 4" sorts before "name 40" and "name 5" after
    // "name 45", so that range also holds six. ODD meets the 25 odd values of i in another case.
    const Case cases[] = {
        {&Indexes::name, "NAME 7", 1},
        {&Indexes::name, ">=name 40..<=name 45", 6},
        {&Indexes::salary, "1000..1500", 6},
        {&Indexes::salary, "4900", 1},
        {&Indexes::tags, "ODD", 25},
    };
    for (const Case& c : cases) {
        FieldId fid = this->*c.field;
        // The plan is searched for this name as a plain substring, so ix1 would also be found in
        // ix12. That does no harm while a single field is marked at a time, which the clearing at
        // the end of each pass ensures.
        std::string index = "ix" + std::to_string(fid);
        EXPECT_EQ(PlanOf(fid, c.entry).find(index), std::string::npos) << c.entry;
        ASSERT_EQ(EngSetFieldPropertyC(sn, fid, 1), 0);
        uint16_t word = 0;
        ASSERT_EQ(EngGetFieldPropertyC(sn, fid, word), 0);
        EXPECT_EQ(word, 1);
        EXPECT_NE(PlanOf(fid, c.entry).find(index), std::string::npos) << c.entry << "\n" << PlanOf(fid, c.entry);
        EXPECT_EQ(Count(fid, c.entry), c.count) << c.entry;
        // Name and Salary each come up twice in the cases, and every pass begins by expecting a
        // plan without the index, so the mark has to be cleared again.
        ASSERT_EQ(EngSetFieldPropertyC(sn, fid, 0), 0);
        EXPECT_EQ(PlanOf(fid, c.entry).find(index), std::string::npos) << c.entry;
    }
    // Each index built or dropped shows its progress: open, done, closed.
    std::vector<std::string> names = CallbackNames(sn);
    // Five cases, each with one build and one drop, and three callbacks for each of those: 30 in
    // all.
    EXPECT_EQ(std::count(names.begin(), names.end(), "percentIndex"), 5 * 2 * 3);
}

TEST_F(Indexes, AnIndexFollowsItsFieldAndTheLimitHolds)
{
    ASSERT_EQ(EngSetFieldPropertyC(sn, name, 2), 0);
    ASSERT_EQ(EngCloseDatabase(sn), 0);
    ASSERT_EQ(OpenDatabase(sn), 0);
    uint16_t word = 0;
    ASSERT_EQ(EngGetFieldPropertyC(sn, name, word), 0);
    EXPECT_EQ(word, 2);
    EXPECT_NE(PlanOf(name, "name 3").find("ix" + std::to_string(name)), std::string::npos);
    AddRecord(sn, {{name, "name 3"}});
    // One match comes from SetUp and one was added after the reopening, so the index must also
    // take in rows written after it was built.
    EXPECT_EQ(Count(name, "name 3"), 2u);
    // An indexed field can be removed; its index and keyword rows go with it.
    ASSERT_EQ(EngSetFieldPropertyC(sn, tags, 1), 0);
    ASSERT_EQ(EngSetStructureWord(sn, tags), 0);
    ASSERT_EQ(EngSetStructureWord(sn, name), 0);
    // Tags is the one keyword field here, so once it is removed the keywords table must be empty,
    // not just smaller.
    auto& left = Db().Sql().Cached(
        "SELECT (SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name LIKE 'ix%'), "
        "(SELECT count(*) FROM keywords)");
    ASSERT_TRUE(left.Step());
    EXPECT_EQ(left.Int(0), 0);
    EXPECT_EQ(left.Int(1), 0);
    // A cached statement left on its row keeps its read open in SQLite, which could block the
    // schema changes made by the fields and indexes added below.
    left.Reset();

    FieldId photo = AddField(sn, "Photo", fieldtype::kPicture);
    EXPECT_EQ(EngSetFieldPropertyC(sn, photo, 1), status::kFieldRefused);
    EXPECT_EQ(EngSetFieldPropertyC(sn, salary, 4), status::kFieldRefused);
    std::vector<FieldId> marked;
    for (size_t i = 0; i < 115; ++i) {
        FieldId fid = AddField(sn, "Indexed " + std::to_string(i), fieldtype::kNumber);
        ASSERT_EQ(EngSetFieldPropertyC(sn, fid, 1), 0);
        marked.push_back(fid);
    }
    // The value 1 is accepted for a number field while there is room, so this refusal comes from
    // the limit: 115 fields are marked and Salary would be one more. Clearing one mark frees a
    // place, and the last line then succeeds.
    EXPECT_EQ(EngSetFieldPropertyC(sn, salary, 1), status::kFieldRefused);
    ASSERT_EQ(EngSetFieldPropertyC(sn, marked[0], 0), 0);
    EXPECT_EQ(EngSetFieldPropertyC(sn, salary, 3), 0);
}

// Records whose indexed values put a retrieve's matches early, late, in the
// middle or all over the file, and an unindexed twin of each indexed field.
class IndexedSets : public EngineTest {
protected:
    using Keys = std::vector<int>;
    using Entries = std::vector<std::pair<FieldId IndexedSets::*, std::string>>;

    void SetUp() override
    {
        EngineTest::SetUp();
        sn = CreateDatabase();
        key = AddField(sn, "Key");
        falling = AddField(sn, "Falling", fieldtype::kNumber);
        spread = AddField(sn, "Spread", fieldtype::kNumber);
        fallingTwin = AddField(sn, "Falling Twin", fieldtype::kNumber);
        spreadTwin = AddField(sn, "Spread Twin", fieldtype::kNumber);
        for (int k = 0; k < records; ++k) {
            // Falling lists the newest records first; Spread scatters any run
            // of its values over the whole file.
            std::string down = std::to_string(records - 1 - k);
            // 7919 is prime and does not divide 6000 or 24000, so each value from 0 to records - 1
            // turns up exactly once. With 6000 records, keys 1, 2 and 3 get 1919, 3838 and 5757.
            // The product stays within int for 24000 records too.
            std::string scattered = std::to_string(k * 7919 % records);
            RecordHandle h = NewRecord(sn, {{key, std::to_string(k)}, {falling, down}, {spread, scattered},
                                            {fallingTwin, down}, {spreadTwin, scattered}});
            ASSERT_EQ(EngAddRecord(sn, h, 1), 0);
            EngFreeRecord(sn, h);
        }
        ASSERT_EQ(EngFinishWrites(sn), 0);
        // Only these two fields are marked. The twins must stay unmarked, or the comparisons would
        // set one index against another.
        ASSERT_EQ(EngSetFieldPropertyC(sn, falling, 1), 0);
        ASSERT_EQ(EngSetFieldPropertyC(sn, spread, 1), 0);
    }

    // The spec text of the entries, on the indexed fields or on their twins.
    std::string SpecText(const Entries& entries, uint8_t options, bool twins)
    {
        std::string text(1, char(options));
        for (const auto& [field, entry] : entries) {
            FieldId fid = this->*field;
            // Anything other than Falling is mapped to the Spread twin, so entries passed with
            // twins set may name only those two fields.
            if (twins)
                fid = fid == falling ? fallingTwin : spreadTwin;
            text += Token(fid) + entry + '\0';
        }
        return text + std::string(2, '\0');
    }

    // The caller owns the returned set and must release it with EngFreeResultSet.
    SetHandle Retrieve(const Entries& entries, uint8_t options = 0, bool twins = false)
    {
        SetHandle set = 0;
        EXPECT_EQ(EngNewResultSetFromSpec(sn, Bytes(SpecText(entries, options, twins)), set), 0);
        return set;
    }

    // Frees the record as well, so the handle must not be used afterwards.
    int KeyOf(RecordHandle h)
    {
        int k = std::stoi(Text(sn, h, key));
        EngFreeRecord(sn, h);
        return k;
    }

    // The keys of the next `count` records of the set, or of all the rest.
    Keys Next(SetHandle set, size_t count = SIZE_MAX)
    {
        Keys keys;
        RecordHandle h = 0;
        // The size is tested before the fetch. The other way round, a full screen would fetch one
        // record more, leak its handle and leave a gap in what the next call returns.
        while (keys.size() < count && EngFetchNext(sn, set, h) == 0)
            keys.push_back(KeyOf(h));
        return keys;
    }

    Keys Found(const Entries& entries, uint8_t options = 0, bool twins = false)
    {
        SetHandle set = Retrieve(entries, options, twins);
        Keys keys = Next(set);
        EngFreeResultSet(sn, set);
        return keys;
    }

    // SQLite's steps while the work runs.
    template <class Work>
    uint64_t StepsOf(Work&& work)
    {
        sqlite3* db = Engine().Find(sn)->Db().Sql().Handle();
        uint64_t steps = 0;
        auto count = [](void* counted) {
            ++*static_cast<uint64_t*>(counted);
            return 0;
        };
        // An interval of 1 has SQLite call the handler about once per virtual machine instruction,
        // a measure that does not depend on the machine's speed. Returning 0 lets the query go on;
        // any other value would interrupt it.
        sqlite3_progress_handler(db, 1, count, &steps);
        work();
        // The handler holds a pointer to the local counter, so it must be removed before this
        // function returns.
        sqlite3_progress_handler(db, 0, nullptr, nullptr);
        return steps;
    }

public:
    int records = 6000;
    SessionNumber sn = 0;
    FieldId key = 0, falling = 0, spread = 0, fallingTwin = 0, spreadTwin = 0;
};

// As many records as make a walk past them cost far more than the index.
class ManyIndexedSets : public IndexedSets {
public:
    // The constructor runs before SetUp, which reads records both for the number of rows and for
    // their values.
    ManyIndexedSets() { records = 24000; }
};

TEST_F(IndexedSets, AnIndexFindsWhatTheWalkFindsInRecordOrder)
{
    struct Case {
        Entries entries;
        uint8_t options;
        size_t count;
    };
    // Each count can be worked out from the values. Falling 0..299 belongs to keys 5700 to 5999.
    // In the any-field case 100 and 100 records match and 3 meet both entries, giving 197.
    // Inverting <5000 leaves the 1000 values from 5000 up.
    const Case cases[] = {
        {{{&IndexedSets::falling, "0..299"}}, 0, 300},                                   // the newest
        {{{&IndexedSets::falling, ">=5700"}}, 0, 300},                                   // the oldest
        {{{&IndexedSets::falling, "2900..3099"}}, 0, 200},                               // in the middle
        {{{&IndexedSets::falling, "<3000"}}, 0, 3000},                                   // the newer half
        {{{&IndexedSets::falling, "3000..3004"}}, 0, 5},
        {{{&IndexedSets::falling, ">6000"}}, 0, 0},
        {{{&IndexedSets::falling, ">=0"}}, 0, 6000},
        {{{&IndexedSets::spread, "0..599"}}, 0, 600},                                    // all over the file
        {{{&IndexedSets::spread, "<100;>5899"}}, 0, 200},                                // alternatives
        {{{&IndexedSets::falling, "<3000"}, {&IndexedSets::spread, "<3000"}}, 0, 1503},  // both
        {{{&IndexedSets::falling, "<100"}, {&IndexedSets::spread, "<100"}}, retrieveoption::kAnyField, 197},
        {{{&IndexedSets::falling, "<5000"}}, retrieveoption::kInvert, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries.front().second + (c.entries.size() > 1 ? " & " + c.entries.back().second : ""));
        Keys walked = Found(c.entries, c.options, true);
        EXPECT_EQ(walked.size(), c.count);
        // Records were added in key order, so rising keys mean rising record ids.
        EXPECT_TRUE(std::is_sorted(walked.begin(), walked.end()));
        EXPECT_EQ(Found(c.entries, c.options), walked);
    }
}

TEST_F(IndexedSets, EveryWayOfReadingTheSetAgrees)
{
    const Entries cases[] = {
        {{&IndexedSets::falling, "0..299"}},
        {{&IndexedSets::falling, "<3000"}},
        {{&IndexedSets::spread, "0..599"}},
        {{&IndexedSets::falling, ">=0"}},
    };
    for (const Entries& entries : cases) {
        SCOPED_TRACE(entries.front().second);
        Keys all = Found(entries);
        ASSERT_FALSE(all.empty());

        // Counted first, then read from the last record back.
        SetHandle set = Retrieve(entries);
        uint32_t count = 0;
        ASSERT_EQ(EngCountRecords(sn, set, count), 0);
        EXPECT_EQ(count, all.size());
        Keys backwards;
        RecordHandle h = 0;
        // Positions count from 0, so count - 1 is the last record.
        ASSERT_EQ(EngFetchAt(sn, set, count - 1, h), 0);
        backwards.push_back(KeyOf(h));
        while (EngFetchPrevious(sn, set, h) == 0)
            backwards.push_back(KeyOf(h));
        EXPECT_EQ(Keys(backwards.rbegin(), backwards.rend()), all);
        EngFreeResultSet(sn, set);

        // A first screen, the count, and the rest.
        set = Retrieve(entries);
        Keys screen = Next(set, 20);
        // Counting halfway must neither move the set's position nor repeat or drop records, which
        // joining the screen and the rest shows.
        ASSERT_EQ(EngCountRecords(sn, set, count), 0);
        EXPECT_EQ(count, all.size());
        Keys rest = Next(set);
        screen.insert(screen.end(), rest.begin(), rest.end());
        EXPECT_EQ(screen, all);
        EngFreeResultSet(sn, set);

        // The last record by its id (record ids start at 2).
        set = Retrieve(entries);
        ASSERT_EQ(EngFetchById(sn, set, static_cast<uint32_t>(all.back() + 2), h), 0);
        EXPECT_EQ(KeyOf(h), all.back());
        EngFreeResultSet(sn, set);
    }
}

// Without the index the first screen of a range that only later records
// meet walks every record before them; with it, it costs a fraction of that.
TEST_F(ManyIndexedSets, TheFirstScreenCostsLittleWhereverTheMatchesLie)
{
    // Falling 0..4499 belongs to keys 19500 to 23999, so the walk passes 19500 records before its
    // first match. The Spread range has only 10 matches, fewer than the 20 asked for, so that set
    // is read to its end.
    const Entries cases[] = {
        {{&IndexedSets::falling, "0..4499"}},       // the newest
        {{&IndexedSets::falling, "4500..8999"}},   // the next newest
        {{&IndexedSets::spread, "23990..23999"}},  // few, all over the file
    };
    for (const Entries& entries : cases) {
        SCOPED_TRACE(entries.front().second);
        auto firstScreen = [&](bool twins) {
            // Making the set is measured along with the fetches, so compiling and planning the
            // retrieve count towards both figures.
            return StepsOf([&] {
                SetHandle set = Retrieve(entries, 0, twins);
                EXPECT_FALSE(Next(set, 20).empty());
                EngFreeResultSet(sn, set);
            });
        };
        uint64_t walked = firstScreen(true);
        uint64_t indexed = firstScreen(false);
        EXPECT_LT(2 * indexed, walked) << indexed << " steps against " << walked;
    }
}

}  // namespace
}  // namespace eng::test
