/*
 * Stores a path as one text, cleaned once in SetFromText, and cuts the parts out of it on demand.
 * NameStart and ExtensionDot supply the cut positions that the directory, name, extension and
 * wildcard answers rest on. Existence checks resolve the path to an absolute one first and convert
 * it to UTF-8 just before asking the system. Full paths are not cached, so a relative path follows
 * the working directory at the time of the call.
 */
#include "platform/kssclutl/FilePath.h"

#include "platform/ksutil/Text.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

bool IsDriveLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string WorkingDirectory()
{
    std::vector<char> buffer(4096);
    if (!getcwd(buffer.data(), buffer.size()))
        return "/";
    return UtilUtf8ToAnsi(buffer.data());
}

// "/a/./b/../c" -> "/a/c"; ".." at the root stays at the root.
std::string Normalized(const std::string& absolute, bool directory)
{
    std::vector<std::string> parts;
    // Starts after the leading slash, so the text must be absolute. Empty parts are skipped, which
    // folds repeated slashes: "/tmp//" yields the single part "tmp".
    size_t start = 1;
    while (start <= absolute.size()) {
        size_t end = absolute.find('/', start);
        if (end == std::string::npos)
            end = absolute.size();
        const std::string part = absolute.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string out;
    for (const std::string& part : parts)
        out += "/" + part;
    if (out.empty() || directory)
        out += "/";
    return out;
}

// An empty path, which GetFullPath gives for empty text, is never there. stat follows symbolic
// links, so a link to a regular file counts as a file.
bool StatIs(const std::string& path, mode_t kind)
{
    struct stat info {};
    return !path.empty() && stat(cFilePath::ToSystem(path).c_str(), &info) == 0 && (info.st_mode & S_IFMT) == kind;
}

}  // namespace

cFilePath::cFilePath(const char* text, uint16_t attribute)
{
    SetFromText(text, attribute);
}

// Only the text counts between two paths, not the attribute; an object of another class is left to
// the base comparison.
int16_t cFilePath::Compare(const cObject& other) const
{
    const auto* path = dynamic_cast<const cFilePath*>(&other);
    if (!path)
        return cObject::Compare(other);
    return UtilCompareText(text_.data(), path->text_.data(), int32_t(text_.size()), int32_t(path->text_.size()),
                           kCompareExact);
}

void cFilePath::SetFromText(const char* text, uint16_t attribute)
{
    text_ = text ? text : "";
    for (char& c : text_)
        if (c == '\\')
            c = kSeparator;
    // Runs after the separators are converted: "C:\A" is "C:/A" here and ends as "/A", while "C:a"
    // ends as the relative "a".
    if (text_.size() >= 2 && text_[1] == ':' && IsDriveLetter(text_[0]))
        text_.erase(0, 2);
    attribute_ = attribute;
    // Empty text stays empty, since adding a separator would turn it into the root.
    if (attribute_ == kPathDirectory && !text_.empty() && text_.back() != kSeparator)
        text_ += kSeparator;
}

size_t cFilePath::NameStart() const
{
    if (attribute_ == kPathDirectory)
        return text_.size();
    const size_t slash = text_.rfind(kSeparator);
    return slash == std::string::npos ? 0 : slash + 1;
}

size_t cFilePath::ExtensionDot() const
{
    const size_t start = NameStart();
    // The search covers the directories too: in "/a.b/c" the dot is at 2, before the name at 5,
    // and so is no extension.
    const size_t dot = text_.rfind('.');
    // A leading dot starts a hidden name, not an extension.
    return dot != std::string::npos && dot > start ? dot : std::string::npos;
}

cString cFilePath::GetDirectory() const
{
    return cString(text_.substr(0, NameStart()));
}

cString cFilePath::GetName() const
{
    const size_t start = NameStart();
    const size_t dot = ExtensionDot();
    return cString(text_.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
}

cString cFilePath::GetExtension() const
{
    const size_t dot = ExtensionDot();
    return cString(dot == std::string::npos ? std::string() : text_.substr(dot + 1));
}

cString cFilePath::GetFileName() const
{
    return cString(text_.substr(NameStart()));
}

cString cFilePath::GetFullPath() const
{
    if (text_.empty())
        return cString();
    const std::string absolute = text_[0] == kSeparator ? text_ : WorkingDirectory() + "/" + text_;
    return cString(Normalized(absolute, attribute_ == kPathDirectory));
}

bool cFilePath::Exists() const
{
    return StatIs(GetFullPath().Bytes(), attribute_ == kPathDirectory ? S_IFDIR : S_IFREG);
}

bool cFilePath::DirectoryExists() const
{
    const std::string directory = text_.substr(0, NameStart());
    // A bare name has no directory part, so the working directory is checked for it.
    return StatIs(cFilePath(directory.empty() ? "." : directory.c_str(), kPathDirectory).GetFullPath().Bytes(),
                  S_IFDIR);
}

bool cFilePath::IsWildcard() const
{
    return text_.find_first_of("*?", NameStart()) != std::string::npos;
}

std::string cFilePath::ToSystem(const std::string& path)
{
    return UtilAnsiToUtf8(path);
}
