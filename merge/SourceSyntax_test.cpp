// The merge source's spec texts: restrictions written and read back, values
// that look like operators kept plain, sort entries, the dialog's dates and
// the statement rule of programmed fields.
#include "merge/SourceSyntax.h"

#include <gtest/gtest.h>

using namespace mergesource;

namespace {

// Checks the spec texts, dates and statement rule mostly by tables: a test lists inputs with their
// expected results and loops over them, often with SCOPED_TRACE naming the case that failed.
// Restrictions are tested in both directions, with fixed texts for reading and for writing and a
// round trip for each type. The tests share only the escape mark, so they can run in any order.
// Dates are read against a fixed current year, so the results do not change with the calendar.
constexpr char kEscape = '\\';

// The entries here carry no escapes, so they check that the reader accepts bare values as well as
// those RestrictionText writes; ">=5..9" shows that the second sign may be absent.
TEST(SourceSyntax, StoredTextsReadBackAsTheRestrictionTheySay)
{
    struct Case {
        const char* text;
        std::optional<cSourceRestriction> expected;
    };
    const Case cases[] = {
        {">=5..<=9", cSourceRestriction{Restriction::kRange, "5", "9"}},
        {">=5..9", cSourceRestriction{Restriction::kRange, "5", "9"}},
        {"<=7", cSourceRestriction{Restriction::kLessOrEqual, "7", ""}},
        {"<7", cSourceRestriction{Restriction::kLessThan, "7", ""}},
        {">7", cSourceRestriction{Restriction::kGreaterThan, "7", ""}},
        {">=7", cSourceRestriction{Restriction::kGreaterOrEqual, "7", ""}},
        {"..abc..", cSourceRestriction{Restriction::kContains, "abc", ""}},
        {"abc", cSourceRestriction{Restriction::kEquals, "abc", ""}},
        {"=", cSourceRestriction{Restriction::kIsEmpty, "", ""}},
        {"/=", cSourceRestriction{Restriction::kIsNotEmpty, "", ""}},
        {"..abc", std::nullopt},  // no closing dots
        {"", std::nullopt},
        {".5", std::nullopt},
        {"<", std::nullopt},
        {">=..<=9", std::nullopt},  // no first value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadRestriction(c.text, kEscape), c.expected);
    }
}

TEST(SourceSyntax, EveryRestrictionRoundTripsWhateverItsValuesHold)
{
    const std::string values[] = {"Boston", "a..b", "<5", "=x", "/=", "..", "50%", "x;y&z", "\\", "\"q\"", "MAX 3"};
    // The cast works because the enumerators run from 0 without gaps; with 11 values this makes 99
    // cases.
    for (int type = 0; type < kRestrictionCount; ++type)
        for (const std::string& value : values) {
            cSourceRestriction restriction{static_cast<Restriction>(type), {}, {}};
            // Types that take no value must keep empty ones here, since their text carries none
            // and the comparison would fail.
            if (ValuesOf(restriction.type) > 0)
                restriction.first = value;
            if (ValuesOf(restriction.type) > 1)
                restriction.second = value + "2";
            const std::string text = RestrictionText(restriction, kEscape);
            SCOPED_TRACE(text);
            // For kContains and the value "..", the text is "..\.\...": the marked dots are
            // stepped over and the closing pair is found at 6.
            EXPECT_EQ(ReadRestriction(text, kEscape), restriction);
        }
}

TEST(SourceSyntax, ValuesAreWrittenInTheEnginesPlainForm)
{
    EXPECT_EQ(RestrictionText({Restriction::kRange, "5", "9"}, kEscape), ">=\\5..<=\\9");
    EXPECT_EQ(RestrictionText({Restriction::kContains, "a.b", ""}, kEscape), "..\\a\\.b..");
    EXPECT_EQ(RestrictionText({Restriction::kIsNotEmpty, "ignored", ""}, kEscape), "/=");
}

TEST(SourceSyntax, FieldTypesOfferTheirRestrictions)
{
    EXPECT_EQ(OfferedRestrictions(16).size(), 9u);
    EXPECT_EQ(OfferedRestrictions(1).back(), Restriction::kRange) << "no Contains but for text";
    EXPECT_EQ(OfferedRestrictions(4).size(), 8u);
    EXPECT_EQ(OfferedRestrictions(64), (std::vector{Restriction::kIsEmpty, Restriction::kIsNotEmpty, Restriction::kEquals}));
    // 8 is not among the types the function names, so it gets only the two tests without a value.
    EXPECT_EQ(OfferedRestrictions(8), (std::vector{Restriction::kIsEmpty, Restriction::kIsNotEmpty}));
}

TEST(SourceSyntax, SortEntriesHoldTheLevelAndTheDirection)
{
    // The literal is split because 'D' is a hex digit and would be taken into \x00; the length 3
    // keeps the zero byte from ending the string.
    EXPECT_EQ(SortText(2, true), std::string("\x02\x00" "D", 3));
    const auto entry = ReadSort(SortText(3, false));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->level, 3);
    EXPECT_FALSE(entry->descending);
    EXPECT_FALSE(ReadSort(std::string("\x01\x00" "X", 3)));
    EXPECT_FALSE(ReadSort(""));
}

TEST(SourceSyntax, DatesFollowTheUsersOrderAndSeparator)
{
    struct Case {
        cDateStyle style;
        cDayDate date;
        const char* text;
    };
    const Case cases[] = {
        {{2, "-"}, {1994, 3, 5}, "1994- 3- 5"},
        {{0, "/"}, {1994, 3, 5}, " 3/ 5/1994"},
        {{1, "."}, {2001, 12, 24}, "24.12.2001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DateText(c.date, c.style), c.text);
        EXPECT_EQ(ReadDate(c.text, c.style, 2026), c.date);
    }
    EXPECT_EQ(DateText({1994, 0, 5}, {}), "");
    EXPECT_EQ(ReadDate("no date", {}, 2026), (cDayDate{1, 1, 1}));
}

TEST(SourceSyntax, TwoDigitYearsFallInAWindowAroundToday)
{
    // For 2026 the window is 1947 to 2046, so 46 and 47 lie on its two edges; 1066 has more than
    // two digits and is kept.
    const std::pair<int, int> cases[] = {{94, 1994}, {5, 2005}, {46, 2046}, {47, 1947}, {1066, 1066}};
    for (const auto& [written, year] : cases)
        EXPECT_EQ(FullYear(written, 2026), year) << written;
    EXPECT_EQ(ReadDate("3/5/94", {}, 2026), (cDayDate{1994, 3, 5}));
}

TEST(SourceSyntax, MonthsHaveTheirDays)
{
    struct Case {
        int month, year, days;
    };
    // 1900 and 2000 test the century rule: only the one divisible by 400 has a 29 February.
    for (const Case& c : {Case{2, 1900, 28}, Case{2, 2000, 29}, Case{2, 1996, 29}, Case{4, 1995, 30}, Case{12, 1995, 31}})
        EXPECT_EQ(DaysInMonth(c.month, c.year), c.days) << c.month << "/" << c.year;
}

TEST(SourceSyntax, TheStatementRulePicksWhatTheEngineChecks)
{
    struct Case {
        const char* formula;
        const char* checked;
        size_t offset;
    };
    // The offset counts leading blanks and the word IF but not the blank after it: 2 + 2 = 4 in
    // the second case.
    const Case cases[] = {
        {"IF Salary > 50000 THEN \"rich\"", " SALARY > 50000 ", 2},
        {"  if state = \"ma\" then x", " STATE = \"MA\" ", 4},
        {"SET x = 5", "", 0},
        {"PROMPT \"Name?\"", "", 0},
        {"ENDIF", "", 0},
        {"ELSE", "", 0},
        {"ELSE x", "", 0},
        {"@DATE", "@DATE", 0},
        {" @D(Hired)", "@D(Hired)", 1},
        {"Salary * 2", "Salary * 2", 0},
        {"Salary", "Salary", 0},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        const std::string formula = c.formula;
        const cStatement statement = StatementOf(formula, {});
        EXPECT_EQ(statement.text, c.checked);
        EXPECT_EQ(statement.offset, c.offset);
        EXPECT_EQ(formula, c.formula) << "the formula itself stays";
    }
}

}  // namespace
