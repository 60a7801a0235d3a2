/*
 * Implements file access over a POSIX descriptor. Open turns the mode bits into open flags and a
 * lock, and stores the descriptor only when every step has succeeded, so a failed Open leaves the
 * object closed. The path is converted anew for each operation that needs it. Most operations
 * answer 1 or 0, while Delete reports failure by throwing.
 */
#include "platform/kssclutl/File.h"

#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/FilePath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int AccessFlags(uint16_t mode)
{
    // Mode 0x1012, for example, gives 2 here and so O_RDWR, gives 0x10 in LockFor and so LOCK_EX,
    // and also carries the create flag.
    switch (mode & kFileAccessMask) {
    case kFileWrite:
        return O_WRONLY;
    case kFileReadWrite:
        return O_RDWR;
    default:
        return O_RDONLY;
    }
}

// The lock a sharing mode takes, or 0 for none.
int LockFor(uint16_t mode)
{
    // flock knows only shared and exclusive locks, so denying reading takes the exclusive one. The
    // locks are advisory: they hold back only programs that take them too.
    switch (mode & kFileShareMask) {
    case kFileShareExclusive:
    case kFileShareDenyRead:
        return LOCK_EX;
    case kFileShareDenyWrite:
        return LOCK_SH;
    default:
        return 0;
    }
}

// Opens without blocking on special files, and keeps only regular files.
int OpenRegular(const std::string& path, int flags)
{
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        // Set after close, which may change errno itself. The value must not be ENOENT, or Open
        // could go on to create the file.
        errno = EISDIR;
        return -1;
    }
    // The flag was wanted only for the opening; later reads and writes use the descriptor in
    // ordinary blocking mode.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::string SystemPath(const cString& path)
{
    return cFilePath::ToSystem(cFilePath(path.Text()).GetText().Bytes());
}

}  // namespace

cFile::cFile(const char* path)
{
    SetPath(path);
}

cFile::~cFile()
{
    if (IsOpen())
        ::close(fd_);
}

void cFile::SetPath(const char* path)
{
    path_ = path;
}

uint16_t cFile::Open(uint16_t mode)
{
    if (IsOpen())
        Close();
    const std::string path = SystemPath(path_);
    int fd = OpenRegular(path, AccessFlags(mode));
    // Create empties a file that exists, so it is reached only when the path was not found. It
    // closes its own descriptor, hence the second opening with the access asked for.
    if (fd < 0 && errno == ENOENT && (mode & kFileCreateWhenMissing)) {
        if (!Create())
            return 0;
        fd = OpenRegular(path, AccessFlags(mode));
    }
    if (fd < 0)
        return 0;
    // LOCK_NB makes a conflicting lock fail at once instead of waiting. The lock lasts as long as
    // the open descriptor, so Close gives it up.
    if (const int lock = LockFor(mode); lock && flock(fd, lock | LOCK_NB) != 0) {
        ::close(fd);
        return 0;
    }
    fd_ = fd;
    return 1;
}

uint16_t cFile::Close()
{
    if (!IsOpen())
        return 0;
    const int result = ::close(fd_);
    // Cleared even when close reports an error, so the same number is not closed a second time.
    fd_ = -1;
    return result == 0 ? 1 : 0;
}

uint16_t cFile::Create()
{
    const int fd = ::open(SystemPath(path_).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return 0;
    return ::close(fd) == 0 ? 1 : 0;
}

// On return count holds the bytes actually read. Reaching the end of the file is no failure:
// asking for 100 bytes with 60 left gives count 60 and the answer 1, so callers must check both.
uint16_t cFile::Read(void* buffer, uint32_t& count)
{
    uint32_t moved = 0;
    bool ok = IsOpen();
    while (ok && moved < count) {
        const ssize_t n = ::read(fd_, static_cast<char*>(buffer) + moved, count - moved);
        if (n > 0)
            moved += uint32_t(n);
        else if (n == 0)
            break;
        else if (errno != EINTR)
            ok = false;
    }
    count = moved;
    return ok ? 1 : 0;
}

// Repeats after partial writes and interruptions. Unlike in Read, a result of 0 counts as failure,
// since the loop would otherwise never end.
uint16_t cFile::Write(const void* buffer, uint32_t& count)
{
    uint32_t moved = 0;
    bool ok = IsOpen();
    while (ok && moved < count) {
        const ssize_t n = ::write(fd_, static_cast<const char*>(buffer) + moved, count - moved);
        if (n > 0)
            moved += uint32_t(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            ok = false;
    }
    count = moved;
    return ok ? 1 : 0;
}

uint16_t cFile::Seek(uint32_t position)
{
    return IsOpen() && lseek(fd_, off_t(position), SEEK_SET) >= 0 ? 1 : 0;
}

uint32_t cFile::GetPosition() const
{
    const off_t position = IsOpen() ? lseek(fd_, 0, SEEK_CUR) : -1;
    return position < 0 ? 0 : uint32_t(position);
}

uint32_t cFile::GetLength() const
{
    struct stat info {};
    return IsOpen() && fstat(fd_, &info) == 0 ? uint32_t(info.st_size) : 0;
}

uint16_t cFile::SetLength(uint32_t length)
{
    return IsOpen() && ftruncate(fd_, off_t(length)) == 0 ? 1 : 0;
}

void cFile::Delete()
{
    Close();
    // A file that is already gone counts as deleted; any other failure throws.
    if (::unlink(SystemPath(path_).c_str()) != 0 && errno != ENOENT)
        throw cFileException();
}
