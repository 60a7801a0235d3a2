// The record grid of the table view: cell texts, moves and edits handed to
// the table view document.
#include "records/TableViewGrid.h"

#include "controls/PictureFieldPane.h"
#include "controls/TableGrid.h"
#include "controls/DropListEditor.h"
#include "platform/win/Constants.h"
#include "records/FieldEditors.h"
#include "records/TableViewDoc.h"

// Connects the table control's callbacks to the document's record operations, keeping no record
// data here. Some callbacks bring a column position, which must first be turned into a field id;
// others bring the column id, which already is the field id. The document's status goes back to
// the table unchanged, so a refusal there decides the move or edit here. The document is held by
// reference and must outlive the grid, while the column layout is handed over to the base class.
cTableEditGrid::cTableEditGrid(cView* enclosure, const cRect& frame, int32_t rows, std::unique_ptr<cTableViewInfo> info,
                               cTableEditDoc& document, uint16_t flags)
    : cTableView(enclosure, frame, rows, std::move(info), flags), document_(document)
{
}

// Gives 0 when the position has no column, so callers pass field 0 on to the document in that
// case.
int32_t cTableEditGrid::FieldOfColumn(int32_t column) const
{
    int32_t id = 0;
    return GetColumns().IdAt(column, id) == kColumnDone ? id : 0;
}

void cTableEditGrid::GetCellText(int32_t row, int32_t columnId, cString& text)
{
    document_.GetRecordFieldText(row, uint32_t(columnId), text);
}

void cTableEditGrid::SetCellText(int32_t row, int32_t columnId, const cString& text)
{
    document_.StoreCellText(row, uint32_t(columnId), text);
}

// The column is ignored because leaving is decided per row.
uint16_t cTableEditGrid::CanLeaveCell(int32_t row, int32_t)
{
    return document_.LeaveForRow(row);
}

uint16_t cTableEditGrid::CanEnterCell(int32_t row, int32_t column)
{
    return document_.EnterCellField(row, uint32_t(FieldOfColumn(column)));
}

// Giving up an edit cannot be refused here: the status is 0 whatever the document does.
uint16_t cTableEditGrid::CanEndEdit(int32_t, int32_t)
{
    document_.GiveUpCellEdit();
    return 0;
}

uint16_t cTableEditGrid::CanAcceptEdit(int32_t, int32_t column)
{
    return document_.TakeEditorValue(uint32_t(FieldOfColumn(column)));
}

bool cTableEditGrid::CellTakes(int32_t columnId, char character)
{
    return document_.FieldTakes(uint32_t(columnId), character);
}

std::unique_ptr<cCellEditor> cTableEditGrid::NewEditField(cTableGrid& grid, const cRect& frame, int32_t columnId,
                                                          int32_t maxHeight)
{
    std::vector<cString> values = FieldValueList(*document_.GetSession(), uint32_t(columnId));
    if (values.empty()) {
        // The column's alignment (its text format's bits are the edit
        // styles'), on lines where the form's box has them.
        const cTableColumn* column = GetColumns().At(GetColumns().IndexOfId(columnId));
        // The mask lets only the alignment bits through, so other format bits cannot switch on
        // unrelated edit styles. An id without a column adds 0, which is left alignment.
        uint32_t style = cCellEditField::kStyle | (column ? column->GetFormat() & (ES_CENTER | ES_RIGHT) : 0);
        // Without ES_AUTOHSCROLL a multi-line edit control wraps long lines at its width instead
        // of scrolling sideways.
        if (IsMultiLineField(document_, uint32_t(columnId)))
            style = (style & ~ES_AUTOHSCROLL) | ES_MULTILINE;
        return std::make_unique<cCellEditField>(grid, frame, uint16_t(columnId), maxHeight, style);
    }
    return std::make_unique<cDropListEditor>(&grid, grid, frame, uint16_t(columnId), maxHeight, std::move(values));
}

std::unique_ptr<cView> cTableEditGrid::NewEditPane(cTableGrid& grid, const cRect& frame, int32_t columnId)
{
    if (!document_.IsPictureField(uint32_t(columnId)))
        return nullptr;
    auto pane = std::make_unique<cTablePictureFieldPane>(grid, frame, uint16_t(columnId),
                                                         document_.CurrentFieldPicture(uint32_t(columnId)));
    pane->SetFont(grid.GetFont());
    return pane;
}

uint16_t cTableEditGrid::NextColumn()
{
    return GetGrid()->IsEditing() ? document_.TabFromCell(false) : cTableView::NextColumn();
}

uint16_t cTableEditGrid::PreviousColumn()
{
    return GetGrid()->IsEditing() ? document_.TabFromCell(true) : cTableView::PreviousColumn();
}

void cTableEditGrid::OnEditBegun(cFieldEditBase& editor)
{
    // Editors of another class take no template and are left as they are.
    if (auto* mask = dynamic_cast<cMeridianMaskText*>(&editor))
        ApplyFieldTemplate(document_, *mask, uint32_t(GetGrid()->GetActiveColumnId()));
}

// A table made for printing leaves the screen's undo as it is.
void cTableEditGrid::OnLayoutChanged()
{
    cTableView::OnLayoutChanged();
    // The base class has handled the change by now; only the document's undo state is skipped for
    // printing.
    if (IsPrinting())
        return;
    document_.SetLayoutUndoable(true);
    // Undo now means the column change, no longer the picture's.
    if (auto* pane = dynamic_cast<cPictureFieldPane*>(GetGrid()->GetEditPane()))
        pane->GetEdit().DropUndo();
}

void cTableEditGrid::ClearLayoutChanged()
{
    cTableView::ClearLayoutChanged();
    if (!IsPrinting())
        document_.SetLayoutUndoable(false);
}

// A shown mark wins over an open editor. With neither, or with a negative column, the move goes to
// column 0.
uint16_t cTableEditGrid::MoveToRowKeepColumn(int32_t row)
{
    const cTableGrid& cells = *GetGrid();
    int32_t column = 0;
    if (cells.IsMarkShown())
        column = cells.GetCurrentColumn();
    else if (cells.IsEditing())
        column = cells.GetActiveColumn();
    return MoveToCell(row, std::max(0, column));
}

void cTableEditGrid::SetRowCount(int32_t rows)
{
    // AddRows takes a difference: going from 12 rows to 10 passes -2.
    AddRows(rows - GetRowCount());
}
