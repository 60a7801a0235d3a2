// The columnar design document's column rules as tables: the run check and
// the column it names, the saved sort records, and the grid's order.
#include "reports/ColRepDesignDoc.h"

#include "core/Length.h"
#include "reports/ColumnList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace cr = colrep;

// Columns numbered 10, 20, ... on fields 1, 2, ...; the letters of each
// say what it has: s sorted, d descending, h hidden, g group summary, r
// report summary, k keyword option, c CS option, x field gone, p picture,
// w wider than the page at a fixed width, W the same at an automatic one.
void Fill(cColumnList& list, const std::vector<std::string>& columns)
{
    int16_t number = 10;
    for (const std::string& letters : columns) {
        auto column = std::make_unique<cColumnSpec>(list, int16_t(number / 10));
        column->columnNumber = number;
        number = int16_t(number + 10);
        column->fieldType = kColumnTypeText;
        const auto has = [&](char c) { return letters.find(c) != std::string::npos; };
        if (has('s'))
            column->sortOrder = kColumnAscending;
        if (has('d'))
            column->sortOrder = kColumnDescending;
        if (has('h'))
            column->displayFlags |= kColumnHidden;
        if (has('g'))
            column->summaryFlags[2] = 1;
        if (has('r'))
            column->summaryFlags[9] = 1;
        column->optionK = has('k');
        column->optionCS = has('c');
        if (has('x'))
            column->fieldType = -1;
        if (has('p'))
            column->fieldType = kColumnTypePicture;
        if (has('w') || has('W')) {
            column->widthMode = has('w') ? kWidthFixed : kWidthAutomatic;
            column->displayWidth = cLength(9.0);
        }
        list.Append(std::move(column));
    }
}

// Widths in pixels at 96 to the inch.
class ColRepDesignDocTest : public ::testing::Test {
protected:
    void SetUp() override { SetScreenResolution(96, 96); }
};

TEST_F(ColRepDesignDocTest, ChecksColumnsNamingTheColumnAtFault)
{
    constexpr int32_t kPageWidth = 768;  // 8 inches
    struct Case {
        std::vector<std::string> columns;
        int16_t mode;
        cColumnCheck expected;
    } cases[] = {
        {{"s", "", "r"}, kRecordReport, {}},
        // Two keyword columns, whatever else is wrong.
        {{"kx", "k", "hx"}, kRecordReport, {cr::kTwoKeywordColumns, 10}},
        {{"g", "s"}, kRecordReport, {cr::kBreakColumnAfter, 20}},
        {{"s", "g"}, kRecordReport, {}},
        {{"sh", "g", "r"}, kRecordReport, {cr::kBreakColumnHidden, 30}},
        {{"", "", "g"}, kRecordReport, {cr::kNoBreakColumn, 30}},
        // A sorted column with CS does not break.
        {{"sc", "g"}, kRecordReport, {cr::kNoBreakColumn, 20}},
        {{"", "s"}, kSummaryReport, {cr::kNoSummaries, 20}},
        {{"s", "r"}, kSummaryReport, {}},
        {{"w"}, kRecordReport, {cr::kWiderThanPage, 10}},
        {{"W"}, kRecordReport, {}},
        {{"", "x"}, kRecordReport, {cr::kFieldGone, 20}},
        {{"p"}, kRecordReport, {cr::kAutomaticPicture, 10}},
        // Columns after both indexes are found are not looked at.
        {{"s", "g", "x"}, kRecordReport, {}},
        {{"", "k"}, kRecordReport, {cr::kKeywordNotFirst, 20}},
        {{"k", ""}, kRecordReport, {}},
        {{"h", "h"}, kRecordReport, {cr::kNoVisibleColumn, 10}},
        // An empty list names no column.
        {{}, kRecordReport, {cr::kNoVisibleColumn, std::nullopt}},
        {{}, kSummaryReport, {cr::kNoSummaries, std::nullopt}},
    };
    for (const Case& c : cases) {
        cColumnList list;
        list.reportMode = c.mode;
        Fill(list, c.columns);
        const cColumnCheck check = CheckColumnRules(list, kPageWidth);
        std::string described;
        for (const std::string& column : c.columns)
            described += "[" + column + "]";
        EXPECT_EQ(check.message, c.expected.message) << described;
        EXPECT_EQ(check.columnNumber, c.expected.columnNumber) << described;
    }
}

TEST_F(ColRepDesignDocTest, BuildsTheSortRecordsOfTheColumns)
{
    struct Case {
        bool keywordFirst;
        std::vector<std::pair<uint16_t, uint16_t>> kindAndAscending;
    } cases[] = {
        {true, {{kSortByKeyword, 1}, {0, 0}, {kSortByMonth, 1}, {kSortByYear, 1}}},
        {false, {{0, 0}, {kSortByMonth, 1}, {kSortByYear, 1}}},
    };
    for (const Case& c : cases) {
        cColumnList list;
        Fill(list, {"", "d", "", ""});
        list.ColumnAt(2)->sortOrder = kColumnByMonth;
        list.ColumnAt(3)->sortOrder = kColumnByYear;
        list.ColumnAt(0)->optionK = c.keywordFirst;
        cFFSavedColumnList saved;
        saved.Append(std::make_unique<cFFSavedColumn>(9, 9, 1, 0));
        BuildSavedColumns(list, saved);
        std::vector<std::pair<uint16_t, uint16_t>> got;
        for (int32_t i = 0; i < saved.Count(); ++i)
            got.push_back({saved.At(i)->sortKind, saved.At(i)->ascending});
        EXPECT_EQ(got, c.kindAndAscending) << c.keywordFirst;
    }
    // A derived column's record names no field but its number.
    cColumnList list;
    auto derived = std::make_unique<cColumnSpec>(list, int16_t(0));
    derived->columnNumber = 70;
    derived->sortOrder = kColumnAscending;
    list.Append(std::move(derived));
    cFFSavedColumnList saved;
    BuildSavedColumns(list, saved);
    ASSERT_EQ(saved.Count(), 1);
    EXPECT_EQ(saved.At(0)->field, 0);
    EXPECT_EQ(saved.At(0)->derivedColumn, 70);
}

TEST_F(ColRepDesignDocTest, TakesTheGridsColumnOrder)
{
    cColumnList list;
    Fill(list, {"", "", "", ""});
    const int16_t gridIds[] = {3, 1, 2};
    SyncColumnOrder(list, gridIds);
    std::vector<int16_t> ids;
    for (int32_t i = 0; i < list.Count(); ++i)
        ids.push_back(list.ColumnAt(i)->fieldId);
    // A column the grid does not show stays after those it does.
    EXPECT_EQ(ids, (std::vector<int16_t>{3, 1, 2, 4}));
}

}  // namespace
