// The export fuzz targets' one run: the input's pieces (cut at each byte
// 0x1E) as the values of one record of a scratch database, a field of each
// type for each value, exported through the filter of the format and read
// back through the import filter of the format.
#pragma once

#include "dbfilters/fuzz/FilterFuzzing.h"
#include "tools/impexp/Conversion.h"

namespace filterfuzz {

inline void ExportAndReadBack(const uint8_t* data, size_t size, uint16_t format, const std::string& options)
{
    using namespace impexp;
    std::vector<std::string> values = Pieces(data, size);
    if (values.size() > 64)
        values.resize(64);
    impexptool::Table table;
    constexpr uint8_t kTypes[] = {column::kText, column::kNumber, column::kDate, column::kMoney, column::kLogical};
    for (size_t i = 0; i < values.size(); ++i) {
        table.names.push_back("F" + std::to_string(i));
        table.types.push_back(kTypes[i % std::size(kTypes)]);
    }
    table.rows = {values};
    const std::filesystem::path out = Folder() / "out";
    std::string problem;
    bool written = impexptool::WriteTable({std::filesystem::current_path(), out, format, options, Folder() / "scratch"},
                                          table, problem);
    Require(written || problem.find(out.string()) != std::string::npos, "a failed export names the file");
    if (!written)
        return;
    impexptool::Table back;
    bool read = impexptool::ReadTable({std::filesystem::current_path(), out, format, options.substr(0, 5)}, back, problem);
    Require(read || format == format::kText, "an exported table reads back");
}

}  // namespace filterfuzz
