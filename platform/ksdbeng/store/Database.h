// One open database: the pair of files, the SQLite connection to the data
// file, its field catalogue and record store, its settings, and the writes
// in progress.
//
// Files. The data file is a SQLite database whose header carries the
// engine's application id and the schema version (user version). It holds
// every table of the database:
//   settings(name, value)                    database-wide values
//   fields(id, position, name, format, ...)  the field catalogue
//   records(id, f<fid>...)                   one column per field, named from its id
//   keywords(record, field, position, word)  the keywords of keyword fields
//   ix<fid>                                  indexes of fields marked for fast search
//   blobs(id, body)                          long values; records keep the id
//   catalog(...)                             catalog entries and their bodies
//   named_blocks(id, data)
//   system_records(number, data)
//   linked_records(link, kind, ...)         only in a file of an older layout (LinkedRecords.h)
// The index file beside it (same name, index extension) holds only what can
// be rebuilt from the data file, stamped with the data file's identity. A
// missing, foreign or stale index file is rebuilt on open, never trusted.
// The lock file beside them (Locks.h) holds only who is in the database.
//
// Checks before SQLite touches a file (so a refused file is never written):
// the data file must be at least a header long, start with the SQLite
// magic, carry our application id, have all the pages its header counts,
// and a schema version no newer than this engine's.
//
// Writes. Every write runs in a WriteScope. A scope commits at its end,
// unless it is bulk work: bulk writes are held in one open transaction and
// committed by the next ordinary write, CommitHeld (activity boundary,
// finish writes, close) or after kBulkBatch held writes. A failed scope
// undoes only its own changes (a savepoint inside a held transaction; for a
// scope of one statement, SQLite's undoing of the failed statement).
// Every commit raises the count of commits (CommitCount.h); each activity
// boundary and the close checkpoint the write-ahead log.
//
//   none --WriteScope--> open --Commit--> none
//   none --WriteScope(bulk)--> open --Commit--> held
//   held --WriteScope--> open in a savepoint --Commit(bulk)--> held
//                                            --Commit--> none, the held writes with it
//   held --CommitHeld (boundary, finish writes, close), kBulkBatch held writes--> none
//   (a scope of several bulk writes, HeldWritesBeforeCommit at most, counts each)
//   open --failure--> none, or held when it was a savepoint (its changes undone)
//   held --a commit that fails--> none, the held writes lost
//
// Invariants:
//   1. Generation() changes before a write that may reach anything touches
//      the tables, and whenever changes are undone, so a read cursor never
//      steps over rows a write changed. A scope that writes only records
//      (Reach::kRecords) leaves it: the record store drops the rows it read
//      ahead of the records it writes, one by one.
//   2. A read-only database refuses every write with status::kCannotWrite
//      before anything is changed.
//   3. A record written in a held transaction stays locked until the
//      transaction ends (LockFile::KeepForHeldWrites), so no other session
//      takes its lock and reads the row as it was before the write.
//   4. A delete held with the bulk writes (HoldDelete) reaches the tables
//      before this connection runs any statement, so no read sees the
//      record and no commit leaves part of it; deleting a whole batch's
//      rows by set statements is what makes a mass delete cheap.
#pragma once

#include "platform/ksdbeng/EngineTypes.h"
#include "platform/ksdbeng/store/CommitCount.h"
#include "platform/ksdbeng/store/Sql.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace eng {

// The setting that keeps the write safety, and its value in a new database.
inline constexpr const char* kWriteSafetySetting = "write_safety";
inline constexpr int64_t kNormalWriteSafety = 1;
// The layout the data file's form and reports are kept in: an
// openedkind, kCurrent when the setting is missing. A file of an older
// layout keeps its stored form (system record kStoredFormRecord, its
// pages linked records) until the program has converted it.
inline constexpr const char* kLayoutKindSetting = "layout_kind";

class FieldCatalogue;
class LockFile;
class Language;
class RecordStore;

struct DatabasePaths {
    std::string data;
    std::string index;
};

// The file pair for a path as the program gives it: backslashes read as
// separators, relative to the work directory. status::kCannotOpen when the
// path is empty or longer than the block allows.
DatabasePaths ResolvePaths(const std::string& path, const std::string& workDirectory);

// What a data file's size and header say, read without SQLite: missing (or
// unreadable), not ours, cut short, made by a newer engine, or ours.
enum class DataFileKind { kMissing, kForeign, kTruncated, kNewer, kOurs };
DataFileKind KindOfDataFile(const std::string& path);

// What the open reports back to the session while it works.
class OpenObserver {
public:
    virtual ~OpenObserver() = default;
    virtual void IndexProgress(int16_t percent) = 0;
    virtual void Alert(uint16_t kind) = 0;
};

// What the access layer keeps with an open database: the session's user,
// its rights and the entry requests in progress (Users.h). The database
// owns it, so it goes when the database closes, but knows of it only what
// every read needs: the fields that never leave the data file for this
// session (Rights.h).
class DatabaseUser {
public:
    virtual ~DatabaseUser() = default;
    // True for a field hidden from the session's user.
    virtual bool Hides(FieldId id) const = 0;
};

class Database {
public:
    // Creates both files; status::kCreateFailed when the data file exists or
    // cannot be made, nothing left behind.
    static std::unique_ptr<Database> Create(const DatabasePaths& paths);
    // Joins the database's users first (Locks.h), as the station the engine
    // was given, unless the caller holds the lock file already (`joined`).
    static std::unique_ptr<Database> Open(const DatabasePaths& paths, bool readOnly, OpenObserver& observer,
                                          std::shared_ptr<LockFile> joined = nullptr);
    ~Database();

    const DatabasePaths& Paths() const { return paths_; }
    sql::Connection& Sql()
    {
        if (!heldDeletes_.empty())
            ApplyHeldDeletes();
        return *connection_;
    }
    FieldCatalogue& Fields() { return *fields_; }
    RecordStore& Records() { return *records_; }
    // The format and collation settings values are read and compared by.
    Language& Lang() { return *language_; }
    bool ReadOnly() const { return readOnly_; }
    // The session's place among the database's users, in its lock file.
    LockFile& Locks() { return *locks_; }
    // The access layer's state; null until it installs one (Users.h), and
    // while none is installed no field is hidden.
    DatabaseUser* User() const { return user_.get(); }
    void InstallUser(std::unique_ptr<DatabaseUser> user) { user_ = std::move(user); }
    uint64_t Generation() const { return generation_; }

    // Changes with every settings write of this connection.
    uint64_t SettingsGeneration() const { return settingsGeneration_; }
    std::optional<std::vector<uint8_t>> Setting(const std::string& name);
    int64_t SettingInt(const std::string& name, int64_t fallback);
    // Both write inside the caller's WriteScope.
    void SetSetting(const std::string& name, std::span<const uint8_t> value);
    void SetSettingInt(const std::string& name, int64_t value);
    // The stored write safety (EngSetWriteSafety) put into effect on the
    // connection.
    void ApplyWriteSafety();

    // A counter every catalog store and delete raises, from any session or
    // process.
    uint64_t CatalogChanges();
    void BumpCatalogChanges();

    void CommitHeld();
    // A design transaction holds every write of the session's structure
    // changes until it ends, so they land together or not at all:
    //   none --BeginDesign--> designing --EndDesign(commit)--> none, all kept
    //                                   --EndDesign(undo)--> none, all undone
    //   designing --a commit that fails--> none, all undone
    // Write scopes inside it are savepoints; a failed one undoes only its
    // own step and leaves the transaction open. Ending it either way reads
    // the field catalogue again when something was undone.
    void BeginDesign();
    void EndDesign(bool commit);
    bool Designing() const { return designing_; }
    // Brings what the write-ahead log holds into the data file, as far as
    // readers let it; at each activity boundary and at the close, so that
    // the log holds few commits a damaged or lost log could take along.
    void Checkpoint();
    // Bulk work (held writes: mass updates, deletes, adds, and the runs of
    // a shared mass update) keeps the pages it comes back to in a wide
    // page cache, and lets the write-ahead log grow longer before a commit
    // brings it into the data file (each such checkpoint syncs both files,
    // and brings in pages the next commits write again), until the
    // activity boundary narrows both again; other work, walks through large
    // files above all, has SQLite's small cache. Every commit stays where
    // it was: only when the log is brought in changes.
    void WidenForBulkWork();
    void NarrowAfterBulkWork();
    // True while bulk writes are held in an open transaction.
    bool Holding() const { return held_; }
    // The bulk writes that may still be held before the next commit: a
    // scope that writes several at once writes at most this many, so each
    // commit comes after the same write as it would one by one.
    int HeldWritesBeforeCommit() const;
    // While a session writes a record under its lock (RecordWrite), a write
    // transaction that finds the database busy past SQLite's wait waits on:
    // the lock keeps every other session off the record, so the other write
    // that keeps it busy ends first (for two minutes at most, and never on a
    // transaction of another session of this process, which cannot end
    // meanwhile). Other writes answer status::kDatabaseBusy.
    void BeginLockedWrite() { ++lockedWrites_; }
    void EndLockedWrite() { --lockedWrites_; }
    // A bulk delete may be held (without a statement of its own) once bulk
    // writes are held.
    bool CanHoldDelete() const { return held_ && !designing_; }
    void HoldDelete(int64_t id);
    bool IsHeldDelete(int64_t id) const { return heldDeleteIds_.contains(id); }
    // For a statement that reads only the row of a record not held for
    // delete: the held deletes cannot change what it reads.
    sql::Connection& SqlBesideHeldDeletes() { return *connection_; }

    // What a write scope's writes reach: anything, or only the records the
    // record store adds, changes or deletes.
    enum class Reach { kAnything, kRecords };
    // What a write scope writes: any number of statements, or one, which
    // SQLite undoes by itself when it fails, so that a scope inside a held
    // transaction needs no savepoint of its own.
    enum class Writes { kAny, kOneStatement };

    class WriteScope {
    public:
        explicit WriteScope(Database& database, bool bulk = false, Reach reach = Reach::kAnything,
                            Writes writes = Writes::kAny);
        ~WriteScope();
        WriteScope(const WriteScope&) = delete;
        WriteScope& operator=(const WriteScope&) = delete;
        // `writes` counts the records a bulk scope wrote toward the next
        // commit of the held writes.
        void Commit(int writes = 1);

    private:
        Database& database_;
        bool bulk_;
        bool owner_ = false;
        bool savepoint_ = false;
        bool inHeld_ = false;  // one statement inside the held transaction, without a savepoint
        bool done_ = false;
    };

private:
    // After the held transaction ended either way.
    void EndHeld();
    // The held deletes in set statements; a failure undoes every held
    // write, as a failed commit does.
    void ApplyHeldDeletes();

    Database(const DatabasePaths& paths, bool readOnly);
    void Configure();
    void CheckIndexFile(OpenObserver& observer);
    void BuildIndexFile(const std::string& databaseId);
    // COMMIT of the open transaction, counted (CommitCount.h).
    void CommitCounted();
    // Runs BEGIN or COMMIT, waiting a busy database out during a locked write.
    void RunTransactionStep(const char* statement);

    DatabasePaths paths_;
    bool readOnly_;
    std::shared_ptr<LockFile> locks_;  // outlives the connection
    std::unique_ptr<DatabaseUser> user_;
    std::unique_ptr<sql::Connection> connection_;
    std::unique_ptr<Language> language_;
    std::unique_ptr<FieldCatalogue> fields_;
    std::unique_ptr<RecordStore> records_;
    uint64_t generation_ = 0;
    uint64_t settingsGeneration_ = 0;
    bool held_ = false;
    bool designing_ = false;
    int heldWrites_ = 0;
    int lockedWrites_ = 0;
    std::vector<int64_t> heldDeletes_;
    std::unordered_set<int64_t> heldDeleteIds_;
    CommitCounter commits_;
    std::optional<int64_t> ordinaryCacheSize_;  // while widened for bulk work
    int64_t ordinaryCheckpointPages_ = 0;
};

}  // namespace eng
