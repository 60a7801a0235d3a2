// Where the files of a database lie and who may read them: the index file
// that goes with a data file (the one place that knows how it is named),
// and the permission each file is made with.
#include "platform/ksdbeng/store/DatabaseFiles.h"

#include "platform/ksdbeng/Engine.h"

#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace {

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;
constexpr mode_t kOwnerAndGroup = kOwnerOnly | S_IRGRP | S_IWGRP;
constexpr mode_t kReadWriteBits = kOwnerAndGroup | S_IROTH | S_IWOTH;

}  // namespace

std::string IndexPathOf(std::string_view dataPath)
{
    std::filesystem::path index(dataPath);
    index.replace_extension(kIndexExtension);
    std::string path = index.string();
    // A data file named like an index file keeps its own name.
    if (path == dataPath)
        path += std::string(".") + kIndexExtension;
    return path;
}

mode_t NewDataFileMode(const std::string& dataPath)
{
    std::filesystem::path folder = std::filesystem::path(dataPath).parent_path();
    struct stat info {};
    bool shared = ::stat(folder.empty() ? "." : folder.c_str(), &info) == 0 && (info.st_mode & S_ISGID);
    return shared ? kOwnerAndGroup : kOwnerOnly;
}

mode_t CompanionFileMode(const std::string& dataPath)
{
    struct stat info {};
    if (::stat(dataPath.c_str(), &info) != 0)
        return NewDataFileMode(dataPath);
    return info.st_mode & kReadWriteBits;
}

int OpenDatabaseFile(const std::string& path, mode_t mode, bool mustBeNew)
{
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) {
        // Past the umask. Should this fail, the file keeps the narrower
        // permission the umask left it.
        (void)::fchmod(fd, mode);
        return fd;
    }
    if (errno != EEXIST || mustBeNew)
        return -1;
    return ::open(path.c_str(), O_RDWR | O_CLOEXEC);
}

}  // namespace eng
