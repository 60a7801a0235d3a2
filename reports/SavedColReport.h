// cSavedColReport: a columnar report definition, the catalog item of kind
// 23. It is a free-form report definition (SavedFFReport.h) that also owns
// the report's column list; the free-form layout and parts it carries are
// what the columns were last converted into.
//
// Catalog body: while the kind is 23 a reference with body to the column
// list (64335) comes first, then the whole free-form body. Derived
// columns' formulas are in their editable form at all times except during
// WriteBody, which turns them into the engine's stored form for the write
// and back again afterwards, also when the write fails. Reading converts
// them to the editable form and drops the columns of fields the database
// no longer has.
//
// The pass over the older stored reports that the engine's security
// recalculation drives: BeginConvert, ConvertStoredReport for each stored
// report, EndConvert. The reader of the stored reports is installed by the
// stored-report conversion (RegisterStoredReportFlagsReader); without one
// a stored report contributes only the definition's own flags.
#pragma once

#include "reports/ColumnList.h"
#include "reports/SavedFFReport.h"

#include <functional>
#include <memory>

class cSavedColReport;

// What the pass over the stored reports needs of the stored-report
// conversion: the item flags of one stored report's columns; the reader
// puts the stored report's retrieve spec into the definition.
class cStoredReportFlagsReader {
public:
    virtual ~cStoredReportFlagsReader() = default;
    virtual uint8_t CollectItemFlags(const char* reportName, cSavedColReport& definition) = 0;
};

using cStoredReportFlagsReaderMaker = std::function<std::unique_ptr<cStoredReportFlagsReader>(cEngineSession&)>;
void RegisterStoredReportFlagsReader(cStoredReportFlagsReaderMaker maker);

class cSavedColReport : public cSavedFFReport {
public:
    explicit cSavedColReport(cEngineSession& session);
    ~cSavedColReport() override;

    uint8_t GetDependencyFlags() override;
    void Reset() override;
    void WriteBody(cCatalogStreamContext& context) override;
    void ReadBody(uint16_t classId, std::unique_ptr<cPersistentObject>& object) override;

    cColumnList& GetColumnList() const { return *columnList_; }
    // Keeps the list, deleting the one held before.
    void SetColumnList(std::unique_ptr<cColumnList> list);
    // The list, an empty one left in its place.
    std::unique_ptr<cColumnList> TakeColumnList();

    // ---- The pass over the stored reports ---------------------------------

    void BeginConvert();
    // The flags to keep in the stored report's entry; the definition is
    // empty again afterwards, ready for the next report.
    uint8_t ConvertStoredReport(const char* reportName);
    void EndConvert();
    bool IsConverting() const { return converting_; }

private:
    std::unique_ptr<cColumnList> columnList_;
    std::unique_ptr<cStoredReportFlagsReader> converter_;
    bool converting_ = false;
};

// Steps of a new report after the user chose its fields: the definition
// reset, a page header and a page footer, one column per field numbered
// 10, 20, 30 and so on, headed by the field's name (a picture column 2
// inches wide as designed), and the name of a report not saved yet.
void FillNewColumnarReport(cSavedColReport& definition, const std::vector<eng::FieldId>& fields);
