// The plain functions every database filter library exports by name, as
// the host calls them. An import library exports IEGETLOCALFORMATINFO,
// IMHANDLESOURCEFILE, IEPROMPTUSER, IMOPENIMPFILE, IMFILTERFILE,
// IMCLOSEIMPFILE and WEP; an export library IEGETLOCALFORMATINFO,
// IEPROMPTUSER, EXFILTERFILE and WEP. Each takes the run's context (none
// for IMCLOSEIMPFILE) and answers a result code of ImpExp.h.
#pragma once

#include "platform/ksimpexp/ImpExp.h"

#include <cstdint>

namespace impexp {

// Fills up to kFormatsPerLibrary records and answers how many.
using GetFormatInfoFunction = int16_t (*)(FormatInfo* records);
using HandleSourceFunction = int16_t (*)(ImportContext* context);
using PromptImportFunction = int16_t (*)(ImportContext* context);
using OpenImportFunction = int16_t (*)(ImportContext* context);
using FilterImportFunction = int16_t (*)(ImportContext* context);
using CloseImportFunction = int16_t (*)();
using PromptExportFunction = int16_t (*)(ExportContext* context);
using FilterExportFunction = int16_t (*)(ExportContext* context);
using ExitFunction = int16_t (*)(int16_t code);

}  // namespace impexp

// How a filter library declares its exports.
#define KS_IMPORT_FILTER_EXPORTS                                                   \
    extern "C" {                                                                   \
    int16_t IEGETLOCALFORMATINFO(impexp::FormatInfo* records);                     \
    int16_t IMHANDLESOURCEFILE(impexp::ImportContext* context);                    \
    int16_t IEPROMPTUSER(impexp::ImportContext* context);                          \
    int16_t IMOPENIMPFILE(impexp::ImportContext* context);                         \
    int16_t IMFILTERFILE(impexp::ImportContext* context);                          \
    int16_t IMCLOSEIMPFILE();                                                      \
    int16_t WEP(int16_t code);                                                     \
    }
#define KS_EXPORT_FILTER_EXPORTS                                                   \
    extern "C" {                                                                   \
    int16_t IEGETLOCALFORMATINFO(impexp::FormatInfo* records);                     \
    int16_t IEPROMPTUSER(impexp::ExportContext* context);                          \
    int16_t EXFILTERFILE(impexp::ExportContext* context);                          \
    int16_t WEP(int16_t code);                                                     \
    }
