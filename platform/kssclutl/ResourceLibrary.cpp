// Finding, reading and answering from a resource pack file. Everything is
// read and checked at open; afterwards lookups only search the maps.
#include "platform/kssclutl/ResourceLibrary.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Can never be a real index, so it marks both a sum shared by several strings and, in FindString,
// a string not found.
constexpr size_t kAmbiguous = std::numeric_limits<size_t>::max();

// The order is the search order: the variable's directories come before the executable's own.
// Empty parts are skipped, so "/a::/b" gives /a and /b.
std::vector<fs::path> SearchDirectories()
{
    std::vector<fs::path> dirs;
    if (const char* list = std::getenv(cResourceLibrary::kSearchPathVariable)) {
        std::string rest = list;
        for (size_t start = 0; start <= rest.size();) {
            size_t end = rest.find(':', start);
            if (end == std::string::npos)
                end = rest.size();
            if (end > start)
                dirs.emplace_back(rest.substr(start, end - start));
            // Steps past the colon. After the last part end is rest.size(), so start becomes one
            // more than that and the loop stops.
            start = end + 1;
        }
    }
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read, only the directories from the variable are searched.
    if (!ec)
        dirs.push_back(exe.parent_path());
    return dirs;
}

bool ReadFile(const fs::path& path, std::vector<uint8_t>& bytes, std::string& error)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error = path.string() + ": no such resource file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that exists but could not be opened leaves the stream failed without end-of-file,
    // which is caught here.
    if (!in && !in.eof()) {
        error = path.string() + ": cannot be read";
        return false;
    }
    return true;
}

}  // namespace

// Only the last path component counts, so Load looks for the pack directly in each search
// directory. A name without an extension gains one.
std::string cResourceLibrary::PackFileName(const std::string& libraryName)
{
    fs::path name = fs::path(libraryName).filename();
    name.replace_extension(".res");
    return name.string();
}

std::unique_ptr<cResourceLibrary> cResourceLibrary::Load(const std::string& libraryName, std::string& error)
{
    std::string file = PackFileName(libraryName);
    std::string looked;
    for (const auto& dir : SearchDirectories()) {
        std::error_code ec;
        fs::path candidate = dir / file;
        // The first pack that exists decides. If it is damaged, Load fails with its message and
        // does not try later directories.
        if (fs::exists(candidate, ec))
            return Open(candidate.string(), error);
        looked += (looked.empty() ? "" : ", ") + dir.string();
    }
    error = "the resource library " + libraryName + " (" + file + ") was not found in " +
            (looked.empty() ? std::string("any directory") : looked);
    return nullptr;
}

std::unique_ptr<cResourceLibrary> cResourceLibrary::Open(const std::string& path, std::string& error)
{
    std::vector<uint8_t> bytes;
    if (!ReadFile(path, bytes, error))
        return nullptr;
    cResourcePack pack;
    std::string why;
    if (!DecodePack(bytes, pack, why)) {
        error = path + ": " + why;
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<cResourceLibrary>(new cResourceLibrary(path, std::move(pack)));
}

cResourceLibrary::cResourceLibrary(std::string path, cResourcePack pack) : path_(std::move(path)), pack_(std::move(pack))
{
    for (size_t i = 0; i < pack_.strings.size(); ++i) {
        const auto& s = pack_.strings[i];
        // Should a pair occur twice, the later string answers for it.
        strings_[{s.group, s.number}] = i;
        // Added as int so that the sum cannot wrap: 32767 + 65535 is 98302, which is skipped below
        // because no 16-bit identifier could ask for it.
        int sum = s.group + int(s.number);
        if (s.group == -1 || s.exact || sum < 0 || sum > 0xFFFF)
            continue;
        auto [it, added] = sums_.emplace(uint32_t(sum), i);
        // 2000/1 and 1999/2 both give 2001. The entry is marked, not erased, so that a third
        // string with that sum cannot claim it as if it were the first.
        if (!added)
            it->second = kAmbiguous;
    }
}

bool cResourceLibrary::FindString(int16_t group, uint16_t number, std::string& text) const
{
    auto it = strings_.find({group, number});
    size_t index = it != strings_.end() ? it->second : kAmbiguous;
    // Only a plain identifier falls back: (-1, 1030) can find 1000/30, but a pair that is missing
    // stays missing.
    if (index == kAmbiguous && group == -1) {
        auto sum = sums_.find(number);
        if (sum != sums_.end())
            index = sum->second;
    }
    // Catches a plain miss and a shared sum alike, before `text` is touched.
    if (index == kAmbiguous)
        return false;
    text = pack_.strings[index].text;
    return true;
}

bool cResourceLibrary::Find(const cResourceId& id, std::vector<uint8_t>& bytes) const
{
    auto it = pack_.resources.find(id);
    if (it == pack_.resources.end())
        return false;
    bytes = it->second;
    return true;
}

bool cResourceLibrary::FindData(uint16_t type, uint16_t number, std::vector<uint8_t>& bytes) const
{
    return Find({cResourceKey::Number(type), cResourceKey::Number(number)}, bytes);
}

bool cResourceLibrary::FindNamedData(const std::string& typeName, uint16_t number, std::vector<uint8_t>& bytes) const
{
    return !typeName.empty() && Find({cResourceKey::Name(typeName), cResourceKey::Number(number)}, bytes);
}

bool cResourceLibrary::FindDataByName(uint16_t type, const std::string& name, std::vector<uint8_t>& bytes) const
{
    return !name.empty() && Find({cResourceKey::Number(type), cResourceKey::Name(name)}, bytes);
}

bool cResourceLibrary::FindTemplate(uint16_t number, cDialogTemplate& dialog) const
{
    std::vector<uint8_t> bytes;
    std::string unused;
    // Decoded into a local, so that the caller's dialog keeps its contents when the template is
    // missing or cannot be decoded.
    cDialogTemplate found;
    if (!FindData(ResourceType::kDialog, number, bytes) || !DecodeTemplate(bytes, found, unused))
        return false;
    found.number = number;
    dialog = std::move(found);
    return true;
}

bool cResourceLibrary::FindNameList(uint16_t number, std::vector<std::string>& names) const
{
    // The :: picks the free function, which reads through the module interface. Without it the
    // member would hide that function.
    return ::FindNameList(this, number, names);
}

std::string cResourceLibrary::GetModulePath() const
{
    return fs::path(path_).parent_path().string();
}
