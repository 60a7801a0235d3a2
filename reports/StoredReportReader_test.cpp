// The stored report reader over byte blocks: a whole older report read into
// its columns, lines and measures; headings from the specification, the
// heading-text record or the field's name; widths at the report's pitch;
// every cut block refused as damaged; and the spec code interpreter.
#include "reports/StoredReportReader.h"

#include "reports/StoredAttributes.h"
#include "reports/StoredReportFixture.h"
#include "reports/StoredSpecCompiler.h"

#include <gtest/gtest.h>

namespace {

using namespace storedfixture;
namespace sr = storedreport;

constexpr uint32_t kHeadings = 5, kSpecs = 10, kDerived = 20, kOptions = 30, kRetrieve = 40;

const auto On = AttributeOnEscape;
const auto Off = AttributeOffEscape;

// The sample's fields, a report "Staff" over them, and a second report
// "Empty" without linked records.
cMemorySource StaffSource()
{
    cMemorySource source;
    source.fields = {{1, "Name"}, {2, "Company"}, {3, "City"}, {4, "State"}, {5, "Salary"}};
    // "Gehälter" in the DOS page: a with diaeresis is 0x84 there.
    source.table = Table(kHeadings, {{"Empty"},
                                     {"Geh\x84lter", kRetrieve, kSpecs, kDerived, kOptions, 1, 3}});
    source.fieldTexts[kSpecs] = {"10, H(20:Full name)", "", "30", "20, AS, ST, SL(Sub), F(JC)", "40, T, TL(Grand), F(M)"};
    source.fieldTexts[kHeadings] = {"", "", "2in:Town", "", ""};
    cOptions options;
    options.flagA = true;
    options.pitchCode = 2;
    options.header = {"Page #!" + On(0) + "Staff" + Off(0) + "!\\!", "", ""};
    options.footer = {"", "Printed", ""};
    source.blocks[kOptions] = OptionsRecord(options);
    source.blocks[kDerived] = DerivedRecord({{"Bonus", "Salary/10", "50, " + On(1) + "T" + Off(1)}, {}, {"", "City", ""}});
    return source;
}

TEST(StoredReportReader, ReadsAWholeReportFromItsBlocks)
{
    cMemorySource source = StaffSource();
    ParseTolva reader(source);
    ASSERT_EQ(reader.ReadStoredReport("Geh\xE4lter"), 0);
    EXPECT_EQ(reader.Problem(), StoredReportProblem::None);
    EXPECT_EQ(source.retrieveLinksLoaded, std::vector<uint32_t>{kRetrieve});
    EXPECT_EQ(reader.EntryFlags(), 3);
    EXPECT_TRUE(reader.OptionA());
    EXPECT_FALSE(reader.OptionB());
    EXPECT_EQ(reader.Pitch(), 12);
    // Measures in points: 8.5 and 11 inches.
    EXPECT_EQ(reader.Measures()[0], 612);
    EXPECT_EQ(reader.Measures()[1], 792);
    EXPECT_EQ(reader.HeaderLines()[0], "Page #!Staff!\\!");
    EXPECT_EQ(reader.FooterLines()[1], "Printed");

    const std::vector<cStoredColumn>& columns = reader.Columns();
    ASSERT_EQ(columns.size(), 6u);
    // Field columns in field order, then derived ones; Company's empty
    // specification makes no column.
    EXPECT_EQ(columns[0].columnNumber, 10);
    EXPECT_EQ(columns[0].fieldId, 1);
    EXPECT_EQ(columns[0].heading, "Full name");
    EXPECT_EQ(columns[0].width, 120);  // 20 characters at 12 to the inch
    EXPECT_TRUE(columns[0].widthGiven);
    // Without a heading of its own: the heading-text record's, width and all.
    EXPECT_EQ(columns[1].fieldId, 3);
    EXPECT_EQ(columns[1].heading, "Town");
    EXPECT_EQ(columns[1].width, 144);
    // Else the field's name.
    EXPECT_EQ(columns[2].fieldId, 4);
    EXPECT_EQ(columns[2].heading, "State");
    EXPECT_EQ(columns[2].sort, cStoredColumn::Ascending);
    EXPECT_EQ(columns[2].summaries[0], kPlainSummary);
    EXPECT_EQ(columns[2].subLabel, "Sub");
    EXPECT_EQ(columns[2].justification, 3);
    EXPECT_EQ(columns[3].summaries[7], kPlainSummary);
    EXPECT_EQ(columns[3].labels[cStoredColumn::PlainGroup][0], "Grand");
    EXPECT_EQ(columns[3].formatKind, cStoredColumn::Money);
    EXPECT_EQ(columns[3].formatVariant, 2);
    // The derived columns: escapes in their specification become blanks,
    // so the total is plain.
    EXPECT_TRUE(columns[4].IsDerived());
    EXPECT_EQ(columns[4].columnNumber, 50);
    EXPECT_EQ(columns[4].heading, "Bonus");
    EXPECT_EQ(columns[4].formula, "Salary/10");
    EXPECT_EQ(columns[4].summaries[7], kPlainSummary);
    EXPECT_EQ(columns[5].formula, "City");
    EXPECT_EQ(columns[5].columnNumber, -1);

    // A name that is not in the table, and a second read by the same reader.
    EXPECT_EQ(reader.ReadStoredReport("Missing"), sr::kNoSuchReport);
    EXPECT_TRUE(reader.Columns().empty());
    EXPECT_EQ(reader.ReadStoredReport("Empty"), 0);
    EXPECT_TRUE(reader.Columns().empty());
    // The pitch stays what the report before gave.
    EXPECT_EQ(reader.Pitch(), 12);
    EXPECT_EQ(reader.ReportNames(1), (std::vector<std::string>{"Empty", "Geh\xE4lter"}));
}

TEST(StoredReportReader, TakesHeadingsAndWidthsAsTheSpecificationGivesThem)
{
    struct Case {
        const char* spec;
        uint16_t pitchCode;
        const char* heading;
        int32_t width;
    } cases[] = {
        {"1, H(2in:Sales)", 1, "Sales", 144},
        // A bare TL sets the widths again, to 0.
        {"1, H(Sales), TL", 1, "Sales", 0},
        {"1, H(20:Sales)", 2, "Sales", 120},
        {"1, H(20:Sales)", 3, "Sales", 96},
        {"1, H(Sales), T", 1, "Sales", 0},
        {"1", 1, "Name", 0},
    };
    for (const Case& c : cases) {
        cMemorySource source;
        source.fields = {{1, "Name"}};
        source.table = Table(0, {{"R", 0, kSpecs, 0, kOptions}});
        source.fieldTexts[kSpecs] = {c.spec};
        cOptions options;
        options.pitchCode = c.pitchCode;
        source.blocks[kOptions] = OptionsRecord(options);
        ParseTolva reader(source);
        ASSERT_EQ(reader.ReadStoredReport("R"), 0) << c.spec;
        ASSERT_EQ(reader.Columns().size(), 1u) << c.spec;
        EXPECT_EQ(reader.Columns()[0].heading, c.heading) << c.spec;
        EXPECT_EQ(reader.Columns()[0].width, c.width) << c.spec;
    }
}

TEST(StoredReportReader, RefusesEveryCutBlockAsDamaged)
{
    const cMemorySource whole = StaffSource();
    struct Block {
        uint32_t link;
        std::vector<StoredReportProblem> problems;
    } blocks[] = {
        {kOptions, {StoredReportProblem::OptionsCut}},
        {kDerived, {StoredReportProblem::DerivedCut, StoredReportProblem::FormulaCut}},
    };
    for (const Block& block : blocks) {
        const Bytes full = whole.blocks.at(block.link);
        for (size_t size = 0; size < full.size(); ++size) {
            cMemorySource source = whole;
            source.blocks[block.link].resize(size);
            ParseTolva reader(source);
            EXPECT_EQ(reader.ReadStoredReport("Geh\xE4lter"), sr::kStoredReportDamaged) << block.link << " cut at " << size;
            EXPECT_NE(std::find(block.problems.begin(), block.problems.end(), reader.Problem()),
                      block.problems.end())
                << block.link << " cut at " << size;
        }
    }
    // A table shorter than its header, and one cut inside its entries: the
    // entries that lie inside are still found.
    cMemorySource cut = whole;
    cut.table->resize(sr::kEntriesAt - 1);
    EXPECT_EQ(ParseTolva(cut).ReadStoredReport("Empty"), sr::kStoredReportDamaged);
    cut.table = whole.table;
    cut.table->resize(sr::kEntriesAt + sr::kEntrySize + 10);
    ParseTolva partial(cut);
    EXPECT_EQ(partial.ReadStoredReport("Empty"), 0);
    EXPECT_EQ(partial.ReadStoredReport("Geh\xE4lter"), sr::kNoSuchReport);
    // No table at all: no report.
    cut.table.reset();
    EXPECT_EQ(ParseTolva(cut).ReadStoredReport("Empty"), sr::kNoSuchReport);
}

TEST(StoredReportReader, StopsAtARefusedFormulaOrRetrieveSpec)
{
    cMemorySource source = StaffSource();
    source.blocks[kDerived] = DerivedRecord({{"A", "Salary", "60"}, {"B", "!bad", "61"}, {"C", "City", "62"}});
    ParseTolva reader(source);
    EXPECT_EQ(reader.ReadStoredReport("Geh\xE4lter"), sr::kFormulaRefused);
    // The field columns and the derived one before it stay.
    ASSERT_EQ(reader.Columns().size(), 5u);
    EXPECT_EQ(reader.Columns().back().columnNumber, 60);

    source.retrieveStatus = eng::status::kMalformedSpec;
    EXPECT_EQ(ParseTolva(source).ReadStoredReport("Geh\xE4lter"), eng::status::kMalformedSpec);
}

TEST(StoredReportReader, DerivedRecordOfEmptySlotsGivesNoColumn)
{
    cMemorySource source;
    source.table = Table(0, {{"R", 0, 0, kDerived}});
    source.blocks[kDerived] = Bytes(48, 0);
    ParseTolva reader(source);
    EXPECT_EQ(reader.ReadStoredReport("R"), 0);
    EXPECT_TRUE(reader.Columns().empty());
}

TEST(StoredReportReader, NamesWithoutTheirTerminatorStayWithinTheirEntry)
{
    cMemorySource source;
    const std::string longName(sr::kNameSize, 'N');
    source.table = Table(0, {{longName}, {"Next"}});
    ParseTolva reader(source);
    EXPECT_EQ(reader.ReadStoredReport(longName), 0);
    EXPECT_EQ(reader.ReadStoredReport(longName + "N"), sr::kNoSuchReport);
    EXPECT_EQ(reader.ReportNames(1), (std::vector<std::string>{longName, "Next"}));
}

TEST(StoredReportReader, InterpretsSpecCodes)
{
    struct Case {
        const char* spec;
        void (*check)(const cStoredColumn&);
    } cases[] = {
        {"5, DS", [](const cStoredColumn& c) { EXPECT_EQ(c.sort, cStoredColumn::Descending); }},
        {"5, MS", [](const cStoredColumn& c) { EXPECT_EQ(c.sort, cStoredColumn::ByMonth); }},
        {"5, YS", [](const cStoredColumn& c) { EXPECT_EQ(c.sort, cStoredColumn::ByYear); }},
        {"5, K, R, CS, P, I, AB, DB, MB, YB",
         [](const cStoredColumn& c) {
             EXPECT_TRUE(c.optionK && c.optionR && c.optionCS && c.optionP && c.optionI);
             EXPECT_TRUE(c.optionAB && c.breakDB && c.breakMB && c.breakYB);
         }},
        {"5, SMIN, SMAX, MIN, MAX, SVAR, SSTD, VAR, STD, SA, SC, A, C",
         [](const cStoredColumn& c) {
             for (size_t k : {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13})
                 EXPECT_EQ(c.summaries[k], kPlainSummary) << k;
             EXPECT_EQ(c.summaries[0], 0);
             EXPECT_EQ(c.summaries[7], 0);
         }},
        {"5, F(U, C, TR, N)",
         [](const cStoredColumn& c) {
             EXPECT_TRUE(c.optionU && c.commas && c.truncate);
             EXPECT_EQ(c.formatKind, cStoredColumn::Number);
             EXPECT_EQ(c.formatVariant, -1);
         }},
        {"5, F(N3)", [](const cStoredColumn& c) { EXPECT_EQ(c.formatVariant, 3); }},
        {"5, F(D20)",
         [](const cStoredColumn& c) {
             EXPECT_EQ(c.formatKind, cStoredColumn::Date);
             EXPECT_EQ(c.formatVariant, 20);
         }},
        {"5, F(H2)",
         [](const cStoredColumn& c) {
             EXPECT_EQ(c.formatKind, cStoredColumn::Time);
             EXPECT_EQ(c.formatVariant, 2);
         }},
        {"5, F(T, WC)",
         [](const cStoredColumn& c) {
             EXPECT_EQ(c.formatKind, cStoredColumn::Text);
             EXPECT_FALSE(c.commas);
         }},
        {"5, MTL(m), YSTDL(y), STDL(s), HS(h), DL(d)",
         [](const cStoredColumn& c) {
             EXPECT_EQ(c.labels[cStoredColumn::MonthGroup][0], "m");
             EXPECT_EQ(c.labels[cStoredColumn::YearGroup][6], "y");
             EXPECT_EQ(c.labels[cStoredColumn::PlainGroup][6], "s");
             EXPECT_EQ(c.headingLabel, "h");
             EXPECT_EQ(c.detailLabel, "d");
         }},
        // An argument given to a summary code is passed over.
        {"5, SVAR(x), T",
         [](const cStoredColumn& c) {
             EXPECT_EQ(c.summaries[5], kPlainSummary);
             EXPECT_EQ(c.summaries[7], kPlainSummary);
         }},
    };
    for (const Case& c : cases) {
        const cStoredColumn column = StoredColumnOf(c.spec);
        EXPECT_EQ(column.columnNumber, 5) << c.spec;
        c.check(column);
    }
    // The attribute word of a summary code is its value; a list cut short
    // ends where it is cut.
    cStoredColumn column(0, 1);
    const uint16_t words[] = {5, 14 | speccode::kAttributeFollows, 3, 88 | speccode::kArgumentFollows, 40};
    ApplySpecCodes(words, column, 10);
    EXPECT_EQ(column.summaries[7], 3);
    EXPECT_TRUE(column.labels[cStoredColumn::PlainGroup][0].empty());
}

}  // namespace
