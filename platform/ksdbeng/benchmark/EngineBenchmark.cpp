// Measures the engine on a database of many records of eight fields, and
// the same work done by plain SQLite statements on an equivalent table in
// the same run, then prints each engine figure as a multiple of plain
// SQLite's. Set KESTREL_BENCH_RECORDS to change the record count.
//
// The benchmarks run in the order registered: the fills make the files
// that the others read.
#include "platform/ksdbeng/Engine.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kFields = 8;
constexpr int kUpdates = 10000;
constexpr int kFetches = 100000;
constexpr int kBatch = 10000;  // plain SQLite commits as often as the engine's bulk adds

size_t RecordCount()
{
    const char* given = std::getenv("KESTREL_BENCH_RECORDS");
    return given ? std::strtoul(given, nullptr, 10) : 1000000;
}

const fs::path& Directory()
{
    static fs::path dir = [] {
        fs::path path = fs::temp_directory_path() / ("kestrel-bench-" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
        return path;
    }();
    return dir;
}

std::string EnginePath() { return (Directory() / "bench.kdb").string(); }
std::string PlainPath() { return (Directory() / "plain.db").string(); }

std::string Value(size_t record, int field)
{
    static const char* kWords[] = {"alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf", "hotel"};
    return std::string(kWords[(record + field) % 8]) + "-" + std::to_string(record * 31 + field);
}

// Seconds per benchmark name, for the ratios at the end.
std::map<std::string, double>& Timings()
{
    static std::map<std::string, double> timings;
    return timings;
}

template <class Work>
void Measure(benchmark::State& state, const char* name, Work&& work)
{
    for (auto _ : state) {
        auto start = Clock::now();
        work();
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        Timings()[name] = seconds;
    }
}

void Require(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "benchmark: %s failed\n", what);
        std::exit(1);
    }
}

// ---- The engine -------------------------------------------------------------

eng::SessionNumber OpenSession()
{
    eng::EngineParamBlock block;
    EnginePath().copy(block.databasePath, sizeof block.databasePath - 1);
    eng::SessionNumber sn = 0;
    Require(eng::EngOpenSession(&block, sn, nullptr) == 0, "open session");
    return sn;
}

eng::SessionNumber OpenEngine()
{
    eng::SessionNumber sn = OpenSession();
    uint16_t kind = 0;
    uint8_t a = 0, b = 0;
    Require(eng::EngOpenDatabase(sn, 1, kind, a, b) == 0, "open database");
    return sn;
}

std::vector<eng::FieldId> Fields(eng::SessionNumber sn)
{
    std::vector<eng::FieldId> ids(kFields);
    for (int i = 0; i < kFields; ++i)
        Require(eng::EngGetFieldId(sn, static_cast<uint16_t>(i), ids[i]) == 0, "field id");
    return ids;
}

std::string EngineText(eng::SessionNumber sn, eng::RecordHandle h, eng::FieldId fid)
{
    uint16_t length = 0;
    eng::EngGetFieldLength(sn, h, fid, length);
    std::string text(length, '\0');
    eng::EngGetFieldText(sn, h, fid, std::span<char>(text.data(), text.size()));
    return text;
}

void EngineCreateAndFill(benchmark::State& state)
{
    Measure(state, "create and fill", [] {
        eng::SessionNumber sn = OpenSession();
        Require(eng::EngCreateDatabase(sn) == 0, "create");
        std::vector<eng::FieldId> ids(kFields);
        for (int i = 0; i < kFields; ++i) {
            eng::FieldFormat format;
            format.type = eng::fieldtype::kText;
            Require(eng::EngCopyStructure(sn, ("Field " + std::to_string(i)).c_str(), 0, format, ids[i]) == 0,
                    "field");
        }
        for (size_t r = 0; r < RecordCount(); ++r) {
            eng::RecordHandle h = 0;
            eng::EngNewRecord(sn, h, eng::recordkind::kPlain);
            for (int i = 0; i < kFields; ++i)
                eng::EngPutFieldText(sn, h, ids[i], Value(r, i));
            Require(eng::EngAddRecord(sn, h, 1) == 0, "add");
            eng::EngFreeRecord(sn, h);
        }
        eng::EngFinishWrites(sn);
        eng::EngCloseSession(sn);
    });
}

void EngineOpen(benchmark::State& state)
{
    Measure(state, "open", [] { eng::EngCloseSession(OpenEngine()); });
}

void EngineScan(benchmark::State& state)
{
    eng::SessionNumber sn = OpenEngine();
    std::vector<eng::FieldId> ids = Fields(sn);
    size_t bytes = 0;
    Measure(state, "scan", [&] {
        eng::SetHandle set = 0;
        eng::EngNewFullResultSet(sn, set);
        eng::RecordHandle h = 0;
        while (eng::EngFetchNext(sn, set, h) == 0) {
            bytes += EngineText(sn, h, ids[0]).size() + EngineText(sn, h, ids[5]).size();
            eng::EngFreeRecord(sn, h);
        }
        eng::EngFreeResultSet(sn, set);
    });
    benchmark::DoNotOptimize(bytes);
    eng::EngCloseSession(sn);
}

std::vector<uint32_t> RandomIds(size_t count)
{
    std::mt19937 random(42);
    std::uniform_int_distribution<uint32_t> pick(2, static_cast<uint32_t>(RecordCount() + 1));
    std::vector<uint32_t> ids(count);
    for (auto& id : ids)
        id = pick(random);
    return ids;
}

void EngineFetchById(benchmark::State& state)
{
    eng::SessionNumber sn = OpenEngine();
    std::vector<eng::FieldId> ids = Fields(sn);
    eng::SetHandle set = 0;
    eng::EngNewFullResultSet(sn, set);
    std::vector<uint32_t> wanted = RandomIds(kFetches);
    size_t bytes = 0;
    Measure(state, "fetch by id", [&] {
        for (uint32_t id : wanted) {
            eng::RecordHandle h = 0;
            Require(eng::EngFetchById(sn, set, id, h) == 0, "fetch by id");
            bytes += EngineText(sn, h, ids[0]).size() + EngineText(sn, h, ids[5]).size();
            eng::EngFreeRecord(sn, h);
        }
    });
    benchmark::DoNotOptimize(bytes);
    eng::EngCloseSession(sn);
}

void EngineUpdate(benchmark::State& state)
{
    eng::SessionNumber sn = OpenEngine();
    std::vector<eng::FieldId> ids = Fields(sn);
    eng::SetHandle set = 0;
    eng::EngNewFullResultSet(sn, set);
    std::vector<uint32_t> wanted = RandomIds(kUpdates);
    Measure(state, "update one field", [&] {
        for (uint32_t id : wanted) {
            eng::RecordHandle h = 0;
            Require(eng::EngFetchById(sn, set, id, h) == 0, "fetch for update");
            eng::EngPutFieldText(sn, h, ids[2], "changed-" + std::to_string(id));
            Require(eng::EngUpdateRecord(sn, h, 0) == 0, "update");
            eng::EngFreeRecord(sn, h);
        }
    });
    eng::EngCloseSession(sn);
}

// ---- Plain SQLite -----------------------------------------------------------

sqlite3* OpenPlain()
{
    sqlite3* db = nullptr;
    Require(sqlite3_open_v2(PlainPath().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK,
            "plain open");
    sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    return db;
}

sqlite3_stmt* Prepare(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    Require(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK, sql.c_str());
    return statement;
}

void PlainCreateAndFill(benchmark::State& state)
{
    Measure(state, "plain create and fill", [] {
        sqlite3* db = OpenPlain();
        std::string columns, marks;
        for (int i = 1; i <= kFields; ++i) {
            columns += ", f" + std::to_string(i);
            marks += i > 1 ? ", ?" : "?";
        }
        sqlite3_exec(db, ("CREATE TABLE t(id INTEGER PRIMARY KEY AUTOINCREMENT" + columns + ")").c_str(), nullptr,
                     nullptr, nullptr);
        sqlite3_stmt* insert = Prepare(db, "INSERT INTO t(" + columns.substr(2) + ") VALUES(" + marks + ")");
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (size_t r = 0; r < RecordCount(); ++r) {
            for (int i = 0; i < kFields; ++i) {
                std::string value = Value(r, i);
                sqlite3_bind_text(insert, i + 1, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
            }
            sqlite3_step(insert);
            sqlite3_reset(insert);
            if ((r + 1) % kBatch == 0)
                sqlite3_exec(db, "COMMIT; BEGIN", nullptr, nullptr, nullptr);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_finalize(insert);
        sqlite3_close(db);
    });
}

void PlainOpen(benchmark::State& state)
{
    Measure(state, "plain open", [] {
        sqlite3* db = OpenPlain();
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    });
}

void PlainScan(benchmark::State& state)
{
    sqlite3* db = OpenPlain();
    size_t bytes = 0;
    Measure(state, "plain scan", [&] {
        sqlite3_stmt* scan = Prepare(db, "SELECT f1, f6 FROM t ORDER BY id");
        while (sqlite3_step(scan) == SQLITE_ROW)
            bytes += std::string(reinterpret_cast<const char*>(sqlite3_column_text(scan, 0))).size() +
                     std::string(reinterpret_cast<const char*>(sqlite3_column_text(scan, 1))).size();
        sqlite3_finalize(scan);
    });
    benchmark::DoNotOptimize(bytes);
    sqlite3_close(db);
}

void PlainFetchById(benchmark::State& state)
{
    sqlite3* db = OpenPlain();
    std::vector<uint32_t> wanted = RandomIds(kFetches);
    size_t bytes = 0;
    Measure(state, "plain fetch by id", [&] {
        sqlite3_stmt* fetch = Prepare(db, "SELECT f1, f2, f3, f4, f5, f6, f7, f8 FROM t WHERE id = ?");
        for (uint32_t id : wanted) {
            sqlite3_bind_int64(fetch, 1, id - 1);
            Require(sqlite3_step(fetch) == SQLITE_ROW, "plain fetch");
            bytes += std::string(reinterpret_cast<const char*>(sqlite3_column_text(fetch, 0))).size() +
                     std::string(reinterpret_cast<const char*>(sqlite3_column_text(fetch, 5))).size();
            sqlite3_reset(fetch);
        }
        sqlite3_finalize(fetch);
    });
    benchmark::DoNotOptimize(bytes);
    sqlite3_close(db);
}

void PlainUpdate(benchmark::State& state)
{
    sqlite3* db = OpenPlain();
    std::vector<uint32_t> wanted = RandomIds(kUpdates);
    Measure(state, "plain update one field", [&] {
        sqlite3_stmt* update = Prepare(db, "UPDATE t SET f3 = ? WHERE id = ?");
        for (uint32_t id : wanted) {
            std::string value = "changed-" + std::to_string(id);
            sqlite3_bind_text(update, 1, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(update, 2, id - 1);
            Require(sqlite3_step(update) == SQLITE_DONE, "plain update");
            sqlite3_reset(update);
        }
        sqlite3_finalize(update);
    });
    sqlite3_close(db);
}

void Register(const char* name, void (*work)(benchmark::State&), int iterations)
{
    benchmark::RegisterBenchmark(name, work)->Iterations(iterations)->UseManualTime()->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv)
{
    eng::EngStartup();
    Register("engine/create and fill", EngineCreateAndFill, 1);
    Register("plain/create and fill", PlainCreateAndFill, 1);
    Register("engine/open", EngineOpen, 5);
    Register("plain/open", PlainOpen, 5);
    Register("engine/scan", EngineScan, 1);
    Register("plain/scan", PlainScan, 1);
    Register("engine/fetch by id", EngineFetchById, 1);
    Register("plain/fetch by id", PlainFetchById, 1);
    Register("engine/update one field", EngineUpdate, 1);
    Register("plain/update one field", PlainUpdate, 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\n%zu records of %d fields; engine time as a multiple of plain SQLite:\n", RecordCount(), kFields);
    for (const char* work : {"create and fill", "open", "scan", "fetch by id", "update one field"}) {
        double engine = Timings()[work];
        double plain = Timings()[std::string("plain ") + work];
        std::printf("  %-18s engine %9.3f s   plain %9.3f s   ratio %5.2f\n", work, engine, plain,
                    plain > 0 ? engine / plain : 0.0);
    }
    eng::EngShutdown();
    fs::remove_all(Directory());
    return 0;
}
