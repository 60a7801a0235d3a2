// The worksheet export filter on any values (ExportFuzzer.h), as each
// worksheet format, every sheet read back by the worksheet import filter.
#include "dbfilters/fuzz/ExportFuzzer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace impexp::format;
    for (uint16_t format : {kWks, kWk3, kExcel2, kExcel3, kExcel4})
        filterfuzz::ExportAndReadBack(data, size, format, "");
    return 0;
}
