// The file pair of a database: checks, creation, opening, the index file,
// settings and write scopes.
#include "platform/ksdbeng/store/Database.h"

#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/store/DatabaseFiles.h"
#include "platform/ksdbeng/store/Fields.h"
#include "platform/ksdbeng/store/Language.h"
#include "platform/ksdbeng/store/Locks.h"
#include "platform/ksdbeng/store/PageChecks.h"
#include "platform/ksdbeng/store/Records.h"
#include "platform/ksdbeng/store/Recovery.h"
#include "platform/ksdbeng/store/Schema.h"
#include "platform/ksdbeng/store/Session.h"
#include "platform/ksdbeng/store/Upgrade.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>
#include <unistd.h>

namespace eng {

namespace fs = std::filesystem;

namespace {

// Held bulk writes are committed after this many.
constexpr int kBulkBatch = 10000;
constexpr int kBusyTimeoutMs = 1000;
// The waits of kBusyTimeoutMs a write under a record lock makes at most.
constexpr int kLockedWriteTries = 120;
// The pages a connection keeps in memory during bulk work, in KiB: enough
// for the index pages a run of writes over a large file comes back to (a
// mass delete or update touches every index throughout), taken only as
// pages are read. The rest of the time SQLite's own small cache serves: a
// walk through a large file would fill a big one page by page, each page
// new memory to map, and every later page lookup would range over it.
constexpr int kBulkPageCacheKiB = 65536;
// The log pages bulk work lets pile up before a commit brings them into the
// data file (SQLite's own figure is 1000): as much as the wide cache holds.
constexpr int kBulkCheckpointPages = 16384;
constexpr size_t kHeaderSize = 100;

uint32_t BigEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// What the SQLite header of a file says, read without SQLite.
struct FileHeader {
    bool isSqlite = false;
    uint32_t pageSize = 0;
    uint32_t pageCount = 0;   // 0 when the header does not vouch for it
    uint32_t userVersion = 0;
    uint32_t applicationId = 0;
};

FileHeader ReadHeader(const std::string& path, uintmax_t fileSize)
{
    FileHeader header;
    std::array<uint8_t, kHeaderSize> bytes{};
    std::ifstream file(path, std::ios::binary);
    if (fileSize < kHeaderSize || !file.read(reinterpret_cast<char*>(bytes.data()), bytes.size()))
        return header;
    static constexpr char kMagic[] = "SQLite format 3";
    if (!std::equal(kMagic, kMagic + sizeof kMagic, bytes.begin()))
        return header;
    header.isSqlite = true;
    uint32_t pageSize = uint32_t(bytes[16]) << 8 | bytes[17];
    header.pageSize = pageSize == 1 ? 65536 : pageSize;
    // The page count holds only while the change counter and the
    // version-valid-for number agree.
    if (BigEndian32(&bytes[24]) == BigEndian32(&bytes[92]))
        header.pageCount = BigEndian32(&bytes[28]);
    header.userVersion = BigEndian32(&bytes[60]);
    header.applicationId = BigEndian32(&bytes[68]);
    return header;
}

// Read-only by its permissions, or not writable for us.
bool IsReadOnly(const std::string& path)
{
    std::error_code error;
    auto permissions = fs::status(path, error).permissions();
    bool noWriteBits = (permissions & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) ==
                       fs::perms::none;
    return noWriteBits || ::access(path.c_str(), W_OK) != 0;
}

bool HasPendingLog(const std::string& path)
{
    std::error_code error;
    return fs::file_size(path + "-wal", error) > 0 && !error;
}

// The refusals that need no SQLite: a file that is not ours, a truncated
// one, one from a newer engine.
void CheckDataFile(const std::string& path)
{
    switch (KindOfDataFile(path)) {
    case DataFileKind::kMissing:
        Fail(status::kCannotOpen);
    case DataFileKind::kForeign:
    case DataFileKind::kTruncated:
        Fail(status::kNotDatabase);
    case DataFileKind::kNewer:
        Fail(status::kIncompatible);
    case DataFileKind::kOurs:
        break;
    }
}

// The same through SQLite, which also sees what the write-ahead log holds.
void CheckSchema(sql::Connection& db)
{
    if (uint32_t(db.PragmaInt("application_id")) != kDataFileId)
        Fail(status::kNotDatabase);
    int64_t version = db.PragmaInt("user_version");
    if (version > kSchemaVersion)
        Fail(status::kIncompatible);
    if (version < 1)
        Fail(status::kNotDatabase);
}

std::vector<uint8_t> NewDatabaseId()
{
    std::random_device random;
    std::vector<uint8_t> id(kDatabaseIdentitySize);
    for (auto& byte : id)
        byte = static_cast<uint8_t>(random());
    return id;
}

void RemoveFiles(const DatabasePaths& paths)
{
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal", "-lock"})
        fs::remove(paths.data + suffix, ignored);
    fs::remove(paths.index, ignored);
}

// The kind table of a new database: the saved-item kinds whose items depend
// on field rights (flags B bit 2), none marked "never re-check".
std::vector<uint8_t> NewKindTable()
{
    constexpr size_t kEntry = namedblock::kKindTableEntry;
    constexpr uint16_t kKinds[] = {8, 9, 11, 17, 18, 19, 21, 22, 23};
    std::vector<uint8_t> table((std::size(kKinds) + 1) * kEntry, 0);
    for (size_t i = 0; i < std::size(kKinds); ++i) {
        table[i * kEntry] = static_cast<uint8_t>(kKinds[i]);
        table[i * kEntry + namedblock::kKindTableFlagsB] = kSecurityDependent;
    }
    return table;
}

// System record 24: a recheck value per catalog kind at 27 + 4 * kind.
constexpr size_t kRecheckRecordSize = 27 + 4 * 64;

}  // namespace

DatabasePaths ResolvePaths(const std::string& path, const std::string& workDirectory)
{
    if (path.empty() || path.size() > kMaxPathLength)
        Fail(status::kCannotOpen);
    std::string given = path;
    std::replace(given.begin(), given.end(), '\\', '/');
    fs::path data(given);
    if (data.is_relative() && !workDirectory.empty()) {
        std::string base = workDirectory;
        std::replace(base.begin(), base.end(), '\\', '/');
        data = fs::path(base) / data;
    }
    DatabasePaths paths;
    paths.data = data.lexically_normal().string();
    paths.index = IndexPathOf(paths.data);
    return paths;
}

Database::Database(const DatabasePaths& paths, bool readOnly) : paths_(paths), readOnly_(readOnly)
{
}

Database::~Database()
{
    try {
        CommitHeld();
    } catch (const Failure&) {
        // The held bulk writes are lost with the connection; the file stays whole.
    }
    if (connection_)
        Checkpoint();
    records_.reset();
    fields_.reset();
    connection_.reset();
    language_.reset();
}

std::unique_ptr<Database> Database::Create(const DatabasePaths& paths)
{
    std::error_code error;
    fs::path parent = fs::path(paths.data).parent_path();
    if (fs::exists(paths.data, error) || (!parent.empty() && !fs::is_directory(parent, error)))
        Fail(status::kCreateFailed);
    std::unique_ptr<Database> database(new Database(paths, false));
    // A new database is in exclusive use; whoever was in a file of that
    // name before is gone.
    try {
        database->locks_ = LockFile::Join(paths.data, Use::kExclusive, true, Engine().networkId);
    } catch (const Failure&) {
        Fail(status::kCreateFailed);
    }
    database->locks_->ClearStale();
    // Made before SQLite opens it, so that it has its permission from the
    // start and SQLite's own files take the same.
    int made = OpenDatabaseFile(paths.data, NewDataFileMode(paths.data), true);
    if (made < 0)
        Fail(status::kCreateFailed);
    ::close(made);
    try {
        database->connection_ = std::make_unique<sql::Connection>(paths.data, SQLITE_OPEN_READWRITE);
        sql::Connection& db = *database->connection_;
        database->language_ = std::make_unique<Language>(*database);
        // Before the first page is written.
        ReservePageChecks(db.Handle());
        db.Execute("PRAGMA application_id = " + std::to_string(int32_t(kDataFileId)));
        db.Execute("PRAGMA journal_mode = WAL");
        sql::Transaction transaction(db);
        db.Execute(schema::kDataTables);
        Migrate(*database, 1);
        database->fields_ = std::make_unique<FieldCatalogue>(db);
        database->records_ = std::make_unique<RecordStore>(*database);
        std::vector<uint8_t> id = NewDatabaseId();
        database->SetSetting("database_id", id);
        FormatBlock format;
        database->SetSetting("format", {reinterpret_cast<const uint8_t*>(&format), sizeof format});
        database->SetSettingInt("index_stamp", 1);
        db.Cached("INSERT INTO named_blocks(id, data) VALUES(?1, ?2)")
            .Bind(1, int64_t(namedblock::kKindTable))
            .BindBlob(2, NewKindTable())
            .Run();
        db.Cached("INSERT INTO system_records(number, data) VALUES(?1, ?2)")
            .Bind(1, int64_t(recordkind::kRecheckRecord))
            .BindBlob(2, std::vector<uint8_t>(kRecheckRecordSize, 0))
            .Run();
        transaction.Commit();
        database->Configure();
        // The file's own header then tells the whole truth before the log exists.
        db.Execute("PRAGMA wal_checkpoint(TRUNCATE)");
        database->BuildIndexFile(std::string(id.begin(), id.end()));
        database->fields_->Load();
    } catch (const Failure& failure) {
        database.reset();
        RemoveFiles(paths);
        Fail(failure.status == status::kDiskFull ? status::kDiskFull : status::kCreateFailed);
    }
    return database;
}

std::unique_ptr<Database> Database::Open(const DatabasePaths& paths, bool readOnly, OpenObserver& observer,
                                         std::shared_ptr<LockFile> joined)
{
    CheckDataFile(paths.data);
    readOnly = readOnly || IsReadOnly(paths.data);
    std::unique_ptr<Database> database(new Database(paths, readOnly));
    bool joinedHere = !joined;
    database->locks_ =
        joined ? std::move(joined) : LockFile::Join(paths.data, Use::kShared, !readOnly, Engine().networkId);
    try {
        database->connection_ = std::make_unique<sql::Connection>(
            paths.data, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
        database->language_ = std::make_unique<Language>(*database);
        CheckSchema(*database->connection_);
        database->Configure();
        // An older file is brought up to date by its first writer; read as
        // it is, its tables would not answer the current engine.
        if (!readOnly)
            UpgradeSchema(*database);
        else if (database->connection_->PragmaInt("user_version") < schema::kTablesVersion)
            Fail(status::kIncompatible);
    } catch (const Failure& failure) {
        if (failure.status == status::kIncompatible || failure.status == status::kNotDatabase)
            throw;
        Fail(failure.status == status::kDamaged ? status::kNotDatabase : status::kCannotOpen);
    }
    if (!readOnly)
        database->CheckIndexFile(observer);
    database->fields_ = std::make_unique<FieldCatalogue>(database->Sql());
    database->records_ = std::make_unique<RecordStore>(*database);
    database->fields_->Load();
    database->ApplyWriteSafety();
    if (joinedHere)
        CheckAfterUncleanClose(*database);
    return database;
}

DataFileKind KindOfDataFile(const std::string& path)
{
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return DataFileKind::kMissing;
    uintmax_t size = fs::file_size(path, error);
    if (error || ::access(path.c_str(), R_OK) != 0)
        return DataFileKind::kMissing;
    FileHeader header = ReadHeader(path, size);
    if (!header.isSqlite || header.applicationId != kDataFileId || header.pageSize < 512)
        return DataFileKind::kForeign;
    bool truncated = size % header.pageSize != 0 || size < uintmax_t(header.pageCount) * header.pageSize;
    // Pages still in the write-ahead log are not missing.
    if (truncated && !HasPendingLog(path))
        return DataFileKind::kTruncated;
    return header.userVersion > uint32_t(kSchemaVersion) ? DataFileKind::kNewer : DataFileKind::kOurs;
}

void Database::Configure()
{
    sql::Connection& db = *connection_;
    if (!readOnly_)
        db.Execute("PRAGMA journal_mode = WAL");
    // With the log, a commit survives a killed process without a sync.
    db.Execute("PRAGMA synchronous = NORMAL");
    db.Execute("PRAGMA busy_timeout = " + std::to_string(kBusyTimeoutMs));
}

void Database::ApplyWriteSafety()
{
    static constexpr const char* kModes[] = {"OFF", "NORMAL", "FULL"};
    const int64_t safety = SettingInt(kWriteSafetySetting, kNormalWriteSafety);
    Sql().Execute(std::string("PRAGMA synchronous = ") +
                  kModes[safety >= 0 && safety <= 2 ? safety : kNormalWriteSafety]);
}

void Database::CheckIndexFile(OpenObserver& observer)
{
    std::vector<uint8_t> id = Setting("database_id").value_or(std::vector<uint8_t>());
    std::string databaseId(id.begin(), id.end());
    int64_t stamp = SettingInt("index_stamp", 0);
    std::error_code error;
    if (fs::exists(paths_.index, error)) {
        bool valid = false;
        try {
            FileHeader header = ReadHeader(paths_.index, fs::file_size(paths_.index, error));
            if (header.isSqlite && header.applicationId == kIndexFileId &&
                header.userVersion == uint32_t(kIndexVersion)) {
                sql::Connection index(paths_.index, SQLITE_OPEN_READONLY);
                auto& row = index.Cached("SELECT database_id, stamp FROM identity");
                valid = row.Step() && std::string_view(reinterpret_cast<const char*>(row.Blob(0).data()),
                                                       row.Blob(0).size()) == databaseId &&
                        row.Int(1) == stamp;
            }
        } catch (const Failure&) {
            valid = false;
        }
        if (valid && IsReadOnly(paths_.index))
            Fail(status::kIndexReadOnly);
        if (valid)
            return;
    }
    // Missing, foreign or stale: build it again from the data file.
    observer.Alert(0);
    observer.IndexProgress(-2);
    try {
        BuildIndexFile(databaseId);
    } catch (const Failure&) {
        observer.IndexProgress(-1);
        Fail(status::kIndexFileUnusable);
    }
    observer.IndexProgress(100);
    observer.IndexProgress(-1);
}

void Database::BuildIndexFile(const std::string& databaseId)
{
    std::error_code error;
    std::string building = paths_.index + "-new";
    fs::remove(building, error);
    int made = OpenDatabaseFile(building, CompanionFileMode(paths_.data), true);
    if (made < 0)
        Fail(status::kIndexFileUnusable);
    ::close(made);
    {
        sql::Connection index(building, SQLITE_OPEN_READWRITE);
        index.Execute("PRAGMA application_id = " + std::to_string(int32_t(kIndexFileId)));
        index.Execute("PRAGMA user_version = " + std::to_string(kIndexVersion));
        index.Execute(schema::kIndexTables);
        index.Cached("INSERT INTO identity(database_id, stamp) VALUES(?1, ?2)")
            .BindBlob(1, {reinterpret_cast<const uint8_t*>(databaseId.data()), databaseId.size()})
            .Bind(2, SettingInt("index_stamp", 0))
            .Run();
    }
    fs::rename(building, paths_.index, error);
    if (error) {
        fs::remove(building, error);
        Fail(status::kIndexFileUnusable);
    }
}

std::optional<std::vector<uint8_t>> Database::Setting(const std::string& name)
{
    auto& row = Sql().Cached("SELECT value FROM settings WHERE name = ?1");
    row.Bind(1, name);
    if (!row.Step())
        return std::nullopt;
    auto bytes = row.Blob(0);
    std::vector<uint8_t> value(bytes.begin(), bytes.end());
    row.Reset();
    return value;
}

int64_t Database::SettingInt(const std::string& name, int64_t fallback)
{
    auto& row = Sql().Cached("SELECT value FROM settings WHERE name = ?1");
    row.Bind(1, name);
    int64_t value = row.Step() ? row.Int(0) : fallback;
    row.Reset();
    return value;
}

void Database::SetSetting(const std::string& name, std::span<const uint8_t> value)
{
    ++settingsGeneration_;
    Sql().Cached("INSERT OR REPLACE INTO settings(name, value) VALUES(?1, ?2)").Bind(1, name).BindBlob(2, value).Run();
}

void Database::SetSettingInt(const std::string& name, int64_t value)
{
    ++settingsGeneration_;
    Sql().Cached("INSERT OR REPLACE INTO settings(name, value) VALUES(?1, ?2)").Bind(1, name).Bind(2, value).Run();
}

uint64_t Database::CatalogChanges()
{
    return static_cast<uint64_t>(SettingInt("catalog_changes", 0));
}

void Database::BumpCatalogChanges()
{
    SetSettingInt("catalog_changes", SettingInt("catalog_changes", 0) + 1);
}

void Database::CommitHeld()
{
    if (!held_)
        return;
    try {
        CommitCounted();
    } catch (const Failure&) {
        // A commit that failed leaves the transaction open: end it so the
        // next write starts clean, and report the loss.
        try {
            Sql().Run("ROLLBACK");
        } catch (const Failure&) {
        }
        ++generation_;
        EndHeld();
        throw;
    }
    EndHeld();
}

void Database::BeginDesign()
{
    if (readOnly_)
        Fail(status::kCannotWrite);
    if (designing_)
        return;
    CommitHeld();
    Sql().Run("BEGIN IMMEDIATE");
    designing_ = true;
}

void Database::EndDesign(bool commit)
{
    if (!designing_)
        return;
    designing_ = false;
    try {
        if (commit) {
            CommitCounted();
            return;
        }
        Sql().Run("ROLLBACK");
    } catch (const Failure&) {
        try {
            Sql().Run("ROLLBACK");
        } catch (const Failure&) {
        }
        ++generation_;
        Fields().Load();
        throw;
    }
    ++generation_;
    Fields().Load();
}

void Database::CommitCounted()
{
    commits_.Count(Sql());
    RunTransactionStep("COMMIT");
    commits_.Note(*locks_);
}

namespace {

// Whether another session of this process has a transaction open on the
// same data file: it cannot go on while this one waits, so waiting on it
// would never end.
bool TransactionHere(const Database& self)
{
    for (const auto& session : Engine().sessions)
        if (session && session->HasDatabase() && &session->Db() != &self &&
            session->Db().Paths().data == self.Paths().data && session->Db().Sql().InTransaction())
            return true;
    return false;
}

}  // namespace

void Database::RunTransactionStep(const char* statement)
{
    for (int tries = 1;; ++tries) {
        try {
            Sql().Run(statement);
            return;
        } catch (const Failure& failure) {
            // A busy BEGIN starts nothing and a busy COMMIT leaves the
            // transaction open: either can be run again, each time after
            // SQLite's own wait, up to a bound no sound write comes near.
            if (failure.status != status::kDatabaseBusy || lockedWrites_ == 0 || tries >= kLockedWriteTries ||
                TransactionHere(*this))
                throw;
        }
    }
}

void Database::Checkpoint()
{
    if (readOnly_)
        return;
    try {
        Sql().Execute("PRAGMA wal_checkpoint(PASSIVE)");
    } catch (const Failure&) {
        // What is not brought in stays in the log, as safe as before.
    }
}

void Database::WidenForBulkWork()
{
    if (ordinaryCacheSize_)
        return;
    try {
        int64_t ordinary = Sql().PragmaInt("cache_size");
        ordinaryCheckpointPages_ = Sql().PragmaInt("wal_autocheckpoint");
        Sql().Execute("PRAGMA cache_size = -" + std::to_string(kBulkPageCacheKiB));
        Sql().Execute("PRAGMA wal_autocheckpoint = " + std::to_string(kBulkCheckpointPages));
        ordinaryCacheSize_ = ordinary;
    } catch (const Failure&) {
        // The work goes on with the cache it has, only slower.
    }
}

void Database::NarrowAfterBulkWork()
{
    if (!ordinaryCacheSize_)
        return;
    try {
        Sql().Execute("PRAGMA wal_autocheckpoint = " + std::to_string(ordinaryCheckpointPages_));
        Sql().Execute("PRAGMA cache_size = " + std::to_string(*ordinaryCacheSize_));
        ordinaryCacheSize_.reset();
    } catch (const Failure&) {
        // The wide cache stays until the next boundary: slower walks, nothing lost.
    }
}

void Database::HoldDelete(int64_t id)
{
    records_->Unserve(id);
    heldDeletes_.push_back(id);
    heldDeleteIds_.insert(id);
    if (++heldWrites_ >= kBulkBatch)
        CommitHeld();
}

void Database::ApplyHeldDeletes()
{
    std::vector<int64_t> ids;
    ids.swap(heldDeletes_);
    heldDeleteIds_.clear();
    try {
        records_->DeleteMany(ids);
    } catch (const Failure&) {
        try {
            connection_->Run("ROLLBACK");
        } catch (const Failure&) {
        }
        ++generation_;
        EndHeld();
        throw;
    }
}

void Database::EndHeld()
{
    held_ = false;
    heldWrites_ = 0;
    heldDeletes_.clear();
    heldDeleteIds_.clear();
    locks_->EndHeldWrites();
}

Database::WriteScope::WriteScope(Database& database, bool bulk, Reach reach, Writes writes)
    : database_(database), bulk_(bulk)
{
    if (database_.readOnly_)
        Fail(status::kCannotWrite);
    if (bulk)
        database_.WidenForBulkWork();
    if (reach == Reach::kAnything)
        ++database_.generation_;
    if (database_.held_ && !database_.designing_ && writes == Writes::kOneStatement) {
        inHeld_ = true;
    } else if (database_.held_ || database_.designing_) {
        database_.Sql().Run("SAVEPOINT write_scope");
        savepoint_ = true;
    } else {
        database_.RunTransactionStep("BEGIN IMMEDIATE");
        owner_ = true;
    }
}

Database::WriteScope::~WriteScope()
{
    if (done_)
        return;
    // Rows read ahead inside the transaction may hold what is now undone.
    ++database_.generation_;
    try {
        if (savepoint_)
        {
            database_.Sql().Run("ROLLBACK TO write_scope");
            database_.Sql().Run("RELEASE write_scope");
        }
        else if (owner_)
            database_.Sql().Run("ROLLBACK");
        // A failed statement is undone by SQLite; some failures take the
        // whole transaction with them.
        else if (inHeld_ && !database_.Sql().InTransaction())
            database_.EndHeld();
    } catch (const Failure&) {
        // SQLite has already rolled the transaction back.
        database_.EndHeld();
    }
}

int Database::HeldWritesBeforeCommit() const
{
    return kBulkBatch - heldWrites_;
}

void Database::WriteScope::Commit(int writes)
{
    sql::Connection& db = database_.Sql();
    if (savepoint_) {
        db.Run("RELEASE write_scope");
        savepoint_ = false;
    }
    if (database_.designing_) {
        done_ = true;
        return;
    }
    if (bulk_) {
        done_ = true;
        database_.held_ = true;
        database_.heldWrites_ += writes;
        if (database_.heldWrites_ >= kBulkBatch)
            database_.CommitHeld();
        return;
    }
    if (owner_)
        database_.CommitCounted();
    else
        database_.CommitHeld();
    done_ = true;
}

}  // namespace eng
