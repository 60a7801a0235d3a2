// Speed of a free-form report (goal: 10 000 records in under 5 s): records
// of a database sorted on one field into groups of about 20, each group
// with a header and a footer with its total, a grand total and page
// footers, laid out and printed into a PDF file; side by side, the same
// number of pages with the same number of lines drawn straight through the
// framework's print engine, the floor the report stands on. Each side runs
// three times, alternately; the figures are the medians.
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
#include "reports/EngineReportSource.h"
#include "reports/ReportPrinting.h"
#include "reports/ReportTesting.h"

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
    std::vector<double> ours, floor;
    int32_t pages = 0;
    for (int run = 0; run < kRuns; ++run) {
        ours.push_back(PrintReportPages(PathOf("report.pdf"), pages));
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
}

}  // namespace

// Takes --records=N before GoogleTest sees the arguments.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    records = testkit::RecordsArgument(argc, argv, records);
    return RUN_ALL_TESTS();
}
