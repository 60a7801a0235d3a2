// The table view: its panes, the owner's hooks, rows and the current cell,
// the column layout and its one-level undo.
#include "controls/TableView.h"

#include "controls/TableGrid.h"
#include "controls/TablePanes.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Port.h"
#include "platform/win/Constants.h"

#include <algorithm>
#include <cstring>

namespace {

// Added to the text height of the cell font to give the row height: a text height of 16 makes rows
// of 21.
constexpr int16_t kRowPadding = 5;
constexpr int32_t kTitlePadding = 20;

}  // namespace

// ---- cTableLayoutUndo -------------------------------------------------------------

void cTableLayoutUndo::SaveColumns(const cTableColumnList& columns)
{
    // The default font here is a placeholder. kind_ says which part of saved_ counts, and each
    // save replaces the one before, whether it held columns or fonts.
    auto saved = std::make_unique<cTableViewInfo>(cFont());
    saved->AssignColumnList(columns);
    saved_ = std::move(saved);
    kind_ = Kind::Columns;
}

void cTableLayoutUndo::SaveFonts(const cTableViewInfo& info)
{
    auto saved = std::make_unique<cTableViewInfo>(cFont());
    if (info.GetCellFont())
        saved->SetCellFont(*info.GetCellFont());
    if (info.GetHeaderFont())
        saved->SetHeaderFont(*info.GetHeaderFont());
    saved->SetColor(info.GetColor());
    saved_ = std::move(saved);
    kind_ = Kind::Fonts;
}

void cTableLayoutUndo::Clear()
{
    saved_.reset();
    kind_ = Kind::None;
}

// ---- Building -------------------------------------------------------------------------

cTableView::cTableView(cView* enclosure, const cRect& frame, int32_t rows, std::unique_ptr<cTableViewInfo> info,
                       uint16_t flags)
    : cMultiPanorama(enclosure, frame), info_(std::move(info)), rows_(std::max(int32_t(0), rows)), flags_(flags)
{
    if (!info_)
        info_ = std::make_unique<cTableViewInfo>(cFont());
    // GetColumns is used from here on without a null test, so a column list must exist before
    // InstallColumns runs.
    if (!info_->GetColumnList())
        info_->SetColumnList(std::make_unique<cTableColumnList>());
    SetBackground(cColor::Palette(0).GetValue());
    InstallColumns(GetColumns());
}

cTableView::~cTableView() = default;

// Makes a list the one that the panes share. The constructor calls it before CreatePanes has made
// any pane, hence the null tests; panes made later get the list from their own constructors.
void cTableView::InstallColumns(cTableColumnList& list)
{
    list.RecomputePositions();
    list.SetBorderTolerance(kCellMargin);
    list.SetChanged(false);
    for (cTablePane* pane : std::initializer_list<cTablePane*>{corner_, header_, marker_, grid_})
        if (pane)
            pane->SetColumnList(list);
}

cTableGrid* cTableView::CreateGridPane()
{
    return new cTableGrid(*this, GetColumns());
}

cColumnHeaderPane* cTableView::CreateHeaderPane()
{
    return new cColumnHeaderPane(*this, GetColumns());
}

cMarkerPane* cTableView::CreateMarkerPane()
{
    return new cMarkerPane(*this, GetColumns());
}

cTableCornerPane* cTableView::CreateCornerPane()
{
    return new cTableCornerPane(*this, GetColumns());
}

// Must be called once the view is constructed, not from the constructor, where the virtual Create
// functions would not reach a derived class's overrides. The order counts: LayoutColumns sets the
// row and header heights, SizePanes turns them into extents, and ArrangePanes then places the
// panes.
void cTableView::CreatePanes()
{
    // Flags of 0 mean the default table, with markers. Once some flag is set, kShowMarkers has to
    // be among them, so a table made with kPrinting alone has neither marker pane nor corner.
    const bool markers = flags_ == 0 || (flags_ & kShowMarkers);
    grid_ = CreateGridPane();
    if (markers)
        marker_ = CreateMarkerPane();
    header_ = CreateHeaderPane();
    if (markers)
        corner_ = CreateCornerPane();
    SetMainPanorama(grid_);
    LayoutColumns(nullptr, info_->GetColor(), false);
    SizePanes();
    ArrangePanes(GetBounds());
    RefreshAll();
}

// ---- The owner's side -----------------------------------------------------------------

void cTableView::GetCellText(int32_t, int32_t, cString&) {}

std::unique_ptr<cCellEditor> cTableView::NewEditField(cTableGrid& grid, const cRect& frame, int32_t columnId,
                                                         int32_t maxHeight)
{
    return std::make_unique<cCellEditField>(grid, frame, uint16_t(columnId), maxHeight);
}

void cTableView::SetCellText(int32_t, int32_t, const cString&) {}

// Called by the resize tracker when a drag ends. An override that leaves out this base call must
// call OnLayoutChanged itself if the layout is to count as changed.
void cTableView::OnColumnResized(int32_t, int32_t)
{
    OnLayoutChanged();
}

void cTableView::OnColumnMoved(int32_t, cPoint)
{
    OnLayoutChanged();
}

// ---- Rows and the current cell ----------------------------------------------------------

uint16_t cTableView::AddRows(int32_t count)
{
    // A negative count removes rows, and the total stops at 0: 3 rows less 5 leaves 0.
    rows_ = std::max(int32_t(0), rows_ + count);
    SizePanes();
    RefreshAll();
    return 0;
}

uint16_t cTableView::RemoveRows(int32_t count)
{
    return AddRows(-count);
}

uint16_t cTableView::DeleteRow(int32_t row)
{
    if (rows_ == 0)
        return 0;
    // A row past the end means the last one. This has to come before RemoveRows, while rows_ is
    // still the old count.
    row = std::min(row, rows_ - 1);
    const uint16_t status = RemoveRows(1);
    if (grid_) {
        // Everything from the deleted row down moves up one row.
        const cRect below = cRect{0, grid_->RowY(row), GetColumns().TotalWidth() + 1, grid_->RowY(rows_ + 1)}.Offset(
            -grid_->GetScrollPosition().x, -grid_->GetScrollPosition().y);
        grid_->Invalidate(&below);
        if (marker_)
            marker_->Invalidate();
    }
    return status;
}

void cTableView::GetCurrentCell(int32_t& row, int32_t& column) const
{
    row = currentRow_;
    column = currentColumn_;
}

int32_t cTableView::GetCurrentColumnId() const
{
    int32_t id = 0;
    GetColumns().IdAt(currentColumn_, id);
    return id;
}

// Records the cell and moves the row marker, without scrolling or telling the grid. A bad row or
// column leaves the old cell in place.
uint16_t cTableView::SetCurrentCell(int32_t row, int32_t column)
{
    if (row < 0 || row >= rows_)
        return kTableBadRow;
    if (!GetColumns().IsValidIndex(column))
        return kTableBadColumn;
    currentRow_ = row;
    currentColumn_ = column;
    if (marker_)
        marker_->SetMarkerRow(row);
    return 0;
}

uint16_t cTableView::GoToCell(int32_t row, int32_t column)
{
    if (row < 0 || row >= rows_)
        return kTableBadRow;
    if (!GetColumns().IsValidIndex(column))
        return kTableBadColumn;
    // Scrolls and records the cell without asking the grid to move its own current cell;
    // MoveToCell is the one that does.
    grid_->ScrollCellIntoView(row, column);
    SetCurrentCell(row, column);
    return 0;
}

uint16_t cTableView::GoToRow(int32_t row)
{
    if (row < 0 || row >= rows_)
        return kTableBadRow;
    GoToCell(row, currentColumn_);
    return 0;
}

uint16_t cTableView::MoveToCell(int32_t row, int32_t column)
{
    if (row < 0 || row >= rows_)
        return kTableBadRow;
    if (!GetColumns().IsValidIndex(column))
        return kTableBadColumn;
    // The grid may refuse the move with a nonzero status. SetCurrentCell is then skipped, yet the
    // asked cell is still scrolled into view and the result is 0, so a caller can't tell a refusal
    // from the status.
    if (grid_->MoveCurrentCell(row, column) == 0)
        SetCurrentCell(row, column);
    grid_->ScrollCellIntoView(row, column);
    return 0;
}

uint16_t cTableView::MoveToCellById(int32_t row, int32_t columnId)
{
    return MoveToCell(row, GetColumns().IndexOfId(columnId));
}

uint16_t cTableView::CellActionById(int32_t row, int32_t columnId, uint16_t action)
{
    const int32_t column = GetColumns().IndexOfId(columnId);
    switch (action) {
    case 0: return grid_->EnterCell(row, column);
    case 1: return grid_->AcceptEdit(row, column);
    case 2: return grid_->CancelEditAndMove(row, column);
    default: return kTableBadAction;
    }
}

uint16_t cTableView::NextColumn()
{
    return grid_->NextColumn();
}

uint16_t cTableView::PreviousColumn()
{
    return grid_->PreviousColumn();
}

uint16_t cTableView::ColumnIdAtPoint(cPoint point, int32_t& id) const
{
    int32_t row = 0;
    int32_t column = 0;
    // A nonzero status means that the point is over no cell; id is then left as the caller set it.
    if (grid_->CellAtPoint(point, row, column))
        return kTableNotOverCell;
    return GetColumns().IdAt(column, id);
}

// ---- Panes and geometry -----------------------------------------------------------------

void cTableView::SizePanes()
{
    const int32_t width = GetColumns().TotalWidth();
    // One row more than the table has, so 30 rows of 20 give an extent of 620. The grid and the
    // marker pane must share this height to scroll in step.
    const int32_t height = (rows_ + 1) * rowHeight_;
    if (corner_)
        corner_->SetExtent(cRect::FromSize(0, 0, markerWidth_, headerHeight_ + 1));
    if (header_)
        header_->SetExtent(cRect::FromSize(0, 0, width + 1, headerHeight_ + 1));
    if (marker_)
        marker_->SetExtent(cRect::FromSize(0, 0, markerWidth_, height));
    if (grid_) {
        grid_->SetAxisStep(rowHeight_, SB_VERT);
        grid_->SetExtent(cRect::FromSize(0, 0, width + 1, height));
    }
}

// Brings the edit field, the scroll bars and the two side panes in line with the grid. Call it
// after SizePanes, since it works from the extents set there. It does not call InvalidatePanes;
// callers that changed what the cells look like do that themselves.
void cTableView::RefreshAll()
{
    if (!grid_)
        return;
    grid_->PlaceEditField();
    grid_->UpdateScrollBars();
    // The header follows the grid sideways only, the marker pane up and down only. The position is
    // read after UpdateScrollBars, so a change made there is followed too.
    ScrollHeaderTo(grid_->GetScrollPosition().x);
    ScrollMarkerTo(grid_->GetScrollPosition().y);
}

void cTableView::InvalidatePanes()
{
    for (cTablePane* pane : std::initializer_list<cTablePane*>{corner_, header_, marker_, grid_})
        if (pane)
            pane->Invalidate();
}

void cTableView::ScrollHeaderTo(int32_t x)
{
    if (header_)
        header_->ScrollTo({x, 0});
}

void cTableView::ScrollMarkerTo(int32_t y)
{
    if (marker_)
        marker_->ScrollTo({0, y});
}

uint16_t cTableView::RepaintCell(int32_t row, int32_t column)
{
    return grid_->RepaintCell(row, column);
}

uint16_t cTableView::RepaintRow(int32_t row)
{
    return grid_->RepaintRow(row);
}

uint16_t cTableView::RepaintColumn(int32_t column)
{
    return grid_->RepaintColumn(column);
}

void cTableView::UpdatePanes()
{
    for (cTablePane* pane : std::initializer_list<cTablePane*>{corner_, header_, marker_, grid_})
        if (pane)
            pane->Update();
}

void cTableView::Draw(cPort& port, const cRect& area)
{
    cMultiPanorama::Draw(port, area);
    for (cTablePane* pane : std::initializer_list<cTablePane*>{corner_, header_})
        if (pane)
            pane->Invalidate();
}

void cTableView::ArrangePanes(const cRect& oldBounds)
{
    cMultiPanorama::ArrangePanes(oldBounds);
    // New pane sizes change how far the grid can scroll, so the scroll bars and the side panes are
    // brought up to date again.
    RefreshAll();
}

// ---- Layout -----------------------------------------------------------------------------

void cTableView::SetColumnList(std::unique_ptr<cTableColumnList> list)
{
    if (!list)
        return;
    // Goes back to the left edge, as the old horizontal position means nothing for the new
    // columns; the vertical one stays.
    for (cPanorama* pane : std::initializer_list<cPanorama*>{header_, grid_})
        if (pane)
            pane->ScrollTo({0, pane->GetScrollPosition().y});
    cTableColumnList& installed = *info_->SetColumnList(std::move(list));
    // Must follow the swap at once: until then the panes still refer to the list that was just
    // replaced.
    InstallColumns(installed);
    SizePanes();
    RefreshAll();
    InvalidatePanes();
}

void cTableView::SetViewInfo(std::unique_ptr<cTableViewInfo> info)
{
    if (!info)
        return;
    ClearLayoutChanged();
    for (cPanorama* pane : std::initializer_list<cPanorama*>{header_, grid_})
        if (pane)
            pane->ScrollTo({0, pane->GetScrollPosition().y});
    // Ends the edit while the info and columns it was started with still exist.
    if (grid_)
        grid_->EndEdit();
    info_ = std::move(info);
    if (!info_->GetColumnList())
        info_->SetColumnList(std::make_unique<cTableColumnList>());
    InstallColumns(GetColumns());
    LayoutColumns(nullptr, info_->GetColor(), true);
    SizePanes();
    RefreshAll();
    InvalidatePanes();
}

int32_t cTableView::TitleWidth(const cTableColumn& column) const
{
    // A one-pixel bitmap is enough, because the port only measures text and nothing is drawn.
    cBitmap surface(1, 1);
    cPort port(surface);
    if (info_->GetHeaderFont())
        port.SetFont(*info_->GetHeaderFont()->MakeFont());
    return port.TextWidth(column.GetTitle().Text());
}

uint16_t cTableView::AutoSizeColumns()
{
    return SetColumnWidths(3, 0, 1.0);
}

// Mode 1 gives each column the width, mode 2 multiplies its present width by the factor, and mode
// 3 fits it to its title, with a nonzero width as the least. In mode 3 a title of 35 gives 55, or
// 60 when width is 60. Nothing is saved for undo and the panes are not resized, so callers go on
// to SizePanes.
uint16_t cTableView::SetColumnWidths(uint16_t mode, int32_t width, double factor)
{
    cTableColumnList& columns = GetColumns();
    if (mode < 1 || mode > 3)
        return kTableBadAction;
    for (int32_t i = 0; i < columns.Count(); ++i) {
        cTableColumn& column = *columns.At(i);
        int32_t next = width;
        if (mode == 2)
            next = int32_t(column.GetWidth() * factor);
        else if (mode == 3) {
            next = TitleWidth(column) + kTitlePadding;
            if (width != 0 && uint32_t(next) < uint32_t(width))
                next = width;
        }
        // Widths are stored in 16 bits. Without the clamp, 40000 would turn into a negative width;
        // with it, the column gets 32767.
        column.SetWidth(int16_t(std::clamp(next, int32_t(0), int32_t(INT16_MAX))));
    }
    columns.RecomputePositions();
    columns.SetWidthsFixed(true);
    return 0;
}

uint16_t cTableView::SetColumnWidth(int32_t column, int32_t width)
{
    cTableColumnList& columns = GetColumns();
    if (!columns.IsValidIndex(column))
        return kTableBadColumn;
    // Saved before the change, so that ApplyViewInfo can bring the old widths back. An index that
    // is not valid returns earlier and leaves the last save untouched.
    layout_.SaveColumns(columns);
    columns.At(column)->SetWidth(int16_t(std::clamp(width, int32_t(0), int32_t(INT16_MAX))));
    columns.RecomputePositions();
    columns.SetWidthsFixed(true);
    SizePanes();
    RefreshAll();
    InvalidatePanes();
    return 0;
}

uint16_t cTableView::MoveColumn(int32_t to, int32_t from)
{
    cTableColumnList& columns = GetColumns();
    if (!columns.IsValidIndex(to))
        return kTableBadTarget;
    if (!columns.IsValidIndex(from))
        return kTableBadSource;
    const bool keepCell = grid_ && grid_->IsMarkShown() && columns.Count() > 0;
    // The move changes column indexes, so the current cell is remembered by its column's id and
    // found again by that id afterwards. Reading the id after the move could name a different
    // column.
    int32_t currentId = 0;
    columns.IdAt(grid_ ? grid_->GetCurrentColumn() : 0, currentId);
    const int32_t currentRow = grid_ ? grid_->GetCurrentRow() : 0;
    layout_.SaveColumns(columns);
    columns.MoveColumn(to, from);
    InvalidatePanes();
    if (keepCell)
        MoveToCellById(currentRow, currentId);
    return 0;
}

// Gives 0 when there is no cell font, which LayoutColumns takes as a sign not to rescale.
int16_t cTableView::CellFontHeight() const
{
    const cFontDescriptor* font = info_->GetCellFont();
    return font && font->GetFont() ? font->GetFont()->GetPixelHeight() : 0;
}

void cTableView::LayoutColumns(const cFont* font, uint32_t color, bool rescale)
{
    // Read before the fonts are replaced, since the ratio of old to new height scales the columns
    // below.
    const int16_t oldHeight = CellFontHeight();
    if (font) {
        // Saving comes before info_ changes, or undo would hold the new fonts. With no font given,
        // info_ keeps its fonts and nothing is saved.
        layout_.SaveFonts(*info_);
        OnLayoutChanged();
        cFontRegistry scratch(*font, color);
        const cFontDescriptor given(*font, color, &scratch);
        info_->SetCellFont(given);
        info_->SetHeaderFont(given);
        info_->SetColor(color);
    }
    const std::unique_ptr<cFont> cellFont = info_->GetCellFont() ? info_->GetCellFont()->MakeFont() : nullptr;
    if (grid_ && cellFont)
        grid_->SetFont(*cellFont);
    if (header_ && info_->GetHeaderFont())
        header_->SetFont(*info_->GetHeaderFont()->MakeFont());
    cBitmap surface(1, 1);
    cPort port(surface);
    if (cellFont)
        port.SetFont(*cellFont);
    // The row height comes from the font the port has just been given, and the header takes the
    // same height.
    SetRowHeight(int16_t(port.GetTextMetrics().height + kRowPadding));
    headerHeight_ = rowHeight_;
    const int16_t newHeight = CellFontHeight();
    // The zero tests also keep the division valid. Going from a font height of 12 to 18 gives a
    // factor of 1.5, so a column of 80 becomes 120.
    if (rescale && oldHeight > 0 && newHeight > 0 && oldHeight != newHeight)
        SetColumnWidths(2, 0, double(newHeight) / oldHeight);
}

void cTableView::SetRowHeight(int16_t height)
{
    // At least 1, so that rows and scroll steps keep some height.
    rowHeight_ = std::max(int16_t(1), height);
    if (grid_)
        grid_->SetAxisStep(rowHeight_, SB_VERT);
    if (marker_)
        marker_->SetAxisStep(rowHeight_, SB_VERT);
}

void cTableView::RestoreCurrentCellView()
{
    if (!grid_ || GetColumns().Count() == 0)
        return;
    if (grid_->IsMarkShown())
        grid_->ScrollCellIntoView(grid_->GetCurrentRow(), grid_->GetCurrentColumn());
    else
        grid_->ScrollCellIntoView(grid_->GetActiveRow(), std::max(int32_t(0), grid_->GetActiveColumn()));
}

void cTableView::ResetView(const cFont* font, const uint32_t* color)
{
    // Starts from the top left so that the new extents are not met with an old scroll position;
    // RestoreCurrentCellView brings the cell back into view at the end.
    for (cPanorama* pane : std::initializer_list<cPanorama*>{grid_, header_, marker_})
        if (pane)
            pane->ScrollTo({0, 0});
    LayoutColumns(font, color ? *color : info_->GetColor(), true);
    SizePanes();
    RefreshAll();
    InvalidatePanes();
    RestoreCurrentCellView();
}

void cTableView::ApplyViewInfo()
{
    const cTableViewInfo* saved = layout_.GetSaved();
    if (!layout_.IsChanged() || !saved)
        return;
    if (layout_.GetKind() == cTableLayoutUndo::Kind::Columns) {
        // Copies into the installed list rather than replacing it, so the panes' references stay
        // good. InstallColumns then works out the positions again.
        GetColumns().Assign(*saved->GetColumnList());
        InstallColumns(GetColumns());
        ClearLayoutChanged();
    } else {
        // The font is made and the color read before LayoutColumns does its work, because its
        // SaveFonts call replaces the object that saved points to. Do not use saved after that
        // call.
        const std::unique_ptr<cFont> font = saved->GetCellFont()->MakeFont();
        LayoutColumns(font.get(), saved->GetColor(), true);
        ClearLayoutChanged();
        for (cPanorama* pane : std::initializer_list<cPanorama*>{grid_, header_, marker_})
            if (pane)
                pane->ScrollTo({0, 0});
    }
    SizePanes();
    RefreshAll();
    InvalidatePanes();
    RestoreCurrentCellView();
}

// Writes one record per column: id in 2 bytes, left edge in 4, width in 2, then the title with its
// closing zero. Numbers go low byte first. Id 7, left 100, width 80 and title "Name" give 07 00,
// 64 00 00 00, 50 00, 4E 61 6D 65 00, which is 13 bytes. The records have no count or length in
// front, so a reader has to walk them in order.
std::vector<uint8_t> cTableView::WriteColumnDescriptions() const
{
    std::vector<uint8_t> bytes;
    const auto put = [&bytes](uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(uint8_t(value >> (8 * i)));
    };
    const cTableColumnList& columns = GetColumns();
    for (int32_t i = 0; i < columns.Count(); ++i) {
        const cTableColumn& column = *columns.At(i);
        put(uint16_t(column.GetId()), 2);
        put(uint32_t(column.GetLeft()), 4);
        put(uint16_t(column.GetWidth()), 2);
        const char* title = column.GetTitle().Text();
        bytes.insert(bytes.end(), title, title + std::strlen(title) + 1);
    }
    // Ends the list in the place where the next column's id would stand; an empty list is just
    // these two bytes.
    put(0xFFFF, 2);
    return bytes;
}
