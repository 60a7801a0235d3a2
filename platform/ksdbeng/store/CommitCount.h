// The count of the commits a data file has taken, kept twice: in the data
// file (settings row "commits", raised inside every write the engine
// commits) and in the lock file, in the slot of the session that made the
// commit (Locks.h), written once the commit returned. A commit lives in
// the write-ahead log until a checkpoint brings it into the data file;
// when the log is damaged or lost after a process died with commits in it,
// SQLite opens the file as it was before them, and says nothing. The slot
// left by the dead session still holds the count it reached, so the open
// after it (Recovery.h) finds the data file's count lower: commits it was
// told were made are missing.
//
// Invariants:
//   1. A slot's count is never above a count the data file was given in a
//      commit that returned (it is written after the commit), so a whole
//      log never looks damaged.
//   2. Counts rise across every session and process: each commit raises
//      the data file's own count under SQLite's write lock.
//   3. A slot's count is compared only with the data file whose identity
//      (settings row "database_id") it carries.
#pragma once

#include <cstdint>
#include <vector>

namespace eng {

class LockFile;

namespace sql {
class Connection;
}

class CommitCounter {
public:
    // Inside the transaction about to commit: the data file's count goes up.
    void Count(sql::Connection& db);
    // After the commit returned: the session's slot holds the new count.
    void Note(LockFile& locks) const;

private:
    std::vector<uint8_t> database_;  // the data file's identity, read once
    int64_t count_ = 0;
};

// True when a session of a process that died with the database open
// committed more than the data file now holds.
bool CommitsLost(sql::Connection& db, const LockFile& locks);

}  // namespace eng
