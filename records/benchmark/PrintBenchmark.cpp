// Speed of printing (goal: 10 000 records in under 5 s): a database of
// 10 000 records of four fields opened in record entry and printed with
// the print command, all records, one to a page, into a PDF file; side by
// side, the same 10 000 pages of eight lines drawn straight through the
// framework's print engine, the floor the print path stands on. Each side
// runs three times, alternately; the figures are the medians.
//   KSWinRecords_print_benchmark [--records=N]
#include "documents/Constants.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/PrintEngine.h"
#include "platform/testkit/BenchmarkTiming.h"
#include "platform/testkit/Fakes.h"
#include "platform/testkit/PdfReader.h"
#include "records/RecordsTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = testkit::BenchmarkClock;
using testkit::Median;
constexpr int kRuns = 3;
int records = 10000;

class PrintBenchmark : public rectest::RecordsTest {
protected:
    double PrintAllRecords(const std::string& path)
    {
        dialogs.choice = 1;
        dialogs.outputFile = path;
        // Each run into a new file: printing over one asks first.
        std::filesystem::remove(path);
        const Clock::time_point start = Clock::now();
        View().DoCommand(kCmdPrint);
        return testkit::SecondsSince(start);
    }

    double PrintEnginePages(const std::string& path)
    {
        cPrintSetup setup;
        setup.SetOutputFile(path.c_str());
        const Clock::time_point start = Clock::now();
        cPrintEngine engine(setup);
        engine.StartDocument("Floor");
        for (int page = 0; page < records; ++page) {
            engine.StartPage();
            cPort& port = engine.GetPort();
            const std::string number = std::to_string(page);
            for (int line = 0; line < 4; ++line) {
                port.Rectangle({200, 60 + line * 24, 700, 80 + line * 24});
                port.DrawTextAt(60, 62 + line * 24, "Field");
                port.DrawTextAt(212, 62 + line * 24, number.c_str());
            }
            engine.EndPage();
        }
        engine.EndDocument();
        return testkit::SecondsSince(start);
    }

    testkit::FakePrinters printers;
    testkit::FakePrintDialogs dialogs;
};

TEST_F(PrintBenchmark, TenThousandRecordsOneToAPageIntoAPdf)
{
    std::vector<rectest::Row> rows;
    for (int i = 0; i < records; ++i) {
        const std::string n = std::to_string(i);
        rows.push_back({"Name " + n, "Street " + n, "City " + n, n});
    }
    MakeRecords("bench", {"Name", "Street", "City", "Number"}, rows);
    Open("bench");
    std::vector<double> ours, floor;
    for (int run = 0; run < kRuns; ++run) {
        ours.push_back(PrintAllRecords(PathOf("records.pdf")));
        floor.push_back(PrintEnginePages(PathOf("floor.pdf")));
    }
    const auto pages = testkit::ReadPdf(PathOf("records.pdf"));
    ASSERT_EQ(pages.size(), size_t(records));
    EXPECT_NE(pages.back().text.find("Name " + std::to_string(records - 1)), std::string::npos);
    const double recordsTime = Median(ours);
    const double floorTime = Median(floor);
    std::printf("%d records printed one to a page: %.2f s (goal under 5 s); the same pages through the "
                "engine alone: %.2f s; ratio %.2f\n",
                records, recordsTime, floorTime, recordsTime / floorTime);
}

}  // namespace

// Takes --records=N before GoogleTest sees the arguments.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    records = testkit::RecordsArgument(argc, argv, records);
    return RUN_ALL_TESTS();
}
