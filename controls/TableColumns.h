// The columns of a table control: one column descriptor per shown column
// (id, width, left edge, title, text format), the ordered list of them with
// the table's drawing origins and the border tolerance for resizing, and
// the holder that writes and reads a list by reference.
//
// Stream bodies (numbers little-endian):
//
//   column (0xF060)  version 2, id i16, width i16, left i32, reserved word,
//                    then the title as a persistent string body. Version 1
//                    keeps left in 16 bits (zero-extended when read);
//                    version 0 has nothing after the version byte.
//   holder (0xF061)  count u32, then count column references with body and
//                    anonymous numbers.
//
// A list read from a stream is whole or not at all: a cut-short record, a
// column id met twice or a negative width raises cStreamException and the
// holder is left as it was.
//
// Invariants of a list:
//   1. Columns are kept in display order; the list owns them.
//   2. After RecomputePositions, column 0 starts at the x origin and each
//      next column starts where the previous one ends.
//   3. Operations answer 16-bit status codes (0 done); none throws.
#pragma once

#include "core/PersistentValues.h"
#include "engine/Constants.h"
#include "core/StreamContext.h"
#include "platform/kssclutl/Object.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <memory>
#include <vector>

// Files the column and the list holder with the stream class registry;
// calling it again changes nothing.
void RegisterTableStreamClasses();

// Stream classes of the table's columns (the view info's is the saved
// layout's, engine/Constants.h).
enum : uint16_t {
    kStreamIdTableColumn = 0xF060,
    kStreamIdColumnListHolder = 0xF061,
};

// Status codes of the column list.
enum : uint16_t {
    kColumnDone = 0,
    kColumnBadIdIndex = 2,
    kColumnBadIndex = 3,
    kColumnListEmpty = 5,
};

class cTableColumn : public cObject, public cPersistentObject {
public:
    cTableColumn() = default;
    cTableColumn(int16_t id, int16_t width, int32_t left, const char* title);
    cTableColumn(int16_t id, int16_t width, int32_t left, const cString& title);

    KS_CLASS_IDENTITY(cTableColumn, cObject)
    uint16_t GetStreamId() const override;
    void Read(cStreamContext& context) override;
    void Write(cStreamContext& context) const override;

    int16_t GetId() const { return id_; }
    void SetId(int16_t id) { id_ = id; }
    int16_t GetWidth() const { return width_; }
    void SetWidth(int16_t width);
    int32_t GetLeft() const { return left_; }
    void SetLeft(int32_t left) { left_ = left; }
    int32_t GetRight() const { return left_ + width_; }
    const cString& GetTitle() const { return title_; }
    void SetTitle(const cString& title);
    uint16_t GetReserved() const { return reserved_; }
    void SetReserved(uint16_t word) { reserved_ = word; }
    uint16_t GetFormat() const { return format_; }
    void SetFormat(uint16_t format) { format_ = format; }
    bool IsModified() const { return modified_; }

    // Whether x lies within the tolerance (and one pixel more) of the right
    // edge, both sides.
    bool IsNearRightBorder(int32_t x, int16_t tolerance) const;

private:
    int16_t id_ = 0;
    int16_t width_ = 0;
    int32_t left_ = 0;
    uint16_t reserved_ = 0;
    uint16_t format_ = 0;
    bool modified_ = false;
    cPersistentString title_{""};
};

class cTableColumnList : public cObject {
public:
    cTableColumnList() = default;
    cTableColumnList(const cTableColumnList&) = delete;
    cTableColumnList& operator=(const cTableColumnList&) = delete;

    KS_CLASS_IDENTITY(cTableColumnList, cObject)

    int32_t Count() const { return int32_t(columns_.size()); }
    cTableColumn* At(int32_t index) const { return IsValidIndex(index) ? columns_[size_t(index)].get() : nullptr; }
    void Add(std::unique_ptr<cTableColumn> column);
    void Insert(int32_t index, std::unique_ptr<cTableColumn> column);
    // Takes the column out; the caller owns it. None for a bad index.
    std::unique_ptr<cTableColumn> Remove(int32_t index);
    void RemoveAll() { columns_.clear(); }

    bool IsValidIndex(int32_t index) const { return uint32_t(index) < uint32_t(columns_.size()); }
    void RecomputePositions();
    int32_t TotalWidth() const;

    uint16_t IdAt(int32_t index, int32_t& id) const;
    uint16_t LeftOf(int32_t index, int32_t& left) const;
    uint16_t WidthOf(int32_t index, int32_t& width) const;
    uint16_t GetFormat(int32_t index, uint16_t& format) const;
    int32_t IndexOfId(int32_t id) const;
    // The first column whose closed span holds x (a shared edge belongs to
    // the left-hand column).
    uint16_t IndexAtX(int32_t x, int32_t& index) const;
    // As IndexAtX, with x left of the table giving column 0 and x right of
    // it the last column.
    uint16_t IndexAtXClamped(int32_t x, int32_t& index) const;
    // 1 when x is near a column's right border, from either side; the index
    // is that column's.
    uint16_t BorderAtX(int32_t x, int32_t& index) const;
    uint16_t BorderZoneStart(int32_t index, int32_t& x) const;
    // Moves the column at `from` so that it ends at `to`.
    uint16_t MoveColumn(int32_t to, int32_t from);

    bool IsChanged() const;
    void SetChanged(bool changed) { changed_ = changed; }
    bool WidthsFixed() const { return widthsFixed_; }
    void SetWidthsFixed(bool fixed) { widthsFixed_ = fixed; }
    int32_t GetXOrigin() const { return xOrigin_; }
    void SetXOrigin(int32_t x) { xOrigin_ = x; }
    int32_t GetYOrigin() const { return yOrigin_; }
    void SetYOrigin(int32_t y) { yOrigin_ = y; }
    int16_t GetBorderTolerance() const { return borderTolerance_; }
    void SetBorderTolerance(int16_t tolerance) { borderTolerance_ = tolerance; }

    // Makes this list a copy of the source: columns are added at the end or
    // removed from the front until the counts match, then each takes the
    // source's id, width, left, title and format (not the reserved word).
    void Assign(const cTableColumnList& source);

private:
    std::vector<std::unique_ptr<cTableColumn>> columns_;
    int32_t xOrigin_ = 0;
    int32_t yOrigin_ = 0;
    int16_t borderTolerance_ = 0;
    bool changed_ = false;
    bool widthsFixed_ = false;
};

// Writes and reads a list by reference; it never owns the list it is made
// around, but hands over the one it read (TakeList).
class cTableColumnListHolder : public cObject, public cPersistentObject {
public:
    cTableColumnListHolder() = default;
    explicit cTableColumnListHolder(cTableColumnList* list) : list_(list) {}

    KS_CLASS_IDENTITY(cTableColumnListHolder, cObject)
    uint16_t GetStreamId() const override;
    void Read(cStreamContext& context) override;
    void Write(cStreamContext& context) const override;

    cTableColumnList* GetList() const { return list_ ? list_ : read_.get(); }
    void SetList(cTableColumnList* list) { list_ = list; }
    std::unique_ptr<cTableColumnList> TakeList() { return std::move(read_); }

private:
    cTableColumnList* list_ = nullptr;
    std::unique_ptr<cTableColumnList> read_;
};

// Status codes of the table view and its panes (besides the list's own).
enum : uint16_t {
    kTableBadAction = 1,
    kTableBadTarget = 2,
    kTableBadSource = 3,
    kTableBadRow = 5,
    kTableBadColumn = 6,
    kTableBadFirstRow = 9,
    kTableBadLastRow = 10,
    kTableBadFirstColumn = 11,
    kTableBadLastColumn = 12,
    kTableNotOverCell = 13,
    kTableBelowRows = 15,
    kTableUnknownId = 19,
};
