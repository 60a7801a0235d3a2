// cSavedFFReport: a free-form report definition, the catalog item of kind
// 22. Over the saved retrieve spec that selects its records it owns the
// report's layout objects, its parts, its saved columns (the sort entries),
// its options record and its printer information; a setter deletes the
// object it replaces unless it is the same one.
//
// Catalog body, in order: the options record (60540); the layout list
// (0xFBB3); the printer setup (53535) and page setup (53536); the parts
// and columns carrier (60537); then the retrieve spec and the entry fields
// of the base. The reader takes each object by its stream id and hands
// the others to the base; a body without one of them leaves that member as
// a new definition has it. After a read, group parts whose break field is
// gone are marked missing and saved columns whose field is gone dropped.
//
// Derived columns' formulas are kept in their editable form; the stored
// layout holds the engine's stored form of each, converted for the write
// and back again after it (also when the write fails), and back on a read.
#pragma once

#include "engine/SavedSpec.h"
#include "reports/FFPart.h"
#include "reports/FFReportRecords.h"

#include <memory>

class cGraphicList;
class cPrinterInfo;

class cSavedFFReport : public cSavedRetrieveSpec {
public:
    explicit cSavedFFReport(cEngineSession& session);
    ~cSavedFFReport() override;

    void Reset() override;
    void WriteBody(cCatalogStreamContext& context) override;
    void ReadBody(uint16_t classId, std::unique_ptr<cPersistentObject>& object) override;
    void OnBodyRead() override;
    // The groups from which a field the report refers to is hidden: the
    // fields and derived columns of its layout (summaries by the field they
    // sum), its parts' break fields, its sort and its retrieve spec.
    uint8_t GetDependencyFlags() override;
    // A deep copy of the other definition.
    void Assign(const cSavedFFReport& other);

    cGraphicList& GetLayout() const { return *layout_; }
    cFFPartList& GetParts() { return parts_; }
    const cFFPartList& GetParts() const { return parts_; }
    cFFSavedColumnList& GetColumns() { return columns_; }
    const cFFSavedColumnList& GetColumns() const { return columns_; }
    cFFReportOptions& GetOptions() const { return *options_; }
    cPrinterInfo& GetPrinterInfo() const { return *printer_; }
    void SetLayout(std::unique_ptr<cGraphicList> layout);

private:
    void InitMembers();
    // Every derived column's formula through the conversion.
    template <class Convert>
    void ConvertFormulas(const Convert& convert);
    void StoreFormulas();
    void RestoreFormulas();
    // Group parts breaking on a field that is gone, and saved columns of
    // one, against the session's database.
    void RevalidateFields();

    std::unique_ptr<cGraphicList> layout_;
    cFFPartList parts_;
    cFFSavedColumnList columns_;
    std::unique_ptr<cFFReportOptions> options_;
    std::unique_ptr<cPrinterInfo> printer_;
};
