// cTableGrid: the pane of a table view that shows the cells. It draws grid
// lines and the texts the owner gives for the rows in view (never asking
// for others, so a table of any length costs the same to draw), keeps the
// current cell with its focus mark, moves it by keys and mouse, scrolls in
// whole rows and columns, and edits a cell in place: in a cCellEditField,
// or in a pane the owner gives for the column (a picture's, say).
//
// Moves and edits go through the owner's hooks; a non-zero answer stops
// the operation where it stands and is handed back.
//
//   browsing --EnterCell / second click / Enter--> editing
//   editing --arrows, Tab, Enter (AcceptEdit, then EnterCell)--> editing
//   editing --MoveCurrentCell (AcceptEdit, then CanLeaveCell, EndEdit)--> browsing
//   editing --CancelEditAndMove, Escape (text dropped)--> browsing
//
// Invariants:
//   1. The mark is shown exactly when no editor (edit field or pane) is open.
//   2. At most one editor is open: an edit field or a pane.
//   3. The active cell is the one being edited, else the current cell.
//   4. The scroll position always starts at a row's top and a column's left.
//   5. An edit's text goes to the owner for the row it was typed in, before
//      the owner is asked to leave that row; never for another row.
#pragma once

#include "controls/CellEditor.h"
#include "controls/TablePanes.h"

#include <cstdint>
#include <memory>

class cTableGrid;

// The text editor laid over a cell; Enter and Tab move the edit on, Escape
// gives it up.
class cCellEditField : public cCellEditor {
public:
    static constexpr uint32_t kStyle = 0x4080;
    cCellEditField(cTableGrid& grid, const cRect& frame, uint16_t columnId, int32_t maxHeight,
                   uint32_t style = kStyle);
    KS_CLASS_IDENTITY(cCellEditField, cCellEditor)
};

// The grid owns the editor of its cell: the editor's moves are the table's
// column moves, and a field that grew over the rows below keeps them in
// view.
class cTableGrid : public cTablePane, public cCellEditorOwner {
public:
    cTableGrid(cTableView& owner, cTableColumnList& columns);
    ~cTableGrid() override;

    KS_CLASS_IDENTITY(cTableGrid, cTablePane)

    // ---- Geometry -------------------------------------------------------------
    uint16_t CellRect(int32_t row, int32_t column, cRect& rect) const;
    // Both outputs are set; 13 below the last row or without columns.
    uint16_t CellAtPoint(cPoint point, int32_t& row, int32_t& column) const;
    bool InsideCells(cPoint point) const;
    int32_t FirstVisibleRow() const;
    int32_t FirstVisibleColumn() const;
    // Whole rows and columns to scroll so that the cell shows.
    uint16_t ScrollDistanceToCell(int32_t row, int32_t column, int32_t& columns, int32_t& rows) const;
    uint16_t ScrollCellIntoView(int32_t row, int32_t column);
    void ScrollBy(int32_t dx, int32_t dy, bool redraw = true) override;
    int32_t PageStep(uint16_t axis) const override;
    int32_t ScrollRange(uint16_t axis) const override;
    bool GetPlacement(const cRect& paneArea, cRect& frame) const override;

    // ---- The current cell -----------------------------------------------------
    int32_t GetCurrentRow() const { return currentRow_; }
    int32_t GetCurrentColumn() const { return currentColumn_; }
    bool IsMarkShown() const { return markShown_; }
    uint16_t SetCurrentCell(int32_t row, int32_t column);
    uint16_t HideCurrentCell();
    uint16_t MoveCurrentCell(int32_t row, int32_t column);
    uint16_t NextRow();
    uint16_t PreviousRow();
    uint16_t NextColumn();
    uint16_t PreviousColumn();

    // ---- Editing --------------------------------------------------------------
    bool IsEditing() const { return edit_ != nullptr || pane_ != nullptr; }
    // The open text editor, or none (also while a pane edits).
    cCellEditor* GetEditField() const { return edit_; }
    // The open editing pane, or none.
    cView* GetEditPane() const { return pane_; }
    int32_t GetActiveRow() const { return activeRow_; }
    int32_t GetActiveColumnId() const { return activeColumnId_; }
    int32_t GetActiveColumn() const;
    uint16_t EnterCell(int32_t row, int32_t column);
    uint16_t AcceptEdit(int32_t row, int32_t column);
    uint16_t CancelEditAndMove(int32_t row, int32_t column);
    uint16_t EditCell(int32_t row, int32_t column);
    // Edits the cell that far from the one being edited.
    uint16_t EditRelative(int32_t rows, int32_t columns);
    void TakeEditText();
    void EndEdit();
    void PlaceEditField();
    // The tallest the edit field over the cell may grow.
    int32_t EditFieldHeight(const cRect& cell) const;
    // The edit field's caret at the point (the field's own coordinates):
    // when it lies in a row below the current one, the row after it
    // scrolls into view.
    void FollowCaret(cCellEditor& field, cPoint caret) override;
    // The editor's moves: the table's next and previous column; Escape
    // gives the edit up and puts the current-cell mark back.
    void NextCell() override;
    void PreviousCell() override;
    void CancelEdit() override;
    bool Takes(char character) override;

    // ---- Events ---------------------------------------------------------------
    uint16_t OnCellMouseDown(cPoint point, uint16_t flags);
    uint16_t OnCellDoubleClick(cPoint point, uint16_t flags);
    uint16_t HandleKey(uint16_t virtualKey, uint16_t flags) override;
    // A character typed on the current cell edits it, typed over its text.
    uint16_t HandleChar(uint16_t character, uint16_t repeat, uint16_t flags) override;
    void DoMouseDown(cPoint point, uint16_t flags) override;
    void DoDoubleClick(cPoint point, uint16_t flags) override;
    void SetFont(const cFont& font) override;
    void Draw(cPort& port, const cRect& area) override;

    // ---- Repainting and feedback ------------------------------------------------
    uint16_t RepaintRange(int32_t firstRow, int32_t firstColumn, int32_t lastRow, int32_t lastColumn);
    uint16_t RepaintCell(int32_t row, int32_t column) { return RepaintRange(row, column, row, column); }
    uint16_t RepaintRow(int32_t row);
    uint16_t RepaintColumn(int32_t column);
    void DrawResizeFeedback(cPort& port, int32_t column, int32_t x);
    void DrawMoveFeedback(cPort& port, int32_t column, int32_t dx);
    // How many cell texts the grid asked for since it was made.
    int64_t GetTextRequests() const { return textRequests_; }

private:
    void BeginEdit(int32_t row, int32_t columnId);
    uint16_t MoveByRow(int32_t step);
    uint16_t MoveByColumn(int32_t step);
    void DrawGridLines(cPort& port, const cRect& area, int32_t firstRow, int32_t firstColumn, int32_t lastRow,
                       int32_t lastColumn);
    void DrawCell(cPort& port, int32_t row, int32_t column, cString& text);
    void ScrollToCell(int32_t firstRow, int32_t firstColumn);
    void DrawFeedbackBox(cPort& port, int32_t left, int32_t right);
    cRect PaneFrameOf(const cRect& rect) const;

    cCellEditor* edit_ = nullptr;
    cView* pane_ = nullptr;
    int32_t activeRow_ = 0;
    int32_t activeColumnId_ = 0;
    int32_t currentRow_ = 0;
    int32_t currentColumn_ = 0;
    bool markShown_ = true;
    int64_t textRequests_ = 0;
};
