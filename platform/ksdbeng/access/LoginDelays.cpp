// The login delays file, read and rewritten whole under a lock on it.
#include "platform/ksdbeng/access/LoginDelays.h"

#include "platform/ksdbeng/store/DatabaseFiles.h"
#include "platform/kssclutl/Replaceable.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace {

constexpr int64_t kLongestDelay = 5 * 60;
constexpr int64_t kForgetAfter = 24 * 60 * 60;
// More than any count of members can fill; the rest of a larger file is
// not read.
constexpr size_t kLargestFile = 1 << 20;

int64_t SystemSeconds()
{
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

constinit cReplaceable<LoginClock> loginClock{[] { return LoginClock(&SystemSeconds); }};

struct Count {
    int64_t failures = 0;
    int64_t last = 0;  // the last try
};
using Counts = std::map<std::string, Count, std::less<>>;

// The counts a file's text holds; lines that do not read are left out.
// A last try in the future (the clock went back) counts as now.
Counts Parse(std::string_view text, int64_t now)
{
    Counts counts;
    while (!text.empty()) {
        size_t end = std::min(text.find('\n'), text.size());
        std::string line(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0)
            continue;
        char* rest = nullptr;
        Count count;
        count.failures = std::strtoll(line.c_str() + tab + 1, &rest, 10);
        if (*rest != '\t')
            continue;
        count.last = std::min<int64_t>(std::strtoll(rest + 1, &rest, 10), now);
        if (*rest == 0 && count.failures > 0 && now - count.last < kForgetAfter)
            counts[line.substr(0, tab)] = count;
    }
    return counts;
}

// The file, open and locked for the time of one change.
class LockedFile {
public:
    LockedFile(const std::string& path, const std::string& dataPath, bool create)
        : fd_(create ? OpenDatabaseFile(path, CompanionFileMode(dataPath), false)
                     : ::open(path.c_str(), O_RDWR | O_CLOEXEC))
    {
        struct flock whole {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        if (fd_ >= 0 && ::fcntl(fd_, F_OFD_SETLKW, &whole) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    // Closing the file ends its lock.
    ~LockedFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }

    Counts Read(int64_t now) const
    {
        struct stat info {};
        if (::fstat(fd_, &info) != 0)
            return {};
        std::string text(std::min(size_t(info.st_size), kLargestFile), '\0');
        ssize_t got = ::pread(fd_, text.data(), text.size(), 0);
        text.resize(got > 0 ? size_t(got) : 0);
        return Parse(text, now);
    }

    // A write that fails leaves counts out; nothing else depends on them.
    void Write(const Counts& counts) const
    {
        std::string text;
        for (const auto& [name, count] : counts)
            text += name + '\t' + std::to_string(count.failures) + '\t' + std::to_string(count.last) + '\n';
        if (::pwrite(fd_, text.data(), text.size(), 0) == ssize_t(text.size()))
            (void)::ftruncate(fd_, off_t(text.size()));
    }

private:
    int fd_;
};

}  // namespace

std::string LoginDelaysPath(const std::string& dataPath)
{
    return dataPath + "-logins";
}

LoginClock ReplaceLoginClock(LoginClock clock)
{
    return loginClock.Replace(clock);
}

int64_t LoginDelays::DelayAfter(int64_t failures)
{
    if (failures < 2)
        return 0;
    return std::min(kLongestDelay, int64_t(1) << std::min<int64_t>(failures - 2, 30));
}

bool LoginDelays::TakeTry(std::string_view name)
{
    LockedFile file(path_, dataPath_, false);
    if (!file.IsOpen())
        return true;
    const int64_t now = loginClock.Get()();
    Counts counts = file.Read(now);
    auto found = counts.find(name);
    if (found == counts.end())
        return true;
    Count& count = found->second;
    int64_t delay = DelayAfter(count.failures);
    if (now < count.last + delay)
        return false;
    if (delay > 0) {
        count.last = now;
        file.Write(counts);
    }
    return true;
}

void LoginDelays::Failed(std::string_view name)
{
    LockedFile file(path_, dataPath_, true);
    if (!file.IsOpen())
        return;
    const int64_t now = loginClock.Get()();
    Counts counts = file.Read(now);
    Count& count = counts[std::string(name)];
    ++count.failures;
    count.last = now;
    file.Write(counts);
}

void LoginDelays::Succeeded(std::string_view name)
{
    LockedFile file(path_, dataPath_, false);
    if (!file.IsOpen())
        return;
    Counts counts = file.Read(loginClock.Get()());
    if (auto found = counts.find(name); found != counts.end()) {
        counts.erase(found);
        file.Write(counts);
    }
}

}  // namespace eng
