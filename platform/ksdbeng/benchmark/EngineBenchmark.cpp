// Measures the engine on databases of many records of eight fields, and the
// same work done by plain SQLite statements on an equivalent table in the
// same run, then prints each engine figure beside plain SQLite's with their
// ratio, and how the figures grow with the record count.
//
// The record counts come from --records=N[,N...] or KESTREL_BENCH_RECORDS
// (default 100000,1000000,5000000); every count gets its own files and the
// whole run of cases. KESTREL_BENCH_RUNS says how often each retrieve runs.
// With --benchmark_repetitions every repetition of a fill starts from a new
// file, and a figure is the median of its repetitions.
//
// Fields 1 to 6 hold texts; field 7 a city (a thousand of them) and field 8
// an amount, both indexed for the retrieves. The amounts of all but the
// newest records lie below 100000; the newest few thousand have amounts of
// their own, which the late range finds. The retrieves fetch the first 20
// records found in database order, reading two fields of each; plain SQLite
// asks the same with ORDER BY id LIMIT 20, once in its own plan and once
// walking the ids, and the faster plan is the one compared. The sort orders
// every record by field 2 under the database's collating sequence, which
// plain SQLite gets as the same collation.
//
// The updates make every amount grow by a tenth: the engine's mass update
// through its update spec with the database held exclusively (one
// statement) and shared (record by record), and a program's own loop of
// fetch next, put field and update record; plain SQLite row by row (a
// cursor and an UPDATE per row, committed every 10000 rows as the engine
// commits its held writes) and in one UPDATE.
//
// The mass delete takes the records whose city lies from "city-0" up to
// "city-5" (445 of every 1000): the engine as the program's mass delete
// does it, the records of a retrieve deleted one at a time from the front
// of the set, held and committed in batches, and plain SQLite in one DELETE;
// each run on a fresh copy of the files.
//
// The cases run in the order registered: the fills make the files that
// the others read, and the updates and then the deletes come last.
#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/values/Collation.h"
#include "platform/ksdbeng/values/Resources.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kFields = 8;
constexpr int kCityField = 6;  // 0-based
constexpr int kAmountField = 7;
constexpr int kSortField = 1;
constexpr int kCities = 1000;
constexpr int64_t kAmounts = 100000;
constexpr size_t kLateRecords = 5000;
constexpr int kFirstRecords = 20;
constexpr int kUpdates = 10000;
constexpr int kFetches = 100000;
constexpr int kBatch = 10000;  // plain SQLite commits as often as the engine its held writes

void Require(bool ok, const std::string& what)
{
    if (!ok) {
        std::fprintf(stderr, "benchmark: %s failed\n", what.c_str());
        std::exit(1);
    }
}

// ---- The run's choices --------------------------------------------------------

std::vector<size_t> ParseCounts(std::string_view text)
{
    std::vector<size_t> counts;
    while (!text.empty()) {
        size_t comma = std::min(text.find(','), text.size());
        size_t count = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + comma, count);
        Require(error == std::errc() && end == text.data() + comma && count > 0, "reading the record counts");
        counts.push_back(count);
        text.remove_prefix(std::min(comma + 1, text.size()));
    }
    return counts;
}

// Takes --records=... out of the arguments, so the benchmark library sees
// only its own.
std::vector<size_t> RecordCounts(int& argc, char** argv)
{
    const char* given = std::getenv("KESTREL_BENCH_RECORDS");
    std::string text = given ? given : "100000,1000000,5000000";
    constexpr std::string_view kFlag = "--records=";
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]).starts_with(kFlag))
            text = argv[i] + kFlag.size();
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return ParseCounts(text);
}

// How often each retrieve runs; the figure is the mean.
int RetrieveRuns()
{
    const char* given = std::getenv("KESTREL_BENCH_RUNS");
    return given ? std::max(1, std::atoi(given)) : 20;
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

// One record count: its files and the data its records hold.
struct Scale {
    size_t records;

    fs::path Folder() const { return Directory() / std::to_string(records); }
    std::string EnginePath() const { return (Folder() / "bench.kdb").string(); }
    std::string PlainPath() const { return (Folder() / "plain.db").string(); }
    // The records from here on are the newest, with amounts of their own.
    size_t FirstLate() const { return records - std::min(kLateRecords, records / 2); }

    int64_t Amount(size_t record) const
    {
        return record >= FirstLate() ? kAmounts + int64_t(record - FirstLate()) : int64_t((record * 7919) % kAmounts);
    }
    std::string Value(size_t record, int field) const
    {
        static const char* kWords[] = {"alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf", "hotel"};
        if (field == kCityField)
            return City(record % kCities);
        if (field == kAmountField)
            return std::to_string(Amount(record));
        return std::string(kWords[(record + size_t(field)) % 8]) + "-" + std::to_string(record * 31 + size_t(field));
    }
    static std::string City(size_t number) { return "city-" + std::to_string(number); }
};

// Removes what a fill would find of an earlier one.
void RemoveFiles(const std::string& path)
{
    for (const char* suffix : {"", "-wal", "-shm", "-journal", "-lock"})
        fs::remove(path + suffix);
}

std::vector<uint32_t> RandomIds(const Scale& scale, size_t count)
{
    std::mt19937 random(42);
    std::uniform_int_distribution<uint32_t> pick(2, static_cast<uint32_t>(scale.records + 1));
    std::vector<uint32_t> ids(count);
    for (auto& id : ids)
        id = pick(random);
    return ids;
}

// The amount grown by a tenth, as a program would write it back.
std::string GrownAmount(std::string_view amount)
{
    double value = 0;
    std::from_chars(amount.data(), amount.data() + amount.size(), value);
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, value * 1.1);
    return std::string(text, end);
}

// ---- Timings -------------------------------------------------------------------

std::string Key(const Scale& scale, const std::string& work)
{
    return std::to_string(scale.records) + "/" + work;
}

// The mean time of each call's iterations, by scale and work.
std::map<std::string, std::vector<double>>& Samples()
{
    static std::map<std::string, std::vector<double>> samples;
    return samples;
}

// The median over repetitions; 0 when the work did not run.
double Seconds(const Scale& scale, const std::string& work)
{
    auto found = Samples().find(Key(scale, work));
    if (found == Samples().end() || found->second.empty())
        return 0;
    std::vector<double> sorted = found->second;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
}

// Times each iteration; `prepare` runs before each, outside the time.
template <class Work, class Prepare>
void Measure(benchmark::State& state, const Scale& scale, const std::string& work, Work&& body, Prepare&& prepare)
{
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        prepare();
        auto start = Clock::now();
        body(runs);
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        ++runs;
    }
    Samples()[Key(scale, work)].push_back(total / std::max(runs, 1));
}

template <class Work>
void Measure(benchmark::State& state, const Scale& scale, const std::string& work, Work&& body)
{
    Measure(state, scale, work, std::forward<Work>(body), [] {});
}

// ---- The engine ------------------------------------------------------------------

eng::SessionNumber OpenSession(const std::string& path)
{
    eng::EngineParamBlock block;
    Require(path.size() < sizeof block.databasePath, "a short enough path");
    path.copy(block.databasePath, sizeof block.databasePath - 1);
    eng::SessionNumber sn = 0;
    Require(eng::EngOpenSession(&block, sn, nullptr) == 0, "open session");
    return sn;
}

// A session with the database open and its field ids.
struct EngineSession {
    eng::SessionNumber sn = 0;
    std::vector<eng::FieldId> ids;

    explicit EngineSession(const Scale& scale) : EngineSession(scale.EnginePath()) {}
    explicit EngineSession(const std::string& path) : sn(OpenSession(path)), ids(kFields)
    {
        uint16_t kind = 0;
        uint8_t a = 0, b = 0;
        Require(eng::EngOpenDatabase(sn, 1, kind, a, b) == 0, "open database");
        for (int i = 0; i < kFields; ++i)
            Require(eng::EngGetFieldId(sn, static_cast<uint16_t>(i), ids[i]) == 0, "field id");
    }
    ~EngineSession() { eng::EngCloseSession(sn); }
    EngineSession(const EngineSession&) = delete;
    EngineSession& operator=(const EngineSession&) = delete;

    std::string Text(eng::RecordHandle h, int field) const
    {
        uint16_t length = 0;
        eng::EngGetFieldLength(sn, h, ids[field], length);
        std::string text(length, '\0');
        eng::EngGetFieldText(sn, h, ids[field], std::span<char>(text.data(), text.size()));
        return text;
    }
    // The two fields every read takes.
    size_t ReadTwo(eng::RecordHandle h) const { return Text(h, 0).size() + Text(h, 5).size(); }
};

void EngineCreateAndFill(benchmark::State& state, const Scale& scale)
{
    auto fresh = [&] {
        fs::create_directories(scale.Folder());
        RemoveFiles(scale.EnginePath());
        fs::remove(scale.Folder() / "bench.kdx");
    };
    Measure(state, scale, "create and fill", [&](int) {
        eng::SessionNumber sn = OpenSession(scale.EnginePath());
        Require(eng::EngCreateDatabase(sn) == 0, "create");
        std::vector<eng::FieldId> ids(kFields);
        for (int i = 0; i < kFields; ++i) {
            eng::FieldFormat format;
            format.type = i == kAmountField ? eng::fieldtype::kNumber : eng::fieldtype::kText;
            Require(eng::EngCopyStructure(sn, ("Field " + std::to_string(i)).c_str(), 0, format, ids[i]) == 0,
                    "field");
        }
        for (size_t r = 0; r < scale.records; ++r) {
            eng::RecordHandle h = 0;
            eng::EngNewRecord(sn, h, eng::recordkind::kPlain);
            for (int i = 0; i < kFields; ++i)
                eng::EngPutFieldText(sn, h, ids[i], scale.Value(r, i));
            Require(eng::EngAddRecord(sn, h, 1) == 0, "add");
            eng::EngFreeRecord(sn, h);
        }
        eng::EngFinishWrites(sn);
        eng::EngCloseSession(sn);
    }, fresh);
}

void EngineOpen(benchmark::State& state, const Scale& scale)
{
    Measure(state, scale, "open", [&](int) { EngineSession session(scale); });
}

void EngineScan(benchmark::State& state, const Scale& scale)
{
    EngineSession session(scale);
    size_t bytes = 0;
    Measure(state, scale, "scan", [&](int) {
        eng::SetHandle set = 0;
        eng::EngNewFullResultSet(session.sn, set);
        eng::RecordHandle h = 0;
        while (eng::EngFetchNext(session.sn, set, h) == 0) {
            bytes += session.ReadTwo(h);
            eng::EngFreeRecord(session.sn, h);
        }
        eng::EngFreeResultSet(session.sn, set);
    });
    benchmark::DoNotOptimize(bytes);
}

void EngineFetchById(benchmark::State& state, const Scale& scale)
{
    EngineSession session(scale);
    eng::SetHandle set = 0;
    eng::EngNewFullResultSet(session.sn, set);
    std::vector<uint32_t> wanted = RandomIds(scale, kFetches);
    size_t bytes = 0;
    Measure(state, scale, "fetch by id", [&](int) {
        for (uint32_t id : wanted) {
            eng::RecordHandle h = 0;
            Require(eng::EngFetchById(session.sn, set, id, h) == 0, "fetch by id");
            bytes += session.ReadTwo(h);
            eng::EngFreeRecord(session.sn, h);
        }
    });
    benchmark::DoNotOptimize(bytes);
}

void EngineUpdate(benchmark::State& state, const Scale& scale)
{
    EngineSession session(scale);
    eng::SetHandle set = 0;
    eng::EngNewFullResultSet(session.sn, set);
    std::vector<uint32_t> wanted = RandomIds(scale, kUpdates);
    Measure(state, scale, "update one field", [&](int run) {
        for (uint32_t id : wanted) {
            eng::RecordHandle h = 0;
            Require(eng::EngFetchById(session.sn, set, id, h) == 0, "fetch for update");
            eng::EngPutFieldText(session.sn, h, session.ids[2], "changed-" + std::to_string(id + run));
            Require(eng::EngUpdateRecord(session.sn, h, 0) == 0, "update");
            eng::EngFreeRecord(session.sn, h);
        }
    });
}

void EngineIndex(benchmark::State& state, const Scale& scale)
{
    EngineSession session(scale);
    auto unindexed = [&] {
        for (int field : {kCityField, kAmountField})
            Require(eng::EngSetFieldPropertyC(session.sn, session.ids[field], 0) == 0, "drop an index");
    };
    Measure(state, scale, "index two fields", [&](int) {
        for (int field : {kCityField, kAmountField})
            Require(eng::EngSetFieldPropertyC(session.sn, session.ids[field], 1) == 0, "index");
    }, unindexed);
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

std::span<const uint8_t> BytesOf(const std::string& text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Runs a retrieve and fetches the first records, reading two fields of each.
size_t FirstRecords(const EngineSession& session, const std::string& spec, const std::string& sort = {})
{
    eng::SetHandle set = 0;
    Require(eng::EngRunRetrieve(session.sn, BytesOf(spec), BytesOf(sort), set) == 0, "retrieve");
    size_t read = 0;
    eng::RecordHandle h = 0;
    for (int i = 0; i < kFirstRecords && eng::EngFetchNext(session.sn, set, h) == 0; ++i) {
        read += session.ReadTwo(h);
        eng::EngFreeRecord(session.sn, h);
    }
    eng::EngFreeResultSet(session.sn, set);
    return read;
}

void EngineSort(benchmark::State& state, const Scale& scale)
{
    EngineSession session(scale);
    std::string sort{static_cast<char>(session.ids[kSortField]), 0, 'A', 0, 0, 0};
    size_t bytes = 0;
    Measure(state, scale, "sort by a text", [&](int) { bytes += FirstRecords(session, std::string(3, '\0'), sort); });
    benchmark::DoNotOptimize(bytes);
}

// A session whose update spec makes the amount grow by a tenth.
struct UpdatingSession : EngineSession {
    explicit UpdatingSession(const Scale& scale) : EngineSession(scale)
    {
        eng::RecordHandle spec = 0;
        eng::EngNewRecord(sn, spec, eng::recordkind::kSpec);
        std::string formula = "[Field " + std::to_string(kAmountField) + "] * 1.1";
        eng::EngPutFieldText(sn, spec, ids[kAmountField], formula);
        uint16_t code = 1, number = 0;
        eng::FieldId field = 0;
        Require(eng::EngCheckWholeSpec(sn, spec, 2, 0, code, field, number) == 0 && code == 0, "update check");
        eng::EngFreeRecord(sn, spec);
    }

    void ApplyToAll(size_t records) const
    {
        eng::SetHandle set = 0;
        Require(eng::EngNewFullResultSet(sn, set) == 0, "set");
        eng::UpdateCounts counts;
        Require(eng::EngApplyMassUpdate(sn, set, 0, 0, 0, counts) == 0 && counts.written == records, "mass update");
        eng::EngFreeResultSet(sn, set);
    }
};

// Held exclusively, the mass update is one statement.
void EngineExclusiveMassUpdate(benchmark::State& state, const Scale& scale)
{
    UpdatingSession session(scale);
    Require(eng::EngLockExclusive(session.sn) == 0, "exclusive use");
    Measure(state, scale, "mass update, exclusive", [&](int) { session.ApplyToAll(scale.records); });
    eng::EngUnlockExclusive(session.sn);
}

// Shared, it goes record by record.
void EngineSharedMassUpdate(benchmark::State& state, const Scale& scale)
{
    UpdatingSession session(scale);
    Measure(state, scale, "mass update, shared", [&](int) { session.ApplyToAll(scale.records); });
}

// A program's own loop over every record, its writes batched.
void EngineProgramLoop(benchmark::State& state, const Scale& scale)
{
    EngineSession session(scale);
    eng::FieldId amount = session.ids[kAmountField];
    Measure(state, scale, "program loop", [&](int) {
        eng::SetHandle set = 0;
        Require(eng::EngNewFullResultSet(session.sn, set) == 0, "set");
        eng::RecordHandle h = 0;
        size_t count = 0;
        char raw[64];
        while (eng::EngFetchNext(session.sn, set, h) == 0) {
            eng::EngGetFieldRawText(session.sn, h, amount, std::span<char>(raw, sizeof raw));
            eng::EngPutFieldText(session.sn, h, amount, GrownAmount(raw));
            Require(eng::EngUpdateRecord(session.sn, h, 1) == 0, "update in the loop");
            eng::EngFreeRecord(session.sn, h);
            ++count;
        }
        eng::EngFreeResultSet(session.sn, set);
        Require(eng::EngActivityBoundary(session.sn) == 0 && count == scale.records, "the loop's writes");
    });
}

// ---- Plain SQLite -------------------------------------------------------------

// The same collation as the engine's database: its collating sequence.
int CompareByCollation(void* collation, int lengthA, const void* a, int lengthB, const void* b)
{
    return static_cast<const eng::Collation*>(collation)->Compare(
        std::string_view(static_cast<const char*>(a), lengthA), std::string_view(static_cast<const char*>(b), lengthB));
}

class Plain {
public:
    explicit Plain(const Scale& scale) : Plain(scale.PlainPath()) {}
    explicit Plain(const std::string& path)
    {
        static eng::Collation collation(1);
        Require(sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                nullptr) == SQLITE_OK,
                "plain open");
        Run("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
        sqlite3_create_collation_v2(db_, "KS", SQLITE_UTF8, &collation, CompareByCollation, nullptr);
    }
    ~Plain() { sqlite3_close_v2(db_); }
    Plain(const Plain&) = delete;
    Plain& operator=(const Plain&) = delete;

    void Run(const std::string& sql) { Require(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK, sql); }

    // A statement finalized with its scope.
    class Statement {
    public:
        Statement(sqlite3* db, const std::string& sql)
        {
            Require(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement_, nullptr) == SQLITE_OK, sql);
        }
        ~Statement() { sqlite3_finalize(statement_); }
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;
        operator sqlite3_stmt*() const { return statement_; }
        bool Row() { return sqlite3_step(statement_) == SQLITE_ROW; }
        void Done(const char* what)
        {
            Require(sqlite3_step(statement_) == SQLITE_DONE, what);
            sqlite3_reset(statement_);
        }
        // A column's text, taken out as the engine's caller takes a field's.
        std::string Text(int column) const
        {
            return reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        }

    private:
        sqlite3_stmt* statement_ = nullptr;
    };
    Statement Prepare(const std::string& sql) { return Statement(db_, sql); }

private:
    sqlite3* db_ = nullptr;
};

void PlainCreateAndFill(benchmark::State& state, const Scale& scale)
{
    auto fresh = [&] {
        fs::create_directories(scale.Folder());
        RemoveFiles(scale.PlainPath());
    };
    Measure(state, scale, "plain create and fill", [&](int) {
        Plain db(scale);
        std::string columns, marks;
        for (int i = 1; i <= kFields; ++i) {
            columns += ", f" + std::to_string(i);
            marks += i > 1 ? ", ?" : "?";
        }
        db.Run("CREATE TABLE t(id INTEGER PRIMARY KEY AUTOINCREMENT" + columns + ")");
        Plain::Statement insert = db.Prepare("INSERT INTO t(" + columns.substr(2) + ") VALUES(" + marks + ")");
        db.Run("BEGIN");
        for (size_t r = 0; r < scale.records; ++r) {
            for (int i = 0; i < kFields; ++i) {
                std::string value = scale.Value(r, i);
                if (i == kAmountField)
                    sqlite3_bind_double(insert, i + 1, static_cast<double>(scale.Amount(r)));
                else
                    sqlite3_bind_text(insert, i + 1, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
            }
            insert.Done("plain insert");
            if ((r + 1) % kBatch == 0)
                db.Run("COMMIT; BEGIN");
        }
        db.Run("COMMIT");
    }, fresh);
}

void PlainOpen(benchmark::State& state, const Scale& scale)
{
    Measure(state, scale, "plain open", [&](int) {
        Plain db(scale);
        db.Run("SELECT count(*) FROM sqlite_master");
    });
}

// Times a query stepped to its end: `bind` sets its parameters for a run,
// `read` takes something of each row.
template <class Bind, class Read>
void TimeQuery(benchmark::State& state, const Scale& scale, const std::string& work, const std::string& sql,
               Bind&& bind, Read&& read)
{
    Plain db(scale);
    size_t taken = 0;
    Measure(state, scale, work, [&](int run) {
        Plain::Statement query = db.Prepare(sql);
        bind(query, run);
        while (query.Row())
            taken += read(query);
    });
    benchmark::DoNotOptimize(taken);
}

void NoParameters(Plain::Statement&, int) {}

size_t TwoTexts(Plain::Statement& row, int first, int second)
{
    return row.Text(first).size() + row.Text(second).size();
}

void PlainScan(benchmark::State& state, const Scale& scale)
{
    TimeQuery(state, scale, "plain scan", "SELECT f1, f6 FROM t ORDER BY id", NoParameters,
              [](Plain::Statement& row) { return TwoTexts(row, 0, 1); });
}

void PlainFetchById(benchmark::State& state, const Scale& scale)
{
    Plain db(scale);
    std::vector<uint32_t> wanted = RandomIds(scale, kFetches);
    size_t bytes = 0;
    Measure(state, scale, "plain fetch by id", [&](int) {
        Plain::Statement fetch = db.Prepare("SELECT f1, f2, f3, f4, f5, f6, f7, f8 FROM t WHERE id = ?");
        for (uint32_t id : wanted) {
            sqlite3_bind_int64(fetch, 1, id - 1);
            Require(fetch.Row(), "plain fetch");
            bytes += TwoTexts(fetch, 0, 5);
            sqlite3_reset(fetch);
        }
    });
    benchmark::DoNotOptimize(bytes);
}

void PlainUpdate(benchmark::State& state, const Scale& scale)
{
    Plain db(scale);
    std::vector<uint32_t> wanted = RandomIds(scale, kUpdates);
    Measure(state, scale, "plain update one field", [&](int run) {
        Plain::Statement update = db.Prepare("UPDATE t SET f3 = ? WHERE id = ?");
        for (uint32_t id : wanted) {
            std::string value = "changed-" + std::to_string(id + uint32_t(run));
            sqlite3_bind_text(update, 1, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(update, 2, id - 1);
            update.Done("plain update");
        }
    });
}

void PlainIndex(benchmark::State& state, const Scale& scale)
{
    Plain db(scale);
    Measure(state, scale, "plain index two fields", [&](int) {
        db.Run("CREATE INDEX city ON t(f7 COLLATE KS); CREATE INDEX amount ON t(f8)");
    }, [&] { db.Run("DROP INDEX IF EXISTS city; DROP INDEX IF EXISTS amount"); });
}

void PlainSort(benchmark::State& state, const Scale& scale)
{
    TimeQuery(state, scale, "plain sort by a text", "SELECT id FROM t ORDER BY f2 COLLATE KS, id", NoParameters,
              [](Plain::Statement& row) { return static_cast<size_t>(sqlite3_column_int64(row, 0)); });
}

// A cursor over every amount and an UPDATE per row.
void PlainRowByRow(benchmark::State& state, const Scale& scale)
{
    Plain db(scale);
    Measure(state, scale, "plain update row by row", [&](int) {
        Plain::Statement rows = db.Prepare("SELECT id, f8 FROM t ORDER BY id");
        Plain::Statement update = db.Prepare("UPDATE t SET f8 = ?2 WHERE id = ?1");
        db.Run("BEGIN");
        size_t count = 0;
        while (rows.Row()) {
            sqlite3_bind_int64(update, 1, sqlite3_column_int64(rows, 0));
            sqlite3_bind_double(update, 2, sqlite3_column_double(rows, 1) * 1.1);
            update.Done("plain update of a row");
            if (++count % kBatch == 0)
                db.Run("COMMIT; BEGIN");
        }
        db.Run("COMMIT");
        Require(count == scale.records, "plain update of every row");
    });
}

void PlainOneStatement(benchmark::State& state, const Scale& scale)
{
    Plain db(scale);
    Measure(state, scale, "plain update in one statement", [&](int) { db.Run("UPDATE t SET f8 = f8 * 1.1"); });
}

// ---- Mass delete ------------------------------------------------------------------

constexpr const char* kFirstDeletedCity = "city-0";
constexpr const char* kFirstKeptCity = "city-5";
// Each run deletes from a fresh copy of the files, made outside the time.
constexpr int kDeleteRuns = 3;

// Copies a file and brings the copy to the disk, so that the run after it
// does not wait for the copy's pages to be written.
void CopyToDisk(const fs::path& from, const fs::path& to)
{
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    int fd = ::open(to.c_str(), O_RDONLY);
    Require(fd >= 0 && ::fsync(fd) == 0, "writing the copy " + to.string());
    ::close(fd);
}

// A copy of a database's file (with its log, and the engine's index file)
// for a run that deletes from it; answers the copy's path.
std::string FreshCopy(const std::string& path, const std::string& copy)
{
    RemoveFiles(copy);
    for (const char* suffix : {"", "-wal"})
        if (fs::exists(path + suffix))
            CopyToDisk(path + suffix, copy + suffix);
    fs::path index = fs::path(path).replace_extension(".kdx");
    if (fs::exists(index))
        CopyToDisk(index, fs::path(copy).replace_extension(".kdx"));
    return copy;
}

// The engine calls of the program's mass delete, in its order: the right,
// exclusive use, the retrieve with no sort, the count, then each record
// fetched from the front of the set and deleted with the held writes, the
// held writes finished, the set freed and exclusive use ended.
void EngineMassDelete(benchmark::State& state, const Scale& scale)
{
    std::unique_ptr<EngineSession> session;
    const std::string entry = std::string(">=") + kFirstDeletedCity + "..<" + kFirstKeptCity;
    const std::string copy = (scale.Folder() / "deleted.kdb").string();
    auto fresh = [&] {
        session.reset();
        session = std::make_unique<EngineSession>(FreshCopy(scale.EnginePath(), copy));
    };
    Measure(state, scale, "mass delete", [&](int) {
        eng::SessionNumber sn = session->sn;
        Require(eng::EngHasItems(sn, eng::rightsmask::kMassDelete, eng::hasitems::kRights) == 0, "the right");
        Require(eng::EngLockExclusive(sn) == 0, "exclusive use");
        eng::SetHandle set = 0;
        Require(eng::EngRunRetrieve(sn, BytesOf(SpecText(session->ids[kCityField], entry)), BytesOf(std::string()),
                                    set) == 0,
                "retrieve");
        uint32_t count = 0;
        Require(eng::EngCountRecords(sn, set, count) == 0 && count > 0, "count");
        eng::RecordHandle h = 0;
        for (uint32_t i = 0; i < count; ++i) {
            Require(eng::EngFetchAt(sn, set, 0, h) == 0, "fetch");
            Require(eng::EngDeleteRecord(sn, h, 1) == 0, "delete");
            eng::EngFreeRecord(sn, h);
        }
        Require(eng::EngFinishWrites(sn) == 0, "the held deletes");
        eng::EngFreeResultSet(sn, set);
        Require(eng::EngUnlockExclusive(sn) == 0, "end of exclusive use");
    }, fresh);
    session.reset();
}

void PlainMassDelete(benchmark::State& state, const Scale& scale)
{
    std::unique_ptr<Plain> db;
    const std::string copy = (scale.Folder() / "deleted.db").string();
    auto fresh = [&] {
        db.reset();
        db = std::make_unique<Plain>(FreshCopy(scale.PlainPath(), copy));
    };
    Measure(state, scale, "plain mass delete", [&](int) {
        db->Run(std::string("DELETE FROM t WHERE f7 COLLATE KS >= '") + kFirstDeletedCity + "' AND f7 COLLATE KS < '" +
                kFirstKeptCity + "'");
    }, fresh);
    db.reset();
}

// ---- Retrieves -------------------------------------------------------------------

// A first screen: what the engine is asked, and what plain SQLite is.
struct Retrieve {
    const char* work;
    int field;
    // The entry of a run and the plain condition's parameters.
    std::function<std::string(const Scale&, int run)> entry;
    const char* condition;  // over the plain table, its parameters from 1 on
    std::function<void(sqlite3_stmt*, const Scale&, int run)> bind;
};

std::string RangeEntry(int64_t low, int64_t high)
{
    return std::to_string(low) + ".." + std::to_string(high);
}

void BindRange(sqlite3_stmt* query, int64_t low, int64_t high)
{
    sqlite3_bind_double(query, 1, static_cast<double>(low));
    sqlite3_bind_double(query, 2, static_cast<double>(high));
}

std::string CityOfRun(int run)
{
    return Scale::City(size_t(500 + run) % kCities);
}

// The equality on a city, a range of amounts that finds one record in a
// hundred, one that finds one in twenty thousand, and one whose records
// are the newest.
const std::vector<Retrieve>& Retrieves()
{
    static const std::vector<Retrieve> retrieves = {
        {"indexed equality", kCityField, [](const Scale&, int run) { return CityOfRun(run); }, "f7 COLLATE KS = ?",
         [](sqlite3_stmt* query, const Scale&, int run) {
             std::string city = CityOfRun(run);
             sqlite3_bind_text(query, 1, city.data(), static_cast<int>(city.size()), SQLITE_TRANSIENT);
         }},
        {"range, 1 in 100", kAmountField, [](const Scale&, int) { return RangeEntry(1000, 1999); },
         "f8 BETWEEN ? AND ?", [](sqlite3_stmt* query, const Scale&, int) { BindRange(query, 1000, 1999); }},
        {"range, 1 in 20000", kAmountField, [](const Scale&, int) { return RangeEntry(5000, 5004); },
         "f8 BETWEEN ? AND ?", [](sqlite3_stmt* query, const Scale&, int) { BindRange(query, 5000, 5004); }},
        {"late range", kAmountField, [](const Scale&, int) { return RangeEntry(kAmounts, 2 * kAmounts - 1); },
         "f8 BETWEEN ? AND ?", [](sqlite3_stmt* query, const Scale&, int) { BindRange(query, kAmounts, 2 * kAmounts - 1); }},
    };
    return retrieves;
}

void EngineRetrieve(benchmark::State& state, const Scale& scale, const Retrieve& retrieve)
{
    EngineSession session(scale);
    size_t bytes = 0;
    Measure(state, scale, retrieve.work, [&](int run) {
        bytes += FirstRecords(session, SpecText(session.ids[retrieve.field], retrieve.entry(scale, run)));
    });
    benchmark::DoNotOptimize(bytes);
}

// Plain SQLite's two plans for a first screen: its own, and a walk in id order.
enum class Plan { kOwn, kIdWalk };

std::string PlainWork(const Retrieve& retrieve, Plan plan)
{
    return std::string("plain ") + retrieve.work + (plan == Plan::kIdWalk ? ", walking ids" : "");
}

void PlainRetrieve(benchmark::State& state, const Scale& scale, const Retrieve& retrieve, Plan plan)
{
    std::string text = std::string("SELECT f1, f2, f3, f4, f5, f6, f7, f8 FROM t") +
                       (plan == Plan::kIdWalk ? " NOT INDEXED" : "") + " WHERE " + retrieve.condition +
                       " ORDER BY id LIMIT " + std::to_string(kFirstRecords);
    TimeQuery(
        state, scale, PlainWork(retrieve, plan), text,
        [&](Plain::Statement& query, int run) { retrieve.bind(query, scale, run); },
        [](Plain::Statement& row) { return TwoTexts(row, 0, 5); });
}

// ---- Registration and the report ---------------------------------------------

using Case = void (*)(benchmark::State&, const Scale&);

void Register(const Scale& scale, const std::string& name, std::function<void(benchmark::State&)> work,
              int iterations = 1)
{
    benchmark::RegisterBenchmark((std::to_string(scale.records) + "/" + name).c_str(), std::move(work))
        ->Iterations(iterations)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

void Register(const Scale& scale, const std::string& name, Case work, int iterations = 1)
{
    Register(scale, name, [work, &scale](benchmark::State& state) { work(state, scale); }, iterations);
}

// Cases that time the same work in the engine and in plain SQLite, named
// alike; the fills first, since they make the files. The short cases run
// several times and count their mean, so that one run swayed by whatever
// else the machine does weighs less.
struct Paired {
    const char* work;
    Case engine, plain;
    int iterations;
};
constexpr Paired kPaired[] = {
    {"create and fill", EngineCreateAndFill, PlainCreateAndFill, 1},
    {"open", EngineOpen, PlainOpen, 5},
    {"scan", EngineScan, PlainScan, 5},
    {"fetch by id", EngineFetchById, PlainFetchById, 1},
    {"update one field", EngineUpdate, PlainUpdate, 1},
    {"index two fields", EngineIndex, PlainIndex, 1},
    {"sort by a text", EngineSort, PlainSort, 1},
};

// The updates of every amount, each engine one measured against each plain
// one; last, since they change what the others read.
struct Named {
    const char* work;
    Case run;
};
constexpr Named kEngineUpdates[] = {
    {"mass update, shared", EngineSharedMassUpdate},
    {"program loop", EngineProgramLoop},
    {"mass update, exclusive", EngineExclusiveMassUpdate},
};
constexpr Named kPlainUpdates[] = {
    {"update row by row", PlainRowByRow},
    {"update in one statement", PlainOneStatement},
};

void RegisterScale(const Scale& scale)
{
    for (const Paired& paired : kPaired) {
        Register(scale, std::string("engine/") + paired.work, paired.engine, paired.iterations);
        Register(scale, std::string("plain/") + paired.work, paired.plain, paired.iterations);
    }
    for (const Retrieve& retrieve : Retrieves()) {
        Register(scale, std::string("engine/") + retrieve.work,
                 [&](benchmark::State& state) { EngineRetrieve(state, scale, retrieve); }, RetrieveRuns());
        for (Plan plan : {Plan::kOwn, Plan::kIdWalk})
            Register(scale, "plain/" + PlainWork(retrieve, plan).substr(6),
                     [&, plan](benchmark::State& state) { PlainRetrieve(state, scale, retrieve, plan); },
                     RetrieveRuns());
    }
    for (const Named& update : kEngineUpdates)
        Register(scale, std::string("engine/") + update.work, update.run);
    for (const Named& update : kPlainUpdates)
        Register(scale, std::string("plain/") + update.work, update.run);
    Register(scale, "engine/mass delete", EngineMassDelete, kDeleteRuns);
    Register(scale, "plain/mass delete", PlainMassDelete, kDeleteRuns);
}

// An engine figure and the plain figures it is measured against; the
// fastest of them counts.
struct Comparison {
    std::string work;
    std::vector<std::string> plain;
    std::string label;
};

std::vector<Comparison> Comparisons()
{
    std::vector<Comparison> comparisons;
    for (const Paired& paired : kPaired)
        comparisons.push_back({paired.work, {std::string("plain ") + paired.work}, paired.work});
    for (const Retrieve& retrieve : Retrieves())
        comparisons.push_back(
            {retrieve.work, {PlainWork(retrieve, Plan::kOwn), PlainWork(retrieve, Plan::kIdWalk)}, retrieve.work});
    for (const Named& update : kEngineUpdates)
        for (const Named& plain : kPlainUpdates)
            comparisons.push_back({update.work, {std::string("plain ") + plain.work},
                                   std::string(update.work) + " / " + (plain.work + std::strlen("update "))});
    comparisons.push_back({"mass delete", {"plain mass delete"}, "mass delete"});
    return comparisons;
}

// The plain figure a comparison takes: the fastest that ran.
double PlainSeconds(const Scale& scale, const Comparison& comparison)
{
    double best = 0;
    for (const std::string& plain : comparison.plain)
        if (double seconds = Seconds(scale, plain); seconds > 0 && (best == 0 || seconds < best))
            best = seconds;
    return best;
}

void PrintRatios(const Scale& scale)
{
    std::printf("\n%zu records of %d fields: engine and plain SQLite times, and their ratio\n", scale.records, kFields);
    for (const Comparison& comparison : Comparisons()) {
        double engine = Seconds(scale, comparison.work);
        double plain = PlainSeconds(scale, comparison);
        if (engine > 0 && plain > 0)
            std::printf("  %-42s engine %11.3f ms   plain %11.3f ms   ratio %6.2f\n", comparison.label.c_str(),
                        1000 * engine, 1000 * plain, engine / plain);
    }
}

// How the figures grow from one record count to the next.
void PrintGrowth(const std::vector<Scale>& scales)
{
    if (scales.size() < 2)
        return;
    std::printf("\nGrowth: engine (plain SQLite) time in ms by record count\n  %-42s", "");
    for (const Scale& scale : scales)
        std::printf(" %22zu", scale.records);
    std::printf("\n");
    const char* grown[] = {"create and fill", "indexed equality", "range, 1 in 100", "late range", "scan",
                           "mass update, shared / row by row", "program loop / row by row",
                           "mass update, exclusive / in one statement"};
    std::vector<Comparison> comparisons = Comparisons();
    for (const char* label : grown) {
        auto comparison = std::find_if(comparisons.begin(), comparisons.end(),
                                       [&](const Comparison& c) { return c.label == label; });
        std::printf("  %-42s", label);
        for (const Scale& scale : scales) {
            char figure[64];
            std::snprintf(figure, sizeof figure, "%.3f (%.3f)", 1000 * Seconds(scale, comparison->work),
                          1000 * PlainSeconds(scale, *comparison));
            std::printf(" %22s", figure);
        }
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    eng::EngStartup();
    // Without its language tables the engine would sort and compare by
    // fallback tables the program never uses.
    Require(eng::Resources().Loaded(), "loading the engine's language tables (EngRes.res beside the benchmark)");
    std::vector<Scale> scales;
    for (size_t count : RecordCounts(argc, argv))
        scales.push_back(Scale{count});
    for (const Scale& scale : scales)
        RegisterScale(scale);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    for (const Scale& scale : scales)
        PrintRatios(scale);
    PrintGrowth(scales);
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
                                      std::to_string(Scale{kRequestRecords}.Amount(r) / 10),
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
        "orders from the last 2 years that were not shipped",
        "orders still waiting in Boston",
        "orders taken by Moss in the 2010s",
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
    Measure(state, Scale{kRequestRecords}, "plain-English requests", [&](int) {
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
