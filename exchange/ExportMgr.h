// cExportMgr: one export of the database's records into a foreign file
// through the import/export host and its export filters: the chosen fields
// in the chosen order, from the export dialog (ExportDlg.h) or from a saved
// export (a catalog item of kind 17: the export spec, in whose fields the
// numbers 1, 2, ... give the output order, and the format with its options).
//
// A run writes into a file of the target's name in a scratch folder beside
// the target and moves it over the target only when the filter wrote every
// record: a failed, stopped or empty export leaves a file already there as
// it was, and leaves no scratch file behind.
//
// The progress of a run reaches the thermometer through the run's own
// context; nothing global points at a manager or its run.
#pragma once

#include "exchange/Progress.h"
#include "platform/ksdbeng/EngineTypes.h"
#include "platform/ksimpexp/FilterHost.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class cEngineSession;
class cRetrieveSpec;

namespace exchange {

// The output order from an export spec's numbered fields: `numbers` holds,
// in field order, each field's id and the text typed into it. Entry k-1 of
// the answer is the field numbered k (a later field of the same number
// replaces an earlier one); numbers outside 1..count are ignored; the list
// ends at the highest number given, positions without a field hold 0.
std::vector<eng::FieldId> BuildFieldOrder(const std::vector<std::pair<eng::FieldId, std::string>>& numbers,
                                          size_t count);

// A saved export: the format, its options text and the output order (kept
// as the number i+1 in the spec's field of entry i).
struct SavedExport {
    uint16_t format = 0;
    std::string options;
    std::vector<eng::FieldId> fields;
};

class cExportMgr {
public:
    cExportMgr(cEngineSession& session, std::filesystem::path filterDirectory);
    ~cExportMgr();

    // The retrieve choosing the records a run takes (empty: all of them);
    // a saved export keeps it and loading one brings it back.
    cRetrieveSpec& Records() const { return *records_; }
    uint32_t CountRecords();

    cEngineSession& Session() const { return session_; }
    const std::vector<impexp::FoundFormat>& Formats() const { return formats_; }
    const impexp::FoundFormat* FindFormat(uint16_t code) const;

    // The format's options step (the text filters ask through the prompt):
    // 0 when they are settled; the options text is then Options().
    uint16_t PromptFormatOptions(uint16_t format);
    const std::string& Options() const { return options_; }
    void SetOptions(std::string options) { options_ = std::move(options); }
    void SetOptionsPrompt(impexp::OptionsPrompt prompt) { prompt_ = std::move(prompt); }

    // Exports the fields (0 entries are empty columns, hidden fields are
    // left out) of the set's records, those of Records() when `set` is 0, into
    // the file: 0 for a whole file; kStoppedByUser when the user stopped or
    // fewer records were written than the set holds, or when there was
    // nothing to export; else the filter's code, with Problem() set.
    uint16_t RunExport(const std::vector<eng::FieldId>& fields, uint16_t format, const std::filesystem::path& output,
                       eng::SetHandle set, cProgress* progress);
    uint32_t Written() const { return written_; }
    uint32_t Counted() const { return counted_; }
    const std::string& Problem() const { return problem_; }
    const std::string& Notice() const { return notice_; }
    // The values of the last run that the DOS page could not hold whole.
    uint32_t Replaced() const { return replaced_; }

    // Saved exports, with Records(): stored under the name, and read back
    // (false when there is none of the name).
    void SaveExport(const char* name, const SavedExport& saved);
    bool LoadSavedExport(const char* name, SavedExport& saved);

    // The fields the user may export: visible to them, and pictures left
    // out, which no filter writes.
    std::vector<eng::FieldId> ExportableFields() const;

private:
    uint16_t WriteFile(impexp::ExportContext& context, const std::filesystem::path& output);

    cEngineSession& session_;
    std::filesystem::path filterDirectory_;
    std::vector<impexp::FoundFormat> formats_;
    std::unique_ptr<cRetrieveSpec> records_;
    impexp::cImpExpHost host_;
    std::string options_;
    impexp::OptionsPrompt prompt_;
    uint32_t written_ = 0;
    uint32_t counted_ = 0;
    std::string problem_;
    std::string notice_;
    uint32_t replaced_ = 0;
};

}  // namespace exchange
