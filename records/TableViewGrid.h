// cTableEditGrid: the table control of record entry's table view. Its rows
// are the records of the record set (row = position), its columns the
// form's fields (column id = field id). It asks the table view document
// for every cell text and hands every move and edit to it, so that the
// record layer decides: entering a cell locks its record, accepting an edit
// stores the value with the engine's checks, and leaving a row writes the
// record (a refusal keeps the user where they are).
//
// Fields with a value list are edited in a drop-list editor, picture
// fields in a picture pane over the cell; the others in the table's text
// editor.
#pragma once

#include "controls/TableView.h"

#include <cstdint>
#include <memory>

class cTableEditDoc;

class cTableEditGrid : public cTableView {
public:
    cTableEditGrid(cView* enclosure, const cRect& frame, int32_t rows, std::unique_ptr<cTableViewInfo> info,
                   cTableEditDoc& document, uint16_t flags = kShowMarkers);

    KS_CLASS_IDENTITY(cTableEditGrid, cTableView)

    void GetCellText(int32_t row, int32_t columnId, cString& text) override;
    void SetCellText(int32_t row, int32_t columnId, const cString& text) override;
    uint16_t QueryPredicate() override { return 0; }
    uint16_t CanLeaveCell(int32_t row, int32_t column) override;
    uint16_t CanEnterCell(int32_t row, int32_t column) override;
    uint16_t CanAcceptEdit(int32_t row, int32_t column) override;
    bool CellTakes(int32_t columnId, char character) override;
    // An edit given up (Escape): no field is current.
    uint16_t CanEndEdit(int32_t row, int32_t column) override;
    std::unique_ptr<cCellEditor> NewEditField(cTableGrid& grid, const cRect& frame, int32_t columnId,
                                                 int32_t maxHeight) override;
    std::unique_ptr<cView> NewEditPane(cTableGrid& grid, const cRect& frame, int32_t columnId) override;
    // While a cell is edited: the next or previous field of the form's
    // order in the same row, where the field programs may send the caret
    // elsewhere; otherwise the table's own column moves.
    uint16_t NextColumn() override;
    uint16_t PreviousColumn() override;
    // A field with an input template: the editor shapes its text with it,
    // and the status bar prompts as the form view does.
    void OnEditBegun(cFieldEditBase& editor) override;
    void OnLayoutChanged() override;
    void ClearLayoutChanged() override;

    // The current cell moves to the row: in the current column while the
    // mark is shown, else in the column being edited.
    uint16_t MoveToRowKeepColumn(int32_t row);
    // The rows become `rows`, without asking anyone.
    void SetRowCount(int32_t rows);

private:
    int32_t FieldOfColumn(int32_t column) const;

    cTableEditDoc& document_;
};
