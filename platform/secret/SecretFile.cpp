/*
 * Keeps keys and values in one text file and holds no secrets in memory between calls: each Get,
 * Set or Remove with a valid key loads the whole file anew. A change edits the loaded map, and
 * Save writes all of it to a temporary file that then takes the old one's place. Values turn to
 * hex on the way out and back on the way in, so only the keys need checking against the line
 * format.
 */
#include "platform/secret/SecretFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

namespace {

// An '=' would move the split between key and value, and a newline would end the line. The cast
// keeps bytes from 0x80 up, negative where char is signed, from counting as control characters.
bool IsKey(const char* key)
{
    if (!key || !*key)
        return false;
    for (const char* c = key; *c; ++c)
        if (*c == '=' || uint8_t(*c) <= ' ' || *c == 0x7F)
            return false;
    return true;
}

std::string ToHex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    // The byte must be unsigned: 0xE9 then gives the indexes 14 and 9, "e9", where a signed one
    // would shift to a negative index.
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool FromHex(const std::string& hex, std::string& bytes)
{
    if (hex.size() % 2 != 0)
        return false;
    bytes.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes += char(high << 4 | low);
    }
    return true;
}

// The file's bytes when it is a regular file of this user; a file others
// may read is closed to them first.
bool ReadOwnFile(const std::string& path, std::string& bytes)
{
    // O_NOFOLLOW makes the open fail when the last part of the path is a link. The checks below
    // ask the descriptor, not the path, so they concern the very file that is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct stat info {};
    const bool own = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == getuid();
    // For example, 0644 & 077 is 044, not zero, so the mode becomes 0600.
    if (own && (info.st_mode & 077) != 0)
        fchmod(fd, 0600);
    char buffer[4096];
    for (ssize_t n; own && (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (n > 0)
            bytes.append(buffer, size_t(n));
        else if (errno != EINTR)
            break;
    }
    ::close(fd);
    return own;
}

bool WriteAll(int fd, const std::string& bytes)
{
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += size_t(n);
    }
    return true;
}

void MakeOwnDirectory(const std::string& file)
{
    const size_t slash = file.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return;
    const std::string directory = file.substr(0, slash);
    // Parents come first: for /a/b/secrets this makes /a, and the call after the loop makes /a/b.
    // Results are ignored because a directory usually exists already.
    for (size_t at = directory.find('/', 1); at != std::string::npos; at = directory.find('/', at + 1))
        ::mkdir(directory.substr(0, at).c_str(), 0700);
    ::mkdir(directory.c_str(), 0700);
}

}  // namespace

cSecretFile::cSecretFile(std::string path) : path_(std::move(path)) {}

bool cSecretFile::Get(const char* key, cString& value) const
{
    if (!IsKey(key))
        return false;
    const auto secrets = Load();
    const auto found = secrets.find(key);
    if (found == secrets.end())
        return false;
    value.Assign(found->second.data(), int32_t(found->second.size()));
    return true;
}

void cSecretFile::Set(const char* key, const char* value)
{
    if (!IsKey(key))
        return;
    auto secrets = Load();
    secrets[key] = value ? value : "";
    Save(secrets);
}

void cSecretFile::Remove(const char* key)
{
    if (!IsKey(key))
        return;
    auto secrets = Load();
    // Removing a key that is not there writes nothing, and so does not create the file either.
    if (secrets.erase(key) > 0)
        Save(secrets);
}

std::map<std::string, std::string> cSecretFile::Load() const
{
    std::map<std::string, std::string> secrets;
    std::string bytes;
    if (!ReadOwnFile(path_, bytes))
        return secrets;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        const std::string line = bytes.substr(start, end - start);
        const size_t equals = line.find('=');
        std::string value;
        // The first '=' splits the line, as a key cannot hold one. A line that does not fit is
        // skipped alone, and of two lines with the same key the later wins.
        if (equals != std::string::npos && IsKey(line.substr(0, equals).c_str()) &&
            FromHex(line.substr(equals + 1), value))
            secrets[line.substr(0, equals)] = value;
        start = end + 1;
    }
    return secrets;
}

void cSecretFile::Save(const std::map<std::string, std::string>& secrets) const
{
    MakeOwnDirectory(path_);
    std::string bytes;
    for (const auto& [key, value] : secrets)
        bytes += key + "=" + ToHex(value) + "\n";
    std::string temporary = path_ + ".XXXXXX";
    const int fd = mkstemp(temporary.data());  // made 0600
    if (fd < 0)
        return;
    // The order matters: the bytes reach the disk before the rename makes them the store. The
    // close runs in either case, the rename only when all before it succeeded; otherwise the
    // temporary file goes and the old one stays.
    const bool written = fchmod(fd, 0600) == 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
    if (::close(fd) != 0 || !written || ::rename(temporary.c_str(), path_.c_str()) != 0)
        ::unlink(temporary.c_str());
}
