// The column numbers of a free-form layout: which are taken, the next free
// one, the column of a database field, and renumbering a column in the
// fields, group parts and sort entries that name it.
#include "reports/ReportDialogTesting.h"

namespace reportdlgtest {
namespace {

using LayoutColumns = ReportDialogTest;

TEST_F(LayoutColumns, TheNextNumberFollowsTheHighestInTensAndPastTheEndTakesTheFirstFree)
{
    const struct {
        std::vector<uint16_t> numbers;
        uint16_t next;
    } cases[] = {
        {{}, 10}, {{10, 20}, 30}, {{10, 25}, 30}, {{9989}, 9990}, {{10, 20, 9990}, 1}, {{1, 2, 9998}, 3},
    };
    for (const auto& c : cases) {
        layout = std::make_unique<cGraphicList>();
        owner = std::make_unique<cFFLayoutColumns>(*session, *layout, parts, columns);
        for (uint16_t number : c.numbers)
            AddDerived(number, "1");
        EXPECT_EQ(owner->NextColumnNumber(), c.next) << testing::PrintToString(c.numbers);
    }
}

TEST_F(LayoutColumns, FieldsAndDerivedColumnsTakeNumbersAndSummariesOnlyNameThem)
{
    AddDataField("Name", 10);
    AddDerived(20, "#10");
    AddField(kReportSummaryField, 0, 30);
    EXPECT_TRUE(owner->IsColumnNumberTaken(10));
    EXPECT_TRUE(owner->IsColumnNumberTaken(20));
    EXPECT_FALSE(owner->IsColumnNumberTaken(30)) << "a summary refers to a column";
    EXPECT_FALSE(owner->IsColumnNumberTaken(0));
    EXPECT_FALSE(owner->IsColumnNumberTaken(10000));
    EXPECT_EQ(owner->FindDataFieldColumn(Id("Name")), 10);
    EXPECT_EQ(owner->FindDataFieldColumn(Id("Salary")), 0);
    EXPECT_EQ(owner->DerivedColumns().size(), 1u);
}

TEST_F(LayoutColumns, RenumberingMovesFieldsSummariesGroupPartsAndSortEntries)
{
    cDisplayField& derived = AddDerived(20, "#10");
    cDisplayField& summary = AddField(kReportSummaryField, 0, 20);
    cDisplayField& otherSummary = AddField(kReportSummaryField, Id("Salary"), 20);
    cPartRecord group;
    group.kind = kPartGroupHeader;
    group.breakSource = kBreakOnColumn;
    group.breakColumn = 20;
    parts.InsertPart(parts.GetInsertPosition(kPartGroupHeader),
                     std::make_unique<cFFPart>(group, cPixelRect{{0, 0, kPartWidth, 48}}));
    columns.Append(std::make_unique<cFFSavedColumn>(0, 20, 1, 0));
    columns.Append(std::make_unique<cFFSavedColumn>(Id("Name"), 0, 1, 0));

    cReportField(derived).SetColumn(25);
    owner->RenumberColumn(0, 20, 25);
    EXPECT_EQ(cReportField(summary).Column(), 25);
    EXPECT_EQ(cReportField(otherSummary).Column(), 20) << "a summary of another database field";
    for (int32_t i = 0; i < parts.Count(); ++i)
        if (parts.At(i)->GetRecord().IsGroupPart()) {
            EXPECT_EQ(parts.At(i)->GetRecord().breakColumn, 25);
        }
    EXPECT_EQ(columns.At(0)->derivedColumn, 25);
    EXPECT_EQ(columns.At(1)->derivedColumn, 0);
}

}  // namespace
}  // namespace reportdlgtest
