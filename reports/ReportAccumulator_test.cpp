// Summary figures of report columns: the statistics kind by kind, empty
// values counted or not, and the groups found again by record index.
#include "reports/ReportAccumulator.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Each case feeds its values to a fresh accumulator and asks for one figure, so a new rule needs
// only a new row.
TEST(ReportAccumulator, StatisticsOfEachKind)
{
    using K = eSummaryKind;
    const std::optional<double> none;
    struct Case {
        const char* what;
        std::vector<std::optional<double>> values;  // none: an empty value
        bool countEmpty;
        K kind;
        uint16_t type;
        double expected;
    };
    // The expected values can be checked by hand: 4 and 8 with an empty value between them average
    // 12 / 2 = 6 when it is left out, and 12 / 3 = 4 when it counts as 0.
    const Case cases[] = {
        {"total", {1, 2, 3.5}, false, K::Total, kTypeNumber, 6.5},
        {"average", {2, 4, 9}, false, K::Average, kTypeMoney, 5},
        {"count", {2, 4, 9}, false, K::Count, kTypeNumber, 3},
        {"all-negative maximum", {-5, -2, -9}, false, K::Maximum, kTypeNumber, -2},
        {"all-positive minimum", {5, 2, 9}, false, K::Minimum, kTypeNumber, 2},
        {"variance", {2, 4, 4, 4, 5, 5, 7, 9}, false, K::Variance, kTypeNumber, 4},
        {"standard deviation", {2, 4, 4, 4, 5, 5, 7, 9}, false, K::StandardDeviation, kTypeNumber, 2},
        // A constant column whose rounding makes the variance negative.
        {"variance clamped", {0.1, 0.1, 0.1}, false, K::Variance, kTypeNumber, 0},
        {"deviation clamped", {0.1, 0.1, 0.1}, false, K::StandardDeviation, kTypeNumber, 0},
        {"empty left out of count", {4, none, 8}, false, K::Count, kTypeNumber, 2},
        {"empty left out of average", {4, none, 8}, false, K::Average, kTypeNumber, 6},
        {"empty counted", {4, none, 8}, true, K::Count, kTypeNumber, 3},
        {"empty counted as 0", {4, none, 8}, true, K::Average, kTypeNumber, 4},
        {"empty counted in minimum", {4, none, 8}, true, K::Minimum, kTypeNumber, 0},
        {"nothing accumulated", {none, none}, false, K::Maximum, kTypeNumber, 0},
        {"no total of a date", {1, 2}, false, K::Total, 4, 0},
        {"maximum of a date", {1, 2}, false, K::Maximum, 4, 2},
        {"no maximum of a text", {1, 2}, false, K::Maximum, 16, 0},
        {"count of a text", {1, 2}, false, K::Count, 16, 2},
    };
    for (const Case& c : cases) {
        cColumnAccumulator accumulator(c.countEmpty);
        // The 0 only fills the argument; the second one tells the accumulator that the value is
        // empty.
        for (const auto& value : c.values)
            accumulator.Accumulate(value.value_or(0), !value);
        EXPECT_DOUBLE_EQ(accumulator.Whole().Value(c.kind, c.type), c.expected) << c.what;
    }
    // The clamp cases do reach it: computed plainly, their variance is below 0.
    cSummaryFigures plain;
    for (int i = 0; i < 3; ++i)
        plain.Add(0.1);
    // Repeats the formula of cSummaryFigures::Value without its lower bound of 0, so the two have
    // to be kept alike.
    EXPECT_LT(plain.sumOfSquares / 3 - (plain.sum / 3) * (plain.sum / 3), 0);
}

TEST(ReportAccumulator, GroupsAreFoundByRecordIndexInEitherDirection)
{
    cGroupAccumulator groups(false);
    // Records 0-2 one group, 3-4 the next, 5 the last.
    const double values[] = {1, 2, 3, 10, 20, -4};
    const bool breaks[] = {true, false, false, true, false, true};
    for (int32_t i = 0; i < 6; ++i)
        groups.Accumulate(i, values[i], false, breaks[i]);
    // Gives the last group its end at record 5. Without this it would stay open, and neither the
    // count of 3 nor the search for record 5 would hold.
    groups.Close(6);
    ASSERT_EQ(groups.ClosedGroups(), 3);
    struct Case {
        int32_t record;
        double total;
        int32_t first;
    };
    // The order 4, 0, 5, 2, 3 makes the search step both back and forward from where the last one
    // ended.
    for (const Case& c : {Case{4, 30, 3}, Case{0, 6, 0}, Case{5, -4, 5}, Case{2, 6, 0}, Case{3, 30, 3}}) {
        const auto* entry = groups.Find(c.record);
        ASSERT_TRUE(entry) << c.record;
        EXPECT_EQ(entry->figures.Value(eSummaryKind::Total, kTypeNumber), c.total) << c.record;
        EXPECT_EQ(entry->first, c.first) << c.record;
    }
    // One past the last group: the search stops at that group and must still answer none.
    EXPECT_FALSE(groups.Find(6));
}

TEST(ReportAccumulator, ManyGroupsKeepTheirFigures)
{
    // Far past the count of closed groups a 16-bit byte count could hold.
    cGroupAccumulator groups(false);
    const int32_t count = 5000;
    // Every record breaks, so each group holds one record and its total is the record's own index.
    for (int32_t i = 0; i < count; ++i)
        groups.Accumulate(i, double(i), false, true);
    groups.Close(count);
    ASSERT_EQ(groups.ClosedGroups(), count);
    for (int32_t i : {0, 1480, 1481, count - 1})
        EXPECT_EQ(groups.Find(i)->figures.Value(eSummaryKind::Total, kTypeNumber), double(i)) << i;
}

TEST(ReportAccumulator, DecimalsComeFromTheValuesNeverFromATextsSeparator)
{
    // 1e-8 is not taken for 0: after seven steps it is still 0.1 away from a whole number, so it
    // gets the limit of 7.
    const struct {
        double value;
        int16_t decimals;
    } cases[] = {
        {3, 0}, {-2.5, 1}, {1234.5678, 4}, {0.1 + 0.2, 1}, {52000.25, 2}, {1e-8, 7}, {1.0 / 3.0, 7}, {0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecimalsOf(c.value), c.decimals) << c.value;
    // The most any value had; empty values add none.
    cColumnAccumulator column(true);
    for (double value : {2.5, 7.125, 3.0})
        column.Accumulate(value, false);
    // Six decimals, but marked empty, so the value is not looked at and the 3 from 7.125 stands.
    column.Accumulate(0.123456, true);
    EXPECT_EQ(column.DecimalsSeen(), 3);
}

}  // namespace
