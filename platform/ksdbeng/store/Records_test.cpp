/*
 * Checks the record calls of the engine against real database files: the tests create fields,
 * build records through handles, add, fetch, update and delete them, and compare what a later read
 * shows. The fixture gives each test a database with two fields, and a second one adds a picture
 * field with helpers that move long values in chunks. Several tests open another session on the
 * same file, or hold a handle across a write, to see which copy of a value wins. Sizes that matter
 * for reading ahead are worked out from the store's own block size. The last test needs no session
 * and builds a row block by hand.
 */
#include "platform/ksdbeng/store/Records.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Session.h"
#include "platform/ksdbeng/values/EngineTestFixture.h"

namespace eng::test {
namespace {

class Records : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        sn = CreateDatabase();
        // The order of these two additions matters: the test that writes during a walk makes
        // further databases, adds the same fields in the same order and asserts that they get
        // these same ids.
        name = AddField(sn, "Name");
        city = AddField(sn, "City");
    }

    SessionNumber sn = 0;
    FieldId name = 0, city = 0;
};

TEST_F(Records, TextsComeBackCutToTheCallersLengthAndTerminatedWhenThereIsRoom)
{
    RecordHandle h = NewRecord(sn, {{name, "Kestrel"}});
    struct Case {
        size_t room;
        std::string expected;  // what the 10-byte block holds after the call
    };
    // "Kestrel" has 7 characters, so a room of 8 takes the text and its terminator and leaves two
    // '#'. The first expected value is given its length of 10 because it holds a zero byte, at
    // which a plain literal would end.
    const Case cases[] = {
        {8, std::string("Kestrel\0##", 10)},
        {7, "Kestrel###"},  // no room for the terminator: the caller adds it
        {3, "Kes#######"},
    };
    for (const Case& c : cases) {
        char block[10];
        std::fill(std::begin(block), std::end(block), '#');
        // The span tells the call less than the real size of the block, so a write past the
        // caller's room would overwrite a '#' and show in the comparison.
        EXPECT_EQ(EngGetFieldText(sn, h, name, std::span<char>(block, c.room)), 0);
        EXPECT_EQ(std::string(block, 10), c.expected) << c.room;
    }
    char raw[16];
    EXPECT_EQ(EngGetFieldRawText(sn, h, name, raw), 0);
    EXPECT_STREQ(raw, "Kestrel");
    // The buffer still holds "Kestrel" from the call before, so the empty string below proves that
    // a field without a value also writes its terminator, besides answering a status of its own.
    EXPECT_EQ(EngGetFieldRawText(sn, h, city, raw), status::kEmptyValue);
    EXPECT_STREQ(raw, "");
    // Starts at 9 so that the 0 below must have been written by the call. An empty field is a
    // success here, unlike in the raw text call above.
    uint16_t length = 9;
    EXPECT_EQ(EngGetFieldLength(sn, h, city, length), 0);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(EngGetFieldLength(sn, h, 99, length), status::kFieldRefused);
}

TEST_F(Records, BinaryValuesAndTheLengthLimitHold)
{
    RecordHandle h = NewRecord(sn, {});
    // The literal is split because a hex escape takes every hex digit that follows: "\x00A" would
    // be the single byte 0x0A. The count of 4 keeps both zero bytes, which a string built from the
    // pointer alone would lose.
    std::string binary("\x01\x00" "A\x00", 4);
    EXPECT_EQ(EngPutFieldText(sn, h, name, binary), 0);
    EXPECT_EQ(Text(sn, h, name), binary);
    EXPECT_EQ(EngPutFieldText(sn, h, city, std::string(kMaxValueLength, 'x')), 0);
    // One byte over the limit is refused, and the size checked next shows that the value put
    // before it stays in the record.
    EXPECT_EQ(EngPutFieldText(sn, h, city, std::string(kMaxValueLength + 1, 'x')), status::kNoMemory);
    EXPECT_EQ(Text(sn, h, city).size(), kMaxValueLength);
    EXPECT_EQ(EngAddRecord(sn, h, 0), 0);
    // A second handle, fetched after the add, shows that the zero bytes survive storage and not
    // just the first handle's memory.
    RecordHandle back = FetchFirst(sn);
    EXPECT_EQ(Text(sn, back, name), binary);
}

TEST_F(Records, UpdateWritesOnlyWhatChangedSoAnotherSessionsChangeSurvives)
{
    AddRecord(sn, {{name, "Ada"}, {city, "London"}});
    SessionNumber other = OpenSession(PathOf("test.kdb").string());
    ASSERT_EQ(OpenDatabase(other), 0);
    // Both handles are fetched before either session writes, so this one still holds "London" when
    // it is updated. An update that wrote every field would put "London" back over "Paris".
    RecordHandle mine = FetchFirst(sn);
    RecordHandle theirs = FetchFirst(other);
    ASSERT_EQ(EngPutFieldText(other, theirs, city, "Paris"), 0);
    ASSERT_EQ(EngUpdateRecord(other, theirs, 0), 0);
    ASSERT_EQ(EngPutFieldText(sn, mine, name, "Ada L."), 0);
    ASSERT_EQ(EngUpdateRecord(sn, mine, 0), 0);
    RecordHandle now = FetchFirst(sn);
    EXPECT_EQ(Text(sn, now, name), "Ada L.");
    EXPECT_EQ(Text(sn, now, city), "Paris");
}

// A walk reads the records ahead of it; a write in the middle of the walk,
// to a record the walk has not reached or to the one it holds, shows when
// the walk or a fetch meets that record, and leaves the others as read.
TEST_F(Records, AWriteDuringAWalkShowsInTheRecordItWroteAlone)
{
    enum class Write { kUpdate, kHeldUpdate, kDelete };
    struct Case {
        Write write;
        std::vector<std::string> walked;
    };
    const Case cases[] = {
        {Write::kUpdate, {"r0", "r1", "r2", "r3", "r4", "ahead", "r6", "r7"}},
        {Write::kHeldUpdate, {"r0", "r1", "r2", "r3", "r4", "ahead", "r6", "r7"}},
        {Write::kDelete, {"r0", "r1", "r2", "r3", "r4", "r6", "r7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.write));
        // Each case gets a file of its own, walk0.kdb to walk2.kdb, so that the writes of one case
        // cannot show in the next.
        SessionNumber walker = CreateDatabase("walk" + std::to_string(static_cast<int>(c.write)) + ".kdb");
        ASSERT_EQ(AddField(walker, "Name"), name);
        ASSERT_EQ(AddField(walker, "City"), city);
        for (int i = 0; i < 8; ++i)
            AddRecord(walker, {{name, "r" + std::to_string(i)}, {city, "c"}});
        // Becomes 1 for the held update and 0 otherwise. Nothing here calls EngFinishWrites, so in
        // that case the fetches and the walk must show writes that are still held.
        uint16_t held = c.write == Write::kHeldUpdate;
        // Two sets over the same records: the first is only walked, and the fetches by id go
        // through the second, so that they have no part in where the walk stands.
        SetHandle set = 0, other = 0;
        ASSERT_EQ(EngNewFullResultSet(walker, set), 0);
        ASSERT_EQ(EngNewFullResultSet(walker, other), 0);
        RecordHandle h = 0;
        ASSERT_EQ(EngFetchNext(walker, set, h), 0);
        std::vector<std::string> walked{Text(walker, h, name)};
        // Changes r0 while the walk stands on it. The loop below expects "c" as the city of every
        // later record, so a change that spread to other rows would show there.
        ASSERT_EQ(EngPutFieldText(walker, h, city, "walked"), 0);
        ASSERT_EQ(EngUpdateRecord(walker, h, held), 0);
        ASSERT_EQ(EngFreeRecord(walker, h), 0);

        // Record ids start at 2: r5 has id 7.
        RecordHandle ahead = 0;
        ASSERT_EQ(EngFetchById(walker, other, 7, ahead), 0);
        if (c.write == Write::kDelete) {
            ASSERT_EQ(EngDeleteRecord(walker, ahead, 0), 0);
        } else {
            ASSERT_EQ(EngPutFieldText(walker, ahead, name, "ahead"), 0);
            ASSERT_EQ(EngUpdateRecord(walker, ahead, held), 0);
        }
        RecordHandle first = 0;
        // Id 2 is r0, written above and fetched anew through the other set; it must show the new
        // city even when that update is held.
        ASSERT_EQ(EngFetchById(walker, other, 2, first), 0);
        EXPECT_EQ(Text(walker, first, city), "walked");
        // The handle is freed in the loop's step, after the body has read its texts. A fetch that
        // fails ends the loop before that step, so nothing is freed for it.
        for (; EngFetchNext(walker, set, h) == 0; EngFreeRecord(walker, h)) {
            walked.push_back(Text(walker, h, name));
            EXPECT_EQ(Text(walker, h, city), "c");
        }
        EXPECT_EQ(walked, c.walked);
    }
}

// A walk reads ahead only the fields asked of the block before; a field
// left out reads right whenever it is first asked, in a later block, of a
// record kept from an earlier one, or of a number field.
TEST_F(Records, AWalkReadsTheFieldsItWasNotAskedForBeforeWhenFirstAsked)
{
    FieldId amount = AddField(sn, "Amount", fieldtype::kMoney);
    // Three full blocks and part of a fourth. Were a block 64 rows, there would be 202 records,
    // numbered 0 to 201.
    const size_t block = RecordStore::ReadAheadRows(), records = 3 * block + 10;
    for (size_t i = 0; i < records; ++i)
        AddRecord(sn, {{name, "n" + std::to_string(i)}, {city, "c" + std::to_string(i)},
                       {amount, std::to_string(i) + ".50"}});
    struct Ask {
        size_t record;
        FieldId field;
        std::string text;
    };
    // With a block of 64 these are records 67, 68, 129 and 201. City is first asked in the second
    // block and again in the third, once the block before has asked for it. Amount is asked in the
    // second block and then not until the fourth, so the third leaves it out again. Amounts are
    // stored as "68.50" and shown as "$68.50".
    const Ask asks[] = {
        {block + 3, city, "c" + std::to_string(block + 3)},
        {block + 4, amount, "$" + std::to_string(block + 4) + ".50"},
        {2 * block + 1, city, "c" + std::to_string(2 * block + 1)},
        {3 * block + 9, amount, "$" + std::to_string(3 * block + 9) + ".50"},
    };
    SetHandle set = 0;
    ASSERT_EQ(EngNewFullResultSet(sn, set), 0);
    RecordHandle kept = 0, h = 0;
    size_t i = 0;
    for (; EngFetchNext(sn, set, h) == 0; ++i) {
        EXPECT_EQ(Text(sn, h, name), "n" + std::to_string(i));
        for (const Ask& ask : asks) {
            if (ask.record == i) {
                EXPECT_EQ(Text(sn, h, ask.field), ask.text) << i;
            }
        }
        // This handle stays in use to the end of the walk while the others are freed and may be
        // reused; its city is asked only when later blocks have been read.
        if (i == block + 7)
            kept = h;
        else
            EngFreeRecord(sn, h);
    }
    EXPECT_EQ(i, records);
    EXPECT_EQ(Text(sn, kept, city), "c" + std::to_string(block + 7));

    // What another session stored meanwhile is what a field first asked shows.
    SessionNumber other = OpenSession(PathOf("test.kdb").string());
    ASSERT_EQ(OpenDatabase(other), 0);
    ASSERT_EQ(EngNewFullResultSet(sn, set), 0);
    // Stops on record 2 * block, the first of the third block, and keeps its handle. Only names
    // have been asked in this walk, so the city of that record has not been asked for when the
    // other session changes it.
    for (i = 0; i <= 2 * block; ++i) {
        ASSERT_EQ(EngFetchNext(sn, set, h), 0);
        EXPECT_EQ(Text(sn, h, name), "n" + std::to_string(i));
        if (i < 2 * block)
            EngFreeRecord(sn, h);
    }
    RecordHandle theirs = 0;
    SetHandle all = 0;
    ASSERT_EQ(EngNewFullResultSet(other, all), 0);
    // Ids run from 2 in the order of adding, so the record with index 2 * block has the id 2 *
    // block + 2: the very one the first session still holds.
    ASSERT_EQ(EngFetchById(other, all, uint32_t(2 * block + 2), theirs), 0);
    ASSERT_EQ(EngPutFieldText(other, theirs, city, "moved"), 0);
    ASSERT_EQ(EngUpdateRecord(other, theirs, 0), 0);
    EXPECT_EQ(Text(sn, h, city), "moved");
}

// Handles are reused record after record and a block holds only the columns
// asked of the block before: a blank value is blank in every record, whether
// its column was read with the block or first asked in the middle of one,
// and whether the record before it held a value there or not.
TEST_F(Records, ABlankValueIsBlankInEveryRecordOfAWalkWhateverTheRecordBeforeHeld)
{
    FieldId amount = AddField(sn, "Amount", fieldtype::kMoney);
    const size_t block = RecordStore::ReadAheadRows(), records = 3 * block + 10;
    // The two patterns of blanks meet in every combination: record 1 lacks the amount, record 2
    // lacks nothing, record 3 lacks the city and record 9 lacks both. A value carried over from
    // the row before would therefore show.
    const auto cityOf = [](size_t i) { return i % 3 == 0 ? std::string() : "c" + std::to_string(i); };
    const auto amountOf = [](size_t i) { return i % 4 == 1 ? std::string() : "$" + std::to_string(i) + ".50"; };
    for (size_t i = 0; i < records; ++i) {
        std::vector<std::pair<FieldId, std::string>> texts{{name, "n" + std::to_string(i)}};
        if (!cityOf(i).empty())
            texts.emplace_back(city, cityOf(i));
        if (!amountOf(i).empty())
            texts.emplace_back(amount, std::to_string(i) + ".50");
        AddRecord(sn, texts);
    }
    // The amount is first asked of a record whose amount is blank, halfway
    // through the second block.
    const size_t firstAmount = block + 5;
    // Guards the choice above: block + 5 leaves 1 when divided by 4 only if the block size is a
    // multiple of 4. With any other size the test stops here instead of missing its case.
    ASSERT_TRUE(amountOf(firstAmount).empty());
    SetHandle set = 0;
    ASSERT_EQ(EngNewFullResultSet(sn, set), 0);
    RecordHandle kept = 0, h = 0;
    size_t i = 0;
    for (; EngFetchNext(sn, set, h) == 0; ++i) {
        EXPECT_EQ(Text(sn, h, name), "n" + std::to_string(i));
        EXPECT_EQ(Text(sn, h, city), cityOf(i)) << i;
        if (i >= firstAmount) {
            EXPECT_EQ(Text(sn, h, amount), amountOf(i)) << i;
        }
        // Record 2 has both values, "c2" and "$2.50", so an answer of blank after the walk would
        // be wrong for either field.
        if (i == 2)
            kept = h;
        else
            EngFreeRecord(sn, h);
    }
    EXPECT_EQ(i, records);
    // A record of the first block, whose amount nobody asked for then.
    EXPECT_EQ(Text(sn, kept, amount), amountOf(2));
    EXPECT_EQ(Text(sn, kept, city), cityOf(2));
}

TEST_F(Records, BulkWorkWidensThePageCacheAndTheLogAndSetsTheMappingAsideUntilTheActivityBoundary)
{
    // A walk through a large file fills whatever cache it has, page by page.
    const auto cacheSize = [&] { return Engine().Find(sn)->Db().Sql().PragmaInt("cache_size"); };
    const auto logPages = [&] { return Engine().Find(sn)->Db().Sql().PragmaInt("wal_autocheckpoint"); };
    const auto mappedBytes = [&] { return Engine().Find(sn)->Db().Sql().PragmaInt("mmap_size"); };
    const int64_t ordinary = cacheSize();
    const int64_t ordinaryLog = logPages();
    const int64_t ordinaryMapping = mappedBytes();
    // SQLite gives a positive cache_size in pages and a negative one in KiB. The bound thus
    // accepts any number of pages, and fewer than 16384 KiB.
    EXPECT_GT(ordinary, -16384) << "a small cache, in pages or at most 16 MiB";
    EXPECT_GT(ordinaryMapping, 0) << "walks read the pages from a mapping of the file";
    for (int i = 0; i < 5; ++i)
        AddRecord(sn, {{name, "n" + std::to_string(i)}});
    EXPECT_EQ(cacheSize(), ordinary) << "records added one by one are no bulk work";
    SetHandle set = 0;
    ASSERT_EQ(EngNewFullResultSet(sn, set), 0);
    for (int deleted = 0; deleted < 3; ++deleted) {
        RecordHandle h = 0;
        // Always position 0: each held delete must take its record out of the set at once, so that
        // the next record moves to the front.
        ASSERT_EQ(EngFetchAt(sn, set, 0, h), 0);
        ASSERT_EQ(EngDeleteRecord(sn, h, 1), 0);
        EngFreeRecord(sn, h);
    }
    // Less means larger here, because a size in KiB is negative: -65536 is a bigger cache than
    // -2000.
    EXPECT_LT(cacheSize(), ordinary) << "more KiB while the deletes are held";
    EXPECT_GT(logPages(), ordinaryLog) << "fewer checkpoints while the deletes are held";
    EXPECT_EQ(mappedBytes(), 0) << "bulk work keeps the pages it comes back to in its cache";
    // The ordinary settings are compared only after the writes are finished, the set is freed and
    // the records are counted. The test does not say which of these steps brings them back, so
    // keep all three before the checks.
    ASSERT_EQ(EngFinishWrites(sn), 0);
    EngFreeResultSet(sn, set);
    uint32_t count = 0;
    ASSERT_EQ(EngCountAllRecords(sn, count), 0);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(cacheSize(), ordinary);
    EXPECT_EQ(logPages(), ordinaryLog);
    EXPECT_EQ(mappedBytes(), ordinaryMapping);
}

TEST_F(Records, WritingARecordThatIsNotStoredIsRefused)
{
    AddRecord(sn, {{name, "Ada"}});
    RecordHandle fresh = NewRecord(sn, {{name, "new"}});
    // The record was made but never added, so there is no stored row for an update or a delete to
    // reach, although the table holds another record.
    EXPECT_EQ(EngUpdateRecord(sn, fresh, 0), status::kNoRecord);
    EXPECT_EQ(EngDeleteRecord(sn, fresh, 0), status::kNoRecord);

    SessionNumber other = OpenSession(PathOf("test.kdb").string());
    ASSERT_EQ(OpenDatabase(other), 0);
    RecordHandle mine = FetchFirst(sn);
    RecordHandle theirs = FetchFirst(other);
    ASSERT_EQ(EngDeleteRecord(other, theirs, 0), 0);
    // Putting a text still succeeds, since it changes only what the handle holds. The missing row
    // is noticed by the update, which must not add the record again: the count below stays 0.
    ASSERT_EQ(EngPutFieldText(sn, mine, name, "late"), 0);
    EXPECT_EQ(EngUpdateRecord(sn, mine, 0), status::kNoRecord);
    uint32_t count = 9;
    EXPECT_EQ(EngCountAllRecords(sn, count), 0);
    EXPECT_EQ(count, 0u);
    // A handle must be freed even when its record is gone, and only once: the second free finds no
    // such handle.
    EXPECT_EQ(EngFreeRecord(sn, mine), 0);
    EXPECT_EQ(EngFreeRecord(sn, mine), status::kFatal);
}

// Other tests here work out an id as the record's index plus 2, and fail along with this one if
// the first id changes.
TEST_F(Records, RecordIdsStartAtTwo)
{
    AddRecord(sn, {{name, "first"}});
    SetHandle set = 0;
    ASSERT_EQ(EngNewFullResultSet(sn, set), 0);
    RecordHandle h = 0;
    EXPECT_EQ(EngFetchById(sn, set, 2, h), 0);
    EXPECT_EQ(Text(sn, h, name), "first");
}

TEST_F(Records, RawBlocksCopyOneRecordIntoAnother)
{
    RecordHandle source = NewRecord(sn, {{name, "Grace"}, {city, "Arlington"}});
    // The target starts with another city, so the copy must replace what it holds and not just
    // fill empty fields.
    RecordHandle target = NewRecord(sn, {{city, "stale"}});
    uint8_t yes = 0;
    EXPECT_EQ(EngCanCopyRecord(sn, source, target, yes), 0);
    EXPECT_EQ(yes, 1);
    uint32_t size = 0, reported = 0;
    uint8_t* data = nullptr;
    // The pointer obtained here is used until the unlock, so the write into the target comes
    // before the source is unlocked.
    ASSERT_EQ(EngLockRecordData(sn, source, size, data), 0);
    EXPECT_EQ(EngGetRecordSize(sn, source, reported), 0);
    EXPECT_EQ(reported, size);
    ASSERT_EQ(EngWriteRecordData(sn, target, data, size), 0);
    EXPECT_EQ(EngUnlockRecordData(sn, source), 0);
    EXPECT_EQ(Text(sn, target, name), "Grace");
    EXPECT_EQ(Text(sn, target, city), "Arlington");
    // A block that claims more than it holds is refused, the record kept.
    const uint8_t broken[] = {1, 0, 1, 0, 50, 0, 'x'};
    EXPECT_EQ(EngWriteRecordData(sn, target, broken, sizeof broken), status::kFieldRefused);
    EXPECT_EQ(Text(sn, target, name), "Grace");
}

// A text shows as stored only while its field has no case option: a record
// held across a change of the field's format and one fetched after it both
// show the text the format gives.
TEST_F(Records, AFieldsTextFollowsItsCaseOptionInRecordsHeldAndFetched)
{
    AddRecord(sn, {{name, "ada Byron"}});
    SetHandle set = 0;
    RecordHandle held = 0;
    ASSERT_EQ(EngNewFullResultSet(sn, set), 0);
    ASSERT_EQ(EngFetchNext(sn, set, held), 0);
    EXPECT_EQ(Text(sn, held, name), "ada Byron");
    // The last case goes back to the text as typed. That "ada Byron" returns after "ADA BYRON"
    // shows that a format changes what is shown and not what is stored.
    const struct {
        uint16_t option;
        const char* shown;
    } cases[] = {
        {caseoption::kUpper, "ADA BYRON"},
        {caseoption::kFirstLetters, "Ada Byron"},
        {caseoption::kAsTyped, "ada Byron"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        FieldFormat format;
        format.type = fieldtype::kText;
        format.formatChoice = c.option;
        ASSERT_EQ(EngSetFieldFormat(sn, name, format), 0);
        // This handle was fetched before the first change of format and is never fetched again, so
        // its text must follow the format at the time of asking.
        EXPECT_EQ(Text(sn, held, name), c.shown);
        RecordHandle fetched = 0;
        // No record has id 0, as ids start at 2; here the set answers with the record that the
        // walk has just fetched.
        ASSERT_EQ(EngFetchById(sn, set, 0, fetched), 0);
        EXPECT_EQ(Text(sn, fetched, name), c.shown);
        EngFreeRecord(sn, fetched);
    }
}

TEST_F(Records, TheRecheckSystemRecordIsReadAndWrittenAsBytes)
{
    RecordHandle h = 0;
    ASSERT_EQ(EngReadSystemRecord(sn, 24, h), 0);
    ASSERT_NE(h, 0);
    uint32_t size = 0;
    uint8_t* data = nullptr;
    ASSERT_EQ(EngLockRecordData(sn, h, size, data), 0);
    // Asserts at least 127 bytes before the byte at 27 + 80 = 107 is read and written below, so
    // that both stay inside the block.
    ASSERT_GE(size, 27u + 4 * 25);
    EXPECT_EQ(data[27 + 4 * 20], 0);
    // The change is made in the locked block itself. The write call gets only the handle, so it
    // must take the bytes from there.
    data[27 + 4 * 20] = 7;
    ASSERT_EQ(EngWriteSystemRecord(sn, h), 0);
    EXPECT_EQ(EngUnlockRecordData(sn, h), 0);
    uint16_t length = 0;
    // The field id is valid for ordinary records, yet field calls are refused on the handle of a
    // system record.
    EXPECT_EQ(EngGetFieldLength(sn, h, name, length), status::kFieldRefused);

    RecordHandle again = 0;
    ASSERT_EQ(EngReadSystemRecord(sn, 24, again), 0);
    // A second handle is read from the store, so the 7 found in its block was stored and is not
    // just left in the first handle's memory.
    ASSERT_EQ(EngLockRecordData(sn, again, size, data), 0);
    EXPECT_EQ(data[27 + 4 * 20], 7);
    // Starts at a value other than 0, to show that a failed read also clears the caller's handle.
    RecordHandle none = 9;
    EXPECT_NE(EngReadSystemRecord(sn, 3, none), 0);
    EXPECT_EQ(none, 0);
}

// Long values move through kind-5 transfers; the record keeps only their
// reference.
class LongValues : public Records {
protected:
    void SetUp() override
    {
        // Must come first: it opens the session whose number the next line uses.
        Records::SetUp();
        picture = AddField(sn, "Photo", fieldtype::kPicture);
    }

    // Sends the bytes in pieces of at most the capacity the engine sets when the transfer begins,
    // and returns the reference to the stored value. With a capacity of 30000, a value of 100000
    // bytes would go as three full chunks and one of 10000.
    uint32_t WriteValue(const std::string& bytes)
    {
        TransferBlock block;
        block.totalSize = static_cast<uint32_t>(bytes.size());
        EXPECT_EQ(EngBeginWriteEntry(sn, catalogkind::kLongValue, block), 0);
        for (size_t at = 0; at < bytes.size(); at += block.chunkCapacity) {
            block.chunkLength = static_cast<uint32_t>(std::min<size_t>(block.chunkCapacity, bytes.size() - at));
            std::memcpy(block.chunkBuffer, bytes.data() + at, block.chunkLength);
            EXPECT_EQ(EngWriteEntryChunk(sn, block), 0);
        }
        // A chunk of length 0 ends the transfer, and the reference is read from the block only
        // after it. For an empty value the loop above does not run and this is the only chunk
        // sent.
        block.chunkLength = 0;
        EXPECT_EQ(EngWriteEntryChunk(sn, block), 0);
        return block.storedSize;
    }

    // Answers the status of beginning the read, which is how the tests learn that a value is gone.
    // The bytes are cleared first, so after a refusal the caller's string is empty and holds
    // nothing of an earlier read.
    Status ReadValue(uint32_t ref, std::string& bytes)
    {
        TransferBlock block;
        bytes.clear();
        if (Status result = EngBeginReadEntry(sn, catalogkind::kLongValue, ref, block))
            return result;
        while (EngReadEntryChunk(sn, block) == 0 && block.chunkLength)
            bytes.append(reinterpret_cast<const char*>(block.chunkBuffer), block.chunkLength);
        return 0;
    }

    // Reads the field's info first and changes two members, so that the rest goes back as the
    // engine gave it. A failed assertion here leaves only this helper; the test that called it
    // goes on.
    void SetRef(RecordHandle h, uint32_t ref)
    {
        LongValueInfo info;
        ASSERT_EQ(EngGetLongValueInfo(sn, h, picture, info), 0);
        info.storedRef = ref;
        info.valueState = 2;
        ASSERT_EQ(EngSetLongValueInfo(sn, h, picture, info), 0);
    }

    FieldId picture = 0;
};

TEST_F(LongValues, AFetchedRecordNamesItsStoredValue)
{
    std::string photo(100000, 'p');
    uint32_t ref = WriteValue(photo);
    ASSERT_NE(ref, 0u);
    RecordHandle h = NewRecord(sn, {{name, "Ada"}});
    SetRef(h, ref);
    ASSERT_EQ(EngAddRecord(sn, h, 0), 0);

    RecordHandle fetched = FetchFirst(sn);
    LongValueInfo info;
    ASSERT_EQ(EngGetLongValueInfo(sn, fetched, picture, info), 0);
    EXPECT_EQ(info.fieldId, picture);
    EXPECT_EQ(info.storedRef, ref);
    // The state of 2 set along with the reference does not come back: a freshly fetched record
    // reports 0.
    EXPECT_EQ(info.valueState, 0);
    std::string read;
    ASSERT_EQ(ReadValue(info.storedRef, read), 0);
    EXPECT_EQ(read, photo);
    // The field has a value of 100000 bytes, but the length call does not measure it: it succeeds
    // and answers 0.
    uint16_t length = 9;
    EXPECT_EQ(EngGetFieldLength(sn, fetched, picture, length), 0);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(EngPutFieldText(sn, fetched, picture, "text"), status::kFieldRefused);
}

TEST_F(LongValues, TheFieldZeroWalkVisitsEachLongValueFieldOnceAndEnds)
{
    FieldId second = AddField(sn, "Logo", fieldtype::kPicture);
    RecordHandle h = NewRecord(sn, {});
    std::vector<uint16_t> walked;
    for (int round = 0; round < 2; ++round) {
        LongValueInfo info;
        // Asking for field 0 gives the next long value field, and a field id of 0 ends the walk.
        // The engine keeps the place, since the info is new in each round; the second round shows
        // that the walk starts over after its end.
        do {
            ASSERT_EQ(EngGetLongValueInfo(sn, h, 0, info), 0);
            walked.push_back(info.fieldId);
        } while (info.fieldId);
    }
    EXPECT_EQ(walked, (std::vector<uint16_t>{uint16_t(picture), uint16_t(second), 0,
                                              uint16_t(picture), uint16_t(second), 0}));
    LongValueInfo info;
    EXPECT_EQ(EngGetLongValueInfo(sn, h, name, info), status::kFieldRefused);
}

TEST_F(LongValues, ReplacedAndDeletedValuesAreNotKept)
{
    uint32_t first = WriteValue("first picture");
    RecordHandle h = NewRecord(sn, {});
    SetRef(h, first);
    ASSERT_EQ(EngAddRecord(sn, h, 0), 0);
    uint32_t second = WriteValue("second picture");
    // The handle stays bound to the record that was added, so it can be given a new reference,
    // updated and later deleted without a fetch.
    SetRef(h, second);
    ASSERT_EQ(EngUpdateRecord(sn, h, 0), 0);
    std::string read;
    EXPECT_EQ(ReadValue(first, read), status::kNoCatalogEntry);
    EXPECT_EQ(ReadValue(second, read), 0);
    EXPECT_EQ(read, "second picture");
    ASSERT_EQ(EngDeleteRecord(sn, h, 0), 0);
    EXPECT_EQ(ReadValue(second, read), status::kNoCatalogEntry);
}

// Records added together keep their values' references as one added
// alone does: each stored record names its own value, and a value its
// record replaces afterwards goes.
TEST_F(LongValues, RecordsAddedTogetherNameTheirValuesAndAReplacedOneGoes)
{
    std::vector<RecordHandle> handles;
    std::vector<uint32_t> refs;
    for (int i = 0; i < 5; ++i) {
        handles.push_back(NewRecord(sn, {{name, "n" + std::to_string(i)}}));
        // One record without a picture among them.
        refs.push_back(i == 2 ? 0 : WriteValue("picture " + std::to_string(i)));
        if (refs.back())
            SetRef(handles.back(), refs.back());
    }
    uint32_t added = 0;
    ASSERT_EQ(EngAddRecords(sn, handles, added), 0);
    ASSERT_EQ(added, 5u);
    ASSERT_EQ(EngFinishWrites(sn), 0);
    // Written after the held adds are finished; the update below then goes through a handle that
    // EngAddRecords has bound to its stored record.
    const uint32_t replacement = WriteValue("replacement");
    SetRef(handles[3], replacement);
    ASSERT_EQ(EngUpdateRecord(sn, handles[3], 0), 0);
    std::string read;
    EXPECT_EQ(ReadValue(refs[3], read), status::kNoCatalogEntry);
    SetHandle set = 0;
    ASSERT_EQ(EngNewFullResultSet(sn, set), 0);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        RecordHandle fetched = 0;
        ASSERT_EQ(EngFetchNext(sn, set, fetched), 0);
        EXPECT_EQ(Text(sn, fetched, name), "n" + std::to_string(i));
        LongValueInfo info;
        ASSERT_EQ(EngGetLongValueInfo(sn, fetched, picture, info), 0);
        // Record 2 was added without a picture, so its reference must be 0. A reference shifted to
        // a neighbouring record would show here or in the text compared below.
        EXPECT_EQ(info.storedRef, i == 3 ? replacement : refs[i]);
        if (info.storedRef) {
            ASSERT_EQ(ReadValue(info.storedRef, read), 0);
            EXPECT_EQ(read, i == 3 ? "replacement" : "picture " + std::to_string(i));
        }
        EngFreeRecord(sn, fetched);
    }
}

// A mass delete's loop: each record fetched from the front of a set and
// deleted with the held writes, one in three kept (as a record another
// session holds is), with values asked only of those kept. Many more are
// held than one statement deletes, and those deleted take their pictures
// and keyword rows with them; the records kept stay whole.
TEST_F(LongValues, HeldDeletesFromTheFrontOfASetTakeTheirValuesAndKeepTheRestWhole)
{
    FieldId tags = AddField(sn, "Tags", fieldtype::kKeyword);
    // Two full blocks and a part. With a block of 64 that makes 165 records, of which 55 are kept
    // and 110 deleted.
    const size_t records = 2 * RecordStore::ReadAheadRows() + 37;
    std::vector<uint32_t> refs;
    for (size_t i = 0; i < records; ++i) {
        // Each record gets two keywords, its own and "all", which is why the rows counted at the
        // end must be twice the records kept.
        RecordHandle h = NewRecord(sn, {{name, "n" + std::to_string(i)}, {tags, "t" + std::to_string(i) + ";all"}});
        // Every fifth record has a picture, which puts pictures on both sides: record 5 is deleted
        // and record 10 is kept.
        refs.push_back(i % 5 == 0 ? WriteValue("picture " + std::to_string(i)) : 0);
        if (refs.back())
            SetRef(h, refs.back());
        ASSERT_EQ(EngAddRecord(sn, h, 0), 0);
        EngFreeRecord(sn, h);
    }
    const auto kept = [](size_t i) { return i % 3 == 1; };
    SetHandle set = 0;
    ASSERT_EQ(EngNewFullResultSet(sn, set), 0);
    // Counts the kept records at the front of the set, and so is the place of the next one to look
    // at. Record 0 is deleted at place 0, record 1 moves there and is kept, and records 2 and 3
    // are then both met at place 1.
    uint32_t position = 0;
    for (size_t i = 0; i < records; ++i) {
        RecordHandle h = 0;
        ASSERT_EQ(EngFetchAt(sn, set, position, h), 0) << i;
        if (kept(i)) {
            EXPECT_EQ(Text(sn, h, name), "n" + std::to_string(i));
            ++position;
        } else {
            ASSERT_EQ(EngDeleteRecord(sn, h, 1), 0) << i;
        }
        // The handle is freed while its delete is still held, so the held write must not depend on
        // it.
        EngFreeRecord(sn, h);
    }
    ASSERT_EQ(EngFinishWrites(sn), 0);
    EngFreeResultSet(sn, set);

    std::vector<std::string> names;
    for (size_t i = 0; i < records; ++i)
        if (kept(i))
            names.push_back("n" + std::to_string(i));
    EXPECT_EQ(Column(sn, name), names);
    for (size_t i = 0; i < records; ++i) {
        std::string read;
        if (refs[i]) {
            EXPECT_EQ(ReadValue(refs[i], read), kept(i) ? 0 : status::kNoCatalogEntry) << i;
        }
    }
    auto& rows = Engine().Find(sn)->Db().Sql().Cached("SELECT count(*) FROM keywords");
    ASSERT_TRUE(rows.Step());
    EXPECT_EQ(rows.Int(0), int64_t(2 * names.size()));
    // A statement that has been stepped but not reset keeps its read open in SQLite, and this one
    // is cached for reuse.
    rows.Reset();
}

// Texts made of numbers keep their place while more are made, so a text a
// record answered stays valid while the record answers others.
TEST(RowBlock, TextsMadeOfNumbersStayWhereTheyAreWhileMoreAreMade)
{
    // The cells are laid out row by row, two to a row: the money, then the yes or no. Text takes
    // the row and then the slot.
    RowBlock block;
    block.slots = 2;
    block.kinds = {ValueKind::kMoney, ValueKind::kYesNo};
    for (int64_t i = 0; i < 200; ++i) {
        RowBlock::Cell money;
        money.form = RowBlock::Form::kInteger;
        // Money is kept in ten-thousandths: row 0 holds 2500 and reads "0.25", row 199 holds
        // 1992500 and reads "199.25".
        money.integer = i * 10000 + 2500;
        RowBlock::Cell yes;
        yes.form = RowBlock::Form::kInteger;
        yes.integer = i % 2;
        block.cells.push_back(money);
        block.cells.push_back(yes);
        block.ids.push_back(i + 2);
    }
    // Taken before the other texts are made, so this view would dangle if making them moved the
    // first one.
    std::string_view first = block.Text(0, 0);
    std::vector<std::string_view> all;
    for (size_t row = 0; row < block.ids.size(); ++row)
        all.push_back(block.Text(row, 0));
    EXPECT_EQ(first, "0.25");
    EXPECT_EQ(all[199], "199.25");
    // Asking for the same cell again gives the same memory, so the text made the first time is
    // used again.
    EXPECT_EQ(block.Text(0, 0).data(), first.data());
    EXPECT_EQ(block.Text(1, 1), "Y");
    // 200 money texts and the one "Y". Row 0 was asked for three times and still counts once.
    EXPECT_EQ(block.made.size(), 201u);
}

}  // namespace
}  // namespace eng::test
