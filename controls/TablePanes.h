// The panes of a table view: their common base (owner, column list, row
// geometry, bevels and the whole-column horizontal scroll), the corner, the
// column header (titles, the resize and move cursors, the start of column
// drags and their feedback) and the row markers (a button per row, an arrow
// at the current row; a press moves the current cell to that row).
//
// Geometry is in pane (panorama) coordinates: row r spans RowY(r) to
// RowY(r) + row height, column i left(i) to left(i) + width(i), both with
// exclusive ends. Colours are entries of the program's palette: 0 light
// edge and background, 1 dark edge, 4 button face, 8 lines and ink, 35
// drag feedback.
#pragma once

#include "controls/TableColumns.h"
#include "platform/ksscl/Color.h"
#include "platform/ksscl/Panorama.h"

#include <cstdint>
#include <memory>

class cCursor;
class cTableView;

class cTablePane : public cPanorama {
public:
    cTablePane(cTableView& owner, cTableColumnList& columns);

    KS_CLASS_IDENTITY(cTablePane, cPanorama)

    cTableView& GetOwner() const { return owner_; }
    cTableColumnList& GetColumns() const { return *columns_; }
    void SetColumnList(cTableColumnList& columns) { columns_ = &columns; }

    int32_t RowHeight() const;
    int32_t RowCount() const;
    int32_t RowY(int32_t row) const;
    int32_t TotalHeight() const { return RowCount() * RowHeight(); }
    // The row under y (table coordinates, from the list's y origin), held to
    // the rows there are.
    int32_t RowAtY(int32_t y) const;
    // As RowAtY; 15 when y lies past the last row.
    uint16_t RowAtYChecked(int32_t y, int32_t& row) const;

    virtual void DrawBevel(cPort& port, const cRect& rect);
    // A vertical line 3 pixels wide across the visible height.
    void DrawGridLine(cPort& port, int32_t x);
    // Pixels of n whole columns from the first visible one.
    int32_t UnitToPixels(uint16_t axis, int32_t units) const override;
    uint16_t RefreshRect(const cRect& area) override;
    void DoMouseMove(cPoint point, uint16_t flags) override;

protected:
    static cColor Palette(uint16_t index) { return cColor::Palette(index); }

private:
    cTableView& owner_;
    cTableColumnList* columns_;
};

class cTableCornerPane : public cTablePane {
public:
    using cTablePane::cTablePane;
    KS_CLASS_IDENTITY(cTableCornerPane, cTablePane)
    void Draw(cPort& port, const cRect& area) override;
    bool GetPlacement(const cRect& paneArea, cRect& frame) const override;
};

class cColumnHeaderPane : public cTablePane {
public:
    // The pointer's look over the header.
    enum class Cursor : uint8_t { Resize, Move, Arrow };

    // The resource library's cursors for resizing and moving a column.
    static constexpr uint16_t kResizeCursor = 6080;
    static constexpr uint16_t kMoveCursor = 6081;

    cColumnHeaderPane(cTableView& owner, cTableColumnList& columns);
    ~cColumnHeaderPane() override;
    KS_CLASS_IDENTITY(cColumnHeaderPane, cTablePane)

    void Draw(cPort& port, const cRect& area) override;
    bool GetPlacement(const cRect& paneArea, cRect& frame) const override;
    void DoMouseDown(cPoint point, uint16_t flags) override;
    void DoMouseMove(cPoint point, uint16_t flags) override;

    // What a press at x would start: a resize at a border (when allowed), a
    // move elsewhere over a column (when allowed), nothing right of the
    // columns (3).
    uint16_t PressAt(cPoint point);
    Cursor GetCursor() const { return cursor_; }
    // The resource cursor shown, 0 for a framework shape.
    uint16_t GetCursorNumber() const;
    cRect TitleCellRect(int32_t column) const;
    virtual void DrawTitles(cPort& port, const cRect& area);
    virtual void DrawResizeFeedback(cPort& port, int32_t column, int32_t x);
    virtual void DrawMoveFeedback(cPort& port, int32_t column, int32_t dx);

private:
    void ShowCursor(Cursor cursor);
    const cCursor* CursorPicture() const;
    void DrawFeedbackBox(cPort& port, int32_t left, int32_t right);

    Cursor cursor_ = Cursor::Arrow;
    // Without a resource library that holds them, the framework's own
    // shapes stand in.
    std::unique_ptr<cCursor> resizeCursor_;
    std::unique_ptr<cCursor> moveCursor_;
};

class cMarkerPane : public cTablePane {
public:
    using cTablePane::cTablePane;
    KS_CLASS_IDENTITY(cMarkerPane, cTablePane)

    void Draw(cPort& port, const cRect& area) override;
    bool GetPlacement(const cRect& paneArea, cRect& frame) const override;
    void DoMouseDown(cPoint point, uint16_t flags) override;

    int32_t GetMarkedRow() const { return markedRow_; }
    // Moves the arrow; nothing when the row is the marked one.
    void SetMarkerRow(int32_t row);
    cRect MarkerCellRect(int32_t row) const;
    virtual void DrawMarkerCell(cPort& port, int32_t row);

private:
    void DrawArrow(cPort& port, int32_t row);

    int32_t markedRow_ = 0;
};
