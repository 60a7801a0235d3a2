// The columnar designer's grid: its property rows, the text of each cell
// (strings of groups 7000-7004), the editors a cell opens, and the row
// header that names the rows.
#include "reports/ColRepGrid.h"

#include "core/Constants.h"
#include "controls/TableGrid.h"
#include "core/Length.h"
#include "engine/EngineDatabase.h"
#include "platform/ksscl/Port.h"
#include "platform/kssclutl/String.h"
#include "platform/win/Constants.h"
#include "reports/ColumnList.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace cg = colgrid;

namespace {

// Turns a column list into a table with one grid column per report column and one row per
// property. PropertyRows decides which property each row stands for, PropertyCellText makes the
// text of a cell from the column's spec, and the marker pane names the rows from the same row
// list. Edits go through EditProperty to the owner, which changes the spec; the grid then rebuilds
// its rows or repaints the column. Strings of groups 7001 to 7003 are numbered by the property,
// sort order or justification itself, so those values and the string tables must stay in step.
constexpr int16_t kRowNames = 7001;
constexpr int16_t kSortNames = 7002;
constexpr int16_t kAlignmentNames = 7003;
constexpr int16_t kTexts = 7004;
constexpr uint16_t kKeywordSortName = 100;
constexpr uint16_t kDerivedNumber = 2002;
constexpr uint16_t kAsDesignedText = 2003;
constexpr uint16_t kAutomaticText = 2004;
constexpr uint16_t kKeywordSeparator = 2007;
// The summary kind is added to 200 and the next text in use is 220, so kinds must stay below 20.
constexpr uint16_t kSummaryNames = 200;  // + kind
constexpr uint16_t kTruncateText = 220, kCsText = 221, kPText = 222;
constexpr uint16_t kBreakTexts = 225;  // + bit
constexpr uint16_t kFormatAsStored = 230, kDateFormat = 231, kTimeFormat = 232, kMoneyFormat = 233;
constexpr uint16_t kCommasText = 234, kDecimalsText = 235, kCaseText = 236, kRepeatsText = 237, kHiddenText = 238;
// The horizontal placements take 239 to 241 and the vertical ones 242 to 244.
constexpr uint16_t kPlacementTexts = 239;  // centre, near, far: horizontal, then vertical
constexpr uint16_t kStretched = 246, kShrunk = 247, kOwnSize = 248;
constexpr uint16_t kMarkerWidthString = 20;
constexpr uint16_t kDerivedTitle = 2000;
constexpr int32_t kLabelIndent = 15;
constexpr int16_t kNotApplicable = -1;

cString Text(int16_t group, uint16_t number)
{
    return cString(group, number);
}

// Fills the first parameter only, leaving a second one for the caller. The value is narrowed to 16
// bits before it is formatted.
cString Substituted(uint16_t number, int value)
{
    cString text = Text(kTexts, number);
    cString figure;
    figure.FormatInt(int16_t(value));
    text.SubstituteParam(1, figure);
    return text;
}

// A list of pieces that each begin with a separator, the first without it.
void AppendPiece(cString& text, uint16_t number)
{
    const std::string piece = Text(kTexts, number).Bytes();
    // Only the first piece loses its leading commas and spaces: ", A" and then ", B" give "A, B".
    // A first piece of nothing but separators adds nothing, and the next one still counts as the
    // first.
    const size_t start = text.IsEmpty() ? piece.find_first_not_of(", ") : 0;
    if (start != std::string::npos)
        text.Append(piece.c_str() + start);
}

cString LengthText(const cLength& length)
{
    cString text;
    FormatLengthInCurrentUnit(length, text, true, 0, 2);
    return text;
}

void AppendCaseAndTail(cString& text, const cColumnSpec& column)
{
    if (column.displayFlags & kColumnCaseBits)
        text.Append(Text(kTexts, kCaseText));
    // The flag is a negative one: the repeats text appears when it is not set.
    if (!(column.displayFlags & kColumnNoRepeats))
        text.Append(Text(kTexts, kRepeatsText));
    if (column.displayFlags & kColumnHidden)
        text.Append(Text(kTexts, kHiddenText));
}

// The placement strings follow the picture format's order: centre first.
uint16_t PlacementText(uint16_t placement, uint16_t base)
{
    // Any value other than centre and far counts as near. A vertical far placement, for instance,
    // gives 242 + 2 = 244.
    const uint16_t order = placement == kPlacementCentre ? 0 : placement == kPlacementFar ? 2 : 1;
    return uint16_t(base + order);
}

cString FormatText(const cColumnSpec& column)
{
    cString text;
    // The masked bits are used directly as a number, without a shift, so the mask has to cover the
    // lowest bits of the flags.
    const int variant = column.displayFlags & kColumnFormatVariant;
    switch (column.fieldType) {
    case 0:
    case -1:
        return Text(kTexts, kFormatAsStored);
    case kColumnTypePicture: {
        // For a picture, being hidden or stretched replaces the whole description; placement and
        // sizing are put together only when neither applies.
        if (column.IsHidden())
            return Text(kTexts, kHiddenText);
        const cPictureFormat& format = column.pictureFormat;
        if (format.sizing == kPictureStretched)
            return Text(kTexts, kStretched);
        text.Append(Text(kTexts, PlacementText(format.horizontal, kPlacementTexts)));
        text.Append(Text(kTexts, PlacementText(format.vertical, kPlacementTexts + 3)));
        text.Append(Text(kTexts, format.sizing == kPictureScaledToFit ? kShrunk : kOwnSize));
        return text;
    }
    case kColumnTypeDate:
    case kColumnTypeTime:
        // Variant 0 means that no particular format was chosen, so only the case, repeats and
        // hidden texts can follow.
        if (variant != 0)
            text = Substituted(column.fieldType == kColumnTypeDate ? kDateFormat : kTimeFormat, variant);
        AppendCaseAndTail(text, column);
        return text;
    case kColumnTypeNumber:
    case kColumnTypeMoney:
        if (column.fieldType == kColumnTypeNumber && column.formatType == kColumnTypeMoney)
            text.Append(Text(kTexts, kMoneyFormat));
        if (column.displayFlags & kColumnCommas)
            text.Append(Text(kTexts, kCommasText));
        // The variant is one more than the number of decimals, which leaves 0 for "not set":
        // variant 3 reads as 2 decimals, variant 1 as none.
        if (column.formatType != 0 && variant != 0)
            text.Append(Substituted(kDecimalsText, variant - 1));
        AppendCaseAndTail(text, column);
        return text;
    default:
        AppendCaseAndTail(text, column);
        return text;
    }
}

}  // namespace

// The number goes in before the formula, so a parameter mark inside the formula cannot be taken
// for the number's place.
cString DerivedColumnText(const cColumnSpec& column)
{
    cString text = Substituted(kDerivedNumber, column.columnNumber);
    text.SubstituteParam(2, column.formula);
    return text;
}

std::unique_ptr<cTableColumnList> GridColumnsOf(const cColumnList& list, cEngineDatabase* database)
{
    auto columns = std::make_unique<cTableColumnList>();
    for (int32_t i = 0; i < list.Count(); ++i) {
        const cColumnSpec& column = *list.ColumnAt(i);
        cString title;
        if (column.IsDerived()) {
            title = Text(kTexts, kDerivedTitle);
            cString number;
            number.FormatInt(column.columnNumber);
            title.Append(number);
        } else {
            // Without a database the column's own heading stands in for the field name.
            title = database ? database->GetFieldNameString(column.fieldId) : cString(column.heading);
        }
        // The field id becomes the id of the grid column, and ColumnOfId later finds the spec by
        // it. The width is the designer's own, not the display width of the report.
        columns->Add(std::make_unique<cTableColumn>(column.fieldId, int16_t(column.designWidth.value), 0, title));
    }
    columns->RecomputePositions();
    return columns;
}

// The position in the result is the grid row and the value its property, so a row number must be
// translated through this list. The first loop relies on the properties from heading to group
// summaries being numbered without gaps. Label rows follow the summary row they belong to and
// exist only for kinds the list reports as in use.
std::vector<int16_t> PropertyRows(const cColumnList& list)
{
    std::vector<int16_t> rows;
    for (int16_t p = cg::kHeading; p <= cg::kGroupSummaries; ++p)
        rows.push_back(p);
    const auto labelRows = [&](int firstKind) {
        for (int kind = firstKind; kind < firstKind + kGroupSummaryKinds; ++kind)
            if (list.HasSummaryKind(kind))
                rows.push_back(int16_t(cg::kFirstLabel + kind));
    };
    labelRows(0);
    rows.push_back(cg::kReportSummaries);
    // Report summary kinds are numbered directly after the group ones, so both halves share one
    // range of label properties.
    labelRows(kGroupSummaryKinds);
    return rows;
}

cString PropertyCellText(const cColumnSpec* column, int16_t property)
{
    cString text;
    if (!column)
        return text;
    switch (property) {
    case cg::kHeading:
        return column->heading;
    case cg::kNumber:
        if (column->IsDerived())
            return DerivedColumnText(*column);
        text.FormatInt(column->columnNumber);
        return text;
    case cg::kSort:
        text = Text(kSortNames, uint16_t(column->sortOrder));
        if (column->optionK) {
            text.Append(Text(kTexts, kKeywordSeparator));
            text.Append(Text(kSortNames, kKeywordSortName));
        }
        return text;
    case cg::kAlignment:
        return Text(kAlignmentNames, uint16_t(column->justification));
    case cg::kFormat:
        return FormatText(*column);
    case cg::kWidth:
        // Width has three forms: the as-designed text with the length filled in, the automatic
        // text without any length, or the bare length for the remaining modes.
        if (column->widthMode == kWidthAsDesigned) {
            text = Text(kTexts, kAsDesignedText);
            text.SubstituteParam(1, LengthText(column->displayWidth));
            return text;
        }
        return column->widthMode == kWidthAutomatic ? Text(kTexts, kAutomaticText) : LengthText(column->displayWidth);
    case cg::kOptions:
        if (column->truncate)
            AppendPiece(text, kTruncateText);
        if (column->optionCS)
            AppendPiece(text, kCsText);
        if (column->optionP)
            AppendPiece(text, kPText);
        return text;
    case cg::kBreaks:
        for (int bit = 0; bit < 4; ++bit)
            if (column->breakFlags & (1u << bit))
                AppendPiece(text, uint16_t(kBreakTexts + bit));
        return text;
    case cg::kGroupSummaries:
    case cg::kReportSummaries: {
        // Both summary rows share this loop; only the first kind differs, 0 for groups and
        // kGroupSummaryKinds for the report.
        const int first = property == cg::kGroupSummaries ? 0 : kGroupSummaryKinds;
        for (int kind = first; kind < first + kGroupSummaryKinds; ++kind)
            if (column->Prints(kind))
                AppendPiece(text, uint16_t(kSummaryNames + kind));
        return text;
    }
    default:
        if (property >= cg::kFirstLabel && property <= cg::kLastLabel) {
            const int kind = property - cg::kFirstLabel;
            // A label row exists as soon as the list has that kind, so columns that do not print
            // it leave their cell empty.
            if (column->Prints(kind))
                column->GetSummaryLabel(kind, text);
            return text;
        }
        return cString("N/A");
    }
}

// ---- The grid -------------------------------------------------------------------

cColRepGrid::cColRepGrid(cView* enclosure, const cRect& frame, std::unique_ptr<cTableViewInfo> info,
                         cColumnList& list, cColRepGridOwner* owner, uint16_t flags)
    : cTableView(enclosure, frame, cg::kMostRows, std::move(info), flags), list_(&list), owner_(owner)
{
    // Text that is not a number converts to 0, in which case kMarkerWidth still holds as the
    // minimum.
    SetMarkerWidth(std::max<int32_t>(kMarkerWidth, std::atoi(Text(kTexts, kMarkerWidthString).Text())));
    // The base view starts with kMostRows rows, whatever the list needs; BuildPropertyRows later
    // brings the count into line.
    rowProperties_ = PropertyRows(*list_);
}

int16_t cColRepGrid::PropertyOfRow(int32_t row) const
{
    return row >= 0 && size_t(row) < rowProperties_.size() ? rowProperties_[size_t(row)] : kNotApplicable;
}

void cColRepGrid::BuildPropertyRows()
{
    // The new list is stored before rows are added or removed, so a cell asked for during those
    // calls already gets its new property.
    rowProperties_ = PropertyRows(*list_);
    const int32_t change = int32_t(rowProperties_.size()) - GetRowCount();
    if (change > 0)
        AddRows(change);
    else if (change < 0)
        RemoveRows(-change);
    // Needed even when the count is unchanged: one summary kind exchanged for another keeps the
    // number of rows but changes what they show.
    RefreshAll();
}

cColumnSpec* cColRepGrid::ColumnOfId(int32_t columnId) const
{
    return list_->FindColumnById(int16_t(columnId));
}

void cColRepGrid::GetCellText(int32_t row, int32_t columnId, cString& text)
{
    text = PropertyCellText(ColumnOfId(columnId), PropertyOfRow(row));
}

void cColRepGrid::MakeCurrent(cPoint point)
{
    int32_t row = 0;
    int32_t column = 0;
    // CellAtPoint returns 0 when it finds a cell; otherwise the current cell stays where it was.
    if (GetGrid()->CellAtPoint(point, row, column) == 0)
        MoveToCell(row, column);
}

uint16_t cColRepGrid::CanClickCell(cPoint point, uint16_t)
{
    MakeCurrent(point);
    return cg::kHandled;
}

uint16_t cColRepGrid::CanDoubleClickCell(cPoint point, uint16_t)
{
    MakeCurrent(point);
    int32_t id = 0;
    GetColumns().IdAt(GetCurrentColumn(), id);
    EditProperty(PropertyOfRow(GetCurrentRow()), id);
    return cg::kHandled;
}

uint16_t cColRepGrid::CanEnterCell(int32_t row, int32_t column)
{
    int32_t id = 0;
    GetColumns().IdAt(column, id);
    EditProperty(PropertyOfRow(row), id);
    return cg::kHandled;
}

// Returns 1 only when the owner reports a change. A grid without an owner, such as the printed
// one, edits nothing, and neither does an unknown column or a row past the property list.
uint16_t cColRepGrid::EditProperty(int16_t property, int32_t columnId)
{
    cColumnSpec* column = ColumnOfId(columnId);
    if (!column || !owner_ || property < 0)
        return 0;
    const bool changed = owner_->EditColumnProperty(property, *column);
    if (changed)
        owner_->MarkModified();
    // These edits can bring a label row in or take one out, so the row list is made again. For
    // other properties repainting the one column is enough.
    const bool rowsChange = property == cg::kGroupSummaries || property == cg::kReportSummaries ||
                            property >= cg::kFirstLabel;
    if (changed && rowsChange)
        BuildPropertyRows();
    else
        RepaintColumn(GetColumns().IndexOfId(columnId));
    return changed ? 1 : 0;
}

// The property comes from the caller and the column from the current cell, so the current row
// plays no part.
uint16_t cColRepGrid::EditCurrentProperty(int16_t property)
{
    int32_t id = 0;
    if (GetColumns().IdAt(GetCurrentColumn(), id) != 0)
        return 0;
    return EditProperty(property, id);
}

// Keeps the width and position at the start of the drag, because OnColumnResized is told only
// where it ended and works from the difference.
void cColRepGrid::OnColumnResizeBegin(int32_t column, int32_t x)
{
    const cTableColumn* grid = GetColumns().At(column);
    resizeStartWidth_ = grid ? grid->GetWidth() : 0;
    resizeStartX_ = x;
}

void cColRepGrid::OnColumnResized(int32_t column, int32_t x)
{
    cTableView::OnColumnResized(column, x);
    int32_t id = 0;
    if (GetColumns().IdAt(column, id) != 0)
        return;
    cColumnSpec* spec = ColumnOfId(id);
    if (!spec)
        return;
    // A column 80 wide, gripped at 200 and released at 230, becomes 80 + 230 - 200 = 110. Released
    // at 100 it would come to -20, and is held at 1.
    spec->designWidth = cPixelCoordinate{std::max<int32_t>(1, resizeStartWidth_ + x - resizeStartX_), kAxisHorizontal};
    // Only an as-designed column takes its report width from the grid; the other modes keep their
    // display width.
    if (spec->widthMode == kWidthAsDesigned)
        spec->displayWidth = cLength(spec->designWidth);
    if (owner_)
        owner_->MarkModified();
    // The width row is looked up by property, so this does not depend on where PropertyRows places
    // it.
    for (int32_t row = 0; row < GetRowCount(); ++row)
        if (PropertyOfRow(row) == cg::kWidth)
            RepaintCell(row, column);
}

void cColRepGrid::OnColumnMoved(int32_t column, cPoint point)
{
    // The base class handles the move first, and the owner is told afterwards.
    cTableView::OnColumnMoved(column, point);
    if (owner_) {
        owner_->ColumnsMoved();
        owner_->MarkModified();
    }
}

cMarkerPane* cColRepGrid::CreateMarkerPane()
{
    return new cColRepMarkerPane(*this, GetColumns());
}

void cColRepMarkerPane::DrawMarkerCell(cPort& port, int32_t row)
{
    cMarkerPane::DrawMarkerCell(port, row);
    const int16_t property = grid_.PropertyOfRow(row);
    // A row without a property keeps just what the base class drew.
    if (property < 0)
        return;
    const cRect cell = MarkerCellRect(row);
    cRect label{cell.left + kLabelIndent, cell.top + 1, cell.right, cell.bottom - 1};
    port.DrawText(Text(kRowNames, uint16_t(property)).Text(), label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

// ---- Printing -------------------------------------------------------------------

cTableView* cColRepGridPrintPane::CreateTableView(uint16_t, uint16_t)
{
    auto info = std::make_unique<cTableViewInfo>(cFont());
    info->CopyFrom(grid_.GetViewInfo());
    info->AssignColumnList(grid_.GetColumns());
    // The printed grid reads the same report columns as the designer's, while its view info is a
    // separate object. The null owner keeps it from editing or marking anything modified.
    auto* view = new cColRepGrid(this, GetBounds(), std::move(info), grid_.GetReportColumns(), nullptr,
                                 cTableView::kPrinting | cTableView::kShowMarkers);
    view->CreatePanes();
    view->BuildPropertyRows();
    return view;
}
