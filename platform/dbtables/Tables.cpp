// The readers' shared helpers.
#include "platform/dbtables/Tables.h"

#include <algorithm>

namespace dbtables {

namespace fs = std::filesystem;

namespace {

char FoldAZ(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

}  // namespace

uint32_t Little(const uint8_t* p, size_t bytes)
{
    uint32_t value = 0;
    for (size_t i = bytes; i-- > 0;)
        value = value << 8 | p[i];
    return value;
}

uint32_t Big(const uint8_t* p, size_t bytes)
{
    uint32_t value = 0;
    for (size_t i = 0; i < bytes; ++i)
        value = value << 8 | p[i];
    return value;
}

bool ReadAt(std::FILE* file, uint64_t at, void* out, size_t size)
{
    return std::fseek(file, long(at), SEEK_SET) == 0 && std::fread(out, 1, size, file) == size;
}

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldAZ(x) == FoldAZ(y); });
}

std::optional<fs::path> FindBeside(const fs::path& path, std::initializer_list<std::string_view> extensions)
{
    std::error_code error;
    fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::string stem = path.stem().string();
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        for (std::string_view extension : extensions)
            if (SameName(name, stem + std::string(extension)) && entry.is_regular_file(error))
                return entry.path();
    }
    return std::nullopt;
}

// The civil date of a day number (1 January of year 1 = day 1).
void CivilOf(int64_t day, int& y, int& m, int& d)
{
    int64_t z = day - 1 + 306;  // days since 1 March of year 0
    int64_t era = z / 146097;
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

}  // namespace dbtables
