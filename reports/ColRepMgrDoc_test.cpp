// The columnar report of a plain-English request: the rules over field
// specs as a table, and whole requests typed in plain English over the
// sample database, read by the engine and built into a definition.
#include "reports/ColRepMgrDoc.h"

#include "core/ProgramTesting.h"
#include "engine/SessionTestFixture.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/kssclutl/MessageBox.h"
#include "platform/kssclutl/ResourceLibrary.h"
#include "records/ParsedRequest.h"
#include "reports/ColRepDesignDoc.h"
#include "reports/ColTesting.h"
#include "reports/ColumnList.h"
#include "layout/GraphicList.h"
#include "reports/SavedColReport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Each test gets its own copy of the sample database under the name Contacts, the shipped
// resources as the default module and a map from field name to field id, so expectations can name
// fields without relying on the values of their ids.
class ColRepRequestTest : public enginetest::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        SetScreenResolution(96, 96);
        // The module set before is kept because TearDown has to put it back: resources_ dies with
        // the fixture, and the default module must not point at it after that.
        previousModule_ = SetDefaultModule(resources_.get());
        for (const char* extension : {".kdb", ".kdx"})
            std::filesystem::copy_file(std::string(KESTREL_SAMPLE_DATABASE) + extension,
                                       PathOf(std::string("Contacts") + extension));
        session = OpenDatabase("Contacts.kdb");
        cEngineDatabase& database = *session->GetDatabase();
        for (uint16_t i = 0; i < database.GetFieldCount(); ++i)
            fields[database.GetFieldNameString(database.GetFieldIdAt(i)).Bytes()] = database.GetFieldIdAt(i);
    }
    void TearDown() override
    {
        SetDefaultModule(previousModule_);
        SessionTest::TearDown();
    }

    // The request the engine reads from the text, its questions unanswered.
    std::unique_ptr<cParsedRequest> Parse(const std::string& text)
    {
        // The query is opened with a pointer into this vector, so the vector has to outlive the
        // query; it goes out of scope only after EngQueryClose.
        std::vector<uint8_t> grammar;
        EXPECT_TRUE(resources_->FindData(300, 400, grammar));
        eng::QueryOpenRecord open;
        open.size = uint16_t(grammar.size());
        open.grammar = grammar.data();
        EXPECT_EQ(eng::EngQueryOpen(session->GetSessionNumber(), open, 0, 0), 0);
        eng::QueryAnswerRecord answer;
        // The query runs as a dialogue: kStart begins it, then kTyped hands over the whole text at
        // once. Any result but kComplete fails the test and shows the question the engine still
        // has.
        eng::EngQueryAnswer(0, answer, eng::querycode::kStart, 0, "");
        const uint16_t result = eng::EngQueryAnswer(0, answer, eng::querycode::kTyped, 0, text.c_str());
        EXPECT_EQ(result, eng::queryresult::kComplete) << text << ": " << (answer.question ? answer.question : "");
        // The last answer gives the size of the packed request, and the request is taken while the
        // query is still open.
        std::vector<uint8_t> packed(answer.count);
        eng::EngQueryTakeRequest(0, packed);
        eng::EngQueryClose(0);
        return std::make_unique<cParsedRequest>(session.get(), packed.data(), uint32_t(packed.size()));
    }

    // A direction of 1 sorts ascending and -1 descending; the default 0 leaves the column
    // unsorted. A field name the database lacks makes at() throw.
    std::unique_ptr<cFieldSpec> Spec(const char* field, int16_t direction = 0)
    {
        auto spec = std::make_unique<cFieldSpec>(int16_t(fields.at(field)));
        spec->SetDirection(direction);
        return spec;
    }

    std::unique_ptr<cResourceLibrary> resources_ = ShippedResources();
    cModule* previousModule_ = nullptr;
    std::map<std::string, eng::FieldId> fields;
};

TEST_F(ColRepRequestTest, TurnsFieldSpecsIntoColumns)
{
    cColumnList list;
    std::vector<std::unique_ptr<cFieldSpec>> specs;
    specs.push_back(Spec("Name", 1));
    specs.push_back(Spec("Salary", -1));
    // The flag picks where a calculation prints: false for the whole report, true for the groups.
    specs.back()->SetCalculation(cFieldSpec::kTotal, false);
    specs.back()->SetCalculation(cFieldSpec::kGreatest, true);
    specs.push_back(Spec("Hired", 5));
    specs.back()->SetGrouping(cFieldSpec::kGroupM);
    specs.back()->SetHeading("Start");
    specs.push_back(Spec("Name"));
    BuildColumnsFromFieldSpecs(list, specs, *session->GetDatabase());
    ASSERT_EQ(list.Count(), 4);
    const cColumnSpec& name = *list.ColumnAt(0);
    // Columns are numbered in tens by position, so the four columns get 10, 20, 30 and 40.
    EXPECT_EQ(name.columnNumber, 10);
    EXPECT_EQ(name.heading.Bytes(), "Name");
    EXPECT_EQ(name.sortOrder, kColumnAscending);
    const cColumnSpec& salary = *list.ColumnAt(1);
    EXPECT_EQ(salary.sortOrder, kColumnDescending);
    EXPECT_EQ(salary.fieldType, kColumnTypeMoney);
    // Slot 7 is the grand total, asked for with false above; slot 3 is the greatest value of a
    // group, asked for with true. Slot 0, the group total, stays off because the total was not
    // asked for by group.
    EXPECT_TRUE(salary.Prints(7));
    EXPECT_TRUE(salary.Prints(3));
    EXPECT_FALSE(salary.Prints(0));
    const cColumnSpec& hired = *list.ColumnAt(2);
    EXPECT_EQ(hired.sortOrder, kColumnNotSorted);  // a direction of neither 1 nor -1
    EXPECT_EQ(hired.breakFlags, kBreakMB);
    EXPECT_EQ(hired.heading.Bytes(), "Start");
    // Name again: a derived column showing column 10.
    const cColumnSpec& again = *list.ColumnAt(3);
    EXPECT_EQ(again.columnNumber, 40);
    EXPECT_TRUE(again.IsDerived());
    EXPECT_EQ(again.fieldId, -1);
    // The formula refers to the column number, not the index: Name stands at index 0 but is shown
    // as 10.
    EXPECT_EQ(again.formula.Bytes(), "#10");
    EXPECT_EQ(again.fieldType, name.fieldType);
}

TEST_F(ColRepRequestTest, GivesSubSummariesASortedColumnToBreakOn)
{
    // Each row gives the sort directions asked for and the sort order Name must end with. In the
    // first row nothing is sorted, so the subtotal on Salary forces Name to ascending. In the
    // second, City is sorted and Name is left alone. In the third, Name already sorts descending
    // and must not be turned round.
    struct Case {
        std::vector<int16_t> directions;  // of Name, City, Salary
        bool subtotalOnFirst;
        int16_t firstSort;
    } cases[] = {
        // A subtotal on the third column and no sort anywhere.
        {{0, 0, 0}, true, kColumnAscending},
        // The walk ends at the sorted second column.
        {{0, 1, 0}, false, kColumnNotSorted},
        {{-1, 0, 0}, false, kColumnDescending},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<cFieldSpec>> specs;
        specs.push_back(Spec("Name", c.directions[0]));
        // Name is given a group count in each case just to see it dropped, while Salary keeps its
        // group summary.
        specs.back()->SetCalculation(cFieldSpec::kCount, true);
        specs.push_back(Spec("City", c.directions[1]));
        specs.push_back(Spec("Salary", c.directions[2]));
        specs.back()->SetCalculation(c.directions[1] ? cFieldSpec::kAverage : cFieldSpec::kTotal, true);
        cColumnList list;
        BuildColumnsFromFieldSpecs(list, specs, *session->GetDatabase());
        EXPECT_FALSE(list.ColumnAt(0)->PrintsAnyGroupSummary());
        EXPECT_EQ(list.ColumnAt(0)->sortOrder, c.firstSort);
        EXPECT_TRUE(list.ColumnAt(2)->PrintsAnyGroupSummary());
    }
}

TEST_F(ColRepRequestTest, BuildsAReportFromAPlainEnglishRequest)
{
    cSavedColReport report(*session);
    // The engine's grammar reads "totals" from "total salary" (it takes no
    // "with totals"): a subtotal at each state and a grand total.
    BuildReportFromRequest(report, *Parse("report name, company and total salary by state"));
    // This reference is used again after the second request, so a rebuild has to refill the same
    // list object.
    const cColumnList& list = report.GetColumnList();
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.reportMode, kRecordReport);
    // State is named last in the request but leads the columns, since the report breaks on it.
    const char* names[] = {"State", "Name", "Company", "Salary"};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(list.ColumnAt(i)->fieldId, fields.at(names[i])) << i;
        EXPECT_EQ(list.ColumnAt(i)->heading.Bytes(), names[i]) << i;
        EXPECT_EQ(list.ColumnAt(i)->columnNumber, 10 * (i + 1)) << i;
    }
    EXPECT_EQ(list.ColumnAt(0)->sortOrder, kColumnAscending);
    EXPECT_TRUE(list.ColumnAt(3)->Prints(0));
    EXPECT_TRUE(list.ColumnAt(3)->Prints(7));
    EXPECT_TRUE(CheckColumnRules(list, 768).Passed());
    ASSERT_EQ(report.GetParts().Count(), 2);
    EXPECT_EQ(report.GetParts().At(0)->GetRect().right, kPartWidth);

    // A second request replaces the columns and the parts.
    BuildReportFromRequest(report, *Parse("total salary by state"));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.reportMode, kSummaryReport);
    // Still two parts, not four: a rebuild that appended its page header and footer would show
    // here.
    EXPECT_EQ(report.GetParts().Count(), 2);
    EXPECT_EQ(report.GetName(), std::string("Untitled Report"));
}

TEST_F(ColRepRequestTest, SavesAsAFreeFormCopyOnlyWhatCanRun)
{
    cSavedColReport report(*session);
    BuildReportFromRequest(report, *Parse("report name, company and total salary by state"));
    coltest::FakeMeasurer measurer;
    cMessageBoxScript boxes;
    const std::unique_ptr<cSavedFFReport> copy = FreeFormCopyOf(report, measurer, true, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetKind(), eng::catalogkind::kFreeFormReport);
    EXPECT_EQ(report.GetKind(), eng::catalogkind::kColumnarReport);
    EXPECT_FALSE(copy->GetLayout().IsEmpty());
    EXPECT_TRUE(report.GetLayout().IsEmpty()) << "the columnar definition keeps its own layout";
    EXPECT_GT(copy->GetParts().Count(), report.GetParts().Count());
    // The sort on State became the run's sort record.
    ASSERT_EQ(report.GetColumns().Count(), 1);
    EXPECT_EQ(report.GetColumns().At(0)->field, fields.at("State"));
    EXPECT_TRUE(boxes.Shown().empty());

    // No column to convert: refused with the check's warning, not read.
    report.GetColumnList().DeleteAll();
    EXPECT_EQ(FreeFormCopyOf(report, measurer, true, nullptr), nullptr);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // Every column hidden likewise.
    BuildReportFromRequest(report, *Parse("total salary by state"));
    // The hidden columns stay in the list, so this refusal must come from having no visible column
    // rather than from an empty list.
    for (int32_t i = 0; i < report.GetColumnList().Count(); ++i)
        report.GetColumnList().ColumnAt(i)->displayFlags |= kColumnHidden;
    EXPECT_EQ(FreeFormCopyOf(report, measurer, true, nullptr), nullptr);
    // The script keeps counting from the first refusal, so two means that this one added exactly
    // one warning.
    EXPECT_EQ(boxes.Shown().size(), 2u);
}

}  // namespace
