// The columnar design document's column rules: the run check, the saved
// sort records and the column order of the grid.
#include "reports/ColRepDesignDoc.h"

#include "core/ErrorReporter.h"
#include "core/MenuManager.h"
#include "core/MessageBox.h"
#include "documents/DocumentServices.h"
#include "documents/Constants.h"
#include "engine/EngineSession.h"
#include "layout/DesignPanorama.h"
#include "layout/GraphicList.h"
#include "platform/ksscl/Font.h"
#include "platform/ksscl/Window.h"
#include "reports/ColumnDlgs.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "printing/PrinterInfo.h"
#include "reports/ColConvert.h"
#include "reports/ColDerived.h"
#include "reports/ColOptionsPageDlg.h"
#include "reports/ColumnListOwner.h"
#include "reports/DerivedColumnDlg.h"
#include "reports/FieldFormatDlg.h"
#include "reports/ReportField.h"
#include "reports/ColumnList.h"
#include "reports/SavedColReport.h"

#include <algorithm>
#include <limits>

namespace {

// Checks and orders the columns of a columnar report, turns it into a free-form report and runs
// its designer. The designer shares one window between a column grid and the layout surface, with
// layoutView_ telling which is shown. The column list is what counts: edits change it and
// ShowColumns rebuilds the grid from it, while SyncGridOrder carries an order made in the grid
// back to the list. FreeFormCopyOf runs the rule check first, then builds the sort records, then
// converts.
constexpr uint16_t kCaptionString = 1000;
constexpr int16_t kPlainStrings = -1;
constexpr int16_t kFieldGoneType = -1;
constexpr int32_t kSavedRecordHeight = 1000;
constexpr int32_t kSavedPageHeight = 10000;
constexpr int16_t kSaveMode = 1;

// An index not found counts as after every found one.
size_t Place(std::optional<size_t> index)
{
    return index.value_or(std::numeric_limits<size_t>::max());
}

cColumnCheck Fails(uint16_t message, const cColumnSpec* column)
{
    return {message, column ? std::optional<int16_t>(column->columnNumber) : std::nullopt};
}

bool HasAnySummary(const cColumnSpec& column)
{
    return column.PrintsAnyGroupSummary() || column.PrintsAnyReportSummary();
}

}  // namespace

// The rules run in a fixed order and the first one broken decides the message. An empty list fails
// too, with no column number in the answer.
cColumnCheck CheckColumnRules(const cColumnList& list, int32_t printableWidth)
{
    const int32_t count = list.Count();
    int keywords = 0;
    // Counting from the end, the failure names the second keyword column met: with keywords at 0,
    // 2 and 5 it is the one at 2.
    for (int32_t i = count - 1; i >= 0; --i)
        if ((keywords += list.ColumnAt(i)->optionK != 0) > 1)
            return Fails(colrep::kTwoKeywordColumns, list.ColumnAt(i));

    std::optional<size_t> firstSub, firstBreak, hiddenBreak;
    const cColumnSpec* stopped = nullptr;
    // The scan ends once both the first group summary and the first visible break column are
    // found. stopped is the last column looked at, and later messages name that one.
    for (int32_t i = 0; i < count && !(firstSub && firstBreak); ++i) {
        const cColumnSpec& column = *list.ColumnAt(i);
        stopped = &column;
        if (column.displayWidth.ToPixels().value > printableWidth && column.widthMode != kWidthAutomatic)
            return Fails(colrep::kWiderThanPage, &column);
        if (column.fieldType == kFieldGoneType)
            return Fails(colrep::kFieldGone, &column);
        if (column.fieldType == kColumnTypePicture && column.widthMode == kWidthAutomatic)
            return Fails(colrep::kAutomaticPicture, &column);
        if (!firstSub && column.PrintsAnyGroupSummary())
            firstSub = size_t(i);
        // A break column is sorted and has optionCS at 0. Another hidden one overwrites
        // hiddenBreak, so it ends as the last hidden one met before a visible one.
        if (!firstBreak && column.IsSorted() && column.optionCS == 0) {
            if (column.IsVisible())
                firstBreak = size_t(i);
            else
                hiddenBreak = size_t(i);
        }
    }
    if (firstSub) {
        if (!firstBreak && !hiddenBreak)
            return Fails(colrep::kNoBreakColumn, stopped);
        // A missing index counts as the largest number. With a hidden break at 0, a summary at 1
        // and no visible break, 0 <= 1 <= max holds and the message is about the hidden column.
        if (Place(hiddenBreak) <= *firstSub && *firstSub <= Place(firstBreak))
            return Fails(colrep::kBreakColumnHidden, stopped);
        // A visible break must stand strictly before the first summary: break 0 and summary 1
        // pass, while break and summary both at 0 fail.
        if (*firstSub <= Place(firstBreak))
            return Fails(colrep::kBreakColumnAfter, stopped);
    }
    bool anySummary = false;
    for (int32_t i = 0; i < count; ++i)
        anySummary = anySummary || HasAnySummary(*list.ColumnAt(i));
    // A report that prints summaries only would have nothing to print without one.
    if (!anySummary && list.reportMode != kRecordReport)
        return Fails(colrep::kNoSummaries, stopped);
    // The first check left at most one keyword column; this pins it to index 0, where
    // BuildSavedColumns looks for it.
    for (int32_t i = 1; i < count; ++i)
        if (list.ColumnAt(i)->optionK)
            return Fails(colrep::kKeywordNotFirst, list.ColumnAt(i));
    bool anyVisible = false;
    for (int32_t i = count - 1; i >= 0; --i)
        anyVisible = anyVisible || list.ColumnAt(i)->IsVisible();
    if (!anyVisible)
        return Fails(colrep::kNoVisibleColumn, count > 0 ? list.ColumnAt(0) : nullptr);
    return {};
}

bool CheckColumns(cWindow* parent, const cColumnList& list, int32_t printableWidth)
{
    const cColumnCheck check = CheckColumnRules(list, printableWidth);
    if (check.Passed())
        return true;
    cWarningBox box(parent, check.message, colrep::kTextGroup, kCaptionString, kPlainStrings, kBoxOk);
    cString number;
    // Without a column the number stays empty, and the message's parameter is replaced by empty
    // text.
    if (check.columnNumber)
        number.FormatInt(*check.columnNumber);
    box.GetText().SubstituteParam(1, number);
    box.Run();
    return false;
}

bool HasPageBands(const cSavedColReport& definition)
{
    return definition.GetParts().Count() >= 2;
}

void BuildSavedColumns(const cColumnList& list, cFFSavedColumnList& saved)
{
    // Starts from an empty list, so records of an earlier call do not pile up.
    saved = cFFSavedColumnList();
    for (int32_t i = 0; i < list.Count(); ++i) {
        const cColumnSpec& column = *list.ColumnAt(i);
        uint16_t kind = column.sortOrder == kColumnByYear ? kSortByYear
                        : column.sortOrder == kColumnByMonth ? kSortByMonth
                                                             : 0;
        // The keyword kind overrides year and month, and gives the first column a record even when
        // it is unsorted.
        if (column.optionK && i == 0)
            kind = kSortByKeyword;
        if (kind == 0 && !column.IsSorted())
            continue;
        // Year and month orders are stored as ascending; just kColumnDescending gives 0.
        const uint16_t ascending = column.sortOrder == kColumnDescending ? 0 : 1;
        // A derived column's record carries field 0, so it is the column number that tells it
        // apart.
        const uint16_t field = column.IsDerived() ? 0 : uint16_t(column.fieldId);
        saved.Append(std::make_unique<cFFSavedColumn>(field, uint16_t(column.columnNumber), ascending, kind));
    }
}

void SyncColumnOrder(cColumnList& list, std::span<const int16_t> gridIds)
{
    for (int32_t i = 0; i < list.Count(); ++i) {
        cColumnSpec& column = *list.ColumnAt(i);
        const auto at = std::find(gridIds.begin(), gridIds.end(), column.fieldId);
        // Columns that the grid does not show get keys past its last position, in list order. With
        // grid ids {7, 5} and list ids 5, 7, 9 the keys are 1, 0 and 4, which gives the order 7,
        // 5, 9.
        column.orderKey = int16_t(at != gridIds.end() ? at - gridIds.begin() : gridIds.size() + size_t(i));
    }
    SortColumnsByOrderKey(list);
}

void SortColumnsByOrderKey(cColumnList& list)
{
    std::vector<std::unique_ptr<cColumnSpec>> columns;
    // The list is emptied before the sort and then gets the same column objects back, so
    // references to them stay good.
    while (!list.Empty())
        columns.push_back(list.Take(0));
    // Stable, so columns that compare equal keep their list order.
    std::stable_sort(columns.begin(), columns.end(), [](const auto& a, const auto& b) { return a->Compare(*b) < 0; });
    for (auto& column : columns)
        list.Append(std::move(column));
}

// Gives null when the definition has fewer than two parts, when a column rule fails or when the
// conversion returns 0. The definition's own sort records are rewritten on the way, and stay so
// even if the conversion then fails.
std::unique_ptr<cSavedFFReport> FreeFormCopyOf(cSavedColReport& definition, cColTextMeasurer& measurer,
                                               bool keepAutomaticWidths, cWindow* parent)
{
    cColumnList& list = definition.GetColumnList();
    const cRect printable = definition.GetPrinterInfo().GetPrintableRect();
    const int32_t width = printable.right - printable.left;
    if (!HasPageBands(definition) || !CheckColumns(parent, list, width))
        return nullptr;
    // Comes before Assign, so that the copy is made from a definition whose sort records match its
    // columns.
    BuildSavedColumns(list, definition.GetColumns());
    auto copy = std::make_unique<cSavedFFReport>(definition.GetSession());
    copy->Assign(definition);
    copy->GetEntry().SetKind(eng::catalogkind::kFreeFormReport);
    copy->GetEntry().SetSubKind(0);
    cColRepConverter converter(list, copy->GetLayout(), copy->GetParts(), measurer);
    if (converter.ConvertColumnarReport(kSavedRecordHeight, cRect{0, 0, width, kSavedPageHeight}, kConvertForView,
                                        kSaveMode, keepAutomaticWidths ? 1 : 0) == 0)
        return nullptr;
    return copy;
}

std::optional<int16_t> PropertyOfCommand(uint16_t command)
{
    for (const cColumnEditCommand& edit : kColumnEditCommands)
        if (edit.command == command)
            return edit.property;
    return std::nullopt;
}

// Looks for visible automatic columns whose width is still 0 pixels and returns the one nearest
// the end of the list, or null.
const cColumnSpec* FindUnmeasuredColumn(const cColumnList& list)
{
    for (int32_t i = list.Count() - 1; i >= 0; --i) {
        const cColumnSpec& column = *list.ColumnAt(i);
        if (column.IsVisible() && column.widthMode == kWidthAutomatic && column.displayWidth.ToPixels().value == 0)
            return &column;
    }
    return nullptr;
}

// ---- The designer -------------------------------------------------------------------

namespace {

constexpr uint16_t kDialogOk = 2;
constexpr uint16_t kLayoutViewCaption = 2100;
constexpr uint16_t kGridViewCaption = 2101;
constexpr uint16_t kTooManyDerived = 2112;
constexpr uint16_t kNewDerivedHeading = 2001;
constexpr uint16_t kFieldToolsRefused = 2111;
constexpr uint16_t kCmdFieldTools[] = {0x5403, 0x5404};
// The menu item after the view switch's holds its other text.
constexpr uint16_t kSwitchToGridText = 1;

int32_t CountDerived(const cColumnList& list)
{
    int32_t count = 0;
    for (int32_t i = 0; i < list.Count(); ++i)
        count += list.ColumnAt(i)->IsDerived() ? 1 : 0;
    return count;
}

void WarnDesign(cWindow* parent, uint16_t message)
{
    cWarningBox(parent, message, colrep::kTextGroup, kCaptionString, kPlainStrings, kBoxOk).Run();
}

}  // namespace

cColRepDesignDoc::cColRepDesignDoc(cMeridianDoc* manager, cEngineSession* session)
    : cFFRepDesignDoc(manager, session)
{
}

// The grid is a pane of the window, which deletes it.
cColRepDesignDoc::~cColRepDesignDoc() = default;

cColumnList* cColRepDesignDoc::GetColumnList() const
{
    auto* definition = dynamic_cast<cSavedColReport*>(GetDefinition());
    return definition ? &definition->GetColumnList() : nullptr;
}

void cColRepDesignDoc::AttachDefinition(cSavedFFReport& report)
{
    cFFRepDesignDoc::AttachDefinition(report);
    // If there is no grid yet this does nothing, and BuildWindow shows the columns later.
    ShowColumns();
}

cWindow* cColRepDesignDoc::BuildWindow(cWindow* parent, uint16_t flag)
{
    cWindow* window = cFFRepDesignDoc::BuildWindow(parent, flag);
    if (!window)
        return nullptr;
    // The grid takes the whole window; the layout pane stays beneath it.
    if (cDesignPanorama* surface = GetSurface())
        surface->Hide();
    // Without a columnar definition the grid starts on noColumns_, so it has a list to refer to
    // from the start.
    cColumnList* list = GetColumnList();
    grid_ = new cColRepGrid(window, window->GetBounds(), std::make_unique<cTableViewInfo>(cFont()),
                            list ? *list : noColumns_, this);
    grid_->SetSizing(kSizeStretch, kSizeStretch);
    grid_->CreatePanes();
    ShowColumns();
    return window;
}

void cColRepDesignDoc::DetachDefinition()
{
    cFFRepDesignDoc::DetachDefinition();
    // The grid is moved to the empty list so that it does not go on showing columns of the
    // detached report.
    ShowColumnsOf(noColumns_);
}

void cColRepDesignDoc::ShowColumns()
{
    if (cColumnList* list = GetColumnList())
        ShowColumnsOf(*list);
}

void cColRepDesignDoc::ShowColumnsOf(cColumnList& list)
{
    if (!grid_)
        return;
    cEngineSession* session = GetSession();
    grid_->SetColumnListOf(list);
    grid_->SetColumnList(GridColumnsOf(list, session ? session->GetDatabase() : nullptr));
    grid_->BuildPropertyRows();
    grid_->SizePanes();
    grid_->RefreshAll();
}

void cColRepDesignDoc::SyncGridOrder()
{
    cColumnList* list = GetColumnList();
    if (!grid_ || !list)
        return;
    std::vector<int16_t> ids;
    const cTableColumnList& columns = grid_->GetColumns();
    for (int32_t i = 0; i < columns.Count(); ++i) {
        int32_t id = 0;
        // IdAt returns 0 when it has filled in the id; other grid columns are left out.
        if (columns.IdAt(i, id) == 0)
            ids.push_back(int16_t(id));
    }
    SyncColumnOrder(*list, ids);
}

template <class Dialog>
uint16_t cColRepDesignDoc::RunColumnListDialog()
{
    cColumnList* list = GetColumnList();
    cEngineSession* session = GetSession();
    cEngineDatabase* database = session ? session->GetDatabase() : nullptr;
    if (!list || !database)
        return 0;
    // The dialog works on the list, so the list first takes over the order seen in the grid; that
    // order stays even if the user cancels.
    SyncGridOrder();
    Dialog dialog(GetWindow(), *database, *list);
    if (dialog.Run() != kDialogOk)
        return 0;
    ShowColumns();
    MarkModified();
    return 1;
}

uint16_t cColRepDesignDoc::AddColumns()
{
    return RunColumnListDialog<cAddColumnsDlg>();
}

uint16_t cColRepDesignDoc::RemoveColumns()
{
    return RunColumnListDialog<cRemoveColumnsDlg>();
}

uint16_t cColRepDesignDoc::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    // The test is for a value being present, so a property numbered 0 would still count. The
    // command is claimed in the layout view too, where nothing is edited.
    if (const std::optional<int16_t> property = PropertyOfCommand(command)) {
        if (grid_ && !layoutView_)
            grid_->EditCurrentProperty(*property);
        return 1;
    }
    if (std::find(std::begin(kCmdFieldTools), std::end(kCmdFieldTools), command) != std::end(kCmdFieldTools)) {
        WarnDesign(GetWindow(), kFieldToolsRefused);
        return 1;
    }
    switch (command) {
    case kCmdSwitchColumnarView:
        SwitchView();
        return 1;
    case kCmdAddDerivedColumn:
        AddDerivedColumn();
        return 1;
    case kCmdReportOptions:
        EditOptions();
        return 1;
    case kCmdAddColumns:
        AddColumns();
        return 1;
    case kCmdRemoveColumns:
        RemoveColumns();
        return 1;
    case kCmdSaveAsFreeForm:
        // Saving as free-form is passed to the parent document; without a parent the answer is 0.
        return GetParentDocument() ? GetParentDocument()->DoCommand(command, source, value) : 0;
    default:
        return cFFRepDesignDoc::DoCommand(command, source, value);
    }
}

bool cColRepDesignDoc::EditColumnProperty(int16_t property, cColumnSpec& column)
{
    cColumnList* list = GetColumnList();
    if (!list)
        return false;
    if (property == colgrid::kNumber)
        return EditColumnNumber(column) != 0;
    if (property == colgrid::kFormat)
        return EditColumnFormat(column);
    // The column reference survives a reordering by the second callback, since
    // SortColumnsByOrderKey puts back the same objects.
    cColumnDialogs dialogs(GetWindow(), *list, [this] { MarkModified(); }, [this] { SyncGridOrder(); });
    return dialogs.EditColumnProperty(property, column);
}

void cColRepDesignDoc::ColumnsMoved()
{
    SyncGridOrder();
}

void cColRepDesignDoc::MarkModified()
{
    SetFlags(uint16_t(GetFlags() | kDocModified));
}

void cColRepDesignDoc::UpdateCommands(cCommandState& target)
{
    // The grid view skips the free-form designer's own update and goes straight to cModeDocument.
    // The settings below come after either call so that they have the last word.
    if (layoutView_)
        cFFRepDesignDoc::UpdateCommands(target);
    else
        cModeDocument::UpdateCommands(target);
    for (const uint16_t command : {uint16_t(kCmdSaveAsFreeForm), uint16_t(kCmdSwitchColumnarView),
                                   uint16_t(kCmdAddColumns), uint16_t(kCmdAddDerivedColumn), uint16_t(kCmdEnterSpec),
                                   uint16_t(kCmdReportOptions)})
        target.Enable(command);
    cColumnList* list = GetColumnList();
    target.Enable(kCmdRemoveColumns, list && !list->Empty() ? 1 : 0);
    // A property is edited in the grid, on the current cell's column.
    int32_t id = 0;
    // id means something only after IdAt has returned 0, so the order of these tests matters.
    const bool onColumn = grid_ && !layoutView_ && list && grid_->GetColumns().IdAt(grid_->GetCurrentColumn(), id) == 0 &&
                          list->FindColumnById(int16_t(id));
    for (const cColumnEditCommand& edit : kColumnEditCommands)
        target.Enable(edit.command, onColumn ? 1 : 0);
    target.Enable(kCmdSortSpec, 0);
    const cSavedFFReport* report = GetDefinition();
    target.Enable(kCmdCloseAndChooseReport, report && report->IsStored() ? 1 : 0);
    target.Enable(kCmdDeleteLayout, report && report->IsStored() ? 1 : 0);
}

cMenuManager* cColRepDesignDoc::UpdateMenus(cMenuManager* menus)
{
    cFFRepDesignDoc::UpdateMenus(menus);
    if (!menus)
        return menus;
    menus->SetGroupState(kGroupColumnarDesign, 1);
    menus->SetGroupState(kGroupColumnEdits, layoutView_ ? 0 : 1);
    return menus;
}

void cColRepDesignDoc::ShowCaption()
{
    if (cWindow* window = GetWindow())
        window->SetTitle(cString(colrep::kTextGroup, layoutView_ ? kLayoutViewCaption : kGridViewCaption).Text());
    // The item's text names the view it leads to, so the layout view shows the alternate one.
    if (cMenuManager* menus = DocumentServices().GetMenuManager())
        menus->SetAlternateText(kCmdSwitchColumnarView, layoutView_ ? kSwitchToGridText : 0);
}

void cColRepDesignDoc::SwitchView()
{
    if (!grid_)
        return;
    layoutView_ = !layoutView_;
    cDesignPanorama* surface = GetSurface();
    if (layoutView_) {
        grid_->Hide();
        if (surface) {
            surface->Show();
            surface->Redraw();
        }
    } else {
        if (surface)
            surface->Hide();
        // Rebuilt before it is shown, so that the grid appears with the list as it now stands.
        ShowColumns();
        grid_->Show();
    }
    cDocumentServices& services = DocumentServices();
    // Menus are installed again only while this document is the menu document; otherwise they
    // would replace those of another one.
    if (services.GetMenuDocument() == this)
        if (cMenuManager* menus = services.GetMenuManager()) {
            UpdateMenus(menus);
            services.InstallMenus(menus);
        }
    ShowCaption();
    ShowInDatabaseWindow();
}

void cColRepDesignDoc::RefreshDerived()
{
    cColumnList* list = GetColumnList();
    cEngineSession* session = GetSession();
    if (!list || !session)
        return;
    // A cException is reported and not passed on, so callers carry on and keep the new number or
    // formula. The column types then stay as they were, because RefreshDerivedColumns writes them
    // after a successful compile.
    try {
        RefreshDerivedColumns(*list, *session);
    } catch (const cException& e) {
        ReportException(e);
    }
    if (grid_)
        grid_->RefreshAll();
}

// column is null for a new derived column. The dialog edits the owner's field, and number and
// formula are written only after OK, so a cancelled dialog leaves the caller's values alone.
bool cColRepDesignDoc::RunDerivedDialog(cColumnSpec* column, int16_t& number, cString& formula)
{
    cColumnList* list = GetColumnList();
    cEngineSession* session = GetSession();
    if (!list || !session)
        return false;
    cColumnListOwner owner(*session, *list, column);
    if (!RunDerivedColumnDlg(GetWindow(), owner, owner.EditedField()))
        return false;
    const cReportField edited(owner.EditedField());
    number = int16_t(edited.Column());
    formula = edited.Formula();
    return true;
}

uint16_t cColRepDesignDoc::AddDerivedColumn()
{
    cColumnList* list = GetColumnList();
    if (!list)
        return 0;
    if (CountDerived(*list) >= kMostDerivedColumns) {
        WarnDesign(GetWindow(), kTooManyDerived);
        return 0;
    }
    SyncGridOrder();
    int16_t number = 0;
    cString formula;
    if (!RunDerivedDialog(nullptr, number, formula))
        return 0;
    auto column = std::make_unique<cColumnSpec>(*list, int16_t(0));
    column->heading = cPersistentString(cString(colrep::kTextGroup, kNewDerivedHeading));
    column->columnNumber = number;
    column->formula = cPersistentString(formula);
    // A provisional type: the refresh replaces it, or it stays if the engine refuses the formula.
    column->fieldType = kColumnTypeNumber;
    // The column must be in the list before RefreshDerived, which compiles what the list holds.
    list->Append(std::move(column));
    RefreshDerived();
    ShowColumns();
    MarkModified();
    return 1;
}

// The dialogs edit a display field standing in for the column, in a list
// of its own.
bool cColRepDesignDoc::EditColumnFormat(cColumnSpec& column)
{
    cEngineSession* session = GetSession();
    cEngineDatabase* database = session ? session->GetDatabase() : nullptr;
    if (!database)
        return false;
    cGraphicList scratch;
    auto owned = std::make_unique<cDisplayField>(&scratch, cDrawAttributes{}, cRect{});
    cDisplayField& field = *owned;
    scratch.Append(std::move(owned));
    if (column.IsDerived())
        reportfield::MakeDerivedField(field, uint16_t(column.columnNumber), cString(column.formula));
    else
        reportfield::MakeDatabaseField(field, eng::FieldId(column.fieldId), uint16_t(column.columnNumber));
    field.SetFieldFormatWord(column.displayFlags);
    cReportField(field).SetFormatKind(uint16_t(column.formatType));
    field.SetPictureFormat(column.pictureFormat);
    // Text types are folded into kColumnTypeText for the dialog; the column keeps its own
    // fieldType.
    const uint16_t type = IsTextColumnType(column.fieldType) ? uint16_t(kColumnTypeText) : uint16_t(column.fieldType);
    if (RunReportFormatDlg(GetWindow(), *database, field, type) != 2)
        return false;
    // For a picture just the picture format goes back; the field's format word and format kind are
    // dropped.
    if (column.fieldType == kColumnTypePicture) {
        column.pictureFormat = field.GetPictureFormat();
        return true;
    }
    column.displayFlags = field.GetFieldFormatWord();
    column.formatType = int16_t(cReportField(field).FormatKind());
    return true;
}

uint16_t cColRepDesignDoc::EditColumnNumber(cColumnSpec& column)
{
    cColumnList* list = GetColumnList();
    if (!list)
        return 0;
    int16_t number = column.columnNumber;
    if (!column.IsDerived()) {
        cColumnDialogs dialogs(GetWindow(), *list, {});
        if (!dialogs.EditColumnProperty(colgrid::kNumber, column))
            return 0;
        // Formulas name columns by number, so a new number can change what #n refers to in the
        // derived columns.
        RefreshDerived();
        return 1;
    }
    cString formula;
    if (!RunDerivedDialog(&column, number, formula))
        return 0;
    column.columnNumber = number;
    column.formula = cPersistentString(formula);
    RefreshDerived();
    // The grid column's title names the number.
    ShowColumns();
    return 1;
}

uint16_t cColRepDesignDoc::EditOptions()
{
    cSavedFFReport* report = GetDefinition();
    cColumnList* list = GetColumnList();
    // The page itself writes to the options and the list on OK; a cancel returns before the report
    // is marked as modified.
    if (!report || !list || !RunColOptionsPageDlg(GetWindow(), report->GetOptions(), *list))
        return 0;
    MarkModified();
    ShowColumns();
    return 1;
}
