// The engine's VFS: checksums of the data file's pages, and the salvage's
// reading of the pages that lead to others.
#include "platform/ksdbeng/store/PageChecks.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

namespace eng {

namespace {

constexpr char kVfsName[] = "kestrel";
constexpr int kHeaderSize = 100;
constexpr int kPageSizeOffset = 16;
constexpr int kReservedBytesOffset = 20;
constexpr int kSmallestPage = 512;
constexpr int kLargestPage = 65536;
// The file control that asks whether a file's pages are checked.
constexpr int kAskChecked = 0x4B5043;

// The salvages in progress, by the canonical path of the file each reads,
// and how many pages were read in spite of failing their check.
struct Salvages {
    std::mutex lock;
    std::map<std::string, int> passedOver;
};

Salvages& SalvagesInProgress()
{
    static Salvages salvages;
    return salvages;
}

std::string CanonicalPath(const std::string& path)
{
    std::error_code error;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    return error ? path : canonical.string();
}

// An open data file: the engine's part first, SQLite's default VFS's file
// right behind it.
struct CheckedFile {
    sqlite3_file base;
    bool checked;  // the header reserves the checksum's bytes
    // A salvage's file: the count of the pages read in spite of failing,
    // the salvage's own (which outlives the file); none for other files.
    int* passedOver;
    sqlite3_file* Lower() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

CheckedFile& Checked(sqlite3_file* file)
{
    return *reinterpret_cast<CheckedFile*>(file);
}

sqlite3_vfs* LowerVfs(sqlite3_vfs* vfs)
{
    return static_cast<sqlite3_vfs*>(vfs->pAppData);
}

uint32_t LittleEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint32_t BigEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

void PutLittleEndian32(uint8_t* p, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(value >> (8 * i));
}

// Two running sums over the page's 32-bit words, the first starting from
// the page's number: any one word changed changes the first sum, words
// swapped change the second, and a page of zeros or one written where
// another belongs fails too. The second sum, the sum of the first after
// each word, is n * number + the words weighted by how many sums they go
// into: n * number + n * total - the sum of each word times its place.
//
// Every page read is summed, so the sums go by lanes of words side by side
// with no multiply, which compilers vectorise: each lane keeps its total
// and the sum of its totals after each round, from which the places'
// weights follow (all arithmetic wraps, so the order of the additions does
// not matter). The words past the last whole round are weighted one by one.
void ChecksumOf(const uint8_t* page, int size, uint32_t number, uint8_t* out)
{
    constexpr uint32_t kLanes = 8;
    uint32_t words = static_cast<uint32_t>(size - kPageCheckBytes) / 4, rounds = words / kLanes;
    uint32_t lane[kLanes] = {}, risen[kLanes] = {};
    for (uint32_t round = 0; round < rounds; ++round)
        for (uint32_t at = 0; at < kLanes; ++at) {
            lane[at] += LittleEndian32(page + 4 * (round * kLanes + at));
            risen[at] += lane[at];
        }
    // After the rounds a lane's risen sum is each of its words times the
    // rounds from its own to the end: its place's round is rounds - that.
    uint32_t total = 0, weighted = 0;
    for (uint32_t at = 0; at < kLanes; ++at) {
        total += lane[at];
        weighted += kLanes * (rounds * lane[at] - risen[at]) + at * lane[at];
    }
    for (uint32_t at = rounds * kLanes; at < words; ++at) {
        uint32_t word = LittleEndian32(page + 4 * at);
        total += word;
        weighted += at * word;
    }
    PutLittleEndian32(out, number + total);
    PutLittleEndian32(out + 4, words * number + words * total - weighted);
}

bool IsPage(int amount, sqlite3_int64 offset)
{
    return amount >= kSmallestPage && amount <= kLargestPage && (amount & (amount - 1)) == 0 &&
           offset % amount == 0;
}

uint32_t PageNumber(int amount, sqlite3_int64 offset)
{
    return static_cast<uint32_t>(offset / amount + 1);
}

// A call the checks have no part in, passed on to the file or the VFS
// below.
template <auto Member>
struct PassOn;

template <typename Result, typename... Args, Result (*sqlite3_io_methods::*Member)(sqlite3_file*, Args...)>
struct PassOn<Member> {
    static Result Call(sqlite3_file* file, Args... args)
    {
        sqlite3_file* lower = Checked(file).Lower();
        return (lower->pMethods->*Member)(lower, args...);
    }
};

template <typename Result, typename... Args, Result (*sqlite3_vfs::*Member)(sqlite3_vfs*, Args...)>
struct PassOn<Member> {
    static Result Call(sqlite3_vfs* vfs, Args... args)
    {
        sqlite3_vfs* lower = LowerVfs(vfs);
        return (lower->*Member)(lower, args...);
    }
};

bool PassesCheck(const uint8_t* page, int amount, sqlite3_int64 offset)
{
    uint8_t sum[kPageCheckBytes];
    ChecksumOf(page, amount, PageNumber(amount, offset), sum);
    return std::memcmp(sum, page + amount - kPageCheckBytes, kPageCheckBytes) == 0;
}

// An inner page of a b-tree, by the type its b-tree header gives (behind
// the file's header on the first page). Its bytes need not have passed
// their check: the answer only picks a way of reading that checks.
bool IsInnerPage(const uint8_t* page, sqlite3_int64 offset)
{
    constexpr uint8_t kInnerIndexPage = 0x02, kInnerTablePage = 0x05;
    uint8_t type = page[offset == 0 ? kHeaderSize : 0];
    return type == kInnerIndexPage || type == kInnerTablePage;
}

// Whether a header says that the pages keep checksums; none when the bytes
// are no header.
std::optional<bool> HeaderSaysChecked(const void* bytes, int amount, sqlite3_int64 offset)
{
    static constexpr char kMagic[] = "SQLite format 3";
    const auto* header = static_cast<const uint8_t*>(bytes);
    if (offset != 0 || amount < kHeaderSize || std::memcmp(header, kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    return header[kReservedBytesOffset] == kPageCheckBytes;
}

// A header written says whether the pages that follow keep checksums:
// SQLite lays its pages out by it.
void ObserveWrite(CheckedFile& file, const void* bytes, int amount, sqlite3_int64 offset)
{
    if (std::optional<bool> says = HeaderSaysChecked(bytes, amount, offset))
        file.checked = *says;
}

// A header read may say the pages keep checksums (another connection
// added them), never that they do not: that is one byte of the file, and
// damage to it would turn every check off. The pages themselves tell
// (PagesKeepChecksums).
void ObserveRead(CheckedFile& file, const void* bytes, int amount, sqlite3_int64 offset)
{
    if (HeaderSaysChecked(bytes, amount, offset).value_or(false))
        file.checked = true;
}

// The page size a header gives.
int PageSizeOf(const uint8_t* header)
{
    const int size = header[kPageSizeOffset] << 8 | header[kPageSizeOffset + 1];
    return size == 1 ? kLargestPage : size;
}

// Reads `amount` bytes at `offset` of the file below, whole or not at all.
bool ReadWhole(sqlite3_file* lower, std::vector<uint8_t>& bytes, int amount, sqlite3_int64 offset)
{
    bytes.resize(static_cast<size_t>(amount));
    return lower->pMethods->xRead(lower, bytes.data(), amount, offset) == SQLITE_OK;
}

// Whether the pages of a file whose header reserves no checksum's bytes
// keep checksums all the same: its first page passes its check as the
// header of a checked file of some page size would have it (that page
// size and the checksum's bytes reserved), or its second or last page
// passes at the page size the header gives. Damage to the header's bytes,
// or to one of the pages, then still leaves the file checked; a file made
// without checksums passes none of these but by a chance of one in 2^64.
bool PagesKeepChecksums(sqlite3_file* lower)
{
    sqlite3_int64 size = 0;
    if (lower->pMethods->xFileSize(lower, &size) != SQLITE_OK || size < kSmallestPage)
        return false;
    std::vector<uint8_t> page;
    if (!ReadWhole(lower, page, static_cast<int>(std::min<sqlite3_int64>(size, kLargestPage)), 0))
        return false;
    const int pageSize = PageSizeOf(page.data());
    page[kReservedBytesOffset] = kPageCheckBytes;
    for (int tried = kSmallestPage; tried <= static_cast<int>(page.size()); tried *= 2) {
        page[kPageSizeOffset] = static_cast<uint8_t>(tried >> 8);
        page[kPageSizeOffset + 1] = static_cast<uint8_t>(tried == kLargestPage ? 1 : tried);
        if (PassesCheck(page.data(), tried, 0))
            return true;
    }
    if (!IsPage(pageSize, 0) || size < 2 * sqlite3_int64(pageSize))
        return false;
    for (sqlite3_int64 offset : {sqlite3_int64(pageSize), (size / pageSize - 1) * pageSize})
        if (ReadWhole(lower, page, pageSize, offset) && PassesCheck(page.data(), pageSize, offset))
            return true;
    return false;
}

// A salvage reads the pages that lead to others as they are, so that a
// damaged one does not hide the pages below it, which are checked: the
// first page (the header and the schema's root) and the inner pages of
// every b-tree. The salvage is told.
bool ReadInSpiteOfCheck(CheckedFile& file, const uint8_t* page, sqlite3_int64 offset)
{
    if (!file.passedOver || (offset != 0 && !IsInnerPage(page, offset)))
        return false;
    std::lock_guard<std::mutex> held(SalvagesInProgress().lock);
    ++*file.passedOver;
    return true;
}

// A salvage reads a checked file's header as such a file's header has it,
// the checksum's bytes reserved whatever the damaged byte says: SQLite
// then finds the records where the pages keep them.
void ReserveForSalvage(const CheckedFile& file, void* bytes, int amount, sqlite3_int64 offset)
{
    if (file.passedOver && offset == 0 && amount > kReservedBytesOffset)
        static_cast<uint8_t*>(bytes)[kReservedBytesOffset] = kPageCheckBytes;
}

int FileRead(sqlite3_file* file, void* bytes, int amount, sqlite3_int64 offset)
{
    CheckedFile& checked = Checked(file);
    int code = checked.Lower()->pMethods->xRead(checked.Lower(), bytes, amount, offset);
    if (code == SQLITE_OK)
        ObserveRead(checked, bytes, amount, offset);
    if (!checked.checked)
        return code;
    if (IsPage(amount, offset)) {
        // Part of a page is a page cut short: damage, like a page that fails.
        if (code == SQLITE_IOERR_SHORT_READ)
            return SQLITE_IOERR_DATA;
        const auto* page = static_cast<const uint8_t*>(bytes);
        if (code == SQLITE_OK && !PassesCheck(page, amount, offset) && !ReadInSpiteOfCheck(checked, page, offset))
            return SQLITE_IOERR_DATA;
    }
    if (code == SQLITE_OK)
        ReserveForSalvage(checked, bytes, amount, offset);
    return code;
}

int FileWrite(sqlite3_file* file, const void* bytes, int amount, sqlite3_int64 offset)
{
    CheckedFile& checked = Checked(file);
    ObserveWrite(checked, bytes, amount, offset);
    sqlite3_file* lower = checked.Lower();
    if (!checked.checked || !IsPage(amount, offset))
        return lower->pMethods->xWrite(lower, bytes, amount, offset);
    // SQLite's page stays as it is; the copy carries the checksum. The copy
    // is the call's own: a database closed by a static object's destructor
    // writes after thread-local storage is gone.
    std::vector<uint8_t> sealed(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + amount);
    ChecksumOf(sealed.data(), amount, PageNumber(amount, offset), sealed.data() + amount - kPageCheckBytes);
    return lower->pMethods->xWrite(lower, sealed.data(), amount, offset);
}

int FileControl(sqlite3_file* file, int operation, void* argument)
{
    CheckedFile& checked = Checked(file);
    if (operation == kAskChecked) {
        *static_cast<int*>(argument) = checked.checked;
        return SQLITE_OK;
    }
    return checked.Lower()->pMethods->xFileControl(checked.Lower(), operation, argument);
}

// A page read from the file's mapping is checked as a page read is, each
// time SQLite takes it (mapped pages bypass SQLite's page cache). One that
// fails is not served from the mapping: SQLite reads it instead, and
// FileRead refuses it (or lets a salvage read it). Nor is an inner page,
// which every descent through its b-tree takes again: read, it stays in
// SQLite's page cache, checked once.
int FileFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** mapped)
{
    CheckedFile& checked = Checked(file);
    sqlite3_file* lower = checked.Lower();
    int code = lower->pMethods->xFetch(lower, offset, amount, mapped);
    if (code != SQLITE_OK || !*mapped)
        return code;
    ObserveRead(checked, *mapped, amount, offset);
    const auto* page = static_cast<const uint8_t*>(*mapped);
    if (checked.checked && IsPage(amount, offset) &&
        (IsInnerPage(page, offset) || !PassesCheck(page, amount, offset))) {
        lower->pMethods->xUnfetch(lower, offset, *mapped);
        *mapped = nullptr;
    }
    return SQLITE_OK;
}

const sqlite3_io_methods kMethods = {
    3,
    PassOn<&sqlite3_io_methods::xClose>::Call,
    FileRead,
    FileWrite,
    PassOn<&sqlite3_io_methods::xTruncate>::Call,
    PassOn<&sqlite3_io_methods::xSync>::Call,
    PassOn<&sqlite3_io_methods::xFileSize>::Call,
    PassOn<&sqlite3_io_methods::xLock>::Call,
    PassOn<&sqlite3_io_methods::xUnlock>::Call,
    PassOn<&sqlite3_io_methods::xCheckReservedLock>::Call,
    FileControl,
    PassOn<&sqlite3_io_methods::xSectorSize>::Call,
    PassOn<&sqlite3_io_methods::xDeviceCharacteristics>::Call,
    PassOn<&sqlite3_io_methods::xShmMap>::Call,
    PassOn<&sqlite3_io_methods::xShmLock>::Call,
    PassOn<&sqlite3_io_methods::xShmBarrier>::Call,
    PassOn<&sqlite3_io_methods::xShmUnmap>::Call,
    FileFetch,
    PassOn<&sqlite3_io_methods::xUnfetch>::Call,
};

// The count of the salvage that reads the file; none when none does.
int* SalvageOf(const char* name)
{
    Salvages& salvages = SalvagesInProgress();
    std::lock_guard<std::mutex> held(salvages.lock);
    if (salvages.passedOver.empty())
        return nullptr;
    auto found = salvages.passedOver.find(CanonicalPath(name));
    return found == salvages.passedOver.end() ? nullptr : &found->second;
}

int VfsOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    sqlite3_vfs* lower = LowerVfs(vfs);
    // Logs, journals and temporary files are SQLite's default VFS's alone.
    if (!(flags & SQLITE_OPEN_MAIN_DB) || !name)
        return lower->xOpen(lower, name, file, flags, outFlags);
    CheckedFile& checked = Checked(file);
    checked.base.pMethods = nullptr;
    checked.checked = false;
    checked.passedOver = SalvageOf(name);
    int code = lower->xOpen(lower, name, checked.Lower(), flags, outFlags);
    if (code != SQLITE_OK)
        return code;
    checked.base.pMethods = &kMethods;
    uint8_t header[kHeaderSize];
    if (checked.Lower()->pMethods->xRead(checked.Lower(), header, kHeaderSize, 0) == SQLITE_OK)
        ObserveRead(checked, header, kHeaderSize, 0);
    if (!checked.checked)
        checked.checked = PagesKeepChecksums(checked.Lower());
    return SQLITE_OK;
}

int AskFile(sqlite3* db, const char* schema, int operation, int& value)
{
    return sqlite3_file_control(db, schema, operation, &value);
}

// The pages an inner page points to: the right-most child in its b-tree
// header, then the first four bytes of each cell.
void AddChildren(const std::vector<uint8_t>& page, sqlite3_int64 offset, std::set<uint32_t>& children)
{
    constexpr size_t kInnerHeader = 12, kRightMost = 8;
    const size_t tree = offset == 0 ? kHeaderSize : 0;
    const size_t cells = size_t(page[tree + 3]) << 8 | page[tree + 4];
    if (tree + kInnerHeader + 2 * cells > page.size())
        return;
    children.insert(BigEndian32(&page[tree + kRightMost]));
    for (size_t i = 0; i < cells; ++i) {
        const uint8_t* pointer = &page[tree + kInnerHeader + 2 * i];
        const size_t cell = size_t(pointer[0]) << 8 | pointer[1];
        if (cell + 4 <= page.size())
            children.insert(BigEndian32(&page[cell]));
    }
}

}  // namespace

std::set<uint32_t> PagesPointedTo(sqlite3* db, const char* schema)
{
    std::set<uint32_t> children;
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, schema, SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        file->pMethods != &kMethods)
        return children;
    CheckedFile& checked = Checked(file);
    sqlite3_file* lower = checked.Lower();
    std::vector<uint8_t> page;
    sqlite3_int64 size = 0;
    if (lower->pMethods->xFileSize(lower, &size) != SQLITE_OK || !ReadWhole(lower, page, kHeaderSize, 0))
        return children;
    const int pageSize = PageSizeOf(page.data());
    if (!IsPage(pageSize, 0))
        return children;
    for (sqlite3_int64 offset = 0; offset + pageSize <= size; offset += pageSize)
        if (ReadWhole(lower, page, pageSize, offset) && IsInnerPage(page.data(), offset) &&
            (!checked.checked || PassesCheck(page.data(), pageSize, offset)))
            AddChildren(page, offset, children);
    return children;
}

void InstallPageChecks()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        static sqlite3_vfs vfs{};
        sqlite3_vfs* lower = sqlite3_vfs_find(nullptr);
        vfs.iVersion = std::min(lower->iVersion, 3);
        vfs.szOsFile = static_cast<int>(sizeof(CheckedFile)) + lower->szOsFile;
        vfs.mxPathname = lower->mxPathname;
        vfs.zName = kVfsName;
        vfs.pAppData = lower;
        vfs.xOpen = VfsOpen;
        vfs.xDelete = PassOn<&sqlite3_vfs::xDelete>::Call;
        vfs.xAccess = PassOn<&sqlite3_vfs::xAccess>::Call;
        vfs.xFullPathname = PassOn<&sqlite3_vfs::xFullPathname>::Call;
        vfs.xDlOpen = PassOn<&sqlite3_vfs::xDlOpen>::Call;
        vfs.xDlError = PassOn<&sqlite3_vfs::xDlError>::Call;
        vfs.xDlSym = PassOn<&sqlite3_vfs::xDlSym>::Call;
        vfs.xDlClose = PassOn<&sqlite3_vfs::xDlClose>::Call;
        vfs.xRandomness = PassOn<&sqlite3_vfs::xRandomness>::Call;
        vfs.xSleep = PassOn<&sqlite3_vfs::xSleep>::Call;
        vfs.xCurrentTime = PassOn<&sqlite3_vfs::xCurrentTime>::Call;
        vfs.xGetLastError = PassOn<&sqlite3_vfs::xGetLastError>::Call;
        vfs.xCurrentTimeInt64 = PassOn<&sqlite3_vfs::xCurrentTimeInt64>::Call;
        vfs.xSetSystemCall = PassOn<&sqlite3_vfs::xSetSystemCall>::Call;
        vfs.xGetSystemCall = PassOn<&sqlite3_vfs::xGetSystemCall>::Call;
        vfs.xNextSystemCall = PassOn<&sqlite3_vfs::xNextSystemCall>::Call;
        sqlite3_vfs_register(&vfs, 1);
    });
}

void ReservePageChecks(sqlite3* db, const char* schema)
{
    int reserve = kPageCheckBytes;
    AskFile(db, schema, SQLITE_FCNTL_RESERVE_BYTES, reserve);
}

bool PagesChecked(sqlite3* db, const char* schema)
{
    int checked = 0;
    return AskFile(db, schema, kAskChecked, checked) == SQLITE_OK && checked;
}

SalvageReading::SalvageReading(const std::string& path) : path_(CanonicalPath(path))
{
    Salvages& salvages = SalvagesInProgress();
    std::lock_guard<std::mutex> held(salvages.lock);
    salvages.passedOver[path_] = 0;
}

SalvageReading::~SalvageReading()
{
    Salvages& salvages = SalvagesInProgress();
    std::lock_guard<std::mutex> held(salvages.lock);
    salvages.passedOver.erase(path_);
}

int SalvageReading::PagesPassedOver() const
{
    Salvages& salvages = SalvagesInProgress();
    std::lock_guard<std::mutex> held(salvages.lock);
    auto found = salvages.passedOver.find(path_);
    return found == salvages.passedOver.end() ? 0 : found->second;
}

}  // namespace eng
