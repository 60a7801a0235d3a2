// The five-column text table: its stored block read and written with a
// bounded scan, and the dialog that edits it in a table control.
#include "structure/TextTableDlg.h"

#include "controls/FieldEditBase.h"
#include "controls/TableColumns.h"
#include "controls/TableGrid.h"
#include "core/Constants.h"
#include "core/MessageBox.h"
#include "engine/EngineDatabase.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Window.h"
#include "structure/Constants.h"

#include <algorithm>

using namespace structure;

// ---- The rows ------------------------------------------------------------------

void cTextTable::Parse(std::span<const uint8_t> block)
{
    // Rows and size are reset together, since InsertEmptyRow and SetCell count the size up from
    // here.
    rows_.clear();
    size_ = 0;
    // The table keeps at least one row after a parse, so the control has a cell to edit.
    if (block.empty()) {
        InsertEmptyRow(0);
        return;
    }
    const char* at = reinterpret_cast<const char*>(block.data());
    const char* end = at + block.size();
    while (at < end) {
        InsertEmptyRow(RowCount());
        // The row starts out empty, so cells the block does not reach stay so. They still count
        // one terminator each: seven one-letter texts take 14 bytes, but the two rows they fill
        // have a size of 17.
        for (int32_t column = 0; column < kColumns && at < end; ++column) {
            // A last text without its terminator ends with the block.
            const char* stop = std::find(at, end, '\0');
            SetCell(RowCount() - 1, column, cString(std::string(at, stop)));
            // After a final terminator this reaches the end, so a block that closes with a full
            // row adds no empty row behind it.
            at = stop == end ? end : stop + 1;
        }
    }
}

std::vector<uint8_t> cTextTable::Serialize() const
{
    std::vector<uint8_t> block;
    block.reserve(size_);
    for (const Row& row : rows_)
        for (const cString& cell : row) {
            block.insert(block.end(), cell.Bytes().begin(), cell.Bytes().end());
            block.push_back(0);
        }
    return block;
}

void cTextTable::SetCell(int32_t row, int32_t column, const cString& text)
{
    // The indexes are not checked here; the caller must pass an existing row and a column from 0
    // to 4.
    cString& cell = rows_[size_t(row)][size_t(column)];
    // The old length is part of the size, so subtracting it first cannot wrap below zero. It must
    // be read before the cell is overwritten.
    size_ = size_ - size_t(cell.Length()) + size_t(text.Length());
    cell = text;
}

void cTextTable::DeleteRow(int32_t row)
{
    if (row < 0 || row >= RowCount())
        return;
    // Each cell gives back its text and its terminator, and this must happen while the row still
    // exists.
    for (const cString& cell : rows_[size_t(row)])
        size_ -= size_t(cell.Length()) + 1;
    rows_.erase(rows_.begin() + row);
    if (rows_.empty())
        InsertEmptyRow(0);
}

void cTextTable::InsertEmptyRow(int32_t index)
{
    // An index past the end appends and a negative one inserts at the top. The size grows by five,
    // one terminator for each empty cell.
    rows_.insert(rows_.begin() + std::clamp(index, 0, RowCount()), Row{});
    size_ += kColumns;
}

void cTextTable::Load(cEngineDatabase& db)
{
    const std::vector<uint8_t> block = db.ReadTextTable();
    Parse(block);
}

void cTextTable::Save(cEngineDatabase& db) const
{
    db.WriteTextTable(Serialize());
}

// ---- The view --------------------------------------------------------------------

cTextTableView::cTextTableView(cView* enclosure, const cRect& frame, cTextTable& table,
                               std::unique_ptr<cTableViewInfo> info)
    : cTableView(enclosure, frame, table.RowCount(), std::move(info), 0), table_(table)
{
    CreatePanes();
}

void cTextTableView::GetCellText(int32_t row, int32_t columnId, cString& text)
{
    // Column ids start at 1 and table columns at 0, so id 5 reads column 4. A position outside the
    // table gives an empty text.
    const bool inside = row >= 0 && row < table_.RowCount() && columnId >= 1 && columnId <= cTextTable::kColumns;
    text = inside ? table_.Cell(row, columnId - 1) : cString();
}

void cTextTableView::SetCellText(int32_t row, int32_t columnId, const cString& text)
{
    if (row >= 0 && row < table_.RowCount() && columnId >= 1 && columnId <= cTextTable::kColumns)
        table_.SetCell(row, columnId - 1, text);
}

void cTextTableView::OnEditBegun(cFieldEditBase& edit)
{
    edit.LimitText(kCellLimit);
}

// ---- The dialog ------------------------------------------------------------------------

cTextTableDlg::cTextTableDlg(cWindow* owner, cEngineDatabase& db)
    : cStructureDialog(owner, kTemplateTextTable), db_(db)
{
}

uint16_t cTextTableDlg::Run()
{
    // The table is loaded before the view is made, because the view takes its row count in its
    // constructor.
    table_.Load(db_);
    // The template's item only marks the place: the view takes its frame and enclosure, and the
    // item is hidden.
    cView* place = FindItem(kTextTablePlace);
    const cRect frame = place ? place->GetFrame() : cRect::FromSize(8, 8, 400, 200);
    auto columns = std::make_unique<cTableColumnList>();
    // The width left after 40 is shared by the five columns: a frame 400 wide gives 72 each. A
    // narrow frame still gives 20.
    const int16_t width = int16_t(std::max<int32_t>(20, (frame.Width() - 40) / cTextTable::kColumns));
    for (int16_t id = 1; id <= cTextTable::kColumns; ++id)
        columns->Add(std::make_unique<cTableColumn>(id, width, 0,
                                                    cString(kGroupFieldMessages, uint16_t(msg::kTextTableTitles + id - 1))));
    columns->RecomputePositions();
    auto info = std::make_unique<cTableViewInfo>(cFont());
    info->SetColumnList(std::move(columns));
    if (place)
        place->Hide();
    view_ = new cTextTableView(place ? place->GetEnclosure() : nullptr, frame, table_, std::move(info));
    view_->Show();
    const uint16_t ok = cStructureDialog::Run();
    // Edits go straight into table_, but the database sees them only here, so cancelling leaves
    // the stored block unchanged.
    if (ok)
        table_.Save(db_);
    return ok;
}

uint16_t cTextTableDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    // An open cell edit is finished before any command, so the typed text reaches its own row
    // before rows shift and is counted before the size is tested.
    EndCellEdit();
    const int32_t row = view_ ? view_->GetCurrentRow() : 0;
    switch (command) {
    case kCmdInsertRow:
        // The new row goes in at the current index and pushes the current one down. The view holds
        // its own row count, so AddRows must follow each insertion.
        table_.InsertEmptyRow(row);
        view_->AddRows(1);
        view_->MoveToCell(row, 0);
        view_->RefreshAll();
        return 1;
    case kCmdDeleteRow:
        // Deleting the only row leaves an empty one in the table, so the view must keep its single
        // row too.
        if (view_->GetRowCount() > 1)
            view_->RemoveRows(1);
        table_.DeleteRow(row);
        // Deleting the last of four rows leaves indexes 0 to 2, so the cursor moves from 3 to 2.
        view_->MoveToCell(std::min(row, table_.RowCount() - 1), view_->GetCurrentColumn());
        view_->RefreshAll();
        return 1;
    case kCmdAppendRow:
        table_.InsertEmptyRow(table_.RowCount());
        view_->AddRows(1);
        view_->MoveToCell(table_.RowCount() - 1, 0);
        view_->RefreshAll();
        return 1;
    default:
        return cStructureDialog::DoCommand(command, source, value);
    }
}

bool cTextTableDlg::Accept()
{
    // The running size stands for the length of the block without building it: 64999 is accepted
    // and 65000 refused.
    if (table_.Size() < cTextTable::kSizeLimit)
        return true;
    cWarningBox box(GetWindow(), msg::kTextTableTooLarge, kGroupTypeMessages, kProgramCaptionString,
                    kPlainStringGroup, kBoxOk);
    box.Run();
    return false;
}

void cTextTableDlg::EndCellEdit()
{
    if (!view_ || !view_->GetGrid() || !view_->GetGrid()->IsEditing())
        return;
    // The text is taken over while the editor is still open, and only then is the edit ended.
    view_->GetGrid()->TakeEditText();
    view_->GetGrid()->EndEdit();
}
