// The file is held as its lines, each with its own line break, so that a
// write puts back every line it did not change byte for byte. Lines are
// classified on each look-up; nothing is cached between operations.
#include "platform/kssclutl/Profile.h"

#include "platform/kssclutl/FilePath.h"
#include "platform/ksutil/IntlSettings.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

bool SameText(const std::string& a, const std::string& b)
{
    return UtilCompareText(a.data(), b.data(), int32_t(a.size()), int32_t(b.size()), kCompareIgnoreCase) == 0;
}

std::string Trimmed(const std::string& s)
{
    // A text of nothing but blanks and tabs returns early, so the length below is never computed
    // from npos.
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Splits the file's bytes into lines and edits them in place; joining the lines again gives back
// the same bytes where nothing was changed. Get, Set and Remove all locate their line through
// FindKey, so reading and writing agree on which of several equal names counts.
class IniText {
public:
    explicit IniText(const std::string& bytes)
    {
        size_t start = 0;
        while (start < bytes.size()) {
            const size_t end = bytes.find_first_of("\r\n", start);
            if (end == std::string::npos) {
                lines_.push_back({bytes.substr(start), std::string()});
                break;
            }
            // A CR followed by LF is one break of two bytes; a lone CR or LF is a break of one. At
            // a final CR the comparison sees a single byte and correctly takes length 1.
            const size_t breakLength = bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1;
            lines_.push_back({bytes.substr(start, end - start), bytes.substr(end, breakLength)});
            // The first break in the file decides which one added lines get, so a CRLF file keeps
            // CRLF. A file without breaks gets LF.
            if (newline_.empty())
                newline_ = lines_.back().end;
            start = end + breakLength;
        }
        if (newline_.empty())
            newline_ = "\n";
    }

    std::string Bytes() const
    {
        std::string out;
        for (const Line& line : lines_)
            out += line.text + line.end;
        return out;
    }

    std::optional<std::string> Get(const std::string& section, const std::string& key) const
    {
        const std::optional<size_t> at = FindKey(section, key);
        if (!at)
            return std::nullopt;
        std::string value;
        Classify(lines_[*at].text, nullptr, &value);
        // The value ends at its first NUL: the line "Nul=a\0b" reads as "a". Without a NUL, find
        // gives npos and the whole value is returned.
        return value.substr(0, value.find('\0'));
    }

    void Set(const std::string& section, const std::string& key, const std::string& value)
    {
        if (const std::optional<size_t> at = FindKey(section, key)) {
            // The key keeps the spelling it has in the file, but indentation and blanks around the
            // equals sign go: setting "units" to 1 turns " Units = 0" into "Units=1". The line
            // break is held apart and stays.
            std::string spelling;
            Classify(lines_[*at].text, &spelling, nullptr);
            lines_[*at].text = spelling + "=" + value;
            return;
        }
        size_t header = 0, end = 0;
        if (FindSection(section, header, end)) {
            while (end > header + 1 && Trimmed(lines_[end - 1].text).empty())
                --end;
            InsertLine(end, key + "=" + value);
            return;
        }
        InsertLine(lines_.size(), "[" + section + "]");
        InsertLine(lines_.size(), key + "=" + value);
    }

    bool Remove(const std::string& section, const std::string& key)
    {
        const std::optional<size_t> at = FindKey(section, key);
        if (!at)
            return false;
        lines_.erase(lines_.begin() + long(*at));
        return true;
    }

private:
    struct Line {
        std::string text;
        std::string end;  // the line break, empty for a last line without one
    };
    // Other covers blank lines, comments and damaged lines; look-ups pass over them and writes
    // keep them.
    enum class Kind { Other, Section, Key };

    // A section header gives its name, a key line its key and value.
    static Kind Classify(const std::string& line, std::string* name, std::string* value)
    {
        const std::string text = Trimmed(line);
        if (text.empty() || text[0] == ';')
            return Kind::Other;
        if (text[0] == '[') {
            // A header without its closing bracket counts as Other, so the section above it
            // continues. Text after the bracket is ignored.
            const size_t close = text.find(']');
            if (close == std::string::npos)
                return Kind::Other;
            if (name)
                *name = Trimmed(text.substr(1, close - 1));
            return Kind::Section;
        }
        // The first equals sign splits the line, so a value may contain more of them: "a=b=c" is
        // key "a" with value "b=c". A line with nothing before the sign is no key.
        const size_t equals = text.find('=');
        if (equals == std::string::npos || Trimmed(text.substr(0, equals)).empty())
            return Kind::Other;
        if (name)
            *name = Trimmed(text.substr(0, equals));
        if (value)
            *value = Trimmed(text.substr(equals + 1));
        return Kind::Key;
    }

    // The first section of the name: its header line and the line after it.
    bool FindSection(const std::string& section, size_t& header, size_t& end) const
    {
        std::string name;
        for (size_t i = 0; i < lines_.size(); ++i) {
            // Classify also fills name for key lines, so the kind has to be tested before the name
            // is compared.
            if (Classify(lines_[i].text, &name, nullptr) != Kind::Section || !SameText(name, section))
                continue;
            header = i;
            // The section runs up to the next header of whatever name, or to the end of the file;
            // end is one past its last line.
            for (end = i + 1; end < lines_.size(); ++end)
                if (Classify(lines_[end].text, nullptr, nullptr) == Kind::Section)
                    break;
            return true;
        }
        return false;
    }

    std::optional<size_t> FindKey(const std::string& section, const std::string& key) const
    {
        size_t header = 0, end = 0;
        if (!FindSection(section, header, end))
            return std::nullopt;
        std::string name;
        // Starts after the header and returns the first match, so a repeated key further down is
        // neither read nor changed.
        for (size_t i = header + 1; i < end; ++i)
            if (Classify(lines_[i].text, &name, nullptr) == Kind::Key && SameText(name, key))
                return i;
        return std::nullopt;
    }

    void InsertLine(size_t at, const std::string& text)
    {
        // A last line without a break must get one first, or the new text would run on from it:
        // "X=1" and "[New]" would become "X=1[New]".
        if (at > 0 && lines_[at - 1].end.empty())
            lines_[at - 1].end = newline_;
        lines_.insert(lines_.begin() + long(at), {text, newline_});
    }

    // Only the last line may have an empty break; the constructor produces it so and InsertLine
    // keeps it so.
    std::vector<Line> lines_;
    std::string newline_;
};

std::string ReadWholeFile(const std::string& path)
{
    std::string bytes;
    // A file that cannot be opened reads as empty, which lets a first write start from nothing.
    // O_CLOEXEC keeps the descriptor out of programs started by exec.
    const int fd = ::open(cFilePath::ToSystem(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return bytes;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0)
            bytes.append(buffer, size_t(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(fd);
    return bytes;
}

void MakeDirectories(const std::string& directory)
{
    // Starting at 1 skips the root slash: "/a/b/c" makes "/a", then "/a/b", and the last call
    // makes the full path. Results are ignored because directories usually exist already; a real
    // failure shows when mkstemp cannot create its file.
    for (size_t slash = directory.find('/', 1); slash != std::string::npos; slash = directory.find('/', slash + 1))
        ::mkdir(cFilePath::ToSystem(directory.substr(0, slash)).c_str(), 0700);
    ::mkdir(cFilePath::ToSystem(directory).c_str(), 0700);
}

// Writes a new file beside the old one and renames it over it.
bool ReplaceFile(const std::string& path, const std::string& bytes)
{
    const cFilePath target(path.c_str());
    // The directory has to exist before mkstemp can create a file in it.
    MakeDirectories(target.GetDirectory().Bytes());
    const std::string system = cFilePath::ToSystem(path);
    // The temporary file shares the target's directory so that rename stays within one file
    // system, where it replaces the target in one step.
    std::string temporary = system + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        return false;
    struct stat old {};
    // mkstemp creates the file for its owner alone, so an existing file's permission bits are
    // carried over here. The mask drops the file type bits from st_mode; a new file gets 0600.
    fchmod(fd, ::stat(system.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0600);
    size_t written = 0;
    // write may take fewer bytes than asked for, so the loop goes on from where it stopped and
    // repeats an interrupted call.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += size_t(n);
    }
    // The data is flushed before the rename, so that the name is not moved to a file whose
    // contents have yet to reach the disk.
    const bool ok = written == bytes.size() && fsync(fd) == 0;
    // close stands first in the condition so that it runs even when writing failed. rename is
    // reached only if everything before it succeeded; otherwise the temporary file is removed and
    // the old one stays.
    if (::close(fd) != 0 || !ok || ::rename(temporary.c_str(), system.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

// A section or key the file could hold and give back.
bool IsName(const char* text, bool isKey)
{
    if (!text)
        return false;
    // The rules mirror Classify. Outer blanks would be trimmed on reading, and "]" would end a
    // header early. A key "a=b" would come back as key "a", while a leading "[" or ";" would make
    // its line a header or a comment.
    const std::string name(text);
    if (Trimmed(name).empty() || Trimmed(name) != name || name.find_first_of("\r\n") != std::string::npos)
        return false;
    return isKey ? name.find('=') == std::string::npos && name[0] != '[' && name[0] != ';'
                 : name.find(']') == std::string::npos;
}

std::string OneLine(const char* value)
{
    // CR and LF each become a blank, so a CRLF leaves two. A null value gives an empty text, which
    // is written as a key with nothing after the equals sign.
    std::string text = value ? value : "";
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

std::map<std::string, std::string>& SystemEntries()
{
    // One map for the whole process: entries set through SetSystemEntry are seen by each system
    // profile object.
    static std::map<std::string, std::string> entries;
    return entries;
}

std::string SystemKey(const char* section, const char* key)
{
    // The line break keeps the two names apart, so "ab" with "c" and "a" with "bc" get different
    // keys. Upper case makes look-ups ignore case.
    cString joined(section);
    joined.Append('\n').Append(key).ToUpper();
    return joined.Bytes();
}

std::optional<std::string> SystemValue(const char* section, const char* key)
{
    const auto& entries = SystemEntries();
    // Entries that were set come first, so one for section "intl" hides the current setting of
    // that name.
    if (const auto found = entries.find(SystemKey(section, key)); found != entries.end())
        return found->second;
    if (!SameText(section, "intl"))
        return std::nullopt;
    const UtilIntlSettings& intl = *UtilGetIntlSettings();
    if (SameText(key, "iMeasure"))
        return std::to_string(intl.measure == kMeasureUS ? 1 : 0);
    if (SameText(key, "iDate"))
        return std::to_string(intl.date.order);
    if (SameText(key, "sDate"))
        return std::string(intl.date.separator.text);
    if (SameText(key, "iDigits"))
        return std::to_string(intl.number.decimals);
    return std::nullopt;
}

int32_t LeadingNumber(const std::string& text)
{
    size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    // The 64-bit value has room for one digit beyond the 32-bit range, where the loop stops.
    // "99999999999" stops at 9999999999 and is clamped to INT32_MAX; "-2147483648" comes out
    // exactly.
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value <= INT32_MAX; ++i)
        value = value * 10 + (text[i] - '0');
    value = negative ? -value : value;
    return int32_t(value < INT32_MIN ? INT32_MIN : (value > INT32_MAX ? INT32_MAX : value));
}

}  // namespace

cProfile::cProfile(uint16_t kind) : kind_(kind) {}

void cProfile::SetFileName(const char* name)
{
    fileName_ = name;
}

cString cProfile::GetFilePath() const
{
    const cFilePath path(fileName_.Text());
    // A name with a directory part, or an empty one, is returned without the profile directory.
    if (fileName_.IsEmpty() || !path.GetDirectory().IsEmpty())
        return path.GetText();
    return cString(GetProfileDirectory()).Append('/').Append(path.GetText());
}

uint16_t cProfile::ReadString(const char* section, const char* key, cString& value) const
{
    if (!section || !key)
        return 0;
    const std::optional<std::string> found = kind_ == kProfileSystem
                                                 ? SystemValue(section, key)
                                                 : IniText(ReadWholeFile(GetFilePath().Bytes())).Get(section, key);
    if (!found)
        return 0;
    value.Assign(found->c_str(), int32_t(found->size()));
    return 1;
}

uint16_t cProfile::ReadInt(const char* section, const char* key, int32_t& value) const
{
    cString text;
    if (!ReadString(section, key, text))
        return 0;
    value = LeadingNumber(text.Bytes());
    return 1;
}

uint16_t cProfile::WriteString(const char* section, const char* key, const char* value)
{
    if (kind_ == kProfileSystem || fileName_.IsEmpty() || !IsName(section, false) || !IsName(key, true))
        return 0;
    const std::string path = GetFilePath().Bytes();
    IniText ini(ReadWholeFile(path));
    // Trimmed because reading trims too; the value then comes back just as it was stored.
    ini.Set(section, key, Trimmed(OneLine(value)));
    return ReplaceFile(path, ini.Bytes()) ? 1 : 0;
}

uint16_t cProfile::WriteNumber(const char* section, const char* key, int32_t value)
{
    return WriteString(section, key, std::to_string(value).c_str());
}

uint16_t cProfile::RemoveKey(const char* section, const char* key)
{
    if (kind_ == kProfileSystem || fileName_.IsEmpty() || !section || !key)
        return 0;
    const std::string path = GetFilePath().Bytes();
    IniText ini(ReadWholeFile(path));
    // A missing key returns before the file is rewritten.
    if (!ini.Remove(section, key))
        return 0;
    return ReplaceFile(path, ini.Bytes()) ? 1 : 0;
}

namespace {

// The program's folder below the base directory the variable names, or
// below the one under the home directory when it names none (absolute).
cString UserDirectory(const char* variable, const char* underHome)
{
    // A relative path in the variable is treated as if it were unset. With HOME=/home/u the
    // profile directory is then /home/u/.config/kestrel.
    const char* given = std::getenv(variable);
    std::string base;
    if (given && given[0] == '/') {
        base = given;
    } else {
        const char* home = std::getenv("HOME");
        // Without an absolute HOME, the user database supplies the directory, and /tmp stands in
        // if it has none.
        if (!home || home[0] != '/') {
            const passwd* user = getpwuid(getuid());
            home = user && user->pw_dir ? user->pw_dir : "/tmp";
        }
        base = std::string(home) + underHome;
    }
    // Paths are kept as ANSI text inside the program; the file functions above pass them through
    // cFilePath::ToSystem before each system call.
    return cString(UtilUtf8ToAnsi(base + "/kestrel"));
}

}  // namespace

cString cProfile::GetProfileDirectory()
{
    return UserDirectory("XDG_CONFIG_HOME", "/.config");
}

cString cProfile::GetDataDirectory()
{
    return UserDirectory("XDG_DATA_HOME", "/.local/share");
}

void cProfile::SetSystemEntry(const char* section, const char* key, const char* value)
{
    if (!section || !key)
        return;
    if (value)
        SystemEntries()[SystemKey(section, key)] = value;
    else
        SystemEntries().erase(SystemKey(section, key));
}
