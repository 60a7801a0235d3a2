// Who has a database open, exclusive use of it and record locks, held
// across sessions and processes through the database's lock file.
//
// Beside the data file lies its lock file (the data file's path with
// "-lock" behind it) while anyone is in the database or a slot of a dead
// process waits to be found. It keeps nothing durable: only who is in the
// database now, and what a session that died left in its slot. Two kinds
// of state live in it.
//
// Byte-range locks of the kind owned by an open file description (Linux
// OFD locks) on bytes far beyond the file's end. The kernel ends them when
// the description is closed or its process dies, so no lock outlives its
// holder, and two sessions of one process, each with its own description,
// conflict exactly as two processes do.
//   database byte     every session with the database open holds it shared;
//                     exclusive use (and recovery) holds it alone.
//   slot byte i       held by the session that owns station slot i.
//   record byte id    held by the session that locks record id.
// A lock carries no name, so each session also writes a slot record into
// the slot it owns: its station (the NetworkID setting and the process),
// its user, its use, the ids of the records it locks, and the data file's
// count of commits after the session's last one (CommitCount.h), which
// outlives a process that dies and tells whether its commits survived.
//
// Slot states and the operations that move them:
//   free    (record empty, byte free) --Join--> owned (byte held, record written)
//   owned   --~LockFile--> free (record cleared first, then the byte freed)
//   owned   --process dies--> stale (record still written, byte free)
//   stale   --Join finds it, ClearStale--> free
// The file itself:
//   absent   --Join--> present
//   present  --~LockFile of the last session, no slot written--> absent
//   present, removed meanwhile  --Join locks it, finds another file or
//                                  none at the path--> Join opens again
//
// Invariants:
//   1. Only the holder of a slot's byte writes that slot's record.
//   2. A slot record whose byte is free is stale: its process died with the
//      database open. Join takes the bytes of the stale slots it finds; the
//      opener checks the database and then clears them (ClearStale) or
//      leaves them for the next open (~LockFile without ClearStale).
//   3. A session lists a record id in its slot after taking the record's
//      byte and removes it before freeing the byte, so the holder of a
//      locked record is found by reading the live slots. Locks taken for a
//      single write are not listed.
//   4. A session holds the database byte for as long as it has the database
//      open: shared, or alone while it has exclusive use.
//   5. A record written in a transaction its database holds open keeps its
//      byte until the transaction ends (EndHeldWrites), whatever its owner
//      does meanwhile: a session that locked it before then would read the
//      row as it was and could write over the held write.
//   6. The users of a database meet in one file: the last session out
//      removes it while it holds the database byte alone, and a session
//      that locked a file no longer at the path (removed meanwhile) opens
//      it again. A file with a written slot stays (invariant 2).
//
// A session opened read-only where the lock file cannot be written holds
// the database byte shared but owns no slot: it keeps others from exclusive
// use without being named.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Database;
class Session;

// How a session joins the users of a database.
enum class Use : uint8_t {
    kShared = 1,     // an ordinary open
    kExclusive = 2,  // alone: a new database, exclusive use
    kRecovery = 3,   // alone, and others are told the database is being recovered
};

// The lock file of a data file.
std::string LockFilePath(const std::string& dataPath);

// The size of a data file's identity (its settings row "database_id").
inline constexpr size_t kDatabaseIdentitySize = 16;

class LockFile {
public:
    // Joins the users of the database. status::kLockedByOther, naming a
    // holder, when another session has exclusive use (or, for kExclusive
    // and kRecovery, has the database open at all); status::kOpenRefused
    // while it is being recovered; status::kCannotOpen when the lock file
    // cannot be had. `writable` is false for a read-only open.
    static std::unique_ptr<LockFile> Join(const std::string& dataPath, Use use, bool writable,
                                          const std::string& station);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // Slots left by processes that died with the database open.
    bool HasStale() const { return !stale_.empty(); }
    void ClearStale();

    // The session's slot remembers the count of commits of the data file
    // `database` (its identity) after the session's last commit; the most
    // any stale slot remembers of that data file (CommitCount.h).
    void NoteCommit(std::span<const uint8_t> database, int64_t commits);
    int64_t StaleCommits(std::span<const uint8_t> database) const;

    // The user this session logged in as, shown with its station.
    void SetUser(std::string_view user);

    // Exclusive use; status::kLockedByOther, naming a user, while others
    // have the database open.
    void BeginExclusive();
    void EndExclusive();
    bool Exclusive() const { return use_ != Use::kShared; }

    enum class Taken { kNow, kAlready, kByOther, kNoRoom };
    // Locks record `id` for `owner` (a record handle; 0 for a lock held
    // for one write only, which is not listed).
    Taken LockRecord(int64_t id, uint16_t owner);
    bool HoldsRecord(int64_t id) const { return records_.count(id) != 0; }
    void UnlockRecord(int64_t id);
    // Locks records `first` to `last` for one write in one go; false, with
    // nothing locked, when another session holds one of them or this one
    // holds one already (its own lock must outlive the write).
    bool LockRun(int64_t first, int64_t last);
    void UnlockRun(int64_t first, int64_t last);
    // Every lock taken for `owner`.
    void UnlockOwner(uint16_t owner);
    // Keeps the byte of record `id` after its lock ends, until
    // EndHeldWrites (invariant 5); nothing when the session holds no lock
    // on it.
    void KeepForHeldWrites(int64_t id);
    void EndHeldWrites();
    // The session that holds record `id` locked; empty when none is known.
    std::string RecordHolder(int64_t id) const;

    // The other sessions with the database open.
    std::vector<std::string> OtherUsers() const;

private:
    struct HeldRecord {
        uint16_t owner;
        int entry;  // its place in the slot's list; -1 when not listed
    };

    LockFile(int fd, std::string path, Use use, std::string station);
    void ClaimSlot();
    // Invariant 5: removes the file when this session is the last one in
    // and no slot is written. Does not throw.
    void RemoveIfLast();
    void WriteHeader();
    void WriteEntry(int entry, int64_t id);

    int fd_;
    std::string path_;
    Use use_;
    std::string station_;
    std::string user_;
    int slot_ = -1;          // -1: this session owns no slot
    std::vector<int> stale_;  // stale slots whose bytes this session holds
    std::map<int64_t, HeldRecord> records_;
    std::set<int64_t> heldWrites_;  // records whose bytes stay for the held writes
    std::vector<int64_t> entries_;  // the slot's list of locked records; 0 = free entry
    std::array<uint8_t, kDatabaseIdentitySize> database_{};  // the identity and count the slot remembers
    int64_t commits_ = 0;
};

// Without joining: the sessions that have the database at `dataPath` open,
// the one with exclusive use first.
std::vector<std::string> UsersOf(const std::string& dataPath);

// Holds a stored record for one write: through the session's own lock, or
// a lock taken for this write alone. status::kLockedByOther, naming the
// holder, when another session has the record locked. Done() tells that the
// write went through: the session's lock on the record ends with it, and
// the record stays locked while the write is held (invariant 5).
class RecordWrite {
public:
    RecordWrite(Session& session, int64_t id);
    ~RecordWrite();
    RecordWrite(const RecordWrite&) = delete;
    RecordWrite& operator=(const RecordWrite&) = delete;
    void Done();

private:
    Database& database_;
    LockFile& locks_;
    int64_t id_;
    bool transient_ = false;
};

}  // namespace eng
