// What the database filter libraries share: handing out their format
// records, and the engine side of an export (the count, the field types,
// the record fetches and a field's texts).
#pragma once

#include "platform/ksdbeng/EngineTypes.h"
#include "platform/ksimpexp/ImpExp.h"

#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace filterkit {

// Copies a library's formats into the caller's records and answers their
// number. An export library leaves each record's import word as it was.
int16_t CopyFormats(impexp::FormatInfo* records, std::span<const impexp::FormatInfo> formats, bool exporting);
bool Serves(std::span<const impexp::FormatInfo> formats, uint16_t code);

// The longest field text the engine hands an export.
constexpr size_t kFieldText = 32700;

// The records of an export, read through the engine with the context's
// session and set.
class cExportRecords {
public:
    explicit cExportRecords(impexp::ExportContext& context) : context_(context) {}

    // The record count (kept), then the engine type of each field: an
    // error of the count answers it; an error of a type answers it too when
    // `typeErrorsEnd` is false, else ends the list there (the field that
    // failed still counted).
    eng::Status CountAndTypes(bool typeErrorsEnd);
    // The set has a usable first record (the probe's record is freed).
    eng::Status Probe(bool& usable);
    uint32_t Count() const { return count_; }
    const std::vector<uint16_t>& Types() const { return types_; }

    // Record `number` (from 1) of the set: the first by its place, the
    // others as the next.
    eng::Status Fetch(uint32_t number, eng::RecordHandle& record);
    eng::Status Free(eng::RecordHandle record);
    // The field's display text, cut to the length the engine reports.
    eng::Status DisplayText(eng::RecordHandle record, eng::FieldId field, std::string& text);
    // The stored value as text; `empty` for the engine's empty value.
    eng::Status RawText(eng::RecordHandle record, eng::FieldId field, std::string& text, bool& empty);
    // The field has a value in the record.
    eng::Status HasValue(eng::RecordHandle record, eng::FieldId field, bool& has);

private:
    impexp::ExportContext& context_;
    uint32_t count_ = 0;
    std::vector<uint16_t> types_;
    std::vector<char> buffer_ = std::vector<char>(kFieldText);
};

// Closes the output file of an export as the run ends, whatever its end.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OutputFile = std::unique_ptr<std::FILE, FileCloser>;

// The export's output file, created; null, with the context's problem,
// when it cannot be.
OutputFile CreateOutput(impexp::ExportContext& context);

// Runs an export from its first record, keeping in the context the record
// at which `run` stopped.
int16_t RunExport(impexp::ExportContext& context, eng::Status (*run)(impexp::ExportContext&, uint32_t& stoppedAt));

// Replaces each byte 0xFF of a stored value, with the byte after it, by two
// spaces; a last 0xFF becomes one space.
void BlankFormatMarks(std::string& text);

}  // namespace filterkit

// The exports of a library that asks nothing before a run: its format
// records and the prompt's answer that lets the run go on (1 for an
// import, 0 for an export).
#define KS_SILENT_FILTER_EXPORTS(formats, Context, goOn)                                                         \
    int16_t IEGETLOCALFORMATINFO(impexp::FormatInfo* records)                                                   \
    {                                                                                                           \
        return filterkit::CopyFormats(records, formats, (goOn) == 0);                                           \
    }                                                                                                           \
    int16_t IEPROMPTUSER(impexp::Context*) { return goOn; }
// The closing exports of an import library whose one open import is
// `held`: closing it and the library's exit both forget it.
#define KS_IMPORT_FILTER_CLOSING(held)                                                                          \
    int16_t IMCLOSEIMPFILE()                                                                                    \
    {                                                                                                           \
        held.reset();                                                                                           \
        return 0;                                                                                               \
    }                                                                                                           \
    int16_t WEP(int16_t)                                                                                        \
    {                                                                                                           \
        held.reset();                                                                                           \
        return 1;                                                                                               \
    }
