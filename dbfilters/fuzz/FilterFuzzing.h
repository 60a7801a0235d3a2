// What the database filters' fuzz targets share: a scratch folder for the
// run, the input written as a file in it, and the end of a run whose input
// broke a promise.
#pragma once

#include "platform/kssclutl/ScratchDirectory.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace filterfuzz {

inline const std::filesystem::path& Folder()
{
    static cScratchDirectory folder("filter-fuzz");
    return folder.path();
}

// The bytes as a file of the folder; its path.
inline std::filesystem::path WriteInput(const std::string& name, std::string_view bytes)
{
    std::filesystem::path path = Folder() / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    return path;
}

inline void Require(bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

// The input cut into pieces at each byte 0x1E.
inline std::vector<std::string> Pieces(const uint8_t* data, size_t size)
{
    std::vector<std::string> pieces(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0x1E)
            pieces.emplace_back();
        else
            pieces.back().push_back(char(data[i]));
    }
    return pieces;
}

}  // namespace filterfuzz
