// The merge translators and the merge driver: number keys and the typed
// compare, the nine restriction tests, multi-key sorts, the letter's
// formatting, and dBASE and Paradox tables made by outside tools merged
// record by record as outside readers read them; damaged tables and
// cancelled merges stop with their reason.
#include "merge/DbaseTranslator.h"
#include "merge/ParadoxTranslator.h"
#include "merge/TranslatorRules.h"

#include "platform/dbtables/DbaseTesting.h"
#include "platform/kssclutl/TestDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace mergerules;
using dbtables::test::kFixtures;

// Checks the merge from its smallest rules up to whole tables. The first tests call the rule
// functions directly. The later ones open fixture tables, run RunMerge over them and look at the
// merged texts, either against values written here or against the rows another reader gives for
// the same file. Failures are checked by their reason text, since that is what the caller gets to
// show.
TEST(MergeRules, NumberKeys)
{
    // In these keys the first byte is 1 for a negative number and 2 otherwise. The second is 127
    // plus the decimal point's place counted from the first significant digit: 120 has three
    // digits before the point, so 130 (octal 202), and 0.05 has one zero after it, so 126 (octal
    // 176). Leading zeros and the fraction's closing zeros are dropped, but the 0 of 120 stays.
    struct Case {
        const char* decimal;
        std::string key;
    } cases[] = {
        {"120", std::string("\2\202") + "120"},
        {"0.05", std::string("\2\176") + "5"},
        {"-3.50", std::string("\1\200") + "35"},
        {"0", std::string("\2\177")},
        {"0.000", std::string("\2\177")},
        {"007.10", std::string("\2\200") + "71"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberKey(c.decimal), c.key) << c.decimal;
    // The digits of a negative key are not complemented, so by plain bytes -10 (second byte 129)
    // would follow -2 (128). The typed compare has to turn the order among negative numbers.
    EXPECT_LT(TypedCompare(MergeType::kNumber, NumberKey("-10"), NumberKey("-2")), 0);
    EXPECT_LT(TypedCompare(MergeType::kNumber, NumberKey("-2"), NumberKey("0.5")), 0);
    EXPECT_LT(TypedCompare(MergeType::kNumber, NumberKey("9"), NumberKey("10")), 0);
    EXPECT_TRUE(IsDecimalText("-1.5"));
    EXPECT_FALSE(IsDecimalText("1..5"));
    EXPECT_FALSE(IsDecimalText("-"));
}

TEST(MergeRules, CollationPutsLettersBeforeTheirCase)
{
    // By plain bytes the capital B would come first. Case decides just between words that are
    // otherwise equal, as the next line shows.
    EXPECT_LT(TypedCompare(MergeType::kText, "apple", "Banana"), 0);
    EXPECT_LT(TypedCompare(MergeType::kText, "Apple", "apple"), 0);
    EXPECT_LT(TypedCompare(MergeType::kText, "", "a"), 0);
    EXPECT_LT(TypedCompare(MergeType::kText, "ab", "abc"), 0);
    EXPECT_EQ(TypedCompare(MergeType::kText, "", ""), 0);
}

TEST(MergeRules, FormatsForTheLetter)
{
    const cMergeSettings settings;
    EXPECT_EQ(FormatNumber("1234567.5", false, settings), "1,234,567.50");
    // The third decimal is cut off, not rounded: rounding would give 3.26.
    EXPECT_EQ(FormatNumber("-3.256", true, settings), "($3.25)");
    EXPECT_EQ(FormatNumber("12", false, settings), "12.00");
    EXPECT_EQ(FormatDate("19880314"), "03/14/1988");
    EXPECT_EQ(FormatDate("20230231"), "");
    EXPECT_EQ(FormatDate("20240229"), "02/29/2024");
    // A tab and a line break each get the byte 1B before them, and 8D before a line feed comes out
    // as an ordinary carriage return.
    EXPECT_EQ(EscapeMemo("a\tb\r\nc\x8D\nd"), "a\x1B\tb\x1B\r\nc\x1B\r\nd");
    // Empty stands for "nothing to mark", which cFileTranslator::Output relies on when it falls
    // back to the unformatted text.
    EXPECT_EQ(EscapeMemo("plain"), "");
    EXPECT_TRUE(IsYes("Y") && IsYes("t") && !IsYes("N") && !IsYes(""));
}

std::vector<std::string> Column(const std::vector<cMergedRecord>& merged, size_t field)
{
    std::vector<std::string> texts;
    for (const cMergedRecord& record : merged)
        texts.push_back(record.texts.at(field));
    return texts;
}

std::vector<std::string> Merge(cMergeTranslator& translator, const cMergeSpec& spec, size_t field)
{
    std::vector<cMergedRecord> merged;
    std::string why;
    // The function returns a value, so a fatal ASSERT cannot be used here. After a failed merge
    // the column of whatever was merged is still returned.
    EXPECT_TRUE(RunMerge(translator, spec, merged, why)) << why;
    return Column(merged, field);
}

cMergeRestriction Restrict(size_t field, MergeTest test, std::string value = {}, std::string second = {})
{
    cMergeRestriction r;
    r.field = field;
    r.test = test;
    r.value = std::move(value);
    r.second = std::move(second);
    return r;
}

// NAME BORN AMOUNT COUNT OK NOTE; the third of four records is deleted.
struct DbaseMerge : ::testing::Test {
    std::string why;
    // Members are initialized in the order they are declared, so why has to stand before table:
    // Open writes its reason into it.
    std::unique_ptr<cDbaseTranslator> table = cDbaseTranslator::Open(kFixtures / "dbase3-cp437.dbf", why);
    void SetUp() override { ASSERT_TRUE(table) << why; }
};

TEST_F(DbaseMerge, EachRestrictionTestChoosesItsRecords)
{
    const std::string muller = "M\xFCller", arger = "\xC4rger \xBD";
    cMergeRestriction bornLate = Restrict(1, MergeTest::kGreaterOrEqual);
    bornLate.date = {1950, 1, 1};
    cMergeRestriction yes = Restrict(4, MergeTest::kEquals);
    yes.yes = true;
    cMergeRestriction no = yes;
    no.yes = false;
    // The cases also fix some finer rules: blanks around a value are ignored, equality minds case
    // but kContains does not, and a range may be given from high to low (13 to -4). An empty date
    // is not later than 1950, and a record whose OK is neither yes nor no, such as Last, is chosen
    // by neither.
    struct Case {
        cMergeRestriction restriction;
        std::vector<std::string> names;
    } cases[] = {
        {Restrict(0, MergeTest::kEquals, " Last "), {"Last"}},
        {Restrict(0, MergeTest::kEquals, "last"), {}},
        {Restrict(1, MergeTest::kEmpty), {arger}},
        {Restrict(1, MergeTest::kNotEmpty), {muller, "Last"}},
        {Restrict(2, MergeTest::kLess, "0"), {arger}},
        {Restrict(2, MergeTest::kGreater, "100"), {"Last"}},
        {Restrict(2, MergeTest::kLessOrEqual, "12.5"), {muller, arger}},
        {Restrict(2, MergeTest::kGreaterOrEqual, "12.50"), {muller, "Last"}},
        {Restrict(2, MergeTest::kRange, "13", "-4"), {muller, arger}},
        {Restrict(5, MergeTest::kContains, "LINE"), {muller}},
        {bornLate, {muller}},
        {yes, {muller}},
        {no, {arger}},
        {Restrict(0, MergeTest::kEquals, "gone"), {}},
    };
    // The cases share one open table, so they pass only if a merge starts again at the first
    // record.
    for (const Case& c : cases)
        EXPECT_EQ(Merge(*table, {{c.restriction}, {}}, 0), c.names) << int(c.restriction.test) << c.restriction.value;
}

TEST_F(DbaseMerge, SortsAndFormatsForTheLetter)
{
    EXPECT_EQ(Merge(*table, {{}, {{3, true}}}, 0), (std::vector<std::string>{"Last", "M\xFCller", "\xC4rger \xBD"}));
    // The order is that of the numbers; as formatted texts, 1,234,567.89 would stand before 12.50.
    EXPECT_EQ(Merge(*table, {{}, {{2, false}}}, 2), (std::vector<std::string>{"-3.25", "12.50", "1,234,567.89"}));
    std::vector<cMergedRecord> merged;
    ASSERT_TRUE(RunMerge(*table, {}, merged, why)) << why;
    ASSERT_EQ(merged.size(), 3u);
    EXPECT_EQ(merged[0].texts, (std::vector<std::string>{"M\xFCller", "03/14/1988", "12.50", "3.00", "T",
                                                         "first line\x1B\r\nsecond line"}));
    // A note of 700 characters runs over more than one 512-byte block of the memo file.
    EXPECT_EQ(merged[2].texts[5], std::string(700, 'x'));
}

TEST_F(DbaseMerge, AgreesWithAnOutsideReaderRecordByRecord)
{
    const dbtables::test::Rows theirs = dbtables::test::TheirRows(kFixtures / "dbase3-cp437.dbf");
    std::vector<cMergedRecord> merged;
    ASSERT_TRUE(RunMerge(*table, {}, merged, why)) << why;
    // The other reader's first row holds the field names, hence one row more than there are merged
    // records and the r + 1 below.
    ASSERT_EQ(theirs.size(), merged.size() + 1);
    for (size_t i = 0; i < table->Fields().size(); ++i)
        EXPECT_EQ(theirs[0][i], table->Fields()[i].name);
    for (size_t r = 0; r < merged.size(); ++r)
        EXPECT_EQ(theirs[r + 1][0], dbtables::test::Utf8(merged[r].texts[0]));
}

TEST_F(DbaseMerge, ACancelledMergeStops)
{
    std::vector<cMergedRecord> merged;
    // The merge stops when its progress function returns false, here as soon as two records are
    // reported done.
    EXPECT_FALSE(RunMerge(*table, {}, merged, why, [](uint32_t done, uint32_t) { return done < 2; }));
    EXPECT_EQ(why, "the merge was cancelled");
    // A restriction's field counts from 0 and the message from 1, so index 9 is reported as field
    // 10.
    EXPECT_FALSE(RunMerge(*table, {{Restrict(9, MergeTest::kEmpty)}, {}}, merged, why));
    EXPECT_EQ(why, "a restriction names field 10 of 6");
}

TEST_F(DbaseMerge, RestrictionsThatAreNotOfTheFieldsTypeAreRefused)
{
    cMergeRestriction badDate = Restrict(1, MergeTest::kLess);
    badDate.date = {2023, 2, 30};
    // The range case has a good first value, so its refusal has to come from the second.
    struct Case {
        cMergeRestriction restriction;
        const char* why;
    } cases[] = {
        {Restrict(2, MergeTest::kEquals, "12..5"), "the value '12..5' for AMOUNT is no number"},
        {Restrict(2, MergeTest::kRange, "1", "<5"), "the value '<5' for AMOUNT is no number"},
        {badDate, "the value for BORN is no date"},
        {Restrict(4, MergeTest::kGreater), "a yes/no field such as OK can only be equal to yes or no"},
    };
    for (const Case& c : cases) {
        std::vector<cMergedRecord> merged;
        EXPECT_FALSE(RunMerge(*table, {{c.restriction}, {}}, merged, why));
        EXPECT_EQ(why, c.why);
    }
}

TEST(DbaseMergeFailures, DamagedOrForeignTablesAreClearErrors)
{
    cTestDirectory folder;
    std::filesystem::copy_file(kFixtures / "dbase3-cp437.dbf", folder.path() / "cut.dbf");
    std::filesystem::copy_file(kFixtures / "dbase3-cp437.dbt", folder.path() / "CUT.DBT");
    // 512 bytes leave just the memo file's first block. The table still opens, and the damage
    // shows when the merge reads a note.
    std::filesystem::resize_file(folder.path() / "CUT.DBT", 512);
    std::string why;
    auto table = cDbaseTranslator::Open(folder.path() / "cut.dbf", why);
    ASSERT_TRUE(table) << why;
    std::vector<cMergedRecord> merged;
    EXPECT_FALSE(RunMerge(*table, {}, merged, why));
    EXPECT_NE(why.find("memo"), std::string::npos) << why;
    EXPECT_FALSE(cDbaseTranslator::Open(kFixtures / "foxpro.dbf", why));
    EXPECT_EQ(why, "foxpro.dbf: This is not a dBASE III/IV file.");
    EXPECT_FALSE(cDbaseTranslator::Open(folder.path() / "none.dbf", why));
    EXPECT_FALSE(why.empty());
}

TEST(ParadoxMerge, AgreesWithAnOutsideReaderRecordByRecord)
{
    std::string why;
    auto table = cParadoxTranslator::Open(kFixtures / "paradox.db", why);
    ASSERT_TRUE(table) << why;
    const dbtables::test::Rows theirs = dbtables::test::TheirParadoxRows(kFixtures / "paradox.db");
    std::vector<cMergedRecord> merged;
    ASSERT_TRUE(RunMerge(*table, {}, merged, why)) << why;
    ASSERT_EQ(theirs.size(), merged.size() + 1);
    for (size_t r = 0; r < merged.size(); ++r)
        for (size_t f = 0; f < table->Fields().size(); ++f) {
            // Merged numbers and dates are in the letter's formats, so the comparison is kept to
            // text fields.
            if (table->Fields()[f].type == MergeType::kText) {
                EXPECT_EQ(theirs[r + 1][f], dbtables::test::Utf8(merged[r].texts[f])) << r << ' ' << f;
            }
        }
    const std::vector<std::string> sorted = Merge(*table, {{}, {{0, true}}}, 0);
    // Read from the back, a descending column must be ascending. Equal neighbours pass.
    EXPECT_TRUE(std::is_sorted(sorted.rbegin(), sorted.rend(), [](const std::string& a, const std::string& b) {
        return TypedCompare(MergeType::kText, a, b) < 0;
    }));
}

}  // namespace
