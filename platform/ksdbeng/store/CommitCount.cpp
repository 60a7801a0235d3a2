// The count of commits in the data file and in the sessions' slots.
#include "platform/ksdbeng/store/CommitCount.h"

#include "platform/ksdbeng/store/Locks.h"
#include "platform/ksdbeng/store/Sql.h"

namespace eng {

namespace {

std::vector<uint8_t> IdentityOf(sql::Connection& db)
{
    auto& row = db.Cached("SELECT value FROM settings WHERE name = 'database_id'");
    std::vector<uint8_t> identity;
    if (row.Step()) {
        auto bytes = row.Blob(0);
        identity.assign(bytes.begin(), bytes.end());
    }
    row.Reset();
    return identity;
}

int64_t CountIn(sql::Connection& db)
{
    auto& row = db.Cached("SELECT value FROM settings WHERE name = 'commits'");
    int64_t count = row.Step() ? row.Int(0) : 0;
    row.Reset();
    return count;
}

}  // namespace

void CommitCounter::Count(sql::Connection& db)
{
    if (database_.empty())
        database_ = IdentityOf(db);
    // Plain statements: an upsert or a RETURNING costs the commit twice
    // as much. A file that never counted has no row yet.
    db.Run("UPDATE settings SET value = value + 1 WHERE name = 'commits'");
    if (db.Changes() == 0)
        db.Run("INSERT INTO settings(name, value) VALUES('commits', 1)");
    count_ = CountIn(db);
}

void CommitCounter::Note(LockFile& locks) const
{
    locks.NoteCommit(database_, count_);
}

bool CommitsLost(sql::Connection& db, const LockFile& locks)
{
    return locks.StaleCommits(IdentityOf(db)) > CountIn(db);
}

}  // namespace eng
