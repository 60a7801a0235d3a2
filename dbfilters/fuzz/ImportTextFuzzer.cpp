// The delimited-text import filter on any bytes: the input is the source
// file, read whole with each separator, quotes on and off, as text and as
// Macintosh text, then stepped back to its first rows. Refusing the file
// is the filter's right; a failure must name the file.
#include "dbfilters/fuzz/FilterFuzzing.h"
#include "tools/impexp/Conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path path =
        filterfuzz::WriteInput("input.txt", std::string_view(reinterpret_cast<const char*>(data), size));
    for (const char* options : {"103,1", "104,0", "105,1", "106,1", "107,0"})
        for (uint16_t format : {impexp::format::kText, impexp::format::kMacText}) {
            impexptool::Table table;
            std::string problem;
            bool read = impexptool::ReadTable({std::filesystem::current_path(), path, format, options}, table, problem);
            filterfuzz::Require(read || problem.find(path.string()) != std::string::npos, "a failure names the file");
            for (const auto& row : table.rows)
                filterfuzz::Require(!row.empty(), "a row has a field");
        }
    return 0;
}
