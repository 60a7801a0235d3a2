// The table import filter on any bytes: the input is a table and its memo
// file (its first two bytes, little-endian, the table's length, the table,
// then the memo file), read as each dBASE format and as Paradox through
// the host; every row must have one text per field of the header row.
#include "dbfilters/fuzz/FilterFuzzing.h"
#include "tools/impexp/Conversion.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
    const size_t length = std::min<size_t>(bytes.size(), size_t(data[0] | data[1] << 8));
    const std::filesystem::path path = filterfuzz::WriteInput("input.dbf", bytes.substr(0, length));
    filterfuzz::WriteInput("input.dbt", bytes.substr(length));
    filterfuzz::WriteInput("input.fpt", bytes.substr(length));
    for (uint16_t format : {impexp::format::kDbase2, impexp::format::kDbase3, impexp::format::kDbase4,
                            impexp::format::kParadox3}) {
        impexptool::Table table;
        std::string problem;
        bool read = impexptool::ReadTable({std::filesystem::current_path(), path, format, ""}, table, problem);
        filterfuzz::Require(read || problem.find(path.string()) != std::string::npos, "a failure names the file");
        for (const auto& row : table.rows)
            filterfuzz::Require(row.size() == table.names.size(), "a row has a text for each field");
    }
    return 0;
}
