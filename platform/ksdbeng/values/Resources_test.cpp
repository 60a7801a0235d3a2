/*
 * Checks the tables read from the resource library against known entries, and the engine calls
 * that depend on them. The fixture first requires the process-wide tables to be loaded. The
 * vocabulary, keyword and word-list tests then ask those tables directly, while the later ones
 * create a database and see the tables' effect through engine calls: character order, the text of
 * a deleted field and the month in a date.
 */
#include "platform/ksdbeng/values/Resources.h"

#include "platform/ksdbeng/values/EngineTestFixture.h"

namespace eng::test {
namespace {

// The tables as the engine reads them from its resource library.
class EngineResourceTables : public EngineTest {
protected:
    void SetUp() override
    {
        // The base set-up runs before the tables are looked at; a failed assertion here keeps the
        // test body from running.
        EngineTest::SetUp();
        ASSERT_TRUE(Resources().Loaded()) << "the EngRes pack beside the tests was not read";
    }
};

TEST_F(EngineResourceTables, TheQueryVocabularyIsSearchedByItsSortedIndex)
{
    struct Case {
        const char* word;
        std::optional<uint16_t> number;
    };
    // "B" has number 0, so a found word must stay distinct from none. Lower-case "highest" is not
    // found, because the search compares bytes.
    const Case cases[] = {
        {"HIGHEST", 323}, {"SOONEST", std::nullopt}, {"B", 0},      {"THOSE", 389},
        {"<=", 315},      {"VIS-A-VIS", 176},        {"highest", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Resources().VocabularyWord(c.word), c.number) << c.word;
}

TEST_F(EngineResourceTables, KeywordsThatAreSynonymsShareATokenAndOthersDoNot)
{
    struct Case {
        const char* keyword;
        std::optional<uint8_t> token;
    };
    // Token 0 is a real answer here (ERR), and "@TOTALS" shows that a longer word does not match
    // by its beginning.
    const Case cases[] = {
        {"@TOTAL", 100}, {"@TOT", 100},   {"LOOKUP", 202}, {"@LOOKUP", 139}, {"ERR", 0},
        {"IF", 150},     {"@MONTH$", 226}, {"@DW$", 225},   {"@TOTALS", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Resources().KeywordToken(c.keyword), c.token) << c.keyword;
}

TEST_F(EngineResourceTables, YesAndNoWordsMonthsDaysAndSoundGroups)
{
    for (const char* yes : {"1", "T", "TRUE", "yes", "y"})
        EXPECT_TRUE(Resources().IsYes(yes)) << yes;
    // The empty text and "TRUEST" make sure that only whole words count.
    for (const char* other : {"0", "F", "FALSE", "", "TRUEST"})
        EXPECT_FALSE(Resources().IsYes(other)) << other;
    EXPECT_TRUE(Resources().IsNo("f"));
    ASSERT_EQ(Resources().MonthNames().size(), 24u);
    EXPECT_EQ(Resources().MonthNames()[0], "Jan");
    EXPECT_EQ(Resources().MonthNames()[23], "December");
    ASSERT_EQ(Resources().DayNames().size(), 7u);
    EXPECT_EQ(Resources().DayNames()[0], "Sunday");
    EXPECT_EQ(Resources().SoundGroup('p'), 'B');
    EXPECT_EQ(Resources().SoundGroup('X'), 'C');
    EXPECT_EQ(Resources().SoundGroup('N'), 'N');
    EXPECT_EQ(Resources().SoundGroup('A'), 0);
    EXPECT_EQ(Resources().CollationNames().size(), 11u);
}

TEST_F(EngineResourceTables, CharactersCompareUnderTheDatabasesCollatingSequence)
{
    CreateDatabase();
    struct Case {
        uint8_t a, b;
        int order;  // sign
    };
    const Case cases[] = {
        {'a', 'A', 0},
        {0x82, 'E', 0},   // é sorts as E
        {0xA4, 'N', 0},   // ñ as N
        {'Z', 0x91, -1},  // æ after Z
        {'a', 'b', -1},
        {'9', 'A', -1},
    };
    for (const Case& c : cases) {
        // No case expects a positive order, so the 99 fails the test if the call leaves it
        // unwritten.
        int16_t order = 99;
        EXPECT_EQ(EngCompareChars(c.a, c.b, order), 0);
        EXPECT_EQ((order > 0) - (order < 0), c.order) << int(c.a) << " " << int(c.b);
    }
}

TEST_F(EngineResourceTables, ADeletedFieldShowsInAFormulaByItsText)
{
    SessionNumber sn = CreateDatabase();
    FieldId gone = AddField(sn, "Gone");
    // The formula text is built while the field still exists; only its token remains to be read
    // afterwards.
    std::string stored = Token(gone) + " + 1";
    ASSERT_EQ(EngSetStructureWord(sn, gone), 0);
    Buffer editable(64);
    uint16_t length = 0;
    ASSERT_EQ(EngReadTextItem(sn, stored.c_str(), editable, length), 0);
    EXPECT_EQ(editable.Text(), "!!DELETED FIELD!! + 1");
}

TEST_F(EngineResourceTables, TodaysDateTextNamesTheMonth)
{
    SessionNumber sn = CreateDatabase();
    char date[80], time[82];
    ASSERT_EQ(EngGetOpenDatabaseTexts(sn, date, time), 0);
    bool named = false;
    // The full names start at 12; a short name such as "Jan" would also match the beginning of
    // "January".
    for (size_t m = 12; m < 24; ++m)
        named = named || std::string(date).rfind(Resources().MonthNames()[m], 0) == 0;
    EXPECT_TRUE(named) << date;
    EXPECT_EQ(std::strlen(time), 5u);
    EXPECT_EQ(time[2], ':');
}

}  // namespace
}  // namespace eng::test
