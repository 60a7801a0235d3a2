// The damage check after an unclean close, and the recovery of a damaged
// database.
#include "platform/ksdbeng/store/Recovery.h"

#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/store/Bytes.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Fields.h"
#include "platform/ksdbeng/store/Locks.h"
#include "platform/ksdbeng/store/Session.h"

#include <sqlite3.h>

#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include <unistd.h>

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kPhases = 3;
constexpr uint16_t kAskFirst = 1;
// Rows copied by one statement.
constexpr int64_t kBatch = 4096;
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

bool DataFileIsWhole(const std::string& path)
{
    try {
        sql::Connection db(path, SQLITE_OPEN_READWRITE);
        try {
            db.Execute("PRAGMA wal_checkpoint(TRUNCATE)");
        } catch (const Failure&) {
            // A log that cannot be brought in shows in the check.
        }
        int64_t version = db.PragmaInt("user_version");
        return version >= 1 && version <= kSchemaVersion && PassesCheck(db, "integrity_check");
    } catch (const Failure&) {
        return false;
    }
}

// Removes a file and SQLite's companions of it.
void RemoveWithCompanions(const std::string& path)
{
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        fs::remove(path + suffix, ignored);
}

// The rows of the damaged file's tables that can be read, copied into the
// new data file through `db`, to which the damaged file is attached.
class Salvage {
public:
    Salvage(Session& session, sql::Connection& db, ProgressScope<&SessionCallbacks::percentRecovery>& progress)
        : session_(session), db_(db), progress_(progress)
    {
    }

    // Rows by their integer key, seeking past what cannot be read.
    void CopyRows(const std::string& table, const std::string& key, const std::string& columns,
                  const char* conflict, bool reportProgress = false)
    {
        std::optional<int64_t> top = Query("SELECT max(" + key + ") FROM damaged." + table);
        int64_t after = std::numeric_limits<int64_t>::min();
        std::optional<int64_t> reached;
        for (;;) {
            session_.CheckForAbort();
            std::vector<int64_t> keys = KeysAfter(table, key, after);
            // A scan that stops at once still has the key the seek reached:
            // every turn moves on.
            if (keys.empty() && reached)
                keys.push_back(*reached);
            reached.reset();
            if (keys.empty()) {
                reached = NextReadable(table, key, after, top);
                if (!reached)
                    return;
                ++unreadable_;
                after = *reached - 1;
                continue;
            }
            CopyKeys(table, key, columns, conflict, keys);
            after = keys.back();
            if (reportProgress && top && *top > 0)
                progress_.Report(static_cast<int16_t>(std::min<int64_t>(99, 100 * std::max<int64_t>(after, 0) / *top)));
        }
    }

    // A table copied whole or not at all; false when it could not be read.
    bool CopyWhole(const std::string& table, const std::string& columns, const char* conflict)
    {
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

    // The first answer of a query on the damaged file; none when it cannot
    // be read.
    std::optional<int64_t> Query(const std::string& text)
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
            return std::nullopt;
        }
    }

    void CountUnreadable() { ++unreadable_; }
    uint16_t Unreadable() const { return static_cast<uint16_t>(std::min<int>(unreadable_, 0xFFFF)); }

private:
    // What the damaged file answers with is damage; anything else (a full
    // disk, a cancel) ends the recovery.
    static void PassOnUnlessDamage(const Failure& failure)
    {
        if (failure.status != status::kDamaged && failure.status != status::kFatal)
            throw failure;
    }

    // The keys after `after`, read on until a damaged page stops the scan.
    // The scan seeks to the first key past `after` itself: a seek to
    // `after` would land on its page, which may be the damaged one.
    std::vector<int64_t> KeysAfter(const std::string& table, const std::string& key, int64_t after)
    {
        std::vector<int64_t> keys;
        if (after == std::numeric_limits<int64_t>::max())
            return keys;
        try {
            auto& rows = db_.Cached("SELECT " + key + " FROM damaged." + table + " WHERE " + key + " >= ?1 ORDER BY " +
                                    key + " LIMIT ?2");
            rows.Bind(1, after + 1).Bind(2, kBatch);
            // Keys out of order are damage too: the batch ends before them.
            while (rows.Step() && rows.Int(0) > (keys.empty() ? after : keys.back()))
                keys.push_back(rows.Int(0));
            rows.Reset();
        } catch (const Failure& failure) {
            PassOnUnlessDamage(failure);
        }
        return keys;
    }

    // The first key at or past `from` that a seek reaches; none when the
    // seek fails (its page is damaged) or there is no such key.
    std::optional<int64_t> Seek(const std::string& table, const std::string& key, int64_t from, bool& failed)
    {
        auto& next = db_.Cached("SELECT " + key + " FROM damaged." + table + " WHERE " + key + " >= ?1 ORDER BY " +
                                key + " LIMIT 1");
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
    std::optional<int64_t> NextReadable(const std::string& table, const std::string& key, int64_t after,
                                        std::optional<int64_t> top)
    {
        int64_t failing = after, reached = 0;
        std::optional<int64_t> found;
        bool failed = true;
        for (int power = 1; failed; ++power) {
            int64_t step = int64_t(1) << power;
            if (power > 62 || after > std::numeric_limits<int64_t>::max() - step || (top && after + step > *top))
                return std::nullopt;
            found = Seek(table, key, after + step, failed);
            if (!failed && !found)
                return std::nullopt;
            if (failed)
                failing = after + step;
            else
                reached = after + step;
        }
        while (reached - failing > 1) {
            int64_t middle = failing + (reached - failing) / 2;
            std::optional<int64_t> nearer = Seek(table, key, middle, failed);
            if (failed) {
                failing = middle;
            } else {
                reached = middle;
                found = nearer;
            }
        }
        return found;
    }

    void CopyKeys(const std::string& table, const std::string& key, const std::string& columns,
                  const char* conflict, const std::vector<int64_t>& keys)
    {
        std::string insert = "INSERT " + std::string(conflict) + " INTO main." + table + "(" + columns + ") SELECT " +
                             columns + " FROM damaged." + table + " WHERE " + key;
        try {
            db_.Cached(insert + " BETWEEN ?1 AND ?2").Bind(1, keys.front()).Bind(2, keys.back()).Run();
            return;
        } catch (const Failure& failure) {
            PassOnUnlessDamage(failure);
        }
        // Row by row, to lose only the rows that cannot be read.
        for (int64_t one : keys) {
            try {
                db_.Cached(insert + " = ?1").Bind(1, one).Run();
            } catch (const Failure& failure) {
                PassOnUnlessDamage(failure);
                ++unreadable_;
            }
        }
    }

    Session& session_;
    sql::Connection& db_;
    ProgressScope<&SessionCallbacks::percentRecovery>& progress_;
    int unreadable_ = 0;
};

constexpr const char* kFieldColumns =
    "id, position, name, format, flags, attribute, choice, value_count, value_list, help";
constexpr const char* kCatalogColumns =
    "position, kind, sub_kind, entry_id, name, second_id, dependency_flags, engine_word, body";

// The field ids of the damaged records table's columns (f<id>).
std::vector<FieldId> ColumnFields(sql::Connection& db)
{
    std::vector<FieldId> ids;
    try {
        auto& columns = db.Cached("SELECT name FROM pragma_table_info('records', 'damaged')");
        while (columns.Step()) {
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
        ids.clear();
    }
    return ids;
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

// Fields whose definitions were lost but whose values are found come back
// as text fields named by their number.
void RestoreLostFields(sql::Connection& db, const std::vector<FieldId>& columns)
{
    std::vector<FieldId> copied = CopiedFields(db);
    FieldFormat text;
    text.type = fieldtype::kText;
    for (FieldId id : columns) {
        if (std::find(copied.begin(), copied.end(), id) != copied.end())
            continue;
        std::string name = "FIELD " + std::to_string(id);
        db.Cached("INSERT INTO main.fields(id, position, name, format) VALUES(?1, ?2, ?3, ?4)")
            .Bind(1, int64_t(id))
            .Bind(2, int64_t(kLastFieldId) + id)
            .BindBlob(3, AsBytes(name))
            .BindBlob(4, {reinterpret_cast<const uint8_t*>(&text), sizeof text})
            .Run();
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

// Builds the new data file from what the damaged one holds; answers the
// count of unreadable ranges.
uint16_t CopyReadable(Session& session, const DatabasePaths& damaged, const DatabasePaths& target,
                      ProgressScope<&SessionCallbacks::percentRecovery>& progress)
{
    std::unique_ptr<Database> fresh = Database::Create(target);
    sql::Connection& db = fresh->Sql();
    db.Cached("ATTACH DATABASE ?1 AS damaged").Bind(1, std::string_view(damaged.data)).Run();
    Salvage salvage(session, db, progress);
    if (!salvage.Query("SELECT count(*) FROM damaged.sqlite_schema"))
        Fail(status::kRecoveryFailed);
    if (!salvage.CopyWhole("settings", "name, value", "OR REPLACE"))
        salvage.CountUnreadable();
    salvage.CopyRows("fields", "id", kFieldColumns, "OR REPLACE");
    db.Execute("DELETE FROM main.fields WHERE id < 1 OR id > " + std::to_string(kLastFieldId));
    std::vector<FieldId> columns = ColumnFields(db);
    RestoreLostFields(db, columns);
    salvage.CopyRows("records", "id", RecordColumns(db, columns), "OR REPLACE", true);
    salvage.CopyRows("blobs", "id", "id, body", "OR REPLACE");
    salvage.CopyRows("catalog", "position", kCatalogColumns, "OR IGNORE");
    salvage.CopyRows("named_blocks", "id", "id, data", "OR REPLACE");
    salvage.CopyRows("system_records", "number", "number, data", "OR REPLACE");
    CopyEntries(salvage);
    // Ids once given stay given; an index file made before is stale.
    for (const char* table : {"records", "blobs", "catalog"})
        if (auto seq = salvage.Query(std::string("SELECT seq FROM damaged.sqlite_sequence WHERE name = '") + table + "'"))
            db.Cached("UPDATE main.sqlite_sequence SET seq = max(seq, ?1) WHERE name = ?2")
                .Bind(1, *seq)
                .Bind(2, std::string_view(table))
                .Run();
    db.Execute("UPDATE main.settings SET value = value + 1 WHERE name = 'index_stamp'");
    db.Execute("DETACH DATABASE damaged");
    return salvage.Unreadable();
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
// place; answers the count of unreadable ranges.
uint16_t Rebuild(Session& session, const DatabasePaths& paths,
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
    uint16_t unreadable = 0;
    try {
        unreadable = CopyReadable(session, paths, target, progress);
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
    return unreadable;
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
    bool whole = KindOfDataFile(paths.data) == DataFileKind::kOurs && DataFileIsWhole(paths.data);
    progress.Report(100);
    Phase(session, 2);
    std::optional<uint16_t> unreadable;
    if (!whole)
        unreadable = Rebuild(session, paths, progress);
    progress.Report(100);
    Phase(session, 3);
    RecoveryObserver observer(progress);
    try {
        Reopen(paths, observer, alone);
    } catch (const Failure& failure) {
        // Whole to SQLite, but not to the engine: it is rebuilt all the same.
        if (unreadable || failure.status == status::kCancelled || failure.status == status::kDiskFull)
            throw;
        unreadable = Rebuild(session, paths, progress);
        Reopen(paths, observer, alone);
    }
    alone->ClearStale();
    progress.Report(100);
    if (unreadable.value_or(0))
        Fail(status::kPartlyRecovered, *unreadable);
}

}  // namespace

void CheckAfterUncleanClose(Database& database)
{
    LockFile& locks = database.Locks();
    if (!locks.HasStale())
        return;
    if (!PassesCheck(database.Sql(), "quick_check"))
        Fail(status::kNotDatabase);
    locks.ClearStale();
    Fail(status::kNotClosedProperly);
}

Status EngRecoverDatabase(SessionNumber sn)
{
    return Run(sn, [&](Session& s) {
        s.CloseDatabase();
        Recover(s, ResolvePaths(s.Block().databasePath, Engine().workDirectory));
    });
}

}  // namespace eng
