// Speed of the table view of record entry: one page down, drawn, at each
// record count given (--records=N[,N...], default 10000,1000000), printed
// side by side with their ratio to the smallest count's; the cells the
// grid asks for per drawing are printed beside them. The table view asks
// only for the rows it shows, through a cursor of its own, so the figures
// should not grow with the record count.
//
// Each count gets its own database of eight text fields, filled in bulk,
// opened as the program opens it and switched to the table view. The
// engine reads a set's record ids as it is walked, so the first page far
// into a fresh set pays once for reaching there; the cases start after it.
#include "controls/TableGrid.h"
#include "platform/testkit/BenchmarkCounts.h"
#include "records/RecordsTesting.h"
#include "records/TableViewDoc.h"
#include "records/TableViewGrid.h"
#include "platform/win/Constants.h"

#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

std::vector<int32_t> counts;
const std::vector<std::string> kFields{"Name", "Company", "City", "State", "Phone", "Hired", "Salary", "Notes"};



class TableViewBenchmark : public rectest::RecordsTest {
protected:
    void Fill(const std::string& name, int32_t records)
    {
        MakeDatabase(name, kFields);
        cEngineSession session(PathOf(name + ".kdb").c_str());
        ASSERT_EQ(session.Open(), 0);
        const eng::SessionNumber sn = session.GetSessionNumber();
        std::vector<eng::FieldId> fields;
        for (const std::string& field : kFields)
            fields.push_back(session.GetDatabase()->FindFieldByName(field.c_str()));
        for (int32_t i = 0; i < records; ++i) {
            const std::string n = std::to_string(i);
            eng::RecordHandle h = 0;
            eng::EngNewRecord(sn, h, eng::recordkind::kPlain);
            for (size_t f = 0; f < fields.size(); ++f)
                eng::EngPutFieldText(sn, h, fields[f], kFields[f] + " " + n);
            eng::EngAddRecord(sn, h, 1);
            eng::EngFreeRecord(sn, h);
        }
        eng::EngFinishWrites(sn);
        session.Close();
    }
};

TEST_F(TableViewBenchmark, PageDownCostsTheSameAtEveryRecordCount)
{
    std::map<int32_t, double> cellsPerPage;
    testkit::BenchmarkFigures figures;
    testkit::cCountFiguresReporter reporter(figures);
    for (int32_t count : counts) {
        std::fprintf(stderr, "filling %d records...\n", count);
        const std::string name = "bench" + std::to_string(count);
        Fill(name, count);
        Open(name);
        ASSERT_EQ(Records().ShowTableView(true), 0);
        testkit::Pump();
        auto* table = dynamic_cast<cTableEditDoc*>(Records().GetView());
        ASSERT_NE(table, nullptr);
        cTableGrid& grid = *table->GetGrid()->GetGrid();
        ASSERT_EQ(table->GetGrid()->GetRowCount(), count);
        // Once far into the set, so that the engine has read its ids.
        grid.HandleKey(VK_END, 0);
        grid.RenderInvalid();
        const int64_t before = grid.GetTextRequests();
        int64_t pages = 0;
        benchmark::RegisterBenchmark(("page down/" + std::to_string(count)).c_str(),
                                     [&](benchmark::State& state) {
                                         for (auto _ : state) {
                                             grid.ScrollTo({0, (count / 2) * grid.RowHeight()}, false);
                                             grid.ScrollRequest(SB_PAGEDOWN, SB_VERT, 0);
                                             grid.RenderInvalid();
                                             ++pages;
                                         }
                                     })
            ->Unit(benchmark::kMicrosecond);
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::ClearRegisteredBenchmarks();
        cellsPerPage[count] = pages ? double(grid.GetTextRequests() - before) / double(pages) : 0;
        EXPECT_EQ(Records().GetCurrentPosition(), 0) << "painting never moved the current record";
        database.reset();
    }
    testkit::PrintCountFigures(figures, counts, 12);
    std::printf("%-12s", "cells/page");
    for (int32_t count : counts)
        std::printf("%17.0f", cellsPerPage[count]);
    std::printf("\n");
}

}  // namespace

// Takes --records=N[,N...] before GoogleTest and Google Benchmark see the
// arguments.
int main(int argc, char** argv)
{
    counts = testkit::BenchmarkRecordCounts(argc, argv);
    std::vector<char*> args = testkit::BenchmarkArguments(argc, argv);
    int argCount = int(args.size());
    testing::InitGoogleTest(&argCount, args.data());
    benchmark::Initialize(&argCount, args.data());
    return RUN_ALL_TESTS();
}
