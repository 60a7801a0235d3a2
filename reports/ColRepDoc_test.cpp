// The columnar view's measuring rules against records held in memory and a
// measurer of known sizes: long texts wrap at 26 characters, digits are
// counted on the values whatever the decimal separator, totals of both
// signs are allowed for, numbers never narrower than their nines, and the
// layout limit's floor on the printer resolution.
#include "reports/ColRepDoc.h"

#include "core/ProgramTesting.h"
#include "engine/SessionTestFixture.h"
#include "platform/kssclutl/MessageBox.h"
#include "platform/testkit/Fakes.h"
#include "printing/PrinterInfo.h"
#include "reports/ColTesting.h"
#include "reports/ColumnList.h"
#include "reports/ReportTesting.h"
#include "reports/SavedColReport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using Records = std::vector<reporttest::MemorySource::Record>;

// Texts as a locale with a decimal comma writes them; values as numbers.
class CommaSource : public reporttest::MemorySource {
public:
    CommaSource(Records records, std::vector<double> values) : MemorySource(std::move(records)), values_(values) {}
    void Fetch(int32_t index) override
    {
        MemorySource::Fetch(index);
        index_ = index;
    }
    double FieldValue(uint16_t, bool& empty) override
    {
        empty = false;
        return values_[size_t(index_)];
    }

private:
    std::vector<double> values_;
    int32_t index_ = 0;
};

class ColRepDocTest : public enginetest::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        SetScreenResolution(96, 96);
        previousModule_ = SetDefaultModule(resources_.get());
        session = CreateDatabase("view.kdb", {{"Name", eng::fieldtype::kText}, {"Amount", eng::fieldtype::kNumber}});
        name = uint16_t(FieldAt(*session, 0));
        amount = uint16_t(FieldAt(*session, 1));
        report = std::make_unique<cSavedColReport>(*session);
        FillNewColumnarReport(*report, {eng::FieldId(name), eng::FieldId(amount)});
        cColumnList& list = report->GetColumnList();
        list.GetFontRegistry().SetDefaultFont(cFont("Arial", 12));
        for (int32_t i = 0; i < list.Count(); ++i)
            list.ColumnAt(i)->heading.Assign("H");
    }
    void TearDown() override
    {
        view_.reset();
        report.reset();
        SessionTest::TearDown();
        SetDefaultModule(previousModule_);
    }

    cColumnSpec& Column(int32_t index) { return *report->GetColumnList().ColumnAt(index); }
    int32_t Width(int32_t index) { return Column(index).displayWidth.ToPixels().value; }

    // The first conversion and the reading pass over the records.
    void Read(cReportRecordSource& source)
    {
        ASSERT_TRUE(view().ConvertFirst(cRect{0, 0, 600, 800}));
        for (int32_t i = 0; i < source.Count(); ++i) {
            source.Fetch(i);
            view().MeasureRecord(source);
        }
    }
    // And the end of it, with the second conversion.
    void Measure(cReportRecordSource& source)
    {
        Read(source);
        view().FinishMeasuring();
    }

    cColRepDoc& view()
    {
        if (!view_)
            view_ = std::make_unique<cColRepDoc>(nullptr, *session, *report, &measurer);
        return *view_;
    }

    std::unique_ptr<cResourceLibrary> resources_ = ShippedResources();
    cModule* previousModule_ = nullptr;
    uint16_t name = 0, amount = 0;
    std::unique_ptr<cSavedColReport> report;
    coltest::FakeMeasurer measurer;
    testkit::FakePrinters printers;
    std::unique_ptr<cColRepDoc> view_;
};

TEST_F(ColRepDocTest, TextsWrapPastTwentySixCharactersAndAreMeasuredUpToThem)
{
    struct Case {
        size_t length;
        int16_t wraps;
        int32_t width;
    } cases[] = {
        // "e" measures 6 + 11, so a character is 5 wide for the long ones.
        {26, 0, 26 * 6 + 11},
        {27, 1, 26 * 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        view_.reset();
        Column(0).displayWidth = cLength(0.0);
        reporttest::MemorySource source({{{name, std::string(c.length, 'x')}, {amount, "1"}}});
        Read(source);
        EXPECT_EQ(Column(0).wraps, c.wraps);
        EXPECT_EQ(Width(0), c.width);
        // In panels, a wrapping column narrower than its text takes the room the page has left.
        view().FinishMeasuring();
        EXPECT_EQ(Width(0) > c.width, c.wraps == 1);
    }
}

// A text too long for its column's width makes every row as tall as its
// lines; short texts leave rows one line high.
TEST_F(ColRepDocTest, RowsAreAsTallAsTheLongestWrappedText)
{
    struct Case {
        size_t length;
        int32_t lines;  // at least
        bool oneLine;
    } cases[] = {{10, 1, true}, {60, 3, false}, {200, 8, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        view_.reset();
        Column(0).displayWidth = cLength(0.0);
        reporttest::MemorySource source({{{name, "short"}, {amount, "1"}}, {{name, std::string(c.length, 'x')}, {amount, "2"}}});
        Measure(source);
        const int32_t line = Column(0).lineHeight;
        if (c.oneLine)
            EXPECT_EQ(view().GetRecordHeight(), line);
        else
            EXPECT_GE(view().GetRecordHeight(), c.lines * (line - 6));
    }
}

TEST_F(ColRepDocTest, DigitsAreCountedOnTheValueNotOnItsText)
{
    CommaSource source({{{name, "a"}, {amount, "1.234,5"}}, {{name, "b"}, {amount, "-12"}}}, {1234.5, -12});
    Measure(source);
    EXPECT_EQ(Column(1).intDigits, 4);
    EXPECT_EQ(Column(1).decDigits, 1);
    EXPECT_EQ(Column(1).hasNegative, 1);
}

TEST_F(ColRepDocTest, ANumberColumnIsNeverNarrowerThanItsNines)
{
    reporttest::MemorySource source({{{name, "a"}, {amount, "1"}}, {{name, "b"}, {amount, "333"}}});
    Measure(source);
    EXPECT_EQ(Column(1).intDigits, 3);
    // A "9" is 9 wide: three of them and the allowance.
    EXPECT_EQ(Width(1), 3 * 9 + 11);
}

TEST_F(ColRepDocTest, ADerivedFigureHasRoomForTheDigitsOfASummarisedField)
{
    Column(1).summaryFlags[7] = 1;
    auto derived = std::make_unique<cColumnSpec>(report->GetColumnList(), int16_t(0));
    derived->formula.Assign("Amount / 10");
    derived->fieldType = kColumnTypeNumber;
    derived->heading.Assign("H");
    report->GetColumnList().Append(std::move(derived));
    reporttest::MemorySource source({{{name, "a"}, {amount, "-4"}}, {{name, "b"}, {amount, "52000"}}});
    Measure(source);
    EXPECT_EQ(Column(2).intDigits, 5) << "as many as the largest figure of the totalled field";
    EXPECT_GE(Width(2), 5 * 9 + 11);
}

TEST_F(ColRepDocTest, TotalsOfBothSignsAreSizedFromCountTimesTheLargerMagnitude)
{
    Column(1).summaryFlags[7] = 1;
    Records records;
    records.push_back({{name, "a"}, {amount, "-800"}});
    for (int i = 0; i < 13; ++i)
        records.push_back({{name, "a"}, {amount, "10"}});
    reporttest::MemorySource source(records);
    Measure(source);
    // 14 x 800 = 11200 is wider than the total -670 or either extreme;
    // measured as the field prints it, "11,200".
    EXPECT_EQ(Width(1), 6 * 6 + 11);
}

TEST_F(ColRepDocTest, ThePrinterResolutionCountsAsAtLeast400)
{
    const auto limitAt = [this](int32_t resolution) {
        auto setup = std::make_unique<cPrinterSetup>();
        cPrinterDescription printer;
        printer.resolution = resolution;
        setup->SetDevice(printer);
        report->GetPrinterInfo().SetPrinterSetup(std::move(setup));
        cColRepDoc view(nullptr, *session, *report, &measurer);
        EXPECT_TRUE(view.ConvertFirst(cRect{0, 0, 600, 800}));
        return view.GetLayoutLimit();
    };
    EXPECT_EQ(limitAt(300), limitAt(400));
    EXPECT_EQ(limitAt(400), 32700 * 96 / 400 - int32_t(1.3 * 800));
    EXPECT_LT(limitAt(600), limitAt(400));
}

TEST_F(ColRepDocTest, PagesAcrossComeFromTheConversionAndPagesDownAreLeftOpen)
{
    for (int32_t i = 0; i < 2; ++i) {
        Column(i).widthMode = kWidthFixed;
        Column(i).displayWidth = cLength(cPixelCoordinate{500, kAxisHorizontal});
    }
    EXPECT_FALSE(view().MeasuresRecords());
    reporttest::MemorySource source({});
    Measure(source);
    int32_t across = 0, down = 7;
    EXPECT_EQ(view().GetPageCount(cRect{0, 0, 600, 800}, across, down), 2);
    EXPECT_EQ(across, 2);
    EXPECT_EQ(down, 0);
}

TEST_F(ColRepDocTest, AColumnCutToThePageIsToldOnceAndTheRunGoesOn)
{
    Column(0).widthMode = kWidthFixed;
    Column(0).displayWidth = cLength(cPixelCoordinate{900, kAxisHorizontal});
    // A report without records does not run at all.
    cEngineRecord record(session.get(), 1);
    record.SetFieldString(eng::FieldId(name), "Ann");
    ASSERT_EQ(record.AddToDatabase(0), 0);
    cMessageBoxScript boxes;
    EXPECT_EQ(view().BeginPrinting(0, cRect{0, 0, 600, 800}), 1);
    ASSERT_EQ(boxes.Shown().size(), 1u) << boxes.Shown().back().text;
    EXPECT_EQ(boxes.Shown()[0].text, cString(int16_t(7004), 1008).Text());
    EXPECT_EQ(Width(0), 600);
    view().EndPrinting();
}

TEST_F(ColRepDocTest, AReportWithoutAVisibleColumnDoesNotRun)
{
    Column(0).displayFlags |= kColumnHidden;
    Column(1).displayFlags |= kColumnHidden;
    EXPECT_EQ(view().BeginPrinting(0, cRect{0, 0, 600, 800}), 0);
    EXPECT_EQ(view().GetRun(), nullptr);
}

}  // namespace
