/*
 * Runs sort texts through EngRunRetrieve on a handful of records and compares the keys of the rows
 * that come back. The fixture fills a fresh database, Sorted turns a sort text into a set, and
 * RowsOf fetches that set to its end. The later tests send a spec record's sort text down the same
 * path, join a sort with a retrieve condition, and ask for break levels after each fetch.
 */
#include "platform/ksdbeng/values/EngineTestFixture.h"

namespace eng::test {
namespace {

// Name is field 1 and Date field 4, as the sort texts below spell them.
class Sorts : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        sn = CreateDatabase();
        name = AddField(sn, "Name");
        key = AddField(sn, "Key", fieldtype::kNumber);
        tags = AddField(sn, "Tags", fieldtype::kKeyword);
        date = AddField(sn, "Date", fieldtype::kDate);
        // The sort texts carry field ids as raw bytes, so the order of the AddField calls is part
        // of the tests; Key and Tags are used as fields 2 and 3 in the same way.
        ASSERT_EQ(name, 1);
        ASSERT_EQ(date, 4);
        // Alpha and alpha differ only in case and share a date, so their order shows the tie going
        // to the record id. The last row's tags are a separator between blanks, which must count
        // as no keyword, like the empty tags of the second row.
        const std::vector<std::vector<std::string>> rows = {
            // name, tags, date
            {"bravo", "red;blue", "3/28/1994"},
            {"Alpha", "", "3/5/1994"},
            {"", "green", "1/15/1995"},
            {"alpha", "blue", "3/5/1994"},
            {"Charlie", " ; ", ""},
        };
        int k = 0;
        for (const auto& row : rows)
            AddRecord(sn, {{key, std::to_string(++k)}, {name, row[0]}, {tags, row[1]}, {date, row[2]}});
    }

    // The three zeros are an option byte of 0, an entry list that ends at once, and its pad: no
    // condition, so all records come back and the sort alone decides the rows.
    SetHandle Sorted(const std::string& sortText)
    {
        SetHandle set = 0;
        EXPECT_EQ(EngRunRetrieve(sn, Bytes(std::string(3, '\0')), Bytes(sortText), set), 0);
        return set;
    }

    // Keys in set order, with the keyword of each row where there is one.
    std::vector<std::string> RowsOf(SetHandle set)
    {
        std::vector<std::string> rows;
        RecordHandle h = 0;
        // The loop stops at the first status other than 0, so a fetch that fails early shows up as
        // missing rows in the comparison.
        while (EngFetchNext(sn, set, h) == 0) {
            // The keyword belongs to the row just fetched, so it is read before the next fetch,
            // into a new buffer.
            Buffer keyword(8);
            EXPECT_EQ(EngReadSetText(sn, set, keyword), 0);
            rows.push_back(Text(sn, h, key) + (keyword.Text().empty() ? "" : ":" + std::string(keyword.Text())));
            EngFreeRecord(sn, h);
        }
        return rows;
    }

    SessionNumber sn = 0;
    FieldId name = 0, key = 0, tags = 0, date = 0;
};

using Rows = std::vector<std::string>;

// Tags ascending under K gives six rows for five records: 2 and 5 without keywords, then blue of 1
// and 4, green of 3, and red of 1. Month breaks keep years apart: 1/15/1995 comes after March
// 1994.
TEST_F(Sorts, SortTextsOrderTheSet)
{
    struct Case {
        std::string text;
        Rows expected;
    };
    // The literals are split before A and D because these are hex digits and would be read into
    // the \x00 escape. The explicit lengths keep the zeros, at which a plain C string would end.
    const Case cases[] = {
        {std::string("\x01\x00" "A\0\0\0", 6), {"3", "2", "4", "1", "5"}},  // case-insensitive, empty first, ties by id
        {std::string("\x01\x00" "D\0\0\0", 6), {"5", "1", "2", "4", "3"}},  // empty last
        {std::string("\x04\x00" "M\0\0\0", 6), {"5", "1", "2", "4", "3"}},  // 3/5 and 3/28 share their month
        {std::string("\x04\x00" "DY\0\0\0", 7), {"3", "1", "2", "4", "5"}},
        {std::string("\x04\x00" "A\0\x01\x00" "D\0\0\0", 10), {"5", "2", "4", "1", "3"}},
        {std::string("\x04\x00" "M\0\x01\x00" "D\0\0\0", 10), {"5", "1", "2", "4", "3"}},
        {std::string("\x03\x00" "AK\0\0\0", 7), {"2", "5", "1:blue", "4:blue", "3:green", "1:red"}},
        {std::string("\x03\x00" "DK\0\0\0", 7), {"1:red", "3:green", "1:blue", "4:blue", "2", "5"}},
        {std::string("\x01\x00" "AK\0\0\0", 7), {"3", "2:Alpha", "4:alpha", "1:bravo", "5:Charlie"}},
        {std::string("\x02\x00" "D\x00\x03\x00" "AK\0\0\0", 12), {"5", "4", "3", "2", "1"}},  // K on a later level
        {std::string("\0\0", 2), {"1", "2", "3", "4", "5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.expected));
        EXPECT_EQ(RowsOf(Sorted(c.text)), c.expected);
    }
}

TEST_F(Sorts, SortTextsThatDoNotReadAreRefused)
{
    const std::string cases[] = {
        std::string("\x09\x00" "A\0\0\0", 6),  // no such field
        std::string("\x01\x00" "X\0\0\0", 6),  // no such letter
        std::string("\x01\x00" "A", 3),         // no end
        std::string("\xFF\xFF" "A\0\0\0", 6),   // a report's derived column
    };
    // EngRunRetrieve answers kMalformedSpec here, while the parsers that fill a spec record answer
    // kFieldRefused for an unknown field or a missing end.
    for (const std::string& text : cases) {
        SetHandle set = 9;
        EXPECT_EQ(EngRunRetrieve(sn, Bytes(std::string(3, '\0')), Bytes(text), set), status::kMalformedSpec);
    }
    FieldId photo = AddField(sn, "Photo", fieldtype::kPicture);
    // The id's high byte is written as 0, which holds while the id is below 256.
    std::string picture{char(photo), 0, 'A', 0, 0, 0};
    SetHandle set = 0;
    EXPECT_EQ(EngRunRetrieve(sn, Bytes(std::string(3, '\0')), Bytes(picture), set), status::kMalformedSpec);
}

TEST_F(Sorts, ASortRecordOfEitherDialectRunsAsItsSortText)
{
    RecordHandle spec = NewRecord(sn, {}, recordkind::kSpec);
    ASSERT_EQ(EngPutFieldText(sn, spec, name, std::string("\x01\x00" "D", 3)), 0);  // the merge's three bytes
    Buffer text(64);
    uint16_t length = 0;
    ASSERT_EQ(EngGetSpecText(sn, spec, text, speckind::kSort, 0, length), 0);
    // The entry's bytes 01 00 were a level; in the sort text the first word is the field id, here
    // 1 as well. The text is 01 00 'D' 00 00 00, with the zero the entry lacked.
    EXPECT_EQ(RowsOf(Sorted(std::string(reinterpret_cast<const char*>(text.Data()), length))),
              (Rows{"5", "1", "2", "4", "3"}));
}

TEST_F(Sorts, ARetrieveAndASortWorkTogether)
{
    std::string retrieve(1, '\0');
    // The first zero ends the entry "1994", the second ends the list and the third is the pad. The
    // bare year matches the dates of records 1, 2 and 4.
    retrieve += Token(date) + std::string("1994", 4) + '\0' + '\0' + '\0';
    SetHandle set = 0;
    ASSERT_EQ(EngRunRetrieve(sn, Bytes(retrieve), Bytes(std::string("\x01\x00" "D\0\0\0", 6)), set), 0);
    EXPECT_EQ(RowsOf(set), (Rows{"1", "2", "4"}));
    uint32_t count = 0;
    EXPECT_EQ(EngCountRecords(sn, set, count), 0);
    EXPECT_EQ(count, 3u);
}

TEST_F(Sorts, BreakLevelsTellHowFarTheSortValueMoved)
{
    // Record 6 shares its month with record 1 but not its day, so the step from 3/28 to 3/31 gives
    // 1 by date and 0 by month and by year.
    AddRecord(sn, {{key, "6"}, {name, "alpha"}, {date, "3/31/1994"}});
    SetHandle set = Sorted(std::string("\x04\x00" "A\0\x01\x00" "A\0\0\0", 10));
    struct Row {
        const char* key;
        uint8_t byDate, byMonth, byYear, value, leading;  // break levels
    };
    // Sorted: 5 (no date), 2 and 4 (3/5/1994), 1 (3/28), 6 (3/31), 3 (1/15/1995).
    const Row rows[] = {
        {"5", 3, 3, 3, 3, 3}, {"2", 3, 3, 3, 1, 1}, {"4", 0, 0, 0, 0, 0},
        {"1", 1, 0, 0, 1, 1}, {"6", 1, 0, 0, 1, 1}, {"3", 3, 3, 3, 1, 1},
    };
    for (const Row& row : rows) {
        RecordHandle h = 0;
        ASSERT_EQ(EngFetchNext(sn, set, h), 0);
        EXPECT_EQ(Text(sn, h, key), row.key);
        uint8_t byDate = 9, byMonth = 9, byYear = 9, value = 9, leading = 9, nameLevel = 9;
        // Without a field the questions walk the sort levels.
        ASSERT_EQ(EngGetBreakLevel(sn, set, 1, 0, byDate), 0);
        // The second question without a field on the same row answers the second level, Name, so
        // it must follow the one for Date.
        ASSERT_EQ(EngGetBreakLevel(sn, set, 2, 0, nameLevel), 0);
        ASSERT_EQ(EngGetBreakLevel(sn, set, 1, 4, byMonth, date), 0);
        ASSERT_EQ(EngGetBreakLevel(sn, set, 1, 8, byYear, date), 0);
        ASSERT_EQ(EngGetBreakLevel(sn, set, 2, 0, value, date), 0);
        ASSERT_EQ(EngGetBreakLevel(sn, set, 0, 0, leading, date), 0);
        EXPECT_EQ(byDate, row.byDate) << row.key;
        EXPECT_EQ(byMonth, row.byMonth) << row.key;
        EXPECT_EQ(byYear, row.byYear) << row.key;
        EXPECT_EQ(value, row.value) << row.key;
        EXPECT_EQ(leading, row.leading) << row.key;
        EngFreeRecord(sn, h);
    }
    // Names on the second level: "Alpha" then "alpha" are one value.
    SetHandle names = Sorted(std::string("\x01\x00" "A\0\0\0", 6));
    // The first row answers 3 because no row precedes it; the step from the empty name to Alpha is
    // an ordinary change, 1. Record 6 is the third of the equal names and adds the second 0.
    const uint8_t expected[] = {3, 1, 0, 0, 1, 1};  // "", Alpha, alpha, alpha, bravo, Charlie
    for (uint8_t wanted : expected) {
        RecordHandle h = 0;
        ASSERT_EQ(EngFetchNext(sn, names, h), 0);
        uint8_t level = 9;
        ASSERT_EQ(EngGetBreakLevel(sn, names, 2, 0, level), 0);
        EXPECT_EQ(level, wanted);
        EngFreeRecord(sn, h);
    }
}

}  // namespace
}  // namespace eng::test
