// cColRepGrid: the columnar designer's grid over the table control. Each
// grid column is one report column (its id the column's field id, negative
// for a derived column), each row one property of the columns; a cell
// shows the property as text and is never edited in place. A double click,
// Enter or the designer's edit command opens the property's editor (its
// owner's); dragging a border sets the column's design width, dragging a
// column moves it. The row header names the properties.
//
// Rows: properties 0-8 (heading, number, sort, alignment, format, width,
// options, breaks, group summaries), then a label row (10-16) for each
// group summary some column prints, then 9 (report summaries), then a
// label row (17-23) for each report summary some column prints.
#pragma once

#include "controls/TablePanes.h"
#include "controls/TablePrintPane.h"
#include "controls/TableView.h"

#include <cstdint>
#include <memory>
#include <vector>

class cColumnList;
class cColumnSpec;
class cEngineDatabase;

namespace colgrid {
enum Property : int16_t {
    kHeading = 0,
    kNumber = 1,
    kSort = 2,
    kAlignment = 3,
    kFormat = 4,
    kWidth = 5,
    kOptions = 6,
    kBreaks = 7,
    kGroupSummaries = 8,
    kReportSummaries = 9,
    kFirstLabel = 10,  // 10 + summary kind
    kLastLabel = 23,
};
inline constexpr int32_t kMostRows = 24;
inline constexpr uint16_t kHandled = 17;
}  // namespace colgrid

// The grid's column descriptions of the list's columns: id the field id,
// the design width, titled by the field's name (the heading without a
// database) or "Derived" and the number.
std::unique_ptr<cTableColumnList> GridColumnsOf(const cColumnList& list, cEngineDatabase* database);
// A derived column as the designer names it: its number and formula.
cString DerivedColumnText(const cColumnSpec& column);
// The property rows of the list.
std::vector<int16_t> PropertyRows(const cColumnList& list);
// The text of a property of a column (none: empty).
cString PropertyCellText(const cColumnSpec* column, int16_t property);

// What the grid asks of the document that shows it.
class cColRepGridOwner {
public:
    virtual ~cColRepGridOwner() = default;
    // Runs the property's editor for the column; true when it changed it.
    virtual bool EditColumnProperty(int16_t property, cColumnSpec& column) = 0;
    // The grid's columns were put in a new order.
    virtual void ColumnsMoved() = 0;
    virtual void MarkModified() = 0;
};

class cColRepGrid : public cTableView {
public:
    cColRepGrid(cView* enclosure, const cRect& frame, std::unique_ptr<cTableViewInfo> info, cColumnList& list,
                cColRepGridOwner* owner, uint16_t flags = kShowMarkers);

    KS_CLASS_IDENTITY(cColRepGrid, cTableView)

    void SetColumnListOf(cColumnList& list) { list_ = &list; }
    cColumnList& GetReportColumns() const { return *list_; }
    int16_t PropertyOfRow(int32_t row) const;
    void BuildPropertyRows();

    void GetCellText(int32_t row, int32_t columnId, cString& text) override;
    void SetCellText(int32_t, int32_t, const cString&) override {}

    uint16_t CanClickCell(cPoint point, uint16_t flags) override;
    uint16_t CanDoubleClickCell(cPoint point, uint16_t flags) override;
    uint16_t CanEnterCell(int32_t row, int32_t column) override;
    void OnColumnResizeBegin(int32_t column, int32_t x) override;
    void OnColumnResized(int32_t column, int32_t x) override;
    void OnColumnMoved(int32_t column, cPoint point) override;

    // The property's editor on the column of the grid column id.
    uint16_t EditProperty(int16_t property, int32_t columnId);
    // The designer's edit commands: the current cell's column.
    uint16_t EditCurrentProperty(int16_t property);

protected:
    cMarkerPane* CreateMarkerPane() override;

private:
    cColumnSpec* ColumnOfId(int32_t columnId) const;
    void MakeCurrent(cPoint point);

    cColumnList* list_;
    cColRepGridOwner* owner_;
    std::vector<int16_t> rowProperties_;
    int32_t resizeStartWidth_ = 0;
    int32_t resizeStartX_ = 0;
};

// The row header: the property's name beside the current-row arrow.
class cColRepMarkerPane : public cMarkerPane {
public:
    cColRepMarkerPane(cColRepGrid& grid, cTableColumnList& columns) : cMarkerPane(grid, columns), grid_(grid) {}
    KS_CLASS_IDENTITY(cColRepMarkerPane, cMarkerPane)

    void DrawMarkerCell(cPort& port, int32_t row) override;

private:
    cColRepGrid& grid_;
};

// Prints the design grid: a grid of its own on the same report columns,
// laid out like the design grid, printed page by page.
class cColRepGridPrintPane : public cTablePrintPane {
public:
    cColRepGridPrintPane(cView* enclosure, const cRect& frame, const cColRepGrid& grid)
        : cTablePrintPane(enclosure, frame), grid_(grid)
    {
    }
    KS_CLASS_IDENTITY(cColRepGridPrintPane, cTablePrintPane)

protected:
    cTableView* CreateTableView(uint16_t word1, uint16_t word2) override;

private:
    const cColRepGrid& grid_;
};
