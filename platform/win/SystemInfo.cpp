// The system facts over POSIX and Linux's /proc files.
#include "platform/win/SystemInfo.h"

#include <sys/statvfs.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

namespace {

// The number of kilobytes on the line of /proc/<file> that begins with the
// key ("MemAvailable:"); 0 when there is none.
uint64_t ProcKilobytes(const char* file, const char* key)
{
    std::ifstream in(file);
    std::string line;
    const size_t keyLength = std::strlen(key);
    // A file that cannot be opened fails the first getline, so it answers 0 just as a missing key
    // does.
    while (std::getline(in, line))
        if (line.compare(0, keyLength, key) == 0) {
            std::istringstream value(line.substr(keyLength));
            uint64_t kilobytes = 0;
            // Extraction skips the padding and stops at the unit: "MemAvailable:   2048 kB" gives
            // 2048.
            value >> kilobytes;
            return kilobytes;
        }
    return 0;
}

}  // namespace

uint16_t GetModuleFileName(char* buffer, uint16_t size)
{
    char path[4096];
    // readlink writes no terminator, so everything below goes by the length and the copy adds its
    // own zero.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return 0;
    if (buffer && size > 0) {
        const size_t n = std::min<size_t>(size_t(length), size - 1);
        std::memcpy(buffer, path, n);
        buffer[n] = '\0';
    }
    // The whole length is answered even when the copy was cut, so a caller can tell a cut by an
    // answer not below its buffer size.
    return uint16_t(std::min<ssize_t>(length, 0xFFFF));
}

uint64_t GetFreeMemory()
{
    // MemAvailable includes cache the kernel can reclaim. The page count below covers only unused
    // pages and serves when that line is missing or zero.
    if (const uint64_t available = ProcKilobytes("/proc/meminfo", "MemAvailable:"))
        return available * 1024;
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? uint64_t(pages) * uint64_t(pageSize) : 0;
}

uint64_t GetProgramMemory()
{
    return ProcKilobytes("/proc/self/status", "VmRSS:") * 1024;
}

uint16_t GetFreeSystemResources(uint16_t)
{
    return 100;
}

uint64_t GetDiskFreeSpace(const char* path)
{
    // A path not made yet lies on the file system of its nearest parent.
    std::string place = path ? path : "";
    while (!place.empty()) {
        struct statvfs fs {};
        if (statvfs(place.c_str(), &fs) == 0)
            return uint64_t(fs.f_bavail) * uint64_t(fs.f_frsize);
        // Drops the last component, starting before the final character so that a trailing slash
        // is not taken for a separator: "/no/such" becomes "/no", then "/". A relative "a/b"
        // becomes "a", then empty, which ends the loop.
        const size_t slash = place.find_last_of('/', place.size() > 1 ? place.size() - 2 : 0);
        place = slash == std::string::npos ? "" : place.substr(0, slash == 0 ? 1 : slash);
    }
    return 0;
}

bool GetFileStamp(const char* path, cFileStamp& stamp)
{
    struct stat status {};
    if (!path || stat(path, &status) != 0)
        return false;
    struct tm local {};
    if (!localtime_r(&status.st_mtime, &local))
        return false;
    // struct tm counts years from 1900 and months from 0. The stamp is written only after both
    // calls succeed, so a failure leaves it as it was.
    stamp.year = uint16_t(local.tm_year + 1900);
    stamp.month = uint16_t(local.tm_mon + 1);
    stamp.day = uint16_t(local.tm_mday);
    stamp.hour = uint16_t(local.tm_hour);
    stamp.minute = uint16_t(local.tm_min);
    return true;
}

std::string GetProcessorName()
{
    struct utsname names {};
    return uname(&names) == 0 ? names.machine : "";
}

uint16_t GetProcessorCount()
{
    const long count = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf answers -1 on failure, which the clamp turns into one processor.
    return uint16_t(std::clamp<long>(count, 1, 0xFFFF));
}

std::string GetSystemName()
{
    struct utsname names {};
    if (uname(&names) != 0)
        return "";
    return std::string(names.sysname) + " " + names.release;
}
