// The worksheet import filter on any bytes: the input is the sheet, read as
// each worksheet format through the host. Refusing the file is the
// filter's right; a failure must name the file, and a sheet read must have
// a header row.
#include "dbfilters/fuzz/FilterFuzzing.h"
#include "tools/impexp/Conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path path =
        filterfuzz::WriteInput("input.sheet", std::string_view(reinterpret_cast<const char*>(data), size));
    using namespace impexp::format;
    for (uint16_t format : {kWks, kWk3, kExcel2, kExcel3, kExcel4}) {
        impexptool::Table table;
        std::string problem;
        bool read = impexptool::ReadTable({std::filesystem::current_path(), path, format, ""}, table, problem);
        filterfuzz::Require(read || problem.find(path.string()) != std::string::npos, "a failure names the file");
        filterfuzz::Require(!read || !table.names.empty(), "a sheet has a header row");
    }
    return 0;
}
