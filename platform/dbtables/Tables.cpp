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
