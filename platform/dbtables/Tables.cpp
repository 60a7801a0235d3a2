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

}  // namespace dbtables
