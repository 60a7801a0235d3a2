// The damage check after an unclean close, and the recovery of a damaged
// database.
#include "platform/ksdbeng/store/Recovery.h"

#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/store/Bytes.h"
#include "platform/ksdbeng/store/CommitCount.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Fields.h"
#include "platform/ksdbeng/store/Indexes.h"
#include "platform/ksdbeng/store/LinkedRecords.h"
#include "platform/ksdbeng/store/Locks.h"
#include "platform/ksdbeng/store/PageChecks.h"
#include "platform/ksdbeng/store/Session.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <system_error>

#include <unistd.h>

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kPhases = 3;
constexpr uint16_t kAskFirst = 1;
// Rows copied by one statement.
constexpr int64_t kBatch = 4096;
// Record ids start at 2 (Schema.h); the other keys SQLite gives, at 1.
constexpr int64_t kFirstRecordId = 2;
constexpr int64_t kFirstAutoKey = 1;
constexpr int kMaxBackups = 1000;

bool PassesCheck(sql::Connection& db, const char* check)
{
    try {
        auto& result = db.Cached(std::string("PRAGMA ") + check);
        bool whole = result.Step() && result.Text(0) == "ok";
        result.Reset();
        return whole;
    } catch (const Failure&) {
        return false;
    }
}

// True when sessions of processes that died committed more than the data
// file holds, or when processes died and the data file's count cannot be
// read.
bool LostCommits(sql::Connection& db, const LockFile& locks)
{
    if (!locks.HasStale())
        return false;
    try {
        return CommitsLost(db, locks);
    } catch (const Failure&) {
        return true;
    }
}

// What phase 1 finds: whether the data file is whole to SQLite, whether
// commits are missing from it, and records that disagree with an index.
struct PhaseOne {
    bool whole = false;
    bool commitsLost = false;
    int64_t suspectRecords = 0;
};

PhaseOne Check(const std::string& path, const LockFile& locks)
{
    PhaseOne checked;
    if (KindOfDataFile(path) != DataFileKind::kOurs)
        return checked;
    try {
        sql::Connection db(path, SQLITE_OPEN_READWRITE);
        try {
            db.Execute("PRAGMA wal_checkpoint(TRUNCATE)");
        } catch (const Failure&) {
            // A log that cannot be brought in shows in the check.
        }
        int64_t version = db.PragmaInt("user_version");
        checked.whole = version >= 1 && version <= kSchemaVersion && PassesIntegrityCheck(db);
        if (!checked.whole)
            checked.suspectRecords = RecordsDisagreeingWithIndexes(db);
        // Also for a file that is not whole: the copy cannot bring back
        // what the log took along.
        checked.commitsLost = LostCommits(db, locks);
    } catch (const Failure&) {
        // What cannot be read is left to the copy, which counts it.
        checked.whole = false;
    }
    return checked;
}

// Removes a file and SQLite's companions of it.
void RemoveWithCompanions(const std::string& path)
{
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        fs::remove(path + suffix, ignored);
}

// What a salvage could not copy: the ranges of rows (and the tables and
// the log) it could not read, the records, pictures and saved items among
// those rows, and the fields whose definitions were lost.
struct Losses {
    int ranges = 0;
    int64_t records = 0;
    bool recordsUncounted = false;  // some records' keys were beyond reach
    int64_t pictures = 0;
    int64_t fieldDefinitions = 0;
    int64_t indexes = 0;
    int64_t forms = 0, reports = 0, specs = 0, otherItems = 0;
    bool itemsUncounted = false;
    int64_t suspectRecords = 0;

    RecoveryLosses Report() const
    {
        auto figure = [](int64_t n) { return static_cast<uint32_t>(std::clamp<int64_t>(n, 0, UINT32_MAX)); };
        return {figure(records), recordsUncounted, figure(fieldDefinitions), figure(indexes), figure(pictures),
                figure(forms),   figure(reports),  figure(specs),            figure(otherItems), itemsUncounted,
                figure(suspectRecords), figure(ranges)};
    }

    // The details of status::kPartlyRecovered: ranges, and records (at
    // most, and 0xFFFF when not all could be counted).
    uint16_t Ranges() const { return static_cast<uint16_t>(std::min(ranges, 0xFFFF)); }
    uint16_t Records() const
    {
        return recordsUncounted ? 0xFFFF : static_cast<uint16_t>(std::min<int64_t>(records, 0xFFFF));
    }
};

// What the rows of a table are, as its losses are counted.
enum class Counted : uint8_t { kNothing, kRecords, kPictures, kItems };

// A saved item's kind as its loss is told: a form, a report, a spec.
int64_t Losses::*ItemCategory(int64_t kind)
{
    using namespace catalogkind;
    switch (kind) {
    case kFormLayout: return &Losses::forms;
    case kMailingLabel:
    case kFreeFormReport:
    case kColumnarReport:
    case kStoredReports: return &Losses::reports;
    case kRetrieve:
    case kSort:
    case kMassUpdate: return &Losses::specs;
    default: return &Losses::otherItems;
    }
}

// A table copied by its integer key.
struct KeyedTable {
    const char* name;
    const char* key;
    std::string columns;
    const char* conflict;
    int64_t firstKey = 0;                  // the least key the engine gives
    Counted counted = Counted::kNothing;   // records: also the copy shown as progress
};

constexpr char kSequences[] = "sqlite_sequence";

// The tables and indexes of the damaged file whose definitions give a root
// page that cannot be one: the root of another definition too, or a page
// that an inner page of a b-tree points to. The page of the definitions
// was damaged: the rows found from such a root are another table's, or a
// part of one, and would be copied as this table's.
std::set<std::string> Misrooted(sql::Connection& db)
{
    std::map<int64_t, std::vector<std::string>> byRoot;
    try {
        auto& rows = db.Cached("SELECT name, rootpage FROM damaged.sqlite_schema WHERE rootpage > 0");
        while (rows.Step())
            byRoot[rows.Int(1)].emplace_back(rows.Text(0));
        rows.Reset();
    } catch (const Failure&) {
        // Without the definitions every table fails on its own.
        return {};
    }
    const std::set<uint32_t> children = PagesPointedTo(db.Handle(), "damaged");
    std::set<std::string> misrooted;
    for (const auto& [root, names] : byRoot)
        if (names.size() > 1 || children.count(static_cast<uint32_t>(root)))
            misrooted.insert(names.begin(), names.end());
    return misrooted;
}

// The rows of the damaged file's tables that can be read, copied into the
// new data file through `db`, to which the damaged file is attached.
//
// Keys are never negative. A table is read in key order, a batch at a
// time; a scan that fails, or meets a key out of order (damage too, and
// either of the two keys may be the damaged one), ends its batch there.
// The next scan seeks past the last key copied; when that fails as well,
// seeks probe further on for the next key that can be reached. Every
// stretch of keys passed over in this way is one unreadable range, and the
// records table's keys in it count as lost records: at most, since a key in
// it may have been deleted before. Keys beyond the last one reached count
// up to the table's greatest key (its own or its sequence's), and as
// uncounted when neither can be read.
//
// Invariant: every row of the damaged file with a key up to `after` is
// copied or counted.
class Salvage {
public:
    Salvage(Session& session, sql::Connection& db, const SalvageReading& reading,
            ProgressScope<&SessionCallbacks::percentRecovery>& progress)
        : session_(session), db_(db), reading_(reading), progress_(progress), misrooted_(Misrooted(db))
    {
    }

    void CopyRows(const KeyedTable& table)
    {
        if (misrooted_.count(table.name))
            return LostToEnd(table, table.firstKey - 1, Given(table));
        std::optional<int64_t> top = TopKey(table);
        int64_t after = -1;
        bool gap = false;  // a scan ended at damage since `after`
        for (;;) {
            session_.CheckForAbort();
            Batch batch = KeysAfter(table, after);
            if (!batch.keys.empty()) {
                // A seek through a page read in spite of damage may land
                // past rows: then the keys it passed over count too.
                if (gap || reading_.PagesPassedOver() > 0)
                    Lost(table, after, batch.keys.front(), gap);
                gap = false;
                CopyKeys(table, batch.keys);
                after = batch.keys.back();
                ShowProgress(table, after, top);
            }
            if (batch.end == End::kFull)
                continue;
            if (batch.end == End::kLast) {
                if (gap)
                    LostToEnd(table, after, top);
                return;
            }
            // Damage: seek again past the last key copied, then probe on.
            if (!batch.keys.empty()) {
                gap = true;
                continue;
            }
            std::optional<int64_t> next = NextReadable(table, after, top);
            if (!next) {
                LostToEnd(table, after, top);
                return;
            }
            if (*next > after + 1) {
                Lost(table, after, *next, true);
                gap = false;
                after = *next - 1;
            } else {
                // Reached by a seek, but a scan from it fails: it comes
                // alone, and the damage lies right behind it.
                CopyKeys(table, {*next});
                gap = true;
                after = *next;
            }
        }
    }

    // A table copied whole or not at all; false when it could not be read.
    bool CopyWhole(const std::string& table, const std::string& columns, const char* conflict)
    {
        if (misrooted_.count(table))
            return false;
        try {
            db_.Execute("INSERT " + std::string(conflict) + " INTO main." + table + "(" + columns + ") SELECT " +
                        columns + " FROM damaged." + table);
            return true;
        } catch (const Failure& failure) {
            PassOnUnlessDamage(failure);
            return false;
        }
    }

    bool HasTable(const char* table)
    {
        return Query("SELECT count(*) FROM damaged.sqlite_schema WHERE type = 'table' AND name = '" +
                     std::string(table) + "'")
                   .value_or(0) > 0;
    }

    // The first answer of a query on the damaged file; none when there is
    // none, or when it cannot be read (then `unreadable` is set).
    std::optional<int64_t> Query(const std::string& text)
    {
        bool unreadable = false;
        return Query(text, unreadable);
    }

    std::optional<int64_t> Query(const std::string& text, bool& unreadable)
    {
        try {
            auto& row = db_.Cached(text);
            std::optional<int64_t> value;
            if (row.Step() && !row.IsNull(0))
                value = row.Int(0);
            row.Reset();
            return value;
        } catch (const Failure& failure) {
            PassOnUnlessDamage(failure);
            unreadable = true;
            return std::nullopt;
        }
    }

    // Ids once given stay given: the new file's sequence of `table` goes on
    // from the damaged one's.
    void CopySequence(const char* table)
    {
        bool unreadable = false;
        std::optional<int64_t> seq = Given(table, unreadable);
        if (unreadable)
            CountUnreadable();
        if (seq)
            db_.Cached("UPDATE main.sqlite_sequence SET seq = max(seq, ?1) WHERE name = ?2")
                .Bind(1, *seq)
                .Bind(2, std::string_view(table))
                .Run();
    }

    // A table that could not be read at all: its rows are not counted.
    void LostTable(Counted counted)
    {
        ++losses_.ranges;
        Uncounted(counted);
    }
    Losses& Lost() { return losses_; }
    void CountUnreadable(int ranges = 1) { losses_.ranges += ranges; }

private:
    enum class End { kFull, kLast, kDamage };
    struct Batch {
        std::vector<int64_t> keys;
        End end = End::kLast;
    };

    // What the damaged file answers with is damage; anything else (a full
    // disk, a cancel) ends the recovery.
    static void PassOnUnlessDamage(const Failure& failure)
    {
        if (failure.status != status::kDamaged && failure.status != status::kFatal)
            throw failure;
    }

    // The greatest key the damaged file's sequence of the table gave; none
    // when there is none or it cannot be read (then `unreadable` is set).
    std::optional<int64_t> Given(const char* table, bool& unreadable)
    {
        if (misrooted_.count(kSequences)) {
            unreadable = true;
            return std::nullopt;
        }
        return Query(std::string("SELECT seq FROM damaged.sqlite_sequence WHERE name = '") + table + "'", unreadable);
    }

    std::optional<int64_t> Given(const KeyedTable& table)
    {
        bool unreadable = false;
        return Given(table.name, unreadable);
    }

    std::optional<int64_t> TopKey(const KeyedTable& table)
    {
        std::optional<int64_t> own = Query(std::string("SELECT max(") + table.key + ") FROM damaged." + table.name);
        std::optional<int64_t> given = Given(table);
        if (own && given)
            return std::max(*own, *given);
        return own ? own : given;
    }

    // The keys between `after` and `next`, passed over: a range when there
    // are any, or when the scan met damage (`damaged`) in any case.
    void Lost(const KeyedTable& table, int64_t after, int64_t next, bool damaged)
    {
        int64_t passed = std::max<int64_t>(0, next - std::max(after, table.firstKey - 1) - 1);
        if (!damaged && passed == 0)
            return;
        ++losses_.ranges;
        Count(table, passed);
    }

    void LostToEnd(const KeyedTable& table, int64_t after, std::optional<int64_t> top)
    {
        ++losses_.ranges;
        if (top)
            Count(table, std::max<int64_t>(0, *top - std::max(after, table.firstKey - 1)));
        else
            Uncounted(table.counted);
    }

    void Uncounted(Counted counted)
    {
        losses_.recordsUncounted = losses_.recordsUncounted || counted == Counted::kRecords;
        losses_.itemsUncounted = losses_.itemsUncounted || counted == Counted::kItems;
    }

    // Rows of the table lost whose keys were passed over: saved items of an
    // unknown kind.
    void Count(const KeyedTable& table, int64_t rows)
    {
        switch (table.counted) {
        case Counted::kRecords: losses_.records += rows; break;
        case Counted::kPictures: losses_.pictures += rows; break;
        case Counted::kItems: losses_.otherItems += rows; break;
        case Counted::kNothing: break;
        }
    }

    // One row that could not be copied; a saved item counts by its kind
    // when that can still be read.
    void CountRow(const KeyedTable& table, int64_t key)
    {
        if (table.counted != Counted::kItems)
            return Count(table, 1);
        std::optional<int64_t> kind;
        try {
            auto& read = db_.Cached("SELECT kind FROM damaged.catalog WHERE position = ?1");
            if (read.Bind(1, key).Step() && !read.IsNull(0))
                kind = read.Int(0);
            read.Reset();
        } catch (const Failure& failure) {
            PassOnUnlessDamage(failure);
        }
        ++(losses_.*(kind ? ItemCategory(*kind) : &Losses::otherItems));
    }

    void ShowProgress(const KeyedTable& table, int64_t after, std::optional<int64_t> top)
    {
        if (table.counted == Counted::kRecords && top && *top > 0)
            progress_.Report(static_cast<int16_t>(std::min<int64_t>(99, 100 * std::max<int64_t>(after, 0) / *top)));
    }

    // The keys after `after`, read on until a damaged page or a key out of
    // order stops the scan. The scan seeks to the first key past `after`
    // itself: a seek to `after` would land on its page, which may be the
    // damaged one.
    Batch KeysAfter(const KeyedTable& table, int64_t after)
    {
        Batch batch;
        if (after == std::numeric_limits<int64_t>::max())
            return batch;
        std::string key = table.key;
        try {
            auto& rows = db_.Cached("SELECT " + key + " FROM damaged." + table.name + " WHERE " + key +
                                    " >= ?1 ORDER BY " + key + " LIMIT ?2");
            rows.Bind(1, after + 1).Bind(2, kBatch);
            while (rows.Step()) {
                // Of two keys out of order either may be the damaged one:
                // the batch ends before both.
                if (rows.Int(0) <= (batch.keys.empty() ? after : batch.keys.back())) {
                    if (!batch.keys.empty())
                        batch.keys.pop_back();
                    batch.end = End::kDamage;
                    break;
                }
                batch.keys.push_back(rows.Int(0));
            }
            rows.Reset();
        } catch (const Failure& failure) {
            PassOnUnlessDamage(failure);
            batch.end = End::kDamage;
        }
        if (batch.end == End::kLast && batch.keys.size() == size_t(kBatch))
            batch.end = End::kFull;
        return batch;
    }

    // The first key at or past `from` that a seek reaches; none when the
    // seek fails (its page is damaged) or there is no such key.
    std::optional<int64_t> Seek(const KeyedTable& table, int64_t from, bool& failed)
    {
        std::string key = table.key;
        auto& next = db_.Cached("SELECT " + key + " FROM damaged." + table.name + " WHERE " + key +
                                " >= ?1 ORDER BY " + key + " LIMIT 1");
        failed = false;
        try {
            std::optional<int64_t> found;
            if (next.Bind(1, from).Step())
                found = next.Int(0);
            next.Reset();
            failed = found && *found < from;
            return failed ? std::nullopt : found;
        } catch (const Failure& failure) {
            PassOnUnlessDamage(failure);
            failed = true;
            return std::nullopt;
        }
    }

    // The first readable key past the damaged pages after `after`; none at
    // the end. Seeks go ever further (2, 4, 8, ... keys on) until one
    // reaches a page, then back by halves to the first key that is reached.
    std::optional<int64_t> NextReadable(const KeyedTable& table, int64_t after, std::optional<int64_t> top)
    {
        int64_t failing = after, reached = 0;
        std::optional<int64_t> found;
        bool failed = true;
        for (int power = 1; failed; ++power) {
            int64_t step = int64_t(1) << power;
            if (power > 62 || after > std::numeric_limits<int64_t>::max() - step || (top && after + step > *top))
                return std::nullopt;
            found = Seek(table, after + step, failed);
            if (!failed && !found)
                return std::nullopt;
            if (failed)
                failing = after + step;
            else
                reached = after + step;
        }
        while (reached - failing > 1) {
            int64_t middle = failing + (reached - failing) / 2;
            std::optional<int64_t> nearer = Seek(table, middle, failed);
            if (failed) {
                failing = middle;
            } else {
                reached = middle;
                found = nearer;
            }
        }
        return found;
    }

    // The rows of the keys read. A seek can go astray where a scan does not
    // (a page that leads to others, read in spite of damage): a row the
    // copy does not reach is lost like one it cannot read.
    void CopyKeys(const KeyedTable& table, const std::vector<int64_t>& keys)
    {
        std::string insert = "INSERT " + std::string(table.conflict) + " INTO main." + table.name + "(" +
                             table.columns + ") SELECT " + table.columns + " FROM damaged." + table.name +
                             " WHERE " + table.key;
        try {
            // A range scan tests only its end: the second test keeps out a
            // key out of order behind the last one.
            db_.Cached(insert + " BETWEEN ?1 AND ?2 AND +" + table.key + " BETWEEN ?1 AND ?2")
                .Bind(1, keys.front())
                .Bind(2, keys.back())
                .Run();
            if (size_t(db_.Changes()) == keys.size())
                return;
        } catch (const Failure& failure) {
            PassOnUnlessDamage(failure);
        }
        // Row by row, to lose only the rows that cannot be read; the rows
        // lost one after another are one range.
        bool lostBefore = false;
        for (int64_t one : keys) {
            bool copied = false;
            try {
                db_.Cached(insert + " = ?1").Bind(1, one).Run();
                copied = db_.Changes() == 1 || Copied(table, one);
            } catch (const Failure& failure) {
                PassOnUnlessDamage(failure);
            }
            if (!copied) {
                losses_.ranges += !lostBefore;
                CountRow(table, one);
            }
            lostBefore = !copied;
        }
    }

    bool Copied(const KeyedTable& table, int64_t key)
    {
        auto& found = db_.Cached(std::string("SELECT 1 FROM main.") + table.name + " WHERE " + table.key + " = ?1");
        bool copied = found.Bind(1, key).Step();
        found.Reset();
        return copied;
    }

    Session& session_;
    sql::Connection& db_;
    const SalvageReading& reading_;
    ProgressScope<&SessionCallbacks::percentRecovery>& progress_;
    const std::set<std::string> misrooted_;
    Losses losses_;
};

constexpr const char* kFieldColumns =
    "id, position, name, format, flags, attribute, choice, value_count, value_list, help";
constexpr const char* kCatalogColumns =
    "position, kind, sub_kind, entry_id, name, second_id, dependency_flags, engine_word, body";

// The field ids of the damaged records table's columns (f<id>); none when
// its columns cannot be read.
std::optional<std::vector<FieldId>> ColumnFields(sql::Connection& db)
{
    std::vector<FieldId> ids;
    bool read = false;
    try {
        auto& columns = db.Cached("SELECT name FROM pragma_table_info('records', 'damaged')");
        while (columns.Step()) {
            read = true;
            std::string_view name = columns.Text(0);
            if (name.size() < 2 || name.size() > 6 || name[0] != 'f' ||
                name.find_first_not_of("0123456789", 1) != std::string_view::npos)
                continue;
            int id = std::stoi(std::string(name.substr(1)));
            if (id >= 1 && id <= kLastFieldId)
                ids.push_back(static_cast<FieldId>(id));
        }
        columns.Reset();
    } catch (const Failure&) {
        return std::nullopt;
    }
    return read ? std::optional(ids) : std::nullopt;
}

std::vector<FieldId> CopiedFields(sql::Connection& db)
{
    std::vector<FieldId> ids;
    auto& rows = db.Cached("SELECT id FROM main.fields ORDER BY position");
    while (rows.Step())
        ids.push_back(static_cast<FieldId>(rows.Int(0)));
    rows.Reset();
    return ids;
}

// Whether the damaged file's schema names the field's index.
bool HadIndex(sql::Connection& db, FieldId id)
{
    try {
        auto& index = db.Cached("SELECT 1 FROM damaged.sqlite_schema WHERE type = 'index' AND name = ?1");
        bool had = index.Bind(1, std::string_view(IndexName(id))).Step();
        index.Reset();
        return had;
    } catch (const Failure&) {
        return false;
    }
}

// Fields whose definitions were lost but whose values are found come back
// as text fields named by their number, without an index; each is counted,
// and its index when the damaged file's schema shows it had one.
void RestoreLostFields(sql::Connection& db, const std::vector<FieldId>& columns, Losses& losses)
{
    std::vector<FieldId> copied = CopiedFields(db);
    FieldFormat text;
    text.type = fieldtype::kText;
    for (FieldId id : columns) {
        if (std::find(copied.begin(), copied.end(), id) != copied.end())
            continue;
        ++losses.fieldDefinitions;
        losses.indexes += HadIndex(db, id);
        std::string name = "FIELD " + std::to_string(id);
        db.Cached("INSERT INTO main.fields(id, position, name, format) VALUES(?1, ?2, ?3, ?4)")
            .Bind(1, int64_t(id))
            .Bind(2, int64_t(kLastFieldId) + id)
            .BindBlob(3, AsBytes(name))
            .BindBlob(4, {reinterpret_cast<const uint8_t*>(&text), sizeof text})
            .Run();
    }
}

// Fields for whose values the damaged records table has no column (its
// definition in the schema was damaged) are counted as lost, with their
// indexes: kept, every record would come back with the field empty as if
// it had been.
void DropFieldsWithoutValues(sql::Connection& db, const std::vector<FieldId>& columns, Losses& losses)
{
    for (FieldId id : CopiedFields(db)) {
        if (std::find(columns.begin(), columns.end(), id) != columns.end())
            continue;
        ++losses.fieldDefinitions;
        losses.indexes += HadIndex(db, id);
        db.Cached("DELETE FROM main.fields WHERE id = ?1").Bind(1, int64_t(id)).Run();
    }
}

std::string RecordColumns(sql::Connection& db, const std::vector<FieldId>& columns)
{
    std::string list = "id";
    for (FieldId id : CopiedFields(db)) {
        db.Execute("ALTER TABLE main.records ADD COLUMN " + ColumnOf(id));
        if (std::find(columns.begin(), columns.end(), id) != columns.end())
            list += ", " + ColumnOf(id);
    }
    return list;
}

// Copies the members and groups whole; without them the database would
// come out unprotected, so recovery fails instead.
void CopyEntries(Salvage& salvage)
{
    if (!salvage.HasTable("members"))
        return;
    if (!salvage.CopyWhole("members", "position, name, data, salt, key", "OR REPLACE") ||
        !salvage.CopyWhole("groups", "slot, name", "OR REPLACE") ||
        !salvage.CopyWhole("group_fields", "slot, field_id, state", "OR REPLACE"))
        Fail(status::kRecoveryFailed);
}

// The tables every data file has had from its first version on, besides
// the settings.
constexpr const char* kFirstTables[] = {"fields", "records", "blobs", "catalog", "named_blocks", "system_records"};

// Builds the new data file from what the damaged one holds; answers what
// could not be copied.
Losses CopyReadable(Session& session, const DatabasePaths& damaged, const DatabasePaths& target,
                    ProgressScope<&SessionCallbacks::percentRecovery>& progress)
{
    // Made first: it must outlive the connection that reads the file.
    SalvageReading reading(damaged.data);
    std::unique_ptr<Database> fresh = Database::Create(target);
    sql::Connection& db = fresh->Sql();
    // So that SQLite reads a file cut short, up to where it ends.
    db.Execute("PRAGMA writable_schema = ON");
    db.Cached("ATTACH DATABASE ?1 AS damaged").Bind(1, std::string_view(damaged.data)).Run();
    Salvage salvage(session, db, reading, progress);
    if (!salvage.Query("SELECT count(*) FROM damaged.sqlite_schema"))
        Fail(status::kRecoveryFailed);
    auto counted = [](std::string_view table) {
        return table == "records" ? Counted::kRecords
               : table == "blobs" ? Counted::kPictures
               : table == "catalog" ? Counted::kItems
                                    : Counted::kNothing;
    };
    for (const char* table : kFirstTables)
        if (!salvage.HasTable(table))
            salvage.LostTable(counted(table));
    if (!salvage.CopyWhole("settings", "name, value", "OR REPLACE"))
        salvage.CountUnreadable();
    salvage.CopyRows({"fields", "id", kFieldColumns, "OR REPLACE"});
    db.Execute("DELETE FROM main.fields WHERE id < 1 OR id > " + std::to_string(kLastFieldId));
    std::vector<FieldId> columns;
    if (std::optional<std::vector<FieldId>> read = ColumnFields(db)) {
        columns = *read;
        DropFieldsWithoutValues(db, columns, salvage.Lost());
    }
    RestoreLostFields(db, columns, salvage.Lost());
    salvage.CopyRows({"records", "id", RecordColumns(db, columns), "OR REPLACE", kFirstRecordId, Counted::kRecords});
    salvage.CopyRows({"blobs", "id", "id, body", "OR REPLACE", kFirstAutoKey, Counted::kPictures});
    salvage.CopyRows({"catalog", "position", kCatalogColumns, "OR IGNORE", kFirstAutoKey, Counted::kItems});
    salvage.CopyRows({"named_blocks", "id", "id, data", "OR REPLACE"});
    salvage.CopyRows({"system_records", "number", "number, data", "OR REPLACE"});
    if (salvage.HasTable(kLinkedRecordsTable)) {
        MakeLinkedRecordsTable(db);
        salvage.CopyRows({kLinkedRecordsTable, "link", kLinkedRecordsColumns, "OR REPLACE"});
    }
    CopyEntries(salvage);
    for (const char* table : {"records", "blobs", "catalog"})
        salvage.CopySequence(table);
    // An index file made before is stale.
    db.Execute("UPDATE main.settings SET value = value + 1 WHERE name = 'index_stamp'");
    db.Execute("DETACH DATABASE damaged");
    db.Execute("PRAGMA writable_schema = OFF");
    // Each page that leads to others and was read in spite of damage may
    // have led astray.
    salvage.CountUnreadable(reading.PagesPassedOver());
    return salvage.Lost();
}

// A name beside the data file that no file has yet.
std::string FreeBackupName(const std::string& data)
{
    std::error_code error;
    std::string name = data + "-damaged";
    for (int n = 2; fs::exists(name, error); ++n) {
        if (n > kMaxBackups)
            Fail(status::kRecoveryFailed);
        name = data + "-damaged-" + std::to_string(n);
    }
    return name;
}

// Keeps the damaged file (and any log of it) as the backup, then puts the
// new file in its place in one rename, with the permission the damaged one
// had: whoever could open the database before still can, and no one else.
void ReplaceDataFile(const std::string& data, const std::string& rebuilt)
{
    std::string backup = FreeBackupName(data);
    std::error_code error;
    if (fs::file_status damaged = fs::status(data, error); !error)
        fs::permissions(rebuilt, damaged.permissions(), error);
    if (::link(data.c_str(), backup.c_str()) != 0) {
        fs::copy_file(data, backup, error);
        if (error)
            Fail(status::kRecoveryFailed);
    }
    if (fs::exists(data + "-wal", error))
        fs::rename(data + "-wal", backup + "-wal", error);
    fs::remove(data + "-shm", error);
    fs::rename(rebuilt, data, error);
    if (error)
        Fail(status::kRecoveryFailed);
}

class RecoveryObserver : public OpenObserver {
public:
    explicit RecoveryObserver(ProgressScope<&SessionCallbacks::percentRecovery>& progress) : progress_(progress) {}
    void IndexProgress(int16_t percent) override
    {
        if (percent >= 0)
            progress_.Report(percent);
    }
    // Recovery tells the user itself.
    void Alert(uint16_t) override {}

private:
    ProgressScope<&SessionCallbacks::percentRecovery>& progress_;
};

// Phase 2: a new data file from what can be read, in the damaged one's
// place; answers what could not be copied.
Losses Rebuild(Session& session, const DatabasePaths& paths,
               ProgressScope<&SessionCallbacks::percentRecovery>& progress)
{
    DatabasePaths target{paths.data + "-recovering", paths.data + "-recovering-index"};
    auto removeTarget = [&] {
        std::error_code ignored;
        RemoveWithCompanions(target.data);
        fs::remove(target.index, ignored);
        fs::remove(LockFilePath(target.data), ignored);
    };
    removeTarget();
    Losses losses;
    try {
        losses = CopyReadable(session, paths, target, progress);
    } catch (const Failure& failure) {
        removeTarget();
        bool passOn = failure.status == status::kCancelled || failure.status == status::kDiskFull ||
                      failure.status == status::kRecoveryFailed;
        Fail(passOn ? failure.status : status::kRecoveryFailed);
    }
    std::error_code ignored;
    fs::remove(target.index, ignored);
    fs::remove(LockFilePath(target.data), ignored);
    ReplaceDataFile(paths.data, target.data);
    return losses;
}

// Phase 3: the index file built again from the data file, as an open does.
void Reopen(const DatabasePaths& paths, OpenObserver& observer, std::shared_ptr<LockFile> alone)
{
    std::error_code ignored;
    fs::remove(paths.index, ignored);
    Database::Open(paths, false, observer, std::move(alone));
}

void Phase(Session& session, uint16_t phase)
{
    session.Call<&SessionCallbacks::recoverPhase, uint16_t>(0, phase);
}

void Recover(Session& session, const DatabasePaths& paths)
{
    switch (KindOfDataFile(paths.data)) {
    case DataFileKind::kMissing:
        Fail(status::kCannotOpen);
    case DataFileKind::kForeign:
        Fail(status::kNotRecoverable);
    case DataFileKind::kNewer:
        Fail(status::kIncompatible);
    case DataFileKind::kTruncated:
    case DataFileKind::kOurs:
        break;
    }
    if (session.Call<&SessionCallbacks::recoverWarning, uint16_t>(0, kPhases, kAskFirst) == kStopAnswer)
        Fail(status::kCancelled);
    std::shared_ptr<LockFile> alone = LockFile::Join(paths.data, Use::kRecovery, true, Engine().networkId);
    ProgressScope<&SessionCallbacks::percentRecovery> progress(session);
    Phase(session, 1);
    PhaseOne checked = Check(paths.data, *alone);
    progress.Report(100);
    Phase(session, 2);
    std::optional<Losses> losses;
    if (!checked.whole)
        losses = Rebuild(session, paths, progress);
    progress.Report(100);
    Phase(session, 3);
    RecoveryObserver observer(progress);
    try {
        Reopen(paths, observer, alone);
    } catch (const Failure& failure) {
        // Whole to SQLite, but not to the engine: it is rebuilt all the same.
        if (losses || failure.status == status::kCancelled || failure.status == status::kDiskFull)
            throw;
        losses = Rebuild(session, paths, progress);
        Reopen(paths, observer, alone);
    }
    alone->ClearStale();
    progress.Report(100);
    Losses lost = losses.value_or(Losses());
    // Commits gone with the log cannot be brought back, nor their records
    // counted: the recovery says so.
    if (checked.commitsLost) {
        ++lost.ranges;
        lost.recordsUncounted = true;
    }
    lost.suspectRecords = checked.suspectRecords;
    session.LastRecovery() = lost.Report();
    if (lost.ranges || lost.fieldDefinitions || lost.suspectRecords)
        throw Failure(status::kPartlyRecovered, lost.Ranges(), lost.Records());
}

}  // namespace

bool PassesIntegrityCheck(sql::Connection& db)
{
    return PassesCheck(db, "integrity_check");
}

int64_t RecordsDisagreeingWithIndexes(sql::Connection& db)
{
    // The check names each such row once per index it is missing from.
    constexpr const char* kMissing = "row ";
    std::set<int64_t> rows;
    try {
        auto& problems = db.Cached("PRAGMA integrity_check(10000)");
        while (problems.Step()) {
            std::string_view line = problems.Text(0);
            size_t from = line.find(" from index ix");
            if (line.rfind(kMissing, 0) != 0 || line.find(" missing") == std::string_view::npos ||
                from == std::string_view::npos)
                continue;
            rows.insert(std::atoll(std::string(line.substr(4)).c_str()));
        }
        problems.Reset();
    } catch (const Failure&) {
    }
    return int64_t(rows.size());
}

void CheckAfterUncleanClose(Database& database)
{
    LockFile& locks = database.Locks();
    if (!locks.HasStale())
        return;
    if (!PassesCheck(database.Sql(), "quick_check") || LostCommits(database.Sql(), locks))
        Fail(status::kNotDatabase);
    locks.ClearStale();
    Fail(status::kNotClosedProperly);
}

Status EngRecoverDatabase(SessionNumber sn)
{
    return Run(sn, [&](Session& s) {
        s.CloseDatabase();
        s.LastRecovery() = {};
        Recover(s, ResolvePaths(s.Block().databasePath, Engine().workDirectory));
    });
}

Status EngGetRecoveryLosses(SessionNumber sn, RecoveryLosses& losses)
{
    return Run(sn, [&](Session& s) { losses = s.LastRecovery(); });
}

}  // namespace eng
