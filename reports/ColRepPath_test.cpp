// A columnar report over a copy of the sample database, made through the
// column model and taken through the catalog: the view sizes its automatic
// columns from the data, prints through the print manager into a PDF with
// its headings, values and group totals, splits a report too wide for the
// page into pages side by side, and previews its first page.
#include "reports/ColRepDoc.h"

#include "core/ProgramTesting.h"
#include "engine/SessionTestFixture.h"
#include "layout/GraphicList.h"
#include "layout/TextObject.h"
#include "platform/ksscl/Application.h"
#include "platform/testkit/Fakes.h"
#include "platform/testkit/GuiTest.h"
#include "platform/testkit/PdfReader.h"
#include "printing/PreviewDocument.h"
#include "printing/PreviewPane.h"
#include "printing/PrintManager.h"
#include "printing/PrintingTesting.h"
#include "reports/ColumnList.h"
#include "reports/ReportCallbacks.h"
#include "reports/SavedColReport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class ColRepPath : public enginetest::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        previousModule_ = SetDefaultModule(resources_.get());
        for (const char* extension : {".kdb", ".kdx"})
            std::filesystem::copy_file(std::string(KESTREL_SAMPLE_DATABASE) + extension,
                                       PathOf(std::string("Contacts") + extension));
        session = OpenDatabase("Contacts.kdb");
        for (uint16_t i = 0; i < 8; ++i)
            fields.push_back(FieldAt(*session, i));
    }
    void TearDown() override
    {
        SessionTest::TearDown();
        SetDefaultModule(previousModule_);
    }

    // State, Name, City and Salary by state with state subtotals and a
    // grand total, stored and read back as the program keeps it.
    std::unique_ptr<cSavedColReport> StaffByState()
    {
        cSavedColReport made(*session);
        FillNewColumnarReport(made, {fields[kState], fields[kName], fields[kCity], fields[kSalary]});
        cColumnList& list = made.GetColumnList();
        list.ColumnAt(0)->sortOrder = kColumnAscending;
        list.ColumnAt(3)->summaryFlags[0] = 1;
        list.ColumnAt(3)->summaryFlags[7] = 1;
        made.GetLayout().Append(std::make_unique<cTextObject>(&made.GetLayout(), cDrawAttributes(),
                                                              cRect{8, 8, 300, 30}, cString("Staff by state")));
        EXPECT_EQ(made.WriteToCatalog("Staff by state", 1, 0), 0);
        auto read = std::make_unique<cSavedColReport>(*session);
        EXPECT_EQ(read->ReadFromCatalog("Staff by state", 0, 0), 0);
        return read;
    }

    std::vector<std::string> PrintToPdf(cColRepDoc& view, const char* name)
    {
        dialogs.outputFile = PathOf(name);
        {
            cPrintManager manager(view);
            manager.Print(true, false);
        }
        return printingtest::PageTexts(dialogs.outputFile);
    }

    enum : size_t { kName = 0, kCompany = 1, kCity = 2, kState = 3, kSalary = 6 };

    std::unique_ptr<cResourceLibrary> resources_ = ShippedResources();
    cModule* previousModule_ = nullptr;
    std::vector<eng::FieldId> fields;
    testkit::FakePrinters printers;
    testkit::FakePrintDialogs dialogs;
};

TEST_F(ColRepPath, AutomaticColumnsPrintWithHeadingsValuesAndGroupTotals)
{
    auto report = StaffByState();
    cColumnList& list = report->GetColumnList();
    ASSERT_EQ(list.Count(), 4);
    cColRepDoc view(nullptr, *session, *report);
    EXPECT_TRUE(view.MeasuresRecords());
    const auto pages = PrintToPdf(view, "staff.pdf");
    ASSERT_FALSE(pages.empty());
    const std::string& first = pages[0];
    const auto before = [&first](const std::string& a, const std::string& b) {
        const auto at = first.find(a);
        return at != std::string::npos && first.find(b, at) != std::string::npos;
    };
    EXPECT_TRUE(before("Staff by state", "State")) << first;
    EXPECT_TRUE(before("Name", "Salary")) << first;
    // Boston's two under MA, then the state's subtotal.
    EXPECT_TRUE(before("Ada Byrne", "Tomas Reyes")) << first;
    EXPECT_TRUE(before("Tomas Reyes", "$99,250.00")) << first;
    EXPECT_NE(first.find("Subtotal"), std::string::npos) << first;
    const std::string& last = pages.back();
    EXPECT_NE(last.find("$637,700.00"), std::string::npos) << last;
    EXPECT_NE(last.find("Total"), std::string::npos) << last;
    EXPECT_EQ(view.GetPagesAcross(), 1);

    // The name column is as wide as the longest name, the city column as
    // its longest city: widths measured on the data, not on the headings.
    cPortTextMeasurer measurer;
    const auto widthOf = [&](const cColumnSpec& column, const char* text) {
        return measurer.Measure(column.GetValueFontObject(), cString(text)).width + 11;
    };
    EXPECT_EQ(list.ColumnAt(1)->displayWidth.ToPixels().value, widthOf(*list.ColumnAt(1), "Owen Gallagher"));
    EXPECT_GE(list.ColumnAt(2)->displayWidth.ToPixels().value, widthOf(*list.ColumnAt(2), "Des Moines"));
    // Salaries are measured as the engine prints them, with sign and separators.
    EXPECT_GE(list.ColumnAt(3)->displayWidth.ToPixels().value, widthOf(*list.ColumnAt(3), "$72,400.00"));
    // So are the totals: the grand total, sign and separators, fits too,
    // on the screen's preview as in the file.
    EXPECT_GE(list.ColumnAt(3)->displayWidth.ToPixels().value, widthOf(*list.ColumnAt(3), "$637,700.00"));
    // The run gave the session's callbacks back.
    EXPECT_EQ(view.GetRun(), nullptr);
    EXPECT_EQ(cReportHandlerScope::Depth(*session), 0);
}

TEST_F(ColRepPath, AReportWiderThanThePagePrintsOnPagesSideBySide)
{
    auto report = StaffByState();
    cColumnList& list = report->GetColumnList();
    for (size_t field : {size_t(kCompany), size_t(4), size_t(5)}) {
        auto column = std::make_unique<cColumnSpec>(list, int16_t(fields[field]));
        column->columnNumber = list.NextColumnNumber();
        column->fieldType = int16_t(session->GetDatabase()->GetFieldType(fields[field]));
        column->heading.CopyFrom(session->GetDatabase()->GetFieldNameString(fields[field]));
        list.Append(std::move(column));
    }
    for (int32_t i = 0; i < list.Count(); ++i) {
        list.ColumnAt(i)->widthMode = kWidthFixed;
        list.ColumnAt(i)->displayWidth = cLength(2.0, kAxisHorizontal);
    }
    cColRepDoc view(nullptr, *session, *report);
    EXPECT_FALSE(view.MeasuresRecords());
    const auto pages = PrintToPdf(view, "wide.pdf");
    const int16_t across = view.GetPagesAcross();
    ASSERT_GT(across, 1);
    ASSERT_EQ(pages.size() % size_t(across), 0u);
    // The first page holds the first columns, the next one across the rest
    // with a copy of the page header.
    EXPECT_NE(pages[0].find("State"), std::string::npos) << pages[0];
    EXPECT_EQ(pages[0].find("Hired"), std::string::npos) << pages[0];
    std::string rest;
    for (int16_t column = 1; column < across; ++column)
        rest += pages[size_t(column)];
    EXPECT_NE(rest.find("Hired"), std::string::npos) << rest;
    EXPECT_NE(rest.find("3/14/1988"), std::string::npos) << rest;
    EXPECT_NE(pages[1].find("Staff by state"), std::string::npos) << pages[1];
}

TEST_F(ColRepPath, ASummaryReportPrintsItsGroupsAndTotalsWithoutItsRecords)
{
    auto report = StaffByState();
    report->GetColumnList().reportMode = kSummaryReport;
    cColRepDoc view(nullptr, *session, *report);
    const auto pages = PrintToPdf(view, "summary.pdf");
    ASSERT_EQ(pages.size(), 1u);
    const std::string& page = pages[0];
    const auto before = [&page](const std::string& a, const std::string& b) {
        const auto at = page.find(a);
        return at != std::string::npos && page.find(b, at) != std::string::npos;
    };
    EXPECT_TRUE(before("MA", "$99,250.00")) << page;
    EXPECT_TRUE(before("$99,250.00", "WA")) << page;
    EXPECT_NE(page.find("$637,700.00"), std::string::npos) << page;
    EXPECT_EQ(page.find("Ada Byrne"), std::string::npos) << page;
}

TEST_F(ColRepPath, TheFirstPagePreviewsWithItsColumns)
{
    auto report = StaffByState();
    cApplication application{resources_.get(), resources_.get()};
    cPrinterInfo& info = report->GetPrinterInfo();
    (void)info;
    cColRepDoc view(nullptr, *session, *report);
    testkit::Screenshot shot;
    {
        cPrintManager manager(view);
        testkit::RunSoon([&] {
            printingtest::DrivePreview(manager.GetPreview(), [&](cPreviewDocument& preview) {
                preview.GetPane()->RedrawPages();
                testkit::Pump();
                shot = testkit::WriteScreenshot(*preview.GetPane(), "columnar-preview");
            });
        });
        manager.Preview({});
    }
    ASSERT_FALSE(shot.IsEmpty());
    EXPECT_GT(view.GetPagesAcross(), 0);
}

}  // namespace
