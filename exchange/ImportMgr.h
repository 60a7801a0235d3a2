// cImportMgr: the import of a foreign file's rows as new records of the
// open database, through the import/export host and its filters. The
// interactive run (Run) lets the user choose the file, then the import
// dialog (ImportDlg.h) opens the source, steps through its sample rows,
// links columns to fields and starts the record loop.
//
//   idle --OpenSource--> open (header read, columns named)
//   open --NextSample/PreviousSample--> open
//   open --ImportRecords--> open (records added; stopped or failed: those
//                           added so far stay, whole)
//   open --CloseImport--> idle
// A failed OpenSource leaves the manager idle with Problem() saying why.
//
// Invariants:
//  1. A record is added only whole: the row's every mapped field is set
//     before the add, and a stop is heard only between rows. Rows are
//     added a batch at a time (impexp::cRowAdder); a stop or a refused row
//     adds the rows before it that wait in the batch first.
//  2. A row whose mapped fields are all empty or blank adds no record.
//  3. Every run ends with the engine's held writes committed, so the
//     records imported are in the database when ImportRecords returns.
#pragma once

#include "exchange/ColumnNames.h"
#include "exchange/Progress.h"
#include "platform/ksimpexp/FilterHost.h"

#include <filesystem>
#include <string>
#include <vector>

class cDatabaseDocBase;
class cEngineSession;

namespace exchange {

class cImportMgr {
public:
    cImportMgr(cEngineSession& session, std::filesystem::path filterDirectory);
    ~cImportMgr();
    cImportMgr(const cImportMgr&) = delete;
    cImportMgr& operator=(const cImportMgr&) = delete;

    // The whole interactive import into the document's database (`newDatabase`:
    // made empty for it): 0 when no import dialog ran, else the dialog's
    // result (kDialogImported or kDialogCancelled).
    static uint16_t Run(cDatabaseDocBase& document, uint16_t newDatabase);
    // The folder of the filter libraries: the program's own.
    static std::filesystem::path FilterDirectory();

    // Starts a run on the source (`format` 0: the first filter that reads
    // it) and reads its header row: 0, kStoppedByUser when the filter's
    // options were refused, or the filter's code with Problem() set.
    uint16_t OpenSource(const std::filesystem::path& source, uint16_t format = 0, const std::string& options = "");
    // The options the text filter asks for (none: they stand as they are).
    void SetOptionsPrompt(impexp::OptionsPrompt prompt) { context_.prompt = std::move(prompt); }
    const std::vector<SourceColumn>& Columns() const { return columns_; }
    uint16_t Format() const { return context_.format; }
    const std::filesystem::path& Source() const { return context_.source; }
    const std::string& Problem() const { return context_.problem; }
    // The text filter's options as the last run settled them.
    const std::string& Options() const { return context_.options; }
    bool IsOpen() const { return open_; }

    // The sample shown: 0 is the header row, n the n-th data row.
    uint32_t SampleNumber() const { return sample_; }
    const std::vector<std::string>& SampleRow() const { return sampleRow_; }
    // Step the sample; at either end the sample stays.
    void NextSample();
    void PreviousSample();

    // The target database's file name.
    std::string DatabaseName() const;
    // The fields of the target database, in field order.
    std::vector<TargetField> Targets() const;
    // For an empty database: one field per column (named from the column,
    // typed by its type code) and the default form. Answers the number of
    // fields the database has, or throws the engine's exception.
    uint16_t CreateFieldsFromColumns();
    // Whether the fields were made from the columns.
    bool MadeFields() const { return madeFields_; }

    // The record loop with one field per column (0: the column is not
    // imported): 0 at the end of the data, kStoppedByUser when the user
    // stopped it, else the filter's code. Imported() counts the records.
    uint16_t ImportRecords(const std::vector<eng::FieldId>& mapping, cProgress* progress);
    uint32_t Imported() const { return imported_; }
    // The total the progress counts to: the rows when known, else the
    // source's size in bytes; and whether it counts rows.
    uint32_t ProgressTotal() const;
    bool CountsRows() const { return context_.knownRows != 0; }

    void CloseImport();

private:
    uint16_t ReadRow(uint32_t sample);
    // The imported texts of the current row's mapped columns, in column
    // order; false when the row holds no data.
    bool MappedTexts(const std::vector<eng::FieldId>& mapping, std::vector<std::string>& texts) const;

    cEngineSession& session_;
    impexp::cImpExpHost host_;
    impexp::ImportContext context_;
    std::vector<SourceColumn> columns_;
    std::vector<std::string> sampleRow_;
    uint32_t sample_ = 0;
    uint32_t headerRow_ = 0;  // the filter's number of the header row
    uint32_t imported_ = 0;
    bool open_ = false;
    bool madeFields_ = false;
};

// A field text as the record takes it: leading spaces dropped, two
// carriage returns read as a line break; `data` is false for an empty or
// blank text.
std::string ImportedText(const std::string& field, bool& data);

}  // namespace exchange
