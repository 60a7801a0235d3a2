// cColumnList: the columns of one columnar report in column order, which
// it owns, with the font registry of all their fonts and the report-wide
// settings (summary report mode, the spacing band before group footers,
// the converted mark, the space between columns).
//
// Record 64335, version 3, little-endian: version word; a reference with
// body to the font registry; before version 3 only, a reference to an
// older object (read and kept, never written); the report mode word; the
// flag word (bit 0 the spacing band, bit 1 converted); from version 2 the
// column spacing as a double in inches (version 1: a 32-bit pixel value);
// the 32-bit column count; the columns, each a reference with its body.
//
// After a read every column's owner is the list and, from the last column
// to the first, each column of field id 0 is given the next derived id: the
// last stored derived column becomes -1, the one before it -2, and so on.
// Derived ids therefore change on every load, and a database field of id 0
// cannot be a column.
#pragma once

#include "core/FontRegistry.h"
#include "core/Length.h"
#include "reports/ColumnSpec.h"

#include <cstdint>
#include <memory>
#include <vector>

class cEngineDatabase;
class cEngineSession;

inline constexpr uint16_t kStreamIdColumnList = 64335;
inline constexpr uint16_t kColumnListVersion = 3;
inline constexpr int16_t kHighestColumnNumber = 9999;

inline constexpr int16_t kRecordReport = 0;
inline constexpr int16_t kSummaryReport = 1;

class cColumnList : public cObject, public cPersistentObject {
public:
    KS_CLASS_IDENTITY(cColumnList, cObject)

    // An empty list with a new registry, the spacing band on, 0.2 inch
    // between columns.
    cColumnList();
    // What the stream reads into: no registry yet, no spacing.
    struct cBlank {};
    explicit cColumnList(cBlank);
    ~cColumnList() override;
    cColumnList(const cColumnList&) = delete;
    cColumnList& operator=(const cColumnList&) = delete;

    uint16_t GetStreamId() const override { return kStreamIdColumnList; }
    void Read(cStreamContext& context) override;
    void Write(cStreamContext& context) const override;

    cFontRegistry& GetFontRegistry() const { return *fontRegistry; }

    // ---- The columns --------------------------------------------------------

    int32_t Count() const { return int32_t(columns_.size()); }
    bool Empty() const { return columns_.empty(); }
    cColumnSpec* ColumnAt(int32_t index) const { return columns_[size_t(index)].get(); }
    // The column becomes the list's.
    void Append(std::unique_ptr<cColumnSpec> column);
    void Insert(int32_t index, std::unique_ptr<cColumnSpec> column);
    // The caller owns the column taken out.
    std::unique_ptr<cColumnSpec> Take(int32_t index);
    void Remove(int32_t index) { Take(index); }
    void DeleteAll() { columns_.clear(); }

    cColumnSpec* FindColumnById(int16_t field) const;
    // The index of the first column of the field; -1 when none has it.
    int32_t IndexOfColumnId(int16_t field) const;
    bool HasSummaryKind(int kind) const;
    // The label (or font, or raw label-font descriptor) of the kind from the
    // first column from `start` on that prints it; empty text, the default
    // font, and a descriptor without a font of its own when none does.
    void GetSummaryLabelFrom(int kind, int32_t start, cString& label) const;
    const cFont& GetSummaryLabelFontFrom(int kind, int32_t start) const;
    const cFontDescriptor* GetSummaryLabelFontDescriptorFrom(int32_t start, int kind) const;
    // The next multiple of 5 above the highest column number; past 9999 the
    // smallest positive number no column has.
    int16_t NextColumnNumber() const;
    // The smallest field id of the list (0 when none is negative) less 1.
    int16_t NextDerivedId() const;

    // The derived columns' formulas into the engine's stored form and back
    // into the editable one, from the last column to the first.
    void ConvertFormulasForStore(cEngineSession& session);
    void ConvertFormulasForDisplay(cEngineSession& session);
    // Deletes the columns of database fields the database no longer has.
    void RemoveDeletedFieldColumns(cEngineDatabase& database);

    bool HasVisibleAutoWidthColumn() const;
    bool HasVisibleDerivedAutoWidthColumn() const;

    // ---- Settings -----------------------------------------------------------

    std::unique_ptr<cFontRegistry> fontRegistry;
    std::unique_ptr<cPersistentObject> legacyObject;  // from versions 1 and 2 only
    int16_t workingWord = 0;
    int16_t reportMode = kRecordReport;
    int16_t listOption1 = 1;
    int32_t tallestRow = 0;  // measured by the columnar view; not stored
    int16_t converted = 0;
    cLength columnSpacing;

private:
    void AdoptReadColumns();

    // After the registry: the columns' fonts refer to it and go first.
    std::vector<std::unique_ptr<cColumnSpec>> columns_;
    std::unique_ptr<cFontDescriptor> noLabelFont_;
};

// Files 64336 and 64335 with the stream class registry; calling it again
// changes nothing.
void RegisterColumnStreamClasses();
