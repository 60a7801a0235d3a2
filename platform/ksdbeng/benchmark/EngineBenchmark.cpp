// Measures the engine on a database of many records of eight fields, and
// the same work done by plain SQLite statements on an equivalent table in
// the same run, then prints each engine figure as a multiple of plain
// SQLite's. Set KESTREL_BENCH_RECORDS to change the record count and
// KESTREL_BENCH_RUNS how often each retrieve runs.
//
// Fields 1 to 6 hold texts; field 7 a city (a thousand of them) and field 8
// an amount (a number below 100000), both indexed for the retrieves. The
// retrieves fetch the first 20 records found in database order; plain SQLite
// asks the same with ORDER BY id LIMIT 20 over the same indexes. The sort
// orders every record by field 2 under the database's collating sequence,
// which plain SQLite gets as the same collation. The mass update multiplies
// every amount by 1.1 through the engine's update spec, plain SQLite with one
// UPDATE.
//
// The benchmarks run in the order registered: the fills make the files
// that the others read.
#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/values/Collation.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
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
constexpr int kCityField = 6;     // 0-based
constexpr int kAmountField = 7;
constexpr int kCities = 1000;
constexpr int kAmounts = 100000;
constexpr int kSortField = 1;
constexpr int kFirstRecords = 20;
constexpr int kUpdates = 10000;
constexpr int kFetches = 100000;
constexpr int kBatch = 10000;  // plain SQLite commits as often as the engine's bulk adds

size_t RecordCount()
{
    const char* given = std::getenv("KESTREL_BENCH_RECORDS");
    return given ? std::strtoul(given, nullptr, 10) : 1000000;
}

// How often each retrieve runs; the figure is the mean.
int RetrieveRuns()
{
    const char* given = std::getenv("KESTREL_BENCH_RUNS");
    return given ? std::atoi(given) : 20;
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

std::string City(size_t number)
{
    return "city-" + std::to_string(number);
}

// The records added after the fill (the first screens' newest records)
// have amounts of their own, from kLateAmount on.
constexpr int64_t kLateAmount = 100 * kAmounts;

int64_t Amount(size_t record)
{
    if (record >= RecordCount())
        return kLateAmount + static_cast<int64_t>(record - RecordCount());
    return static_cast<int64_t>((record * 7919) % kAmounts);
}

std::string Value(size_t record, int field)
{
    static const char* kWords[] = {"alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf", "hotel"};
    if (field == kCityField)
        return City(record % kCities);
    if (field == kAmountField)
        return std::to_string(Amount(record));
    return std::string(kWords[(record + field) % 8]) + "-" + std::to_string(record * 31 + field);
}

// The retrieves: an equality on the city, a range of amounts that finds one
// record in a hundred, and one that finds one in twenty thousand.
struct Range {
    int64_t low, high;
};
constexpr Range kWideRange{1000, 1999};
constexpr Range kNarrowRange{5000, 5004};

// Seconds per benchmark name, for the ratios at the end.
std::map<std::string, double>& Timings()
{
    static std::map<std::string, double> timings;
    return timings;
}

// The mean time of the iterations.
template <class Work>
void Measure(benchmark::State& state, const char* name, Work&& work)
{
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        work(runs);
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        Timings()[name] = total / ++runs;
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

// Adds the records numbered `from` up to `to`.
void EngineAdd(eng::SessionNumber sn, const std::vector<eng::FieldId>& ids, size_t from, size_t to)
{
    for (size_t r = from; r < to; ++r) {
        eng::RecordHandle h = 0;
        eng::EngNewRecord(sn, h, eng::recordkind::kPlain);
        for (int i = 0; i < kFields; ++i)
            eng::EngPutFieldText(sn, h, ids[i], Value(r, i));
        Require(eng::EngAddRecord(sn, h, 1) == 0, "add");
        eng::EngFreeRecord(sn, h);
    }
    eng::EngFinishWrites(sn);
}

void EngineCreateAndFill(benchmark::State& state)
{
    Measure(state, "create and fill", [](int) {
        eng::SessionNumber sn = OpenSession();
        Require(eng::EngCreateDatabase(sn) == 0, "create");
        std::vector<eng::FieldId> ids(kFields);
        for (int i = 0; i < kFields; ++i) {
            eng::FieldFormat format;
            format.type = i == kAmountField ? eng::fieldtype::kNumber : eng::fieldtype::kText;
            Require(eng::EngCopyStructure(sn, ("Field " + std::to_string(i)).c_str(), 0, format, ids[i]) == 0,
                    "field");
        }
        EngineAdd(sn, ids, 0, RecordCount());
        eng::EngCloseSession(sn);
    });
}

void EngineOpen(benchmark::State& state)
{
    Measure(state, "open", [](int) { eng::EngCloseSession(OpenEngine()); });
}

void EngineScan(benchmark::State& state)
{
    eng::SessionNumber sn = OpenEngine();
    std::vector<eng::FieldId> ids = Fields(sn);
    size_t bytes = 0;
    Measure(state, "scan", [&](int) {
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
    Measure(state, "fetch by id", [&](int) {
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
    Measure(state, "update one field", [&](int) {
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

void EngineIndex(benchmark::State& state)
{
    eng::SessionNumber sn = OpenEngine();
    std::vector<eng::FieldId> ids = Fields(sn);
    Measure(state, "index two fields", [&](int) {
        Require(eng::EngSetFieldPropertyC(sn, ids[kCityField], 1) == 0, "index city");
        Require(eng::EngSetFieldPropertyC(sn, ids[kAmountField], 1) == 0, "index amount");
    });
    eng::EngCloseSession(sn);
}

// A spec text with one entry.
std::string SpecText(eng::FieldId fid, const std::string& entry)
{
    std::string text(1, '\0');
    text += "\xFF\xFD";
    text.push_back(static_cast<char>((2 * fid + 257) & 0xFF));
    text.push_back(static_cast<char>((2 * fid + 257) >> 8));
    return text + entry + std::string(3, '\0');
}

// Runs a retrieve and fetches the first records, reading two fields of each.
size_t FirstRecords(eng::SessionNumber sn, const std::vector<eng::FieldId>& ids, const std::string& spec,
                    const std::string& sort = {})
{
    eng::SetHandle set = 0;
    auto bytes = [](const std::string& text) {
        return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    };
    Require(eng::EngRunRetrieve(sn, bytes(spec), bytes(sort), set) == 0, "retrieve");
    size_t read = 0;
    eng::RecordHandle h = 0;
    for (int i = 0; i < kFirstRecords && eng::EngFetchNext(sn, set, h) == 0; ++i) {
        read += EngineText(sn, h, ids[0]).size() + EngineText(sn, h, ids[5]).size();
        eng::EngFreeRecord(sn, h);
    }
    eng::EngFreeResultSet(sn, set);
    return read;
}

std::string RangeEntry(const Range& range)
{
    return std::to_string(range.low) + ".." + std::to_string(range.high);
}

template <class Entry>
void EngineRetrieve(benchmark::State& state, const char* name, eng::FieldId (*field)(const std::vector<eng::FieldId>&),
                    Entry&& entry)
{
    eng::SessionNumber sn = OpenEngine();
    std::vector<eng::FieldId> ids = Fields(sn);
    size_t bytes = 0;
    Measure(state, name, [&](int run) { bytes += FirstRecords(sn, ids, SpecText(field(ids), entry(run))); });
    benchmark::DoNotOptimize(bytes);
    eng::EngCloseSession(sn);
}

eng::FieldId CityId(const std::vector<eng::FieldId>& ids) { return ids[kCityField]; }
eng::FieldId AmountId(const std::vector<eng::FieldId>& ids) { return ids[kAmountField]; }

void EngineEquality(benchmark::State& state)
{
    EngineRetrieve(state, "indexed equality", CityId, [](int run) { return City((500 + run) % kCities); });
}

void EngineWideRange(benchmark::State& state)
{
    EngineRetrieve(state, "range, 1 in 100", AmountId, [](int) { return RangeEntry(kWideRange); });
}

void EngineNarrowRange(benchmark::State& state)
{
    EngineRetrieve(state, "range, 1 in 20000", AmountId, [](int) { return RangeEntry(kNarrowRange); });
}

void EngineSort(benchmark::State& state)
{
    eng::SessionNumber sn = OpenEngine();
    std::vector<eng::FieldId> ids = Fields(sn);
    std::string sort{static_cast<char>(ids[kSortField]), 0, 'A', 0, 0, 0};
    size_t bytes = 0;
    Measure(state, "sort by a text", [&](int) { bytes += FirstRecords(sn, ids, std::string(3, '\0'), sort); });
    benchmark::DoNotOptimize(bytes);
    eng::EngCloseSession(sn);
}

// One formula over every record: the amount grows by a tenth.
void EngineMassUpdate(benchmark::State& state)
{
    eng::SessionNumber sn = OpenEngine();
    std::vector<eng::FieldId> ids = Fields(sn);
    Require(eng::EngLockExclusive(sn) == 0, "exclusive use");
    eng::RecordHandle spec = 0;
    eng::EngNewRecord(sn, spec, eng::recordkind::kSpec);
    std::string formula = "[Field " + std::to_string(kAmountField) + "] * 1.1";
    eng::EngPutFieldText(sn, spec, ids[kAmountField], formula);
    uint16_t code = 1, number = 0;
    eng::FieldId field = 0;
    Require(eng::EngCheckWholeSpec(sn, spec, 2, 0, code, field, number) == 0 && code == 0, "update check");
    Measure(state, "mass update", [&](int) {
        eng::SetHandle set = 0;
        Require(eng::EngNewFullResultSet(sn, set) == 0, "set");
        uint32_t count = 0;
        Require(eng::EngApplyMassUpdate(sn, set, 0, 0, 0, count) == 0 && count == RecordCount(), "mass update");
        eng::EngFreeResultSet(sn, set);
    });
    eng::EngUnlockExclusive(sn);
    eng::EngCloseSession(sn);
}

// ---- Plain SQLite -----------------------------------------------------------

// The same collation as the engine's database: its collating sequence.
int CompareByCollation(void* collation, int lengthA, const void* a, int lengthB, const void* b)
{
    return static_cast<const eng::Collation*>(collation)->Compare(
        std::string_view(static_cast<const char*>(a), lengthA), std::string_view(static_cast<const char*>(b), lengthB));
}

sqlite3* OpenPlain()
{
    static eng::Collation collation(1);
    sqlite3* db = nullptr;
    Require(sqlite3_open_v2(PlainPath().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK,
            "plain open");
    sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    sqlite3_create_collation_v2(db, "KS", SQLITE_UTF8, &collation, CompareByCollation, nullptr);
    return db;
}

sqlite3_stmt* Prepare(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    Require(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK, sql.c_str());
    return statement;
}

std::string PlainColumns()
{
    std::string columns;
    for (int i = 1; i <= kFields; ++i)
        columns += (i > 1 ? ", f" : "f") + std::to_string(i);
    return columns;
}

// Inserts the rows numbered `from` up to `to`.
void PlainInsert(sqlite3* db, size_t from, size_t to)
{
    std::string marks;
    for (int i = 1; i <= kFields; ++i)
        marks += i > 1 ? ", ?" : "?";
    sqlite3_stmt* insert = Prepare(db, "INSERT INTO t(" + PlainColumns() + ") VALUES(" + marks + ")");
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (size_t r = from; r < to; ++r) {
        for (int i = 0; i < kFields; ++i) {
            std::string value = Value(r, i);
            if (i == kAmountField)
                sqlite3_bind_double(insert, i + 1, static_cast<double>(Amount(r)));
            else
                sqlite3_bind_text(insert, i + 1, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
        if ((r + 1 - from) % kBatch == 0)
            sqlite3_exec(db, "COMMIT; BEGIN", nullptr, nullptr, nullptr);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(insert);
}

void PlainCreateAndFill(benchmark::State& state)
{
    Measure(state, "plain create and fill", [](int) {
        sqlite3* db = OpenPlain();
        sqlite3_exec(db, ("CREATE TABLE t(id INTEGER PRIMARY KEY AUTOINCREMENT, " + PlainColumns() + ")").c_str(),
                     nullptr, nullptr, nullptr);
        PlainInsert(db, 0, RecordCount());
        sqlite3_close(db);
    });
}

void PlainOpen(benchmark::State& state)
{
    Measure(state, "plain open", [](int) {
        sqlite3* db = OpenPlain();
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    });
}

void PlainScan(benchmark::State& state)
{
    sqlite3* db = OpenPlain();
    size_t bytes = 0;
    Measure(state, "plain scan", [&](int) {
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
    Measure(state, "plain fetch by id", [&](int) {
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
    Measure(state, "plain update one field", [&](int) {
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

void PlainIndex(benchmark::State& state)
{
    sqlite3* db = OpenPlain();
    Measure(state, "plain index two fields", [&](int) {
        Require(sqlite3_exec(db, "CREATE INDEX city ON t(f7 COLLATE KS); CREATE INDEX amount ON t(f8)", nullptr,
                             nullptr, nullptr) == SQLITE_OK,
                "plain index");
    });
    sqlite3_close(db);
}

// The first records a query finds, reading two columns of each.
template <class Bind>
void PlainRetrieve(benchmark::State& state, const char* name, const char* condition, Bind&& bind)
{
    sqlite3* db = OpenPlain();
    size_t bytes = 0;
    std::string text = std::string("SELECT f1, f2, f3, f4, f5, f6, f7, f8 FROM t WHERE ") + condition +
                       " ORDER BY id LIMIT " + std::to_string(kFirstRecords);
    Measure(state, name, [&](int run) {
        sqlite3_stmt* query = Prepare(db, text);
        bind(query, run);
        while (sqlite3_step(query) == SQLITE_ROW)
            bytes += std::string(reinterpret_cast<const char*>(sqlite3_column_text(query, 0))).size() +
                     std::string(reinterpret_cast<const char*>(sqlite3_column_text(query, 5))).size();
        sqlite3_finalize(query);
    });
    benchmark::DoNotOptimize(bytes);
    sqlite3_close(db);
}

void BindRange(sqlite3_stmt* query, const Range& range)
{
    sqlite3_bind_double(query, 1, static_cast<double>(range.low));
    sqlite3_bind_double(query, 2, static_cast<double>(range.high));
}

void PlainEquality(benchmark::State& state)
{
    PlainRetrieve(state, "plain indexed equality", "f7 COLLATE KS = ?", [](sqlite3_stmt* query, int run) {
        std::string city = City((500 + run) % kCities);
        sqlite3_bind_text(query, 1, city.data(), static_cast<int>(city.size()), SQLITE_TRANSIENT);
    });
}

void PlainWideRange(benchmark::State& state)
{
    PlainRetrieve(state, "plain range, 1 in 100", "f8 BETWEEN ? AND ?",
                  [](sqlite3_stmt* query, int) { BindRange(query, kWideRange); });
}

void PlainNarrowRange(benchmark::State& state)
{
    PlainRetrieve(state, "plain range, 1 in 20000", "f8 BETWEEN ? AND ?",
                  [](sqlite3_stmt* query, int) { BindRange(query, kNarrowRange); });
}

void PlainSort(benchmark::State& state)
{
    sqlite3* db = OpenPlain();
    int64_t sum = 0;
    Measure(state, "plain sort by a text", [&](int) {
        sqlite3_stmt* sort = Prepare(db, "SELECT id FROM t ORDER BY f2 COLLATE KS, id");
        while (sqlite3_step(sort) == SQLITE_ROW)
            sum += sqlite3_column_int64(sort, 0);
        sqlite3_finalize(sort);
    });
    benchmark::DoNotOptimize(sum);
    sqlite3_close(db);
}

void PlainMassUpdate(benchmark::State& state)
{
    sqlite3* db = OpenPlain();
    Measure(state, "plain mass update", [&](int) {
        Require(sqlite3_exec(db, "UPDATE t SET f8 = f8 * 1.1", nullptr, nullptr, nullptr) == SQLITE_OK,
                "plain mass update");
    });
    sqlite3_close(db);
}

void Register(const char* name, void (*work)(benchmark::State&), int iterations)
{
    benchmark::RegisterBenchmark(name, work)->Iterations(iterations)->UseManualTime()->Unit(benchmark::kMillisecond);
}

// The first screens wherever the matches lie, at the end of this file.
void RegisterFirstScreens();
void ReportFirstScreens();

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
    Register("engine/index two fields", EngineIndex, 1);
    Register("plain/index two fields", PlainIndex, 1);
    Register("engine/indexed equality", EngineEquality, RetrieveRuns());
    Register("plain/indexed equality", PlainEquality, RetrieveRuns());
    Register("engine/range, 1 in 100", EngineWideRange, RetrieveRuns());
    Register("plain/range, 1 in 100", PlainWideRange, RetrieveRuns());
    Register("engine/range, 1 in 20000", EngineNarrowRange, RetrieveRuns());
    Register("plain/range, 1 in 20000", PlainNarrowRange, RetrieveRuns());
    Register("engine/sort by a text", EngineSort, 1);
    Register("plain/sort by a text", PlainSort, 1);
    Register("engine/mass update", EngineMassUpdate, 1);
    Register("plain/mass update", PlainMassUpdate, 1);
    RegisterFirstScreens();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\n%zu records of %d fields; engine time as a multiple of plain SQLite:\n", RecordCount(), kFields);
    for (const char* work : {"create and fill", "open", "scan", "fetch by id", "update one field", "index two fields",
                             "indexed equality", "range, 1 in 100", "range, 1 in 20000", "sort by a text",
                             "mass update"}) {
        double engine = Timings()[work];
        double plain = Timings()[std::string("plain ") + work];
        std::printf("  %-18s engine %10.3f ms   plain %10.3f ms   ratio %5.2f\n", work, 1000 * engine, 1000 * plain,
                    plain > 0 ? engine / plain : 0.0);
    }
    ReportFirstScreens();
    eng::EngShutdown();
    fs::remove_all(Directory());
    return 0;
}

// ---- Plain-English requests ---------------------------------------------------
//
// How long one request takes to read, from the typed text to the packed
// request, on an order book of 100 000 records: customers and cities
// indexed (a thousand and a hundred of them), products, amounts, dates,
// a yes/no field and sales reps without an index. The requests name fields
// by their names, by what their words mean and by misspellings, and find
// values through the indexes. The lexical data are read once before the
// runs; each request's mean time over the runs is printed, with the goal.
#include "platform/kssclutl/ResourceLibrary.h"

namespace {

constexpr size_t kRequestRecords = 100000;
constexpr double kRequestGoalMs = 50;

void EngineRequests(benchmark::State& state)
{
    std::string error;
    auto library = cResourceLibrary::Load("KSWinRes.dll", error);
    std::vector<uint8_t> grammar;
    Require(library && library->FindData(300, 400, grammar), "the grammar data");
    eng::EngineParamBlock block;
    (Directory() / "requests.kdb").string().copy(block.databasePath, sizeof block.databasePath - 1);
    eng::SessionNumber sn = 0;
    Require(eng::EngOpenSession(&block, sn, nullptr) == 0 && eng::EngCreateDatabase(sn) == 0, "requests database");
    struct Column {
        const char* name;
        uint16_t type;
        bool indexed;
    };
    const Column columns[] = {{"Customer", eng::fieldtype::kText, true},  {"City", eng::fieldtype::kText, true},
                              {"Product", eng::fieldtype::kText, false},  {"Amount", eng::fieldtype::kMoney, false},
                              {"Order Date", eng::fieldtype::kDate, false}, {"Shipped", eng::fieldtype::kYesNo, false},
                              {"Sales Rep", eng::fieldtype::kText, false}};
    std::vector<eng::FieldId> ids;
    for (const Column& column : columns) {
        eng::FieldFormat format;
        format.type = column.type;
        ids.emplace_back();
        Require(eng::EngCopyStructure(sn, column.name, 0, format, ids.back()) == 0, "request field");
        if (column.indexed)
            Require(eng::EngSetFieldPropertyC(sn, ids.back(), 1) == 0, "request index");
    }
    static const char* kProducts[] = {"Widget", "Gadget", "Gizmo", "Sprocket"};
    static const char* kReps[] = {"Ann Lee", "Bob Ray", "Lou Moss"};
    for (size_t r = 0; r < kRequestRecords; ++r) {
        eng::RecordHandle h = 0;
        eng::EngNewRecord(sn, h, eng::recordkind::kPlain);
        const std::string values[] = {"Customer " + std::to_string(r % 1000),
                                      r % 100 == 7 ? "Boston" : "Town " + std::to_string(r % 100),
                                      kProducts[r % 4],
                                      std::to_string(Amount(r) / 10),
                                      std::to_string(1 + r % 12) + "/" + std::to_string(1 + r % 28) + "/" +
                                          std::to_string(2015 + r % 10),
                                      r % 3 ? "Y" : "N",
                                      kReps[r % 3]};
        for (size_t i = 0; i < ids.size(); ++i)
            eng::EngPutFieldText(sn, h, ids[i], values[i]);
        Require(eng::EngAddRecord(sn, h, 1) == 0, "request record");
        eng::EngFreeRecord(sn, h);
    }
    eng::EngFinishWrites(sn);
    const char* requests[] = {
        "show orders from Customer 17 in Boston sorted by amount",
        "list the orders in Boston whose amount is over 5000 shipped in 2020",
        "how many orders are there in Town 42",
        "show the 10 most expensive orders",
        "list orders by Ann Lee from Customer 5",
        "show orders from Bostn",
        "total amount by city",
    };
    auto read = [&](const char* request) {
        eng::QueryOpenRecord open;
        open.size = static_cast<uint16_t>(grammar.size());
        open.grammar = grammar.data();
        eng::QueryAnswerRecord answer;
        Require(eng::EngQueryOpen(sn, open, 0, 0) == 0, "query open");
        eng::EngQueryAnswer(0, answer, -103, 0, "");
        uint16_t result = eng::EngQueryAnswer(0, answer, 1, 0, request);
        std::vector<uint8_t> packed(result == 14 ? answer.count : 0);
        std::string said = result == 14 ? "" : std::string(", asks: ") + (answer.question ? answer.question : "");
        if (result == 14)
            eng::EngQueryTakeRequest(0, packed);
        eng::EngQueryClose(0);
        return said;
    };
    // The lexical data and the spelling dictionary are read by the first request.
    auto first = Clock::now();
    read(requests[0]);
    double loading = std::chrono::duration<double>(Clock::now() - first).count();
    std::vector<double> totals(std::size(requests));
    std::vector<std::string> results(std::size(requests));
    int runs = 0;
    Measure(state, "plain-English requests", [&](int) {
        for (size_t k = 0; k < std::size(requests); ++k) {
            auto start = Clock::now();
            results[k] = read(requests[k]);
            totals[k] += std::chrono::duration<double>(Clock::now() - start).count();
        }
        ++runs;
    });
    eng::EngCloseSession(sn);
    std::printf("\nplain-English requests on %zu records (first request, reading the lexical data: %.1f ms):\n",
                kRequestRecords, 1000 * loading);
    for (size_t k = 0; k < std::size(requests); ++k)
        std::printf("  %-70s %7.2f ms (goal %.0f ms)%s\n", requests[k], 1000 * totals[k] / runs, kRequestGoalMs,
                    results[k].c_str());
}

const bool kRequestsRegistered =
    (benchmark::RegisterBenchmark("engine/plain-English requests", EngineRequests)
         ->Iterations(5)
         ->UseManualTime()
         ->Unit(benchmark::kMillisecond),
     true);

}  // namespace

// ---- First screens wherever the matches lie ---------------------------------
//
// The first screen (the first records in database order) of an equality, of
// a range spread over the file and of a range that only the newest records
// meet: a hundredth more records, added after the others, with amounts from
// kLateAmount on. Plain SQLite answers each by its natural plan and by a walk
// in id order with the index left out (a "+" before the column), and the
// engine is compared with the better of the two.

namespace {

size_t NewestRecords()
{
    return RecordCount() / 100;
}

Range NewestRange()
{
    return {kLateAmount, kLateAmount + static_cast<int64_t>(NewestRecords()) - 1};
}

void EngineAddNewest(benchmark::State& state)
{
    Measure(state, "add the newest records", [](int) {
        eng::SessionNumber sn = OpenEngine();
        EngineAdd(sn, Fields(sn), RecordCount(), RecordCount() + NewestRecords());
        eng::EngCloseSession(sn);
    });
}

void PlainAddNewest(benchmark::State& state)
{
    Measure(state, "plain add the newest records", [](int) {
        sqlite3* db = OpenPlain();
        PlainInsert(db, RecordCount(), RecordCount() + NewestRecords());
        sqlite3_close(db);
    });
}

std::string EqualityCity(int run)
{
    return City((700 + run) % kCities);
}

void BindCity(sqlite3_stmt* query, int run)
{
    std::string city = EqualityCity(run);
    sqlite3_bind_text(query, 1, city.data(), static_cast<int>(city.size()), SQLITE_TRANSIENT);
}

struct FirstScreen {
    const char* name;
    eng::FieldId (*field)(const std::vector<eng::FieldId>&);
    std::string (*entry)(int run);
    const char* natural;  // plain SQLite's condition
    const char* walk;     // the same, its index left out
    void (*bind)(sqlite3_stmt* query, int run);
};

const FirstScreen kFirstScreens[] = {
    {"first screen, equality", CityId, EqualityCity, "f7 COLLATE KS = ?", "+f7 = ? COLLATE KS", BindCity},
    {"first screen, range", AmountId, [](int) { return RangeEntry(kWideRange); }, "f8 BETWEEN ? AND ?",
     "+f8 BETWEEN ? AND ?", [](sqlite3_stmt* query, int) { BindRange(query, kWideRange); }},
    {"first screen, newest", AmountId, [](int) { return RangeEntry(NewestRange()); }, "f8 BETWEEN ? AND ?",
     "+f8 BETWEEN ? AND ?", [](sqlite3_stmt* query, int) { BindRange(query, NewestRange()); }},
};

void RegisterFirstScreens()
{
    Register("engine/add the newest records", EngineAddNewest, 1);
    Register("plain/add the newest records", PlainAddNewest, 1);
    auto timed = [](const std::string& name, auto work) {
        benchmark::RegisterBenchmark(name.c_str(), work)
            ->Iterations(RetrieveRuns())
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    };
    for (const FirstScreen& c : kFirstScreens) {
        std::string name = c.name;
        timed("engine/" + name, [&c](benchmark::State& state) { EngineRetrieve(state, c.name, c.field, c.entry); });
        timed("plain/" + name, [&c, name](benchmark::State& state) {
            PlainRetrieve(state, ("plain " + name).c_str(), c.natural, c.bind);
        });
        timed("plain walk/" + name, [&c, name](benchmark::State& state) {
            PlainRetrieve(state, ("plain walk " + name).c_str(), c.walk, c.bind);
        });
    }
}

void ReportFirstScreens()
{
    std::printf("\nFirst screens of %d records; plain SQLite by its natural plan and by a walk in id order,\n"
                "the engine as a multiple of the better:\n",
                kFirstRecords);
    for (const FirstScreen& c : kFirstScreens) {
        double engine = Timings()[c.name];
        double natural = Timings()[std::string("plain ") + c.name];
        double walk = Timings()[std::string("plain walk ") + c.name];
        double best = std::min(natural, walk);
        std::printf("  %-24s engine %8.3f ms   natural %8.3f ms   walk %8.3f ms   ratio %5.2f\n", c.name,
                    1000 * engine, 1000 * natural, 1000 * walk, best > 0 ? engine / best : 0.0);
    }
}

}  // namespace
