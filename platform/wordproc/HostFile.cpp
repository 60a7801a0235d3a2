// Host file calls over POSIX descriptors, which are the handles.
#include "platform/wordproc/HostFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

bool IsHandle(int16_t file)
{
    return file >= 0;
}

// Handles are 16 bits wide: descriptor 40000 would turn negative. One that does not fit is closed
// here, or it would stay open with nobody holding it.
int16_t AsHandle(int fd)
{
    if (fd < 0)
        return -1;
    if (fd > INT16_MAX) {
        ::close(fd);
        return -1;
    }
    return int16_t(fd);
}

std::string TemporaryFolder()
{
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

}  // namespace

int16_t HostOpen(const char* path, uint16_t mode)
{
    int flags = O_RDONLY;
    // Only the low two bits choose the access: 0x12 gives 2, read and write, and the sharing bit
    // falls away.
    if ((mode & 3) == kOpenWrite)
        flags = O_WRONLY;
    else if ((mode & 3) == kOpenReadWrite)
        flags = O_RDWR;
    return AsHandle(::open(path, flags | O_CLOEXEC));
}

int16_t HostCreate(const char* path)
{
    return AsHandle(::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
}

int16_t HostCreateTemporary(const char* prefix, char* name)
{
    // Emptied first, so that each failure below leaves it empty.
    name[0] = 0;
    std::string pattern = TemporaryFolder() + "/" + prefix + "XXXXXX.TMP";
    // The longest path accepted is 143 characters, which leaves room for the terminator.
    if (pattern.size() >= kHostPathSize)
        return -1;
    // mkstemps fills in the six X's within the pattern itself, which then holds the real name; 4
    // is the length of ".TMP".
    const int16_t file = AsHandle(::mkstemps(pattern.data(), 4));
    if (!IsHandle(file))
        return -1;
    std::memcpy(name, pattern.c_str(), pattern.size() + 1);
    return file;
}

uint16_t HostRead(int16_t file, void* buffer, uint16_t count)
{
    ssize_t moved;
    // A call interrupted by a signal before it moved anything is repeated, not reported as a
    // failure.
    do
        moved = ::read(file, buffer, count);
    while (moved < 0 && errno == EINTR);
    return moved < 0 ? kHostFileError : uint16_t(moved);
}

uint16_t HostWrite(int16_t file, const void* buffer, uint16_t count)
{
    ssize_t moved;
    do
        moved = ::write(file, buffer, count);
    while (moved < 0 && errno == EINTR);
    return moved < 0 ? kHostFileError : uint16_t(moved);
}

int32_t HostSeek(int16_t file, int32_t offset, int origin)
{
    const int whence = origin == kSeekEnd ? SEEK_END : origin == kSeekCurrent ? SEEK_CUR : SEEK_SET;
    const off_t at = ::lseek(file, offset, whence);
    // A position above INT32_MAX does not fit the answer and is reported as -1.
    return at < 0 || at > INT32_MAX ? -1 : int32_t(at);
}

void HostClose(int16_t file)
{
    if (IsHandle(file))
        ::close(file);
}

bool HostDelete(const char* path)
{
    // A file that was not there counts as deleted.
    return ::unlink(path) == 0 || errno == ENOENT;
}
