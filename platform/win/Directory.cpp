// The directory functions over POSIX and the framework's profile directory.
#include "platform/win/Directory.h"

#include "platform/kssclutl/Profile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

uint16_t CopyOut(const std::string& path, char* buffer, uint16_t size)
{
    if (buffer && size > 0) {
        const size_t n = std::min<size_t>(path.size(), size - 1);
        std::memcpy(buffer, path.data(), n);
        buffer[n] = '\0';
    }
    return uint16_t(std::min<size_t>(path.size(), 0xFFFF));
}

}  // namespace

uint16_t GetWindowsDirectory(char* buffer, uint16_t size)
{
    return CopyOut(cProfile::GetProfileDirectory().Bytes(), buffer, size);
}

uint16_t GetCurrentDirectory(char* buffer, uint16_t size)
{
    char path[4096];
    if (!getcwd(path, sizeof path))
        return 0;
    return CopyOut(path, buffer, size);
}

uint16_t GetTempPath(char* buffer, uint16_t size)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string path = tmp && *tmp ? tmp : "/tmp";
    if (path.back() != '/')
        path += '/';
    return CopyOut(path, buffer, size);
}

uint16_t SetCurrentDirectory(const char* path)
{
    return path && chdir(path) == 0 ? 1 : 0;
}

uint16_t CreateDirectory(const char* path)
{
    return path && mkdir(path, 0777) == 0 ? 1 : 0;
}
