// The table export filter on any values (ExportFuzzer.h), as each dBASE
// format and as Paradox, every table read back by the table import filter.
#include "dbfilters/fuzz/ExportFuzzer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (uint16_t format : {impexp::format::kDbase2, impexp::format::kDbase3, impexp::format::kDbase4,
                            impexp::format::kParadox3})
        filterfuzz::ExportAndReadBack(data, size, format, "");
    return 0;
}
