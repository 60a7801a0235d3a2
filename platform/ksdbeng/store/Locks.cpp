// The lock file, and the operations of exclusive use, record locks and the
// lists of who is in a database.
#include "platform/ksdbeng/store/Locks.h"

#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/store/Bytes.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/DatabaseFiles.h"
#include "platform/ksdbeng/store/Fields.h"
#include "platform/ksdbeng/store/Records.h"
#include "platform/ksdbeng/store/Session.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace {

// The lock bytes lie far beyond the slots, so they never meet file data.
constexpr off_t kDatabaseByte = off_t(1) << 40;
constexpr off_t kFirstSlotByte = kDatabaseByte + 16;
constexpr off_t kFirstRecordByte = off_t(1) << 41;

constexpr int kSlots = 128;
constexpr size_t kSlotSize = 1024;
constexpr size_t kHeaderSize = 128;
constexpr size_t kLockCapacity = (kSlotSize - kHeaderSize) / sizeof(int64_t);
constexpr uint32_t kSlotMagic = 0x4B534C54;  // "KSLT"
// Opens of a file that its last user removed meanwhile, or that a closing
// or joining session holds for a moment without a slot written.
constexpr int kJoinAttempts = 20;
constexpr auto kJoinPause = std::chrono::milliseconds(1);

// The head of a slot record; the list of locked record ids follows it.
struct SlotHeader {
    uint32_t magic;  // kSlotMagic while written, 0 when free
    uint32_t pid;
    uint8_t use;
    char station[63];
    char user[32];
    // The data file's identity and its count of commits after the last
    // commit this session made (CommitCount.h); zeros before the first.
    uint8_t database[kDatabaseIdentitySize];
    int64_t commits;
};
static_assert(sizeof(SlotHeader) == kHeaderSize);

off_t SlotByte(int slot)
{
    return kFirstSlotByte + slot;
}

off_t RecordByte(int64_t id)
{
    return kFirstRecordByte + id;
}

off_t SlotOffset(int slot)
{
    return static_cast<off_t>(slot) * static_cast<off_t>(kSlotSize);
}

flock Range(short type, off_t at, off_t length = 1)
{
    flock range{};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = at;
    range.l_len = length;
    return range;
}

// False when another description holds a conflicting lock.
bool TryLock(int fd, off_t at, short type, off_t length = 1)
{
    flock range = Range(type, at, length);
    if (::fcntl(fd, F_OFD_SETLK, &range) == 0)
        return true;
    if (errno == EAGAIN || errno == EACCES)
        return false;
    Fail(status::kFatal);
}

void Unlock(int fd, off_t at, off_t length = 1)
{
    flock range = Range(F_UNLCK, at, length);
    ::fcntl(fd, F_OFD_SETLK, &range);
}

// Held by another description.
bool IsLocked(int fd, off_t at)
{
    flock range = Range(F_WRLCK, at);
    if (::fcntl(fd, F_OFD_GETLK, &range) != 0)
        Fail(status::kFatal);
    return range.l_type != F_UNLCK;
}

void WriteAt(int fd, const void* bytes, size_t count, off_t at)
{
    if (::pwrite(fd, bytes, count, at) != static_cast<ssize_t>(count))
        Fail(errno == ENOSPC ? status::kDiskFull : status::kFatal);
}

// The slot's record as it is now; a record beyond the file's end is free.
std::array<uint8_t, kSlotSize> ReadSlot(int fd, int slot, size_t count = kSlotSize)
{
    std::array<uint8_t, kSlotSize> bytes{};
    ssize_t read = ::pread(fd, bytes.data(), count, SlotOffset(slot));
    if (read < static_cast<ssize_t>(count))
        bytes.fill(0);
    return bytes;
}

SlotHeader HeaderOf(const std::array<uint8_t, kSlotSize>& bytes)
{
    SlotHeader header;
    std::memcpy(&header, bytes.data(), sizeof header);
    header.station[sizeof header.station - 1] = 0;
    header.user[sizeof header.user - 1] = 0;
    return header;
}

SlotHeader ReadHeader(int fd, int slot)
{
    return HeaderOf(ReadSlot(fd, slot, kHeaderSize));
}

// "USER (STATION, process 123)", or without the parts that are not known.
std::string HolderText(const SlotHeader& header)
{
    std::string where = "process " + std::to_string(header.pid);
    if (header.station[0])
        where = std::string(header.station) + ", " + where;
    return header.user[0] ? std::string(header.user) + " (" + where + ")" : where;
}

// Whether the file at `path` is the one `fd` has open.
bool IsAtPath(int fd, const std::string& path)
{
    struct stat opened {}, named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

// Slots beyond the file's end have never been written.
int SlotsInFile(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return kSlots;
    return static_cast<int>(std::min<off_t>(kSlots, info.st_size / static_cast<off_t>(kSlotSize) + 1));
}

struct LiveSlot {
    int slot;
    SlotHeader header;
};

// The slots whose owners are alive, but `except`; the ones alone in the
// database first.
std::vector<LiveSlot> LiveSlots(int fd, int except)
{
    std::vector<LiveSlot> live;
    for (int slot = 0, end = SlotsInFile(fd); slot < end; ++slot) {
        if (slot == except)
            continue;
        SlotHeader header = ReadHeader(fd, slot);
        if (header.magic == kSlotMagic && IsLocked(fd, SlotByte(slot)))
            live.push_back({slot, header});
    }
    std::stable_partition(live.begin(), live.end(),
                          [](const LiveSlot& s) { return s.header.use != uint8_t(Use::kShared); });
    return live;
}

std::vector<std::string> NamesOf(const std::vector<LiveSlot>& live)
{
    std::vector<std::string> names;
    for (const LiveSlot& s : live)
        names.push_back(HolderText(s.header));
    return names;
}

// The refusal of a database already held: recovery in progress, or in use.
[[noreturn]] void RefuseJoin(int fd)
{
    std::vector<LiveSlot> live = LiveSlots(fd, -1);
    if (!live.empty() && live.front().header.use == uint8_t(Use::kRecovery))
        Fail(status::kOpenRefused);
    throw Failure(status::kLockedByOther, 0, 0, live.empty() ? std::string() : HolderText(live.front().header));
}

void CopyName(char* to, size_t size, std::string_view name)
{
    std::memset(to, 0, size);
    name.copy(to, std::min(name.size(), size - 1));
}

LockFile& LocksOf(Session& session)
{
    return session.Db().Locks();
}

// The users of the session's database, open or not.
std::vector<std::string> UsersFor(Session& session)
{
    if (session.HasDatabase())
        return LocksOf(session).OtherUsers();
    return UsersOf(ResolvePaths(session.Block().databasePath, Engine().workDirectory).data);
}

// Takes the stored row again into the values the record holds unchanged;
// true when any of them differed.
bool TakeStoredValues(Session& session, Record& record)
{
    Database& db = session.Db();
    db.Records().DropCachedRows();
    Record stored;
    if (!db.Records().Load(record.id, stored))
        Fail(status::kNoRecord);
    bool changed = false;
    const FieldCatalogue& fields = db.Fields();
    for (size_t i = 0; i < fields.Count(); ++i) {
        size_t slot = fields.At(i).slot;
        if (fields.At(i).IsLongValue()) {
            uint32_t now = stored.storedRefs[slot];
            if (record.storedRefs.size() <= slot)
                record.storedRefs.resize(slot + 1, 0);
            uint32_t was = record.storedRefs[slot];
            if (now == was)
                continue;
            changed = true;
            record.storedRefs[slot] = now;
            // A value the program has not replaced follows the stored one.
            if (slot < record.longValues.size() && record.longValues[slot].storedRef == was)
                record.longValues[slot].storedRef = now;
        } else if ((slot >= record.dirty.size() || !record.dirty[slot]) && record.Value(slot) != stored.Value(slot)) {
            changed = true;
            record.SetValue(slot, stored.Value(slot));
            record.dirty[slot] = 0;
        }
    }
    return changed;
}

bool HasChanges(const Record& record)
{
    return std::any_of(record.dirty.begin(), record.dirty.end(), [](uint8_t d) { return d != 0; }) ||
           std::any_of(record.longValues.begin(), record.longValues.end(),
                       [](const LongValueInfo& info) { return info.fieldId != 0; });
}

}  // namespace

std::string LockFilePath(const std::string& dataPath)
{
    return dataPath + "-lock";
}

LockFile::LockFile(int fd, std::string path, Use use, std::string station)
    : fd_(fd), path_(std::move(path)), use_(use), station_(std::move(station))
{
}

std::unique_ptr<LockFile> LockFile::Join(const std::string& dataPath, Use use, bool writable,
                                         const std::string& station)
{
    std::string path = LockFilePath(dataPath);
    for (int attempt = 1;; ++attempt) {
        int fd = OpenDatabaseFile(path, CompanionFileMode(dataPath), false);
        bool ownsSlot = fd >= 0;
        if (fd < 0 && !writable && use == Use::kShared)
            fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            Fail(status::kCannotOpen);
        std::unique_ptr<LockFile> file(new LockFile(fd, path, use, station));
        bool joined = false;
        try {
            joined = TryLock(fd, kDatabaseByte, use == Use::kShared ? F_RDLCK : F_WRLCK);
        } catch (const Failure&) {
            // A file system without these locks cannot share a database safely.
            Fail(status::kCannotOpen);
        }
        // Invariant 5: a holder that names nobody is a session on its way
        // in or out, and a file no longer at the path was removed.
        bool passing = !joined && LiveSlots(fd, -1).empty();
        if (IsAtPath(fd, path) && !(passing && attempt < kJoinAttempts)) {
            if (!joined)
                RefuseJoin(fd);
            if (ownsSlot)
                file->ClaimSlot();
            return file;
        }
        if (attempt == kJoinAttempts)
            Fail(status::kCannotOpen);
        if (passing)
            std::this_thread::sleep_for(kJoinPause);
    }
}

void LockFile::ClaimSlot()
{
    for (int slot = 0; slot < kSlots; ++slot) {
        bool written = ReadHeader(fd_, slot).magic == kSlotMagic;
        if (!written && slot_ >= 0)
            continue;
        if (!TryLock(fd_, SlotByte(slot), F_WRLCK))
            continue;
        // Read again: now nobody else can write it.
        if (ReadHeader(fd_, slot).magic == kSlotMagic)
            stale_.push_back(slot);
        else if (slot_ < 0)
            slot_ = slot;
        else
            Unlock(fd_, SlotByte(slot));
    }
    if (slot_ < 0)
        Fail(status::kCannotOpen);
    entries_.assign(kLockCapacity, 0);
    std::array<uint8_t, kSlotSize> empty{};
    WriteAt(fd_, empty.data(), empty.size(), SlotOffset(slot_));
    WriteHeader();
}

LockFile::~LockFile()
{
    if (slot_ >= 0) {
        SlotHeader cleared{};
        ::pwrite(fd_, &cleared, sizeof cleared, SlotOffset(slot_));
        RemoveIfLast();
    }
    // Closing ends every lock this session holds.
    ::close(fd_);
}

void LockFile::RemoveIfLast()
{
    flock alone = Range(F_WRLCK, kDatabaseByte);
    if (::fcntl(fd_, F_OFD_SETLK, &alone) != 0)
        return;
    for (int slot = 0, end = SlotsInFile(fd_); slot < end; ++slot)
        if (ReadHeader(fd_, slot).magic == kSlotMagic)
            return;
    if (IsAtPath(fd_, path_))
        ::unlink(path_.c_str());
}

void LockFile::ClearStale()
{
    std::array<uint8_t, kSlotSize> empty{};
    for (int slot : stale_) {
        WriteAt(fd_, empty.data(), empty.size(), SlotOffset(slot));
        Unlock(fd_, SlotByte(slot));
    }
    stale_.clear();
}

void LockFile::WriteHeader()
{
    if (slot_ < 0)
        return;
    SlotHeader header{};
    header.magic = kSlotMagic;
    header.pid = static_cast<uint32_t>(::getpid());
    header.use = static_cast<uint8_t>(use_);
    CopyName(header.station, sizeof header.station, station_);
    CopyName(header.user, sizeof header.user, user_);
    std::copy(database_.begin(), database_.end(), header.database);
    header.commits = commits_;
    WriteAt(fd_, &header, sizeof header, SlotOffset(slot_));
}

void LockFile::NoteCommit(std::span<const uint8_t> database, int64_t commits)
{
    if (slot_ < 0)
        return;
    std::copy_n(database.begin(), std::min(database.size(), database_.size()), database_.begin());
    commits_ = commits;
    // Only these two fields of the header; a count that cannot be written
    // leaves the commit unwatched, never undone.
    SlotHeader header{};
    std::copy(database_.begin(), database_.end(), header.database);
    header.commits = commits_;
    constexpr size_t kMark = offsetof(SlotHeader, database);
    ::pwrite(fd_, reinterpret_cast<const uint8_t*>(&header) + kMark, sizeof header - kMark,
             SlotOffset(slot_) + static_cast<off_t>(kMark));
}

int64_t LockFile::StaleCommits(std::span<const uint8_t> database) const
{
    int64_t most = 0;
    for (int slot : stale_) {
        SlotHeader header = ReadHeader(fd_, slot);
        if (database.size() == kDatabaseIdentitySize && std::equal(database.begin(), database.end(), header.database))
            most = std::max(most, header.commits);
    }
    return most;
}

void LockFile::WriteEntry(int entry, int64_t id)
{
    entries_[entry] = id;
    WriteAt(fd_, &id, sizeof id, SlotOffset(slot_) + kHeaderSize + entry * sizeof(int64_t));
}

void LockFile::SetUser(std::string_view user)
{
    user_ = user;
    WriteHeader();
}

void LockFile::BeginExclusive()
{
    if (Exclusive())
        return;
    if (!TryLock(fd_, kDatabaseByte, F_WRLCK)) {
        std::vector<std::string> others = OtherUsers();
        throw Failure(status::kLockedByOther, 0, 0, others.empty() ? std::string() : others.front());
    }
    use_ = Use::kExclusive;
    WriteHeader();
}

void LockFile::EndExclusive()
{
    if (!Exclusive())
        return;
    use_ = Use::kShared;
    WriteHeader();
    TryLock(fd_, kDatabaseByte, F_RDLCK);
}

LockFile::Taken LockFile::LockRecord(int64_t id, uint16_t owner)
{
    if (HoldsRecord(id))
        return Taken::kAlready;
    int entry = -1;
    if (owner && slot_ >= 0) {
        auto free = std::find(entries_.begin(), entries_.end(), 0);
        if (free == entries_.end())
            return Taken::kNoRoom;
        entry = static_cast<int>(free - entries_.begin());
    }
    // The byte of a record kept for the held writes is the session's already.
    bool taken = !heldWrites_.count(id);
    if (taken && !TryLock(fd_, RecordByte(id), F_WRLCK))
        return Taken::kByOther;
    if (entry >= 0) {
        try {
            WriteEntry(entry, id);
        } catch (const Failure&) {
            if (taken)
                Unlock(fd_, RecordByte(id));
            throw;
        }
    }
    records_[id] = {owner, entry};
    return Taken::kNow;
}

void LockFile::UnlockRecord(int64_t id)
{
    auto held = records_.find(id);
    if (held == records_.end())
        return;
    if (held->second.entry >= 0) {
        // Unlisted first (invariant 3); a failed write leaves a name that
        // a later reader finds without a lock behind it, which is harmless.
        int64_t none = 0;
        entries_[held->second.entry] = 0;
        ::pwrite(fd_, &none, sizeof none, SlotOffset(slot_) + kHeaderSize + held->second.entry * sizeof(int64_t));
    }
    if (!heldWrites_.count(id))
        Unlock(fd_, RecordByte(id));
    records_.erase(held);
}

bool LockFile::LockRun(int64_t first, int64_t last)
{
    auto mine = [&](const auto& held) { return held.lower_bound(first) != held.upper_bound(last); };
    if (mine(records_) || mine(heldWrites_))
        return false;
    return TryLock(fd_, RecordByte(first), F_WRLCK, last - first + 1);
}

void LockFile::UnlockRun(int64_t first, int64_t last)
{
    Unlock(fd_, RecordByte(first), last - first + 1);
}

void LockFile::KeepForHeldWrites(int64_t id)
{
    if (!HoldsRecord(id))
        return;
    heldWrites_.insert(id);
    UnlockRecord(id);
}

void LockFile::EndHeldWrites()
{
    // Records written one after another free their bytes in one go.
    for (auto run = heldWrites_.begin(); run != heldWrites_.end();) {
        if (HoldsRecord(*run)) {
            ++run;
            continue;
        }
        auto end = std::next(run);
        while (end != heldWrites_.end() && *end == *std::prev(end) + 1 && !HoldsRecord(*end))
            ++end;
        Unlock(fd_, RecordByte(*run), *std::prev(end) - *run + 1);
        run = end;
    }
    heldWrites_.clear();
}

void LockFile::UnlockOwner(uint16_t owner)
{
    // Every freed record asks; nearly always none is locked.
    if (records_.empty())
        return;
    std::vector<int64_t> ids;
    for (const auto& [id, held] : records_)
        if (held.owner == owner)
            ids.push_back(id);
    for (int64_t id : ids)
        UnlockRecord(id);
}

std::string LockFile::RecordHolder(int64_t id) const
{
    for (const LiveSlot& live : LiveSlots(fd_, slot_)) {
        std::array<uint8_t, kSlotSize> bytes = ReadSlot(fd_, live.slot);
        for (size_t entry = 0; entry < kLockCapacity; ++entry) {
            int64_t listed;
            std::memcpy(&listed, bytes.data() + kHeaderSize + entry * sizeof listed, sizeof listed);
            if (listed == id)
                return HolderText(live.header);
        }
    }
    return {};
}

std::vector<std::string> LockFile::OtherUsers() const
{
    return NamesOf(LiveSlots(fd_, slot_));
}

std::vector<std::string> UsersOf(const std::string& dataPath)
{
    int fd = ::open(LockFilePath(dataPath).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::vector<std::string> names;
    try {
        names = NamesOf(LiveSlots(fd, -1));
    } catch (const Failure&) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    return names;
}

RecordWrite::RecordWrite(Session& session, int64_t id) : database_(session.Db()), locks_(LocksOf(session)), id_(id)
{
    // Alone in the database, nobody else can hold the record.
    if (!locks_.HoldsRecord(id) && !locks_.Exclusive()) {
        if (locks_.LockRecord(id, 0) == LockFile::Taken::kByOther)
            throw Failure(status::kLockedByOther, 0, 0, locks_.RecordHolder(id));
        transient_ = true;
    }
    database_.BeginLockedWrite();
}

RecordWrite::~RecordWrite()
{
    database_.EndLockedWrite();
    if (transient_)
        locks_.UnlockRecord(id_);
}

void RecordWrite::Done()
{
    if (database_.Holding())
        locks_.KeepForHeldWrites(id_);
    else
        locks_.UnlockRecord(id_);
    transient_ = false;
}

// ---- Operations ---------------------------------------------------------------

Status EngLockExclusive(SessionNumber sn)
{
    return Run(sn, [&](Session& s) { LocksOf(s).BeginExclusive(); });
}

Status EngUnlockExclusive(SessionNumber sn)
{
    return Run(sn, [&](Session& s) { LocksOf(s).EndExclusive(); });
}

Status EngListUsers(SessionNumber sn, Buffer& names, uint16_t, uint16_t& count)
{
    count = 0;
    return Run(sn, [&](Session& s) {
        std::vector<std::string> users = UsersFor(s);
        std::string list;
        for (const std::string& user : users)
            list.append(user).push_back(0);
        if (list.empty())
            list.push_back(0);
        PutBytes(names, 0, list);
        count = static_cast<uint16_t>(users.size());
    });
}

Status EngGetLockOwner(SessionNumber sn, Buffer& name)
{
    return Run(sn, [&](Session& s) {
        std::vector<std::string> users = UsersFor(s);
        std::string holder = users.empty() ? std::string() : users.front();
        holder.push_back(0);
        PutBytes(name, 0, holder);
    });
}

Status EngLockRecord(SessionNumber sn, RecordHandle h, uint8_t& changed)
{
    changed = 0;
    return Run(sn, [&](Session& s) {
        Record& record = s.RecordOf(h);
        // New records, specs and system records have no lock of their own.
        if (!record.IsData() || !record.id)
            return;
        LockFile& locks = LocksOf(s);
        switch (locks.LockRecord(record.id, h)) {
        case LockFile::Taken::kAlready:
            Fail(status::kAlreadyLocked);
        case LockFile::Taken::kByOther:
            throw Failure(status::kLockedByOther, 0, 0, locks.RecordHolder(record.id));
        case LockFile::Taken::kNoRoom:
            Fail(status::kTooManyLocks);
        case LockFile::Taken::kNow:
            break;
        }
        try {
            changed = TakeStoredValues(s, record);
        } catch (const Failure&) {
            locks.UnlockRecord(record.id);
            throw;
        }
    });
}

Status EngUnlockRecord(SessionNumber sn, RecordHandle h)
{
    return Run(sn, [&](Session& s) {
        Record& record = s.RecordOf(h);
        if (record.id)
            LocksOf(s).UnlockRecord(record.id);
    });
}

// A new record is 1 once something was entered; a stored one while this
// session holds its lock.
Status EngGetRecordLockState(SessionNumber sn, RecordHandle h, uint8_t& state)
{
    state = 0;
    return Run(sn, [&](Session& s) {
        const Record& record = s.RecordOf(h);
        state = record.id ? LocksOf(s).HoldsRecord(record.id) : HasChanges(record);
    });
}

Status EngGetRecordLockInfo(SessionNumber sn, RecordHandle h, std::span<char> text)
{
    return Run(sn, [&](Session& s) {
        const Record& record = s.RecordOf(h);
        LockFile& locks = LocksOf(s);
        PutText(text, record.id && !locks.HoldsRecord(record.id) ? locks.RecordHolder(record.id) : std::string());
    });
}

}  // namespace eng
