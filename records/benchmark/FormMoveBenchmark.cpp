// Speed of moving through records in the form view: next, previous, first,
// last and a jump by record number, each through the record command the
// user gives, at each record count given (--records=N[,N...] or
// KESTREL_BENCH_RECORDS, default 10000,1000000), with the figures of every
// count printed side by side and their ratio to the smallest count's. A
// move fetches one record and counts the set for the status bar, so the
// figures should not grow with the record count.
//
// Each count gets its own database of four fields, filled in bulk and
// opened in record entry as the user opens it. The engine reads a set's
// record ids as it is walked, so the set is walked to its end once before
// the cases run.
#include "platform/testkit/BenchmarkCounts.h"
#include "records/RecordsTesting.h"

#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<int32_t> counts;
testkit::BenchmarkFigures figures;

class FormMoveBenchmark : public rectest::RecordsTest {
protected:
    // The database, its records written in bulk.
    void Fill(const std::string& name, int32_t records)
    {
        const std::vector<std::string> fields{"Name", "Street", "City", "Number"};
        MakeDatabase(name, fields);
        cEngineSession session(PathOf(name + ".kdb").c_str());
        ASSERT_EQ(session.Open(), 0);
        const eng::SessionNumber sn = session.GetSessionNumber();
        std::vector<eng::FieldId> ids;
        for (const std::string& field : fields)
            ids.push_back(session.GetDatabase()->FindFieldByName(field.c_str()));
        for (int32_t i = 0; i < records; ++i) {
            const std::string n = std::to_string(i);
            const std::string texts[] = {"Name " + n, "Street " + n, "City " + n, n};
            eng::RecordHandle h = 0;
            eng::EngNewRecord(sn, h, eng::recordkind::kPlain);
            for (size_t f = 0; f < ids.size(); ++f)
                eng::EngPutFieldText(sn, h, ids[f], texts[f]);
            eng::EngAddRecord(sn, h, 1);
            eng::EngFreeRecord(sn, h);
        }
        eng::EngFinishWrites(sn);
        session.Close();
    }
    uint16_t Command(uint16_t command, uint32_t argument = 0) { return View().DoRecordCommand(command, argument); }
    int32_t Position() const { return Records().GetCurrentPosition(); }
    // The move timed, after the untimed step that puts the form where the
    // move has work to do.
    static void Measure(benchmark::State& state, const std::function<void()>& prepare,
                        const std::function<void()>& move)
    {
        for (auto _ : state) {
            state.PauseTiming();
            prepare();
            state.ResumeTiming();
            move();
        }
    }
};

TEST_F(FormMoveBenchmark, MovesInTheFormView)
{
    testkit::cCountFiguresReporter reporter(figures);
    for (const int32_t count : counts) {
        std::fprintf(stderr, "filling %d records...\n", count);
        const std::string name = "bench" + std::to_string(count);
        Fill(name, count);
        Open(name);
        ASSERT_EQ(Records().CountRecords(), uint32_t(count));
        Command(kCmdLastRecord);
        Command(kCmdFirstRecord);
        const int32_t last = count - 1;
        const auto goTo = [this](int32_t position) {
            if (Position() != position)
                Command(kCmdGoToRecord, uint32_t(position));
        };
        const std::pair<const char*, std::function<void(benchmark::State&)>> cases[] = {
            {"next record",
             [&](benchmark::State& s) {
                 Measure(s, [&] { if (Position() >= last) goTo(count / 2); }, [&] { Command(kCmdNextRecord); });
             }},
            {"previous record",
             [&](benchmark::State& s) {
                 Measure(s, [&] { if (Position() <= 0) goTo(count / 2); }, [&] { Command(kCmdPreviousRecord); });
             }},
            {"first record",
             [&](benchmark::State& s) { Measure(s, [&] { goTo(count / 2); }, [&] { Command(kCmdFirstRecord); }); }},
            {"last record",
             [&](benchmark::State& s) { Measure(s, [&] { goTo(count / 2); }, [&] { Command(kCmdLastRecord); }); }},
            {"jump by number",
             [&](benchmark::State& s) {
                 bool far = false;
                 Measure(s, [] {}, [&] {
                     far = !far;
                     Command(kCmdGoToRecord, uint32_t(far ? count * 3 / 4 : count / 4));
                 });
             }},
        };
        for (const auto& [caseName, run] : cases)
            benchmark::RegisterBenchmark((std::string(caseName) + "/" + std::to_string(count)).c_str(), run)
                ->Unit(benchmark::kMicrosecond);
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::ClearRegisteredBenchmarks();
        EXPECT_TRUE(TakeBoxes().empty());
        database.reset();
    }
    testkit::PrintCountFigures(figures, counts, 16);
}

}  // namespace

// Takes --records=N[,N...] before GoogleTest and the benchmark library see
// the arguments.
int main(int argc, char** argv)
{
    counts = testkit::BenchmarkRecordCounts(argc, argv);
    std::vector<char*> args = testkit::BenchmarkArguments(argc, argv);
    int argCount = int(args.size());
    testing::InitGoogleTest(&argCount, args.data());
    benchmark::Initialize(&argCount, args.data());
    const int result = RUN_ALL_TESTS();
    benchmark::Shutdown();
    return result;
}
