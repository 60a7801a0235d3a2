// The small stored records of a free-form report definition besides its
// parts: the saved column (record 60538: one sort entry of the report), the
// saved column list, the options record (60540) and the carrier that takes
// the part list and the column list through the object stream (60537).
//
// Record 60538, 9 bytes: version 1, field id (0 for a derived column), the
// derived column's number, the ascending word and the sort kind (4 month,
// 8 year, 16 keyword), all 16-bit.
// Record 60540, 5 bytes: version 1, option word 1 (count empty values),
// option word 2 (kept as it was read).
// Record 60537: the part count (32-bit), the parts, the column count, the
// columns, each an object reference with its body; a null element is a
// null reference.
#pragma once

#include "core/StreamContext.h"
#include "reports/FFPart.h"

#include <cstdint>
#include <memory>
#include <vector>

inline constexpr uint16_t kStreamIdFFPartsAndColumns = 60537;
inline constexpr uint16_t kStreamIdFFSavedColumn = 60538;
inline constexpr uint16_t kStreamIdFFReportOptions = 60540;

inline constexpr uint16_t kSortByMonth = 4;
inline constexpr uint16_t kSortByYear = 8;
inline constexpr uint16_t kSortByKeyword = 16;

class cFFSavedColumn : public cObject, public cPersistentObject {
public:
    KS_CLASS_IDENTITY(cFFSavedColumn, cObject)

    cFFSavedColumn() = default;
    cFFSavedColumn(uint16_t field, uint16_t derivedColumn, uint16_t ascending, uint16_t sortKind)
        : field(field), derivedColumn(derivedColumn), ascending(ascending), sortKind(sortKind)
    {
    }

    uint16_t GetStreamId() const override { return kStreamIdFFSavedColumn; }
    void Read(cStreamContext& context) override;
    void Write(cStreamContext& context) const override;

    uint16_t field = 0;
    uint16_t derivedColumn = 0;
    uint16_t ascending = 1;
    uint16_t sortKind = 0;
};

class cFFSavedColumnList {
public:
    cFFSavedColumnList() = default;
    cFFSavedColumnList(const cFFSavedColumnList& source);
    cFFSavedColumnList& operator=(const cFFSavedColumnList& source);

    int32_t Count() const { return int32_t(columns_.size()); }
    cFFSavedColumn* At(int32_t index) const { return columns_[size_t(index)].get(); }
    void Append(std::unique_ptr<cFFSavedColumn> column) { columns_.push_back(std::move(column)); }
    // Orders the derived columns by their number, keeping the order of
    // equal numbers and of database fields (which carry none).
    void SortByColumnNumber();
    // Drops the columns the test picks.
    template <class Test>
    void RemoveIf(Test test)
    {
        std::erase_if(columns_, [&test](const auto& column) { return column && test(*column); });
    }

private:
    std::vector<std::unique_ptr<cFFSavedColumn>> columns_;
};

class cFFReportOptions : public cObject, public cPersistentObject {
public:
    KS_CLASS_IDENTITY(cFFReportOptions, cObject)

    uint16_t GetStreamId() const override { return kStreamIdFFReportOptions; }
    void Read(cStreamContext& context) override;
    void Write(cStreamContext& context) const override;

    uint16_t countEmptyValues = 0;
    uint16_t optionWord2 = 0;
};

// Carries the lists of a definition; it owns them until they are taken.
class cFFPartsAndColumns : public cObject, public cPersistentObject {
public:
    KS_CLASS_IDENTITY(cFFPartsAndColumns, cObject)

    cFFPartsAndColumns() = default;
    cFFPartsAndColumns(const cFFPartList& parts, const cFFSavedColumnList& columns);

    uint16_t GetStreamId() const override { return kStreamIdFFPartsAndColumns; }
    void Read(cStreamContext& context) override;
    void Write(cStreamContext& context) const override;

    cFFPartList parts;
    cFFSavedColumnList columns;
};

void RegisterReportStreamClasses();
