// The delimited-text export filter on any values (ExportFuzzer.h), with
// quotes and with the Return separator.
#include "dbfilters/fuzz/ExportFuzzer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    filterfuzz::ExportAndReadBack(data, size, impexp::format::kText, "103,1,0");
    filterfuzz::ExportAndReadBack(data, size, impexp::format::kText, "105,0,1");
    return 0;
}
