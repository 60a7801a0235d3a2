// Older stored reports into columnar definitions: a fixture of byte blocks
// converted whole (columns, sorts, summaries, labels, widths, formats, the
// report font, the header and footer parts with their texts), the mapping
// rules as tables, and the item classes the security recalculation reads.
#include "reports/StoredReportConvert.h"

#include "core/ProgramTesting.h"
#include "engine/SecurityRecalculation.h"
#include "engine/SessionTestFixture.h"
#include "layout/GraphicList.h"
#include "layout/KeywordText.h"
#include "layout/TextObject.h"
#include "reports/ColumnList.h"
#include "reports/SavedColReport.h"
#include "reports/StoredAttributes.h"
#include "reports/StoredReportFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace storedfixture;
namespace ft = eng::fieldtype;

// Link numbers under which the tests file their records in the memory source. Any distinct values
// would do, because the source only looks them up in its maps.
constexpr uint32_t kSpecs = 10, kDerived = 20, kOptions = 30;

// Seven pixels a character, a line 15 high.
class cFixedMeasurer : public cStoredLineMeasurer {
public:
    // The extent depends on nothing but the character count, so the part heights expected below
    // follow from 15 a line whatever font the conversion sets up.
    cPoint TextExtent(const cString& text) override { return {7 * text.Length(), 15}; }
};

// Each test gets a session on a five-field database and a memory source whose field list matches
// it. A test then fills the source's table and records and runs the conversion on them.
class StoredReportConvertTest : public enginetest::SessionTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because CreateDatabase needs its session. The fixed
        // resolution of 96 keeps the pixel expectations, such as the font height, independent of
        // the screen the tests run on.
        SessionTest::SetUp();
        SetScreenResolution(96, 96);
        previousModule_ = SetDefaultModule(resources_.get());
        session = CreateDatabase("stored.kdb", {{"Name", ft::kText},
                                                {"Company", ft::kText},
                                                {"State", ft::kText},
                                                {"Hired", ft::kDate},
                                                {"Salary", ft::kMoney}});
        // The order must match the database's, since the index i pairs a name with its field and
        // the specification texts of a report are given by the same position.
        const char* names[] = {"Name", "Company", "State", "Hired", "Salary"};
        for (uint16_t i = 0; i < 5; ++i)
            source.fields.push_back({FieldAt(*session, i), names[i]});
    }
    void TearDown() override
    {
        // The default module goes back before the fixture is destroyed, since resources_ dies with
        // it and the default would otherwise point at a library that is gone.
        SetDefaultModule(previousModule_);
        SessionTest::TearDown();
    }

    // The pointer is dereferenced unchecked, so the caller has to know that the column exists. The
    // whole-report test asserts a count of 5 before its first call.
    cColumnSpec& Column(cSavedColReport& report, int32_t index) { return *report.GetColumnList().ColumnAt(index); }

    std::unique_ptr<cResourceLibrary> resources_ = ShippedResources();
    cModule* previousModule_ = nullptr;
    cMemorySource source;
    cFixedMeasurer measurer;
};

TEST_F(StoredReportConvertTest, ConvertsAStoredReportIntoAColumnarDefinition)
{
    source.table = Table(0, {{"Staff", 0, kSpecs, kDerived, kOptions}});
    // One text for each field, by position: Name, Company, State, Hired, Salary. The leading
    // number, not the position, decides the place in the definition, so State (10) comes first and
    // Name (30) third.
    source.fieldTexts[kSpecs] = {
        "30, TL(All), H(20:Name!of!staff!member)",  // a label without its total
        "",                                          // Company: no column
        "10, AS, ST, STL(State total), I",           // hidden sort column
        "20, F(D3), SMAX, R",
        "40, T, SA, F(N2, C)",
    };
    cOptions options;
    options.flagA = true;
    options.pitchCode = 2;
    options.header = {"Staff!List!Page #", "", ""};
    // The stored text is \#1, the second backslash being C++ escaping. The stored backslash keeps
    // # from becoming the page keyword, so the footer prints #1.
    options.footer = {"\\#1", "", ""};
    source.blocks[kOptions] = OptionsRecord(options);
    // The second slot holds three empty texts and must make no column. Four field columns and
    // Bonus give the count of 5 asserted below.
    source.blocks[kDerived] = DerivedRecord({{"Bonus", "Salary/10", "50, T, F(M)"}, {"", "", ""}});

    cSavedColReport report(*session);
    const cStoredConversionResult result = LoadFromStoredReport(report, source, "Staff", measurer);
    EXPECT_EQ(result.status, 0);
    cColumnList& list = report.GetColumnList();
    ASSERT_EQ(list.Count(), 5);
    // In column-number order.
    const int16_t numbers[] = {10, 20, 30, 40, 50};
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(Column(report, i).columnNumber, numbers[i]) << i;

    cColumnSpec& state = Column(report, 0);
    EXPECT_EQ(state.fieldId, FieldAt(*session, 2));
    EXPECT_EQ(state.sortOrder, kColumnAscending);
    EXPECT_TRUE(state.IsHidden());
    // State's specification has no H option, so the heading falls back to the field's name.
    EXPECT_EQ(state.heading.Bytes(), "State");
    // The hidden sort column does not break: the sub-summaries up to the
    // first visible one are cleared.
    EXPECT_FALSE(state.PrintsAnyGroupSummary());
    cColumnSpec& hired = Column(report, 1);
    EXPECT_EQ(hired.formatType, kColumnTypeDate);
    // D3 arrives as variant 3 in the low display flags. R lets repeated values print, so the
    // no-repeats flag is clear here, while Name, which lacks R, has it set.
    EXPECT_EQ(hired.displayFlags & kColumnFormatVariant, 3);
    EXPECT_EQ(hired.displayFlags & kColumnNoRepeats, 0);
    // SMAX asked for this summary, but Hired stands before Salary, the first visible sorted
    // column, and so loses it.
    EXPECT_FALSE(hired.Prints(3));
    cColumnSpec& name = Column(report, 2);
    EXPECT_EQ(name.heading.Bytes(), "Name of staff");
    EXPECT_EQ(name.widthMode, kWidthFixed);
    // The 20 characters of the H option at 12 to the inch make 20/12 inch, which is 120/72.
    EXPECT_DOUBLE_EQ(name.displayWidth.inches, 120.0 / 72);
    EXPECT_EQ(name.designWidth.value, 150);
    EXPECT_NE(name.displayFlags & kColumnNoRepeats, 0);
    // Name's label "All" went to the next columns that print a total.
    EXPECT_TRUE(name.summaryLabels[7].IsEmpty());
    cColumnSpec& salary = Column(report, 3);
    EXPECT_TRUE(salary.Prints(7));
    EXPECT_EQ(salary.summaryLabels[7].Bytes(), "All");
    // A money field takes the commas, not a number format.
    EXPECT_EQ(salary.formatType, kColumnTypeMoney);
    EXPECT_EQ(salary.displayFlags & kColumnFormatVariant, 0);
    EXPECT_NE(salary.displayFlags & kColumnCommas, 0);
    cColumnSpec& bonus = Column(report, 4);
    EXPECT_TRUE(bonus.IsDerived());
    EXPECT_EQ(bonus.formula.Bytes(), "Salary/10");
    // A derived column has no field to take a type from, so the money type comes from its F(M)
    // alone.
    EXPECT_EQ(bonus.formatType, kColumnTypeMoney);
    EXPECT_EQ(bonus.summaryLabels[7].Bytes(), "All");

    EXPECT_EQ(list.reportMode, kSummaryReport);
    EXPECT_EQ(list.converted, 1);
    // Pitch 12: a 10-point report font.
    EXPECT_EQ(list.GetFontRegistry().GetDefaultFont().GetPixelHeight(), 13);

    // A page header and footer the full part width, the lines' texts in
    // them: header left, centre, right; the footer's literal '#'.
    cFFPartList& parts = report.GetParts();
    ASSERT_EQ(parts.Count(), 2);
    EXPECT_EQ(parts.At(0)->GetRecord().kind, kPartPageHeader);
    EXPECT_EQ(parts.At(1)->GetRecord().kind, kPartPageFooter);
    EXPECT_EQ(parts.At(0)->GetRect().right, kPartWidth);
    // Three lines of 15 and two margins of 10 make 65. The two empty header lines count towards
    // the height although they make no text objects.
    EXPECT_EQ(parts.At(0)->GetRect().bottom, 10 + 3 * 15 + 10);
    EXPECT_EQ(parts.At(1)->GetRect().top, parts.At(0)->GetRect().bottom);
    std::vector<std::pair<std::string, uint16_t>> texts;
    cGraphicList& layout = report.GetLayout();
    // The list ends at its tail sentinel, not at a null pointer. The cast passes over nodes that
    // are not texts, so the comparison below covers the texts alone, in list order.
    for (cListNode* node = layout.First(); node != layout.GetTailSentinel(); node = node->GetNextNode())
        if (auto* text = dynamic_cast<cTextObject*>(node))
            texts.push_back({text->GetText()->Bytes(), text->GetFormatWord()});
    const std::string page = LoadLayoutKeywords().page.Bytes();
    EXPECT_EQ(texts, (std::vector<std::pair<std::string, uint16_t>>{
                         {"Staff", 0}, {"List", 1}, {"Page " + page, 2}, {"#1", 0}}));
}

TEST_F(StoredReportConvertTest, ReportsWhatCouldNotBeRead)
{
    source.table = Table(0, {{"Cut", 0, kSpecs, 0, kOptions}});
    source.fieldTexts[kSpecs] = {"10"};
    // Five bytes end inside the six that open an options record, so the reader runs out before the
    // first text.
    source.blocks[kOptions] = Bytes(5, 0);
    cSavedColReport report(*session);
    const cStoredConversionResult cut = LoadFromStoredReport(report, source, "Cut", measurer);
    EXPECT_EQ(cut.status, storedreport::kStoredReportDamaged);
    EXPECT_EQ(cut.problem, StoredReportProblem::OptionsCut);
    // The same definition is used again, which also shows that a failed lookup leaves no columns
    // behind from an earlier load.
    const cStoredConversionResult missing = LoadFromStoredReport(report, source, "Other", measurer);
    EXPECT_EQ(missing.status, storedreport::kNoSuchReport);
    EXPECT_TRUE(report.GetColumnList().Empty());
}

TEST_F(StoredReportConvertTest, MapsFormatsByTheFieldsType)
{
    struct Case {
        const char* spec;
        int16_t type;
        // A row with 0 for both results has a format that does not suit the field's type. The
        // format is then dropped whole and the column is still made, with no error.
        int16_t formatType;
        uint16_t flags;  // variant, commas and case bits
    } cases[] = {
        {"1, F(U)", kColumnTypeText, kColumnTypeText, 0x1000},
        {"1, F(U)", kColumnTypeNumber, 0, 0},
        {"1, F(C)", kColumnTypeNumber, kColumnTypeNumber, kColumnCommas},
        {"1, F(C)", kColumnTypeText, 0, 0},
        {"1, F(H2)", kColumnTypeTime, kColumnTypeTime, 2},
        {"1, F(H2)", kColumnTypeDate, 0, 0},
        {"1, F(D12)", kColumnTypeDate, kColumnTypeDate, 12},
        {"1, F(N)", kColumnTypeNumber, kColumnTypeNumber, 0},
        {"1, F(N0)", kColumnTypeMoney, 0, 0},
        {"1, F(M, C)", kColumnTypeMoney, kColumnTypeMoney, kColumnCommas | 3},
        {"1, F(M)", kColumnTypeDate, 0, 0},
        {"1, F(T)", kColumnTypeText, 0, 0},
    };
    cColumnList list;
    for (const Case& c : cases) {
        // The column belongs to this iteration and is not appended to the list, so the cases
        // cannot affect one another. The list has to outlive it.
        const std::unique_ptr<cColumnSpec> column = ColumnSpecOfStored(StoredColumnOf(c.spec), c.type, list);
        EXPECT_EQ(column->formatType, c.formatType) << c.spec << " on " << c.type;
        EXPECT_EQ(column->displayFlags & (kColumnFormatVariant | kColumnCommas | kColumnCaseBits), c.flags)
            << c.spec << " on " << c.type;
    }
    // Sorts, and the keyword option sorting a column that has none.
    struct SortCase {
        const char* spec;
        int16_t sortOrder;
    } sorts[] = {{"1", kColumnNotSorted}, {"1, K", kColumnAscending}, {"1, DS, K", kColumnDescending},
                 {"1, MS", kColumnByMonth}, {"1, YS", kColumnByYear}};
    for (const SortCase& c : sorts) {
        EXPECT_EQ(ColumnSpecOfStored(StoredColumnOf(c.spec), kColumnTypeText, list)->sortOrder, c.sortOrder)
            << c.spec;
    }
    // A derived column without a formula makes none.
    EXPECT_EQ(ColumnSpecOfStored(cStoredColumn(1, -1), 0, list), nullptr);
}

TEST_F(StoredReportConvertTest, CarriesLabelsAndClearsSubSummaries)
{
    cColumnList list;
    // Every column gets sub-summary 0, so that the clearing step has something to remove from
    // each. Label and flag 7 are the pair that the carrying step works on.
    const auto add = [&](int16_t field, const char* label, bool total) {
        auto column = std::make_unique<cColumnSpec>(list, field);
        column->summaryLabels[7] = cPersistentString(label);
        column->summaryFlags[7] = total;
        column->summaryFlags[0] = 1;
        list.Append(std::move(column));
    };
    // Sum leaves column 1, which prints no total, and goes to 2, 3 and 4. Column 4 prints the
    // incoming Sum, and its own label starts only with the next column, so 5 gets Own.
    add(1, "Sum", false);
    add(2, "", true);
    add(3, "", true);
    add(4, "Own", true);
    add(5, "", true);
    CarryLabelsAcross(list);
    const char* labels[] = {"", "Sum", "Sum", "Sum", "Own"};
    for (int32_t i = 0; i < list.Count(); ++i)
        EXPECT_EQ(list.ColumnAt(i)->summaryLabels[7].Bytes(), labels[i]) << i;

    // The sub-summaries go up to and with the first visible sorted column
    // that breaks; a hidden one and one with CS do not stop it.
    list.ColumnAt(0)->sortOrder = kColumnAscending;
    list.ColumnAt(0)->displayFlags |= kColumnHidden;
    list.ColumnAt(1)->sortOrder = kColumnAscending;
    // Sorted and visible, but CS keeps this column from counting as a break, so the search goes on
    // to the third column.
    list.ColumnAt(1)->optionCS = 1;
    list.ColumnAt(2)->sortOrder = kColumnDescending;
    ClearSubSummariesBeforeFirstBreak(list);
    // The third column is the first to break and is cleared along with the two before it, while
    // the last two keep their summaries.
    const bool kept[] = {false, false, false, true, true};
    for (int32_t i = 0; i < list.Count(); ++i)
        EXPECT_EQ(list.ColumnAt(i)->Prints(0), kept[i]) << i;
    // Going from the last index down keeps the remaining indexes valid while the count shrinks.
    for (int32_t i = list.Count() - 1; i >= 0; --i)
        list.Remove(i);
}

TEST_F(StoredReportConvertTest, CleansHeadingsAndSplitsLines)
{
    struct HeadingCase {
        std::string stored;
        std::string clean;
    } headings[] = {
        {"Sales!Region!Total!Extra", "Sales Region Total"},
        // In headings a backslash is dropped, not a quote.
        {"A\\!B!C!D", "A B C"},
        {std::string(90, 'x'), std::string(80, 'x')},
    };
    for (const HeadingCase& c : headings)
        EXPECT_EQ(CleanStoredHeading(c.stored), c.clean) << c.stored;

    const std::string page = LoadLayoutKeywords().page.Bytes();
    const std::string date = LoadLayoutKeywords().date.Bytes();
    // Unlike in headings, a third ! does not cut the line: a!b!c!d keeps c!d as its right segment.
    // A backslash quotes here, so \! gives a plain ! and a doubled backslash gives one.
    struct LineCase {
        const char* line;
        std::string left, centre, right;
    } lines[] = {
        {"Page #!Title!\\!", "Page " + page, "Title", "!"},
        {"a!b!c!d", "a", "b", "c!d"},
        {"On @DATE", "On " + date, "", ""},
        {"\\#5 and \\\\", "#5 and \\", "", ""},
        {"", "", "", ""},
    };
    for (const LineCase& c : lines) {
        const cStoredLineSegments segments = SplitStoredLine(c.line);
        EXPECT_EQ(segments.left, c.left) << c.line;
        EXPECT_EQ(segments.centre, c.centre) << c.line;
        EXPECT_EQ(segments.right, c.right) << c.line;
    }
}

TEST_F(StoredReportConvertTest, SecurityRecalculationKnowsTheReportKinds)
{
    // The registrations belong to the program, not to this fixture, and stay until they are
    // replaced.
    RegisterStoredReportConversion();
    EXPECT_NE(dynamic_cast<cSavedColReport*>(MakeSavedItem(eng::catalogkind::kColumnarReport, *session).get()),
              nullptr);
    // A columnar report is also a free-form report by inheritance, so the first cast alone would
    // accept either class. The second one shows that the columnar class was not made.
    const std::unique_ptr<cCatalogItem> freeForm = MakeSavedItem(eng::catalogkind::kFreeFormReport, *session);
    EXPECT_NE(dynamic_cast<cSavedFFReport*>(freeForm.get()), nullptr);
    EXPECT_EQ(dynamic_cast<cSavedColReport*>(freeForm.get()), nullptr);
    // The pass over the stored reports of a database that has none.
    cSavedColReport report(*session);
    report.BeginConvert();
    // The qualified call bypasses any override and gives the base class's flags. With no stored
    // report to read, the conversion must add nothing to them.
    EXPECT_EQ(report.ConvertStoredReport("Staff"), report.cSavedFFReport::GetDependencyFlags());
    report.EndConvert();
    EXPECT_EQ(RecalculateSecurity(*session, 0), 0);
    // Taking the hooks out again keeps them from reaching later tests. The checks above are all
    // EXPECTs, so a failed one still gets here.
    RegisterStoredReportConverter(nullptr);
    RegisterStoredReportFlagsReader(nullptr);
    RegisterSavedItemMaker(eng::catalogkind::kColumnarReport, nullptr);
    RegisterSavedItemMaker(eng::catalogkind::kFreeFormReport, nullptr);
}

}  // namespace
