// The record grid of the table view: cell texts, moves and edits handed to
// the table view document.
#include "records/TableViewGrid.h"

#include "controls/PictureFieldPane.h"
#include "controls/TableGrid.h"
#include "controls/TableListCellEditor.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineSession.h"
#include "engine/StringList.h"
#include "records/TableViewDoc.h"

cTableEditGrid::cTableEditGrid(cView* enclosure, const cRect& frame, int32_t rows, std::unique_ptr<cTableViewInfo> info,
                               cTableEditDoc& document, uint16_t flags)
    : cTableView(enclosure, frame, rows, std::move(info), flags), document_(document)
{
}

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

uint16_t cTableEditGrid::CanLeaveCell(int32_t row, int32_t)
{
    return document_.LeaveForRow(row);
}

uint16_t cTableEditGrid::CanEnterCell(int32_t row, int32_t column)
{
    return document_.EnterCellField(row, uint32_t(FieldOfColumn(column)));
}

uint16_t cTableEditGrid::CanEndEdit(int32_t, int32_t)
{
    document_.GiveUpCellEdit();
    return 0;
}

uint16_t cTableEditGrid::CanAcceptEdit(int32_t, int32_t column)
{
    return document_.TakeEditorValue(uint32_t(FieldOfColumn(column)));
}

std::unique_ptr<cCellEditField> cTableEditGrid::NewEditField(cTableGrid& grid, const cRect& frame, int32_t columnId,
                                                             int32_t maxHeight)
{
    // Only a real list counts: a field without one may answer one text.
    uint16_t single = 0;
    cEngineDatabase* database = document_.GetSession()->GetDatabase();
    const std::unique_ptr<cStringList> list =
        database ? database->GetFieldTextList(eng::FieldId(columnId), &single) : nullptr;
    if (!list || single || list->Count() == 0)
        return cTableView::NewEditField(grid, frame, columnId, maxHeight);
    std::vector<cString> values;
    for (int32_t i = 0; i < list->Count(); ++i)
        values.push_back(*list->At(i));
    return std::make_unique<cTableListCellEditor>(grid, frame, uint16_t(columnId), maxHeight, std::move(values));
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
    auto* mask = dynamic_cast<cMeridianMaskText*>(&editor);
    const cString pattern = document_.GetFieldTemplate(uint32_t(GetGrid()->GetActiveColumnId()));
    if (!mask || pattern.IsEmpty())
        return;
    cString text;
    mask->GetText(text);
    mask->SetInputTemplate(pattern.Text());
    if (!document_.ShowTemplatePrompt(mask->GetTemplate())) {
        mask->SetInputTemplate(nullptr);
        return;
    }
    // The cell's text again, now shaped.
    mask->SetText(text.Text());
    mask->SetModify(false);
}

// A table made for printing leaves the screen's undo as it is.
void cTableEditGrid::OnLayoutChanged()
{
    cTableView::OnLayoutChanged();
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
    AddRows(rows - GetRowCount());
}
