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
#include <system_error>
#include <vector>

namespace eng {

namespace {

constexpr char kVfsName[] = "kestrel";
constexpr int kHeaderSize = 100;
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
// into: a form with no chain from word to word, which compilers vectorise.
void ChecksumOf(const uint8_t* page, int size, uint32_t number, uint8_t* out)
{
    uint32_t words = static_cast<uint32_t>(size - kPageCheckBytes) / 4, total = 0, weighted = 0;
    for (uint32_t at = 0; at < words; ++at) {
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

bool PassesCheck(const uint8_t* page, int amount, sqlite3_int64 offset)
{
    uint8_t sum[kPageCheckBytes];
    ChecksumOf(page, amount, PageNumber(amount, offset), sum);
    return std::memcmp(sum, page + amount - kPageCheckBytes, kPageCheckBytes) == 0;
}

// A header read or written says whether the pages keep checksums.
void Observe(CheckedFile& file, const void* bytes, int amount, sqlite3_int64 offset)
{
    static constexpr char kMagic[] = "SQLite format 3";
    const auto* header = static_cast<const uint8_t*>(bytes);
    if (offset == 0 && amount >= kHeaderSize && std::memcmp(header, kMagic, sizeof kMagic) == 0)
        file.checked = header[kReservedBytesOffset] == kPageCheckBytes;
}

// A salvage reads the pages that lead to others as they are, so that a
// damaged one does not hide the pages below it, which are checked: the
// first page (the header and the schema's root) and the inner pages of
// every b-tree. The salvage is told.
bool ReadInSpiteOfCheck(CheckedFile& file, const uint8_t* page, sqlite3_int64 offset)
{
    constexpr uint8_t kInnerIndexPage = 0x02, kInnerTablePage = 0x05;
    uint8_t type = page[offset == 0 ? kHeaderSize : 0];
    if (!file.passedOver || (offset != 0 && type != kInnerIndexPage && type != kInnerTablePage))
        return false;
    std::lock_guard<std::mutex> held(SalvagesInProgress().lock);
    ++*file.passedOver;
    return true;
}

int FileClose(sqlite3_file* file)
{
    sqlite3_file* lower = Checked(file).Lower();
    return lower->pMethods->xClose(lower);
}

int FileRead(sqlite3_file* file, void* bytes, int amount, sqlite3_int64 offset)
{
    CheckedFile& checked = Checked(file);
    int code = checked.Lower()->pMethods->xRead(checked.Lower(), bytes, amount, offset);
    if (code == SQLITE_OK)
        Observe(checked, bytes, amount, offset);
    if (!checked.checked || !IsPage(amount, offset))
        return code;
    // Part of a page is a page cut short: damage, like a page that fails.
    if (code == SQLITE_IOERR_SHORT_READ)
        return SQLITE_IOERR_DATA;
    const auto* page = static_cast<const uint8_t*>(bytes);
    if (code == SQLITE_OK && !PassesCheck(page, amount, offset) && !ReadInSpiteOfCheck(checked, page, offset))
        return SQLITE_IOERR_DATA;
    return code;
}

int FileWrite(sqlite3_file* file, const void* bytes, int amount, sqlite3_int64 offset)
{
    CheckedFile& checked = Checked(file);
    Observe(checked, bytes, amount, offset);
    sqlite3_file* lower = checked.Lower();
    if (!checked.checked || !IsPage(amount, offset))
        return lower->pMethods->xWrite(lower, bytes, amount, offset);
    // SQLite's page stays as it is; the copy carries the checksum.
    thread_local std::vector<uint8_t> sealed;
    sealed.assign(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + amount);
    ChecksumOf(sealed.data(), amount, PageNumber(amount, offset), sealed.data() + amount - kPageCheckBytes);
    return lower->pMethods->xWrite(lower, sealed.data(), amount, offset);
}

int FileTruncate(sqlite3_file* file, sqlite3_int64 size)
{
    sqlite3_file* lower = Checked(file).Lower();
    return lower->pMethods->xTruncate(lower, size);
}

int FileSync(sqlite3_file* file, int flags)
{
    sqlite3_file* lower = Checked(file).Lower();
    return lower->pMethods->xSync(lower, flags);
}

int FileSize(sqlite3_file* file, sqlite3_int64* size)
{
    sqlite3_file* lower = Checked(file).Lower();
    return lower->pMethods->xFileSize(lower, size);
}

int FileLock(sqlite3_file* file, int level)
{
    sqlite3_file* lower = Checked(file).Lower();
    return lower->pMethods->xLock(lower, level);
}

int FileUnlock(sqlite3_file* file, int level)
{
    sqlite3_file* lower = Checked(file).Lower();
    return lower->pMethods->xUnlock(lower, level);
}

int FileCheckReservedLock(sqlite3_file* file, int* held)
{
    sqlite3_file* lower = Checked(file).Lower();
    return lower->pMethods->xCheckReservedLock(lower, held);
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

int FileSectorSize(sqlite3_file* file)
{
    sqlite3_file* lower = Checked(file).Lower();
    return lower->pMethods->xSectorSize(lower);
}

int FileDeviceCharacteristics(sqlite3_file* file)
{
    sqlite3_file* lower = Checked(file).Lower();
    return lower->pMethods->xDeviceCharacteristics(lower);
}

int FileShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** mapped)
{
    sqlite3_file* lower = Checked(file).Lower();
    return lower->pMethods->xShmMap(lower, region, size, extend, mapped);
}

int FileShmLock(sqlite3_file* file, int offset, int count, int flags)
{
    sqlite3_file* lower = Checked(file).Lower();
    return lower->pMethods->xShmLock(lower, offset, count, flags);
}

void FileShmBarrier(sqlite3_file* file)
{
    sqlite3_file* lower = Checked(file).Lower();
    lower->pMethods->xShmBarrier(lower);
}

int FileShmUnmap(sqlite3_file* file, int remove)
{
    sqlite3_file* lower = Checked(file).Lower();
    return lower->pMethods->xShmUnmap(lower, remove);
}

// Mapped pages would pass by the check: checked files are read.
int FileFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** mapped)
{
    CheckedFile& checked = Checked(file);
    if (checked.checked) {
        *mapped = nullptr;
        return SQLITE_OK;
    }
    return checked.Lower()->pMethods->xFetch(checked.Lower(), offset, amount, mapped);
}

int FileUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* mapped)
{
    sqlite3_file* lower = Checked(file).Lower();
    return lower->pMethods->xUnfetch(lower, offset, mapped);
}

const sqlite3_io_methods kMethods = {
    3,          FileClose,    FileRead,       FileWrite,  FileTruncate,   FileSync,       FileSize,   FileLock,
    FileUnlock,     FileCheckReservedLock,    FileControl,        FileSectorSize, FileDeviceCharacteristics,
    FileShmMap,     FileShmLock,  FileShmBarrier, FileShmUnmap,           FileFetch,      FileUnfetch,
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
        Observe(checked, header, kHeaderSize, 0);
    return SQLITE_OK;
}

int VfsDelete(sqlite3_vfs* vfs, const char* name, int syncDirectory)
{
    return LowerVfs(vfs)->xDelete(LowerVfs(vfs), name, syncDirectory);
}

int VfsAccess(sqlite3_vfs* vfs, const char* name, int flags, int* answer)
{
    return LowerVfs(vfs)->xAccess(LowerVfs(vfs), name, flags, answer);
}

int VfsFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out)
{
    return LowerVfs(vfs)->xFullPathname(LowerVfs(vfs), name, size, out);
}

void* VfsDlOpen(sqlite3_vfs* vfs, const char* name)
{
    return LowerVfs(vfs)->xDlOpen(LowerVfs(vfs), name);
}

void VfsDlError(sqlite3_vfs* vfs, int size, char* message)
{
    LowerVfs(vfs)->xDlError(LowerVfs(vfs), size, message);
}

void (*VfsDlSym(sqlite3_vfs* vfs, void* library, const char* symbol))(void)
{
    return LowerVfs(vfs)->xDlSym(LowerVfs(vfs), library, symbol);
}

void VfsDlClose(sqlite3_vfs* vfs, void* library)
{
    LowerVfs(vfs)->xDlClose(LowerVfs(vfs), library);
}

int VfsRandomness(sqlite3_vfs* vfs, int size, char* out)
{
    return LowerVfs(vfs)->xRandomness(LowerVfs(vfs), size, out);
}

int VfsSleep(sqlite3_vfs* vfs, int microseconds)
{
    return LowerVfs(vfs)->xSleep(LowerVfs(vfs), microseconds);
}

int VfsCurrentTime(sqlite3_vfs* vfs, double* now)
{
    return LowerVfs(vfs)->xCurrentTime(LowerVfs(vfs), now);
}

int VfsGetLastError(sqlite3_vfs* vfs, int size, char* message)
{
    return LowerVfs(vfs)->xGetLastError(LowerVfs(vfs), size, message);
}

int VfsCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now)
{
    return LowerVfs(vfs)->xCurrentTimeInt64(LowerVfs(vfs), now);
}

int VfsSetSystemCall(sqlite3_vfs* vfs, const char* name, sqlite3_syscall_ptr call)
{
    return LowerVfs(vfs)->xSetSystemCall(LowerVfs(vfs), name, call);
}

sqlite3_syscall_ptr VfsGetSystemCall(sqlite3_vfs* vfs, const char* name)
{
    return LowerVfs(vfs)->xGetSystemCall(LowerVfs(vfs), name);
}

const char* VfsNextSystemCall(sqlite3_vfs* vfs, const char* name)
{
    return LowerVfs(vfs)->xNextSystemCall(LowerVfs(vfs), name);
}

int AskFile(sqlite3* db, const char* schema, int operation, int& value)
{
    return sqlite3_file_control(db, schema, operation, &value);
}

}  // namespace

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
        vfs.xDelete = VfsDelete;
        vfs.xAccess = VfsAccess;
        vfs.xFullPathname = VfsFullPathname;
        vfs.xDlOpen = VfsDlOpen;
        vfs.xDlError = VfsDlError;
        vfs.xDlSym = VfsDlSym;
        vfs.xDlClose = VfsDlClose;
        vfs.xRandomness = VfsRandomness;
        vfs.xSleep = VfsSleep;
        vfs.xCurrentTime = VfsCurrentTime;
        vfs.xGetLastError = VfsGetLastError;
        vfs.xCurrentTimeInt64 = VfsCurrentTimeInt64;
        vfs.xSetSystemCall = VfsSetSystemCall;
        vfs.xGetSystemCall = VfsGetSystemCall;
        vfs.xNextSystemCall = VfsNextSystemCall;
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
