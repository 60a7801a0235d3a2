// The naming of an import's columns, their match with the database's
// fields, the definitions new fields get, and the export's field order.
#include "exchange/ColumnNames.h"
#include "exchange/ExportFileDlg.h"
#include "exchange/ExportMgr.h"
#include "exchange/Progress.h"
#include "platform/ksimpexp/ImpExp.h"

#include <gtest/gtest.h>

namespace {

using namespace exchange;
namespace column = impexp::column;
namespace type = eng::fieldtype;

// Leaves the type codes out, so the naming test compares, and on failure prints, whole lists of
// names.
std::vector<std::string> Names(const std::vector<SourceColumn>& columns)
{
    std::vector<std::string> names;
    for (const SourceColumn& c : columns)
        names.push_back(c.name);
    return names;
}

TEST(ColumnNames, HeaderTextsBecomeNamesAndTheEmptyBlankOrRepeatedTakeTheirIndex)
{
    // One character past the longest compared name, so the second copy keeps its text instead of
    // becoming "FIELD 00001".
    const std::string eighty(80, 'N');
    const struct {
        std::vector<std::string> header;
        // The number in a default name is the column's own position, not a count of the defaults:
        // in the second case "City" at index 2 repeats the trimmed "City " and becomes "FIELD
        // 00002".
        std::vector<std::string> names;
    } cases[] = {
        {{"Name", "", "name"}, {"Name", "FIELD 00001", "FIELD 00002"}},
        {{"City ", "   ", "City"}, {"City", "FIELD 00001", "FIELD 00002"}},
        {{eighty, eighty}, {eighty, eighty}},  // the repeat test stops at 79 characters
        {{"A", "B", "C"}, {"A", "B", "C"}},
    };
    // With no type codes given, each column falls back to text.
    for (const auto& c : cases)
        EXPECT_EQ(Names(NameColumns(c.header, {})), c.names) << c.header.size();
}

TEST(ColumnNames, AColumnFindsTheFieldOfItsNameWhoseTypeHoldsItsValues)
{
    // The ids run from 1 and the positions from 0, so a result that gave the id instead of the
    // position would fail.
    const std::vector<TargetField> targets = {{"First Name", 1, type::kText}, {"Born", 2, type::kDate},
                                              {"Amount", 3, type::kNumber}, {"Price", 4, type::kMoney},
                                              {"Member", 5, type::kYesNo},  {"Note:x", 6, type::kText}};
    const struct {
        SourceColumn column;
        uint16_t format;
        // The position in `targets`, or -1. "born" as text gives -1 although the name fits,
        // because the only field of that name holds dates. "Note:x" is found with its colon in
        // place; the second search would look for "NOTE X" and miss it.
        int found;
    } cases[] = {
        {{"FIRST_NAME", column::kText}, impexp::format::kDbase3, 0},
        {{"FIRST_NAME", column::kText}, impexp::format::kText, -1},  // '_' reads as a space in tables only
        {{"first name", column::kText}, impexp::format::kText, 0},
        {{"born", column::kDate}, impexp::format::kText, 1},
        {{"born", column::kText}, impexp::format::kText, -1},
        {{"AMOUNT", column::Numeric(2)}, impexp::format::kDbase3, 2},
        {{"Price", column::kMoney}, impexp::format::kText, 3},
        {{"Amount", column::kMoney}, impexp::format::kText, 2},
        {{"Member", column::kOther}, impexp::format::kText, 4},
        {{"Note:x", column::kText}, impexp::format::kText, 5},
        {{"Nobody", column::kText}, impexp::format::kText, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindTargetByName(c.column, c.format, targets), c.found) << c.column.name << " " << c.format;
}

TEST(ColumnNames, MatchingLinksEachFieldOnce)
{
    const std::vector<TargetField> targets = {{"Name", 7, type::kText}, {"City", 8, type::kText}};
    // "NAME" takes field 7, so "name" finds no free field and gets 0, as "Zip" does. When "city"
    // is reached, City is the only free field, at position 0 of the free list, and must still be
    // mapped back to id 8.
    const std::vector<SourceColumn> columns = {
        {"NAME", column::kText}, {"name", column::kText}, {"Zip", column::kText}, {"city", column::kText}};
    EXPECT_EQ(MatchByName(columns, impexp::format::kText, targets), (std::vector<eng::FieldId>{7, 0, 0, 8}));
}

TEST(ColumnNames, NewFieldsTakeTheirTypeFromTheColumnAndANameTheEngineAccepts)
{
    const struct {
        uint8_t column;
        uint16_t type;
        // -1 is the general format; Numeric(2) and Numeric(3) check that the decimals come out of
        // the column code.
        int8_t decimals;
    } cases[] = {
        {column::kText, type::kText, -1},   {column::kOther, type::kText, -1},  {column::kDate, type::kDate, -1},
        {column::kNumber, type::kNumber, -1}, {column::kMoney, type::kMoney, -1}, {column::Numeric(2), type::kNumber, 2}, {column::Numeric(3), type::kNumber, 3},
        {column::kLogical, type::kYesNo, -1},
    };
    for (const auto& c : cases) {
        const eng::FieldFormat format = FieldFormatOf(c.column);
        // The cast prints the code as a number; a uint8_t would be printed as a character.
        EXPECT_EQ(format.type, c.type) << int(c.column);
        EXPECT_EQ(format.decimals, c.decimals) << int(c.column);
    }
    // The three marks become spaces and the control character goes without leaving one.
    EXPECT_EQ(FieldNameOf("a:b<c>d\x01"), "a b c d");
    // Tests the cut only while the engine's limit is below 201.
    EXPECT_EQ(FieldNameOf(std::string(200, 'x')).size(), eng::kMaxFieldNameLength - 1);
}

// Of a database of five fields.
TEST(ExportOrder, SpecNumbersGiveTheColumnsWithGapsAndTheLastOfADuplicate)
{
    // Each number is the 1-based export position the user typed for a field. In the first case
    // nothing asks for positions 3 and 4, so they hold 0; in the second, fields 1 and 2 both ask
    // for position 2 and the later one gets it. Empty, zero, non-numeric and too large numbers
    // give no position.
    const struct {
        std::vector<std::pair<eng::FieldId, std::string>> numbers;
        std::vector<eng::FieldId> order;
    } cases[] = {
        {{{1, "1"}, {2, "2"}, {3, "5"}}, {1, 2, 0, 0, 3}},
        {{{1, "2"}, {2, "2"}, {3, "1"}}, {3, 2}},
        {{{1, ""}, {2, "0"}, {3, "9"}, {4, "x"}}, {}},
        {{{1, "3"}, {0, "1"}}, {0, 0, 1}},
        {{}, {}},
    };
    // With five fields "5" is still a position, while "9" is not.
    for (const auto& c : cases)
        EXPECT_EQ(BuildFieldOrder(c.numbers, 5), c.order);
}

TEST(ExportFileName, ANameWithoutExtensionGetsTheFormatsFirst)
{
    const std::vector<std::string> dbf = {"dbf"};
    EXPECT_EQ(CompleteExportName("/tmp/out", dbf), "/tmp/out.dbf");
    EXPECT_EQ(CompleteExportName("/tmp/out.txt", dbf), "/tmp/out.txt");
    EXPECT_EQ(CompleteExportName("/tmp/out", {}), "/tmp/out");
    // The dot in the directory's name must not pass for an extension, and of several extensions
    // the first is added.
    EXPECT_EQ(CompleteExportName("/tmp/dir.d/out", {"csv", "txt"}), "/tmp/dir.d/out.csv");
}

TEST(Progress, PercentAndStepNeverDivideByZero)
{
    const struct {
        uint32_t done, total;
        uint16_t percent;
    } cases[] = {{5, 1000, 0}, {999, 1000, 99}, {1000, 1000, 100}, {7, 0, 0}, {2000, 1000, 100}};
    // Percentages round down, 999 of 1000 being 99, and stay at 100 when more is done than the
    // total; a total of 0 gives 0.
    for (const auto& c : cases)
        EXPECT_EQ(ProgressPercent(c.done, c.total), c.percent) << c.done << "/" << c.total;
    // The step is a hundredth of the total but at least 1: 50 / 100 would be 0.
    EXPECT_EQ(ProgressStep(1000), 10u);
    EXPECT_EQ(ProgressStep(50), 1u);
    EXPECT_EQ(ProgressStep(0), 1u);
}

}  // namespace
