// Measures the table control over result sets of 8 fields: drawing the
// first screen, one page down and a jump to the last row, at each record
// count given (--records=N[,N...] or KESTREL_BENCH_RECORDS, default
// 10000,1000000), then prints the figures of every count side by side with
// their ratio to the smallest count's. The grid asks the owner only for the
// cells it shows, so the figures should not grow with the record count; the
// cell texts asked per drawing are printed beside them.
//
// Each count gets its own database in a scratch folder, filled in bulk
// before its cases run. The engine reads a set's record ids as it is walked,
// so the first fetch far into a fresh set pays once for reaching there; that
// fetch is timed apart ("engine: first far fetch") and the cases run on the
// set it leaves.
#include "controls/ResultSetTableTesting.h"
#include "controls/TableGrid.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/kssclutl/ScratchDirectory.h"
#include "platform/testkit/BenchmarkFigures.h"
#include "platform/testkit/GuiTest.h"
#include "platform/win/Constants.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<int32_t> RecordCounts(int argc, char** argv)
{
    std::string text = "10000,1000000";
    if (const char* given = std::getenv("KESTREL_BENCH_RECORDS"))
        text = given;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("--records=", 0) == 0)
            text = argv[i] + 10;
    std::vector<int32_t> counts;
    for (size_t at = 0; at < text.size();) {
        const size_t comma = text.find(',', at);
        counts.push_back(std::stoi(text.substr(at, comma - at)));
        at = comma == std::string::npos ? text.size() : comma + 1;
    }
    return counts;
}

// One database and a table over it in a window.
struct Scale {
    explicit Scale(int32_t records) : records(records), folder("table-benchmark")
    {
        session = std::make_unique<cEngineSession>((folder.path() / "bench").string().c_str());
        CreateHarnessDatabase(*session);
        AddHarnessRecords(*session, records);
        set = std::make_unique<cResultSet>(*session);
        const auto start = std::chrono::steady_clock::now();
        set->FetchAt(uint32_t(records - 1));
        firstFarFetch = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        window.Create(0, cRect::FromSize(0, 0, 800, 600));
        window.Show(1);
        table = new cHarnessTable(&window, cRect::FromSize(0, 0, 780, 580), *set, records, HarnessViewInfo(*session));
        table->CreatePanes();
        testkit::Pump();
    }
    ~Scale()
    {
        delete table;
        set.reset();
        session.reset();
    }

    // Draws what the grid has to show now, as a paint would.
    void Render() const
    {
        table->GetGrid()->RenderInvalid();
    }

    int32_t records;
    double firstFarFetch = 0;  // microseconds
    cScratchDirectory folder;
    std::unique_ptr<cEngineSession> session;
    std::unique_ptr<cResultSet> set;
    cWindow window;
    cHarnessTable* table = nullptr;
};

std::map<std::string, std::map<int32_t, double>> texts;    // case -> count -> cell texts per drawing

void Run(benchmark::State& state, Scale& scale, const char* name, const std::function<void()>& step)
{
    const int64_t before = scale.table->cellTexts;
    for (auto _ : state) {
        step();
        scale.Render();
    }
    const double perDrawing = double(scale.table->cellTexts - before) / double(state.iterations());
    state.counters["cell texts"] = perDrawing;
    texts[name][scale.records] = perDrawing;
}

void FirstScreen(benchmark::State& state, Scale& scale)
{
    Run(state, scale, "first screen", [&] {
        scale.table->GetGrid()->ScrollTo({0, 0}, false);
        scale.table->GetGrid()->Invalidate();
    });
}

void PageDown(benchmark::State& state, Scale& scale)
{
    Run(state, scale, "page down", [&] {
        cTableGrid& grid = *scale.table->GetGrid();
        grid.ScrollTo({0, 0}, false);
        grid.ScrollRequest(SB_PAGEDOWN, SB_VERT, 0);
    });
}

void JumpToLast(benchmark::State& state, Scale& scale)
{
    Run(state, scale, "jump to last row", [&] {
        cTableGrid& grid = *scale.table->GetGrid();
        grid.ScrollTo({0, 0}, false);
        grid.HandleKey(VK_END, 0);
    });
}

// The owner's own cost of the jump: the engine fetching the last record of
// the set by its position, without the table.
void FetchLast(benchmark::State& state, Scale& scale)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(scale.set->FetchAt(uint32_t(scale.records - 1)));
    texts["engine: fetch last"][scale.records] = 0;
}


}  // namespace

int main(int argc, char** argv)
{
    const std::vector<int32_t> counts = RecordCounts(argc, argv);
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i)
        if (std::string(argv[i]).rfind("--records=", 0) != 0)
            args.push_back(argv[i]);
    int argCount = int(args.size());
    benchmark::Initialize(&argCount, args.data());

    cMemoryModule module;
    cApplication app{&module, &module};
    eng::EngStartup();
    const std::pair<const char*, void (*)(benchmark::State&, Scale&)> cases[] = {
        {"first screen", FirstScreen}, {"page down", PageDown}, {"jump to last row", JumpToLast},
        {"engine: fetch last", FetchLast}};
    testkit::FigureReporter reporter;
    auto& figures = reporter.figures;
    for (int32_t count : counts) {
        std::fprintf(stderr, "filling %d records...\n", count);
        Scale scale(count);
        figures["engine: first far fetch"][count] = scale.firstFarFetch;
        texts["engine: first far fetch"][count] = 0;
        for (const auto& [name, run] : cases)
            benchmark::RegisterBenchmark((std::string(name) + "/" + std::to_string(count)).c_str(),
                                         [&scale, run = run](benchmark::State& state) { run(state, scale); })
                ->Unit(benchmark::kMicrosecond);
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::ClearRegisteredBenchmarks();
    }
    std::printf("\n%-18s", "case");
    for (int32_t count : counts)
        std::printf("%14d rec", count);
    std::printf("   ratio   cell texts\n");
    for (const auto& [name, byCount] : figures) {
        std::printf("%-18s", name.c_str());
        for (int32_t count : counts)
            std::printf("%14.1f us", byCount.count(count) ? byCount.at(count) : 0.0);
        const double first = byCount.begin()->second;
        const double last = byCount.rbegin()->second;
        std::printf("   %5.2f   %.0f\n", first > 0 ? last / first : 0.0, texts[name].rbegin()->second);
    }
    eng::EngShutdown();
    benchmark::Shutdown();
    return 0;
}
