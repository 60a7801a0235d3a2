// Speed of a free-form report (goal: 10 000 records in under 5 s): records
// of a database sorted on one field into groups of about 20, each group
// with a header and a footer with its total, a grand total and page
// footers, laid out and printed into a PDF file; side by side, the same
// number of pages with the same number of lines drawn straight through the
// framework's print engine, the floor the report stands on; and the same
// report made as the designer makes it, a layout of texts and display
// fields with a derived column and its group totals, run by the report
// view. Each runs three times, alternately; the figures are the medians.
//   KSWinReports_benchmark [--records=N]
#include "engine/EngineSpec.h"
#include "engine/ReportSortSpec.h"
#include "engine/ResultSet.h"
#include "engine/SessionTestFixture.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/PrintEngine.h"
#include "platform/testkit/BenchmarkTiming.h"
#include "platform/testkit/Fakes.h"
#include "platform/testkit/PdfReader.h"
#include "layout/DisplayField.h"
#include "layout/GraphicList.h"
#include "layout/TextObject.h"
#include "reports/EngineReportSource.h"
#include "reports/FFRepDoc.h"
#include "reports/ReportField.h"
#include "reports/ReportPrinting.h"
#include "reports/ReportTesting.h"
#include "reports/SavedFFReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = testkit::BenchmarkClock;
using testkit::Median;
constexpr int kRuns = 3;
int records = 10000;

class ReportBenchmark : public enginetest::SessionTest {
protected:
    void TearDown() override
    {
        set.reset();
        sort.reset();
        retrieve.reset();
        SessionTest::TearDown();
    }

    std::vector<cRunPart> Parts() const
    {
        using namespace reporttest;
        cReportItem page = TextItem("Page ");
        page.kind = eReportItemKind::PageNumber;
        return {
            Part(kPartPageHeader, 40, {TextItem("Groups and totals")}),
            Part(kPartGroupHeader, 24, {FieldItem(uint16_t(group))}, uint16_t(group)),
            Part(kPartRecord, 20, {FieldItem(uint16_t(name)), FieldItem(uint16_t(amount), 300)}),
            Part(kPartGroupFooter, 24, {TextItem("Total"), SummaryItem(uint16_t(amount), eSummaryKind::Total, 3, 300)},
                 uint16_t(group)),
            Part(kPartReportFooter, 24, {SummaryItem(uint16_t(amount), eSummaryKind::Total, -1, 300)}),
            Part(kPartPageFooter, 40, {page}),
        };
    }

    // The report's pages; the number printed.
    double PrintReportPages(const std::string& path, int32_t& pages)
    {
        const Clock::time_point start = Clock::now();
        retrieve = std::make_unique<cRetrieveSpec>(session.get());
        sort = std::make_unique<cReportSortSpec>(session.get());
        sort->SetEntry(group, 1, 1, 0);
        set = session->NewResultSet(*retrieve, sort.get());
        cEngineReportSource source(*session, *set);
        cReportRun run(source, Parts(), {uint16_t(group)}, 960, false);
        run.Begin();
        cPrintSetup setup;
        setup.SetOutputFile(path.c_str());
        pages = PrintReport(run, setup, "Groups", cPoint{48, 48});
        return testkit::SecondsSince(start);
    }

    // The same report from a layout: texts, display fields, a derived
    // column (a tenth of the amount) with its group totals.
    void MakeLayout(cSavedFFReport& report) const
    {
        const int32_t heights[] = {40, 24, 20, 24, 24, 40};
        const uint16_t kinds[] = {kPartPageHeader, kPartGroupHeader, kPartRecord,
                                  kPartGroupFooter, kPartReportFooter, kPartPageFooter};
        cGraphicList& layout = report.GetLayout();
        int32_t top = 0;
        std::vector<int32_t> tops;
        for (size_t i = 0; i < 6; ++i) {
            auto part = std::make_unique<cFFPart>(kinds[i], cPixelRect{{0, top, kPartWidth, top + heights[i]}});
            part->GetRecord().breakField = uint16_t(group);
            report.GetParts().Append(std::move(part));
            tops.push_back(top);
            top += heights[i];
        }
        report.GetColumns().Append(std::make_unique<cFFSavedColumn>(uint16_t(group), 0, 1, 0));
        const auto box = [](int32_t left, int32_t y) { return cRect::FromSize(left, y + 2, 160, 18); };
        const auto text = [&](int32_t left, int32_t y, const char* shown) {
            layout.Append(std::make_unique<cTextObject>(&layout, cDrawAttributes{}, box(left, y), cString(shown)));
        };
        const auto field = [&](int32_t left, int32_t y) -> cDisplayField& {
            auto made = std::make_unique<cDisplayField>(&layout, cDrawAttributes{}, box(left, y));
            cDisplayField& shown = *made;
            layout.Append(std::move(made));
            return shown;
        };
        text(0, tops[0], "Groups and totals");
        reportfield::MakeDatabaseField(field(0, tops[1]), group, 10);
        reportfield::MakeDatabaseField(field(0, tops[2]), name, 20);
        reportfield::MakeDatabaseField(field(300, tops[2]), amount, 30);
        reportfield::MakeDerivedField(field(480, tops[2]), 40, cString("#30 / 10"));
        text(0, tops[3], "Total");
        reportfield::MakeSummaryField(field(300, tops[3]), amount, 30, 1);
        reportfield::MakeSummaryField(field(480, tops[3]), 0, 40, 1);
        reportfield::MakeSummaryField(field(300, tops[4]), amount, 30, 1);
        text(0, tops[5], "Page <<Page>>");
    }

    double PrintLayoutReport(const std::string& path, int32_t& pages)
    {
        const Clock::time_point start = Clock::now();
        cSavedFFReport report(*session);
        MakeLayout(report);
        cFFRepDoc view(static_cast<cMeridianDoc*>(nullptr), *session, report);
        if (!view.BeginPrinting(0, cRect{0, 0, 720, 960}))
            return 0;
        cPrintSetup setup;
        setup.SetOutputFile(path.c_str());
        pages = PrintReport(*view.GetRun(), setup, "Layout", cPoint{48, 48});
        view.EndPrinting();
        return testkit::SecondsSince(start);
    }

    double PrintEnginePages(const std::string& path, int32_t pages, int32_t lines)
    {
        cPrintSetup setup;
        setup.SetOutputFile(path.c_str());
        const Clock::time_point start = Clock::now();
        cPrintEngine engine(setup);
        engine.StartDocument("Floor");
        for (int32_t page = 0; page < pages; ++page) {
            engine.StartPage();
            cPort& port = engine.GetPort();
            for (int32_t line = 0; line < lines; ++line)
                port.DrawTextAt(60, 60 + line * 20, std::to_string(page * lines + line).c_str());
            engine.EndPage();
        }
        engine.EndDocument();
        return testkit::SecondsSince(start);
    }

    eng::FieldId group = 0, name = 0, amount = 0;
    std::unique_ptr<cRetrieveSpec> retrieve;
    std::unique_ptr<cReportSortSpec> sort;
    std::unique_ptr<cResultSet> set;
    testkit::FakePrinters printers;
};

TEST_F(ReportBenchmark, RecordsInGroupsWithTotalsIntoAPdf)
{
    session = CreateDatabase("bench.kdb", {{"Group", eng::fieldtype::kText},
                                           {"Name", eng::fieldtype::kText},
                                           {"Amount", eng::fieldtype::kNumber}});
    group = FieldAt(*session, 0);
    name = FieldAt(*session, 1);
    amount = FieldAt(*session, 2);
    const int groups = std::max(1, records / 20);
    char key[16];
    for (int i = 0; i < records; ++i) {
        std::snprintf(key, sizeof key, "G%06d", i % groups);
        AddRecord(*session, {key, "Name " + std::to_string(i), std::to_string(i % 1000)});
    }
    std::vector<double> ours, floor, fromLayout;
    int32_t pages = 0, layoutPages = 0;
    for (int run = 0; run < kRuns; ++run) {
        ours.push_back(PrintReportPages(PathOf("report.pdf"), pages));
        fromLayout.push_back(PrintLayoutReport(PathOf("layout.pdf"), layoutPages));
        // As many texts a page as the report draws: two a record, three a
        // group, two for the page's header and footer.
        floor.push_back(PrintEnginePages(PathOf("floor.pdf"), pages, (2 * records + 3 * groups) / pages + 2));
    }
    const auto read = testkit::ReadPdf(PathOf("report.pdf"));
    ASSERT_EQ(read.size(), size_t(pages));
    const double reportTime = Median(ours);
    const double floorTime = Median(floor);
    std::printf("%d records in %d groups, %d pages: %.2f s (goal under 5 s at 10 000); the same pages through "
                "the engine alone: %.2f s; ratio %.2f\n",
                records, groups, pages, reportTime, floorTime, reportTime / floorTime);
    ASSERT_GT(layoutPages, 0);
    const double layoutTime = Median(fromLayout);
    std::printf("the report from a layout with a derived column, %d pages: %.2f s; ratio to the floor %.2f\n",
                layoutPages, layoutTime, layoutTime / floorTime);
}

}  // namespace

// Takes --records=N before GoogleTest sees the arguments.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    records = testkit::RecordsArgument(argc, argv, records);
    return RUN_ALL_TESTS();
}
