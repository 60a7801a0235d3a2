// Record entry's table view: its column layout kept with the form, the
// record operations that keep the grid in step, and the cell texts.
#include "records/TableViewDoc.h"

#include "controls/PictureFieldPane.h"
#include "controls/TableGrid.h"
#include "controls/TableViewInfo.h"
#include "core/AppServices.h"
#include "core/Constants.h"
#include "core/FontDescChooser.h"
#include "core/MessageBox.h"
#include "core/WaitCursor.h"
#include "documents/Constants.h"
#include "documents/DatabaseDocBase.h"
#include "documents/DocumentServices.h"
#include "documents/LayoutObject.h"
#include "documents/Protected.h"
#include "documents/TextBox.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineRecord.h"
#include "engine/EngineSession.h"
#include "engine/ResultSet.h"
#include "engine/SavedLayout.h"
#include "layout/DisplayField.h"
#include "layout/GraphicCollection.h"
#include "layout/GraphicList.h"
#include "layout/TableViewLayout.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Window.h"
#include "records/BrowseCursor.h"
#include "records/RecordSetDoc.h"
#include "records/TableEditPrintPane.h"
#include "records/TableViewGrid.h"
#include "records/TableViewSave.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// The right the session checks before the layout is saved: saving a form's
// parts is design work.
constexpr uint16_t kSaveLayoutRight = eng::rightsmask::kDesign;
constexpr uint16_t kTableViewName = 102;  // of the record texts
// The clipboard format of the columns' ids, places, widths and titles.
constexpr uint16_t kRenderColumnDescriptions = 5;

cWindow* BoxOwner()
{
    cApplication* application = GetApplication();
    return application ? application->GetActiveWindow() : nullptr;
}

// Null both for no saved layout and for a layout that is not a graphic list, so callers test one
// pointer and go on without a form.
const cGraphicList* FormOf(const cSavedLayout* saved)
{
    return saved ? dynamic_cast<const cGraphicList*>(saved->GetLayout()) : nullptr;
}

// The text alignment of a field shown on the form: its format word's two
// low bits, automatic made right for numbers and money.
uint16_t AlignmentOf(uint16_t formatWord, uint16_t fieldType)
{
    // Format word 5 gives 5 & 3 = 1, used as it stands. Format word 7 gives 3, the automatic one:
    // 2 for a number or money field, 0 for other types.
    const uint16_t alignment = formatWord & 3;
    if (alignment != 3)
        return alignment;
    return fieldType & (eng::fieldtype::kNumber | eng::fieldtype::kMoney) ? 2 : 0;
}

// The commands after which a column change can no longer be undone: those
// that change or leave the record (0x2113 is the go-to-record command), a
// layout chosen, and the assistant's.
bool EndsLayoutUndo(uint16_t command)
{
    constexpr uint16_t kGoToRecord = 0x2113;
    constexpr uint16_t kCommands[] = {kCmdChooseLayout, kCmdNewRecord,      kCmdDittoRecord, kCmdDeleteRecord,
                                      kCmdCancelChanges, kCmdFirstRecord,   kCmdPreviousRecord, kCmdNextRecord,
                                      kCmdLastRecord,    kCmdEditRecord,    kGoToRecord,     kCmdAskAssistant,
                                      kCmdScripts};
    // The script commands are tested as a range with both ends included; the rest must be listed
    // in the table above.
    return std::find(std::begin(kCommands), std::end(kCommands), command) != std::end(kCommands) ||
           (command >= kCmdFirstScript && command <= kCmdLastScript);
}

}  // namespace

// Sets each column's alignment from its field on the form. A column whose field the form does not
// show, or a call with no form at all, is treated as automatic, so the field's type decides.
uint16_t ApplyColumnAlignments(cTableColumnList& columns, cEngineDatabase& database, const cGraphicList* form)
{
    if (columns.Count() == 0)
        return kColumnListEmpty;
    const std::unique_ptr<cFieldCollection> fields =
        form ? form->CollectDisplayFields(true, false) : std::make_unique<cFieldCollection>();
    for (int32_t i = 0; i < columns.Count(); ++i) {
        cTableColumn& column = *columns.At(i);
        const uint16_t type = database.GetFieldType(eng::FieldId(column.GetId()));
        const cDisplayField* field = fields->FindByField(uint16_t(column.GetId()));
        const uint16_t alignment = field ? AlignmentOf(field->GetFormatWord(), type) : AlignmentOf(3, type);
        // Replaces just the two alignment bits and keeps the rest of the format. Format 0x0D with
        // alignment 2 becomes 0x0C | 2 = 0x0E.
        column.SetFormat(uint16_t((column.GetFormat() & ~3u) | alignment));
    }
    return kColumnDone;
}

cTableEditDoc::cTableEditDoc(cRecordSetDoc* records, cEngineSession* session) : cRecordEditDoc(records, session) {}

cTableEditDoc::~cTableEditDoc() = default;

// ---- The window -------------------------------------------------------------------------

cSavedLayout* cTableEditDoc::SavedLayout() const
{
    cDatabaseDocBase* database = GetDatabaseDoc();
    return database ? database->GetCurrentLayout() : nullptr;
}

// Answers the view info that the saved layout owns, creating it there when it is missing or of
// another type. The caller gets a pointer into the saved layout, so a change made through it
// changes that layout. Null when there is no saved layout.
cTableViewInfo* cTableEditDoc::SavedViewInfo()
{
    cSavedLayout* saved = SavedLayout();
    if (!saved)
        return nullptr;
    auto* info = dynamic_cast<cTableViewInfo*>(saved->GetTableViewInfo());
    cEngineDatabase* database = GetSession()->GetDatabase();
    if (!info) {
        saved->SetTableViewInfo(std::make_unique<cTableViewInfo>(cFont()));
        // Fetched again because the layout took over the new object.
        info = dynamic_cast<cTableViewInfo*>(saved->GetTableViewInfo());
    }
    const cGraphicList* form = FormOf(saved);
    // Columns are filled from the form just when the list is missing or empty, so an arrangement
    // kept earlier is not overwritten.
    if (database && form && (!info->GetColumnList() || info->GetColumnList()->Count() == 0)) {
        cEngineFieldCatalog catalog(*database);
        FillTableColumns(catalog, *form, *info);
    }
    // Done on every call, so that an alignment changed on the form reaches columns that were saved
    // before the change.
    if (database && info->GetColumnList())
        ApplyColumnAlignments(*info->GetColumnList(), *database, form);
    return info;
}

// Gives the grid a copy to work on. What the user does to the columns stays in the grid until
// CopyLayoutToSavedLayout carries it back. Without a saved layout the grid starts from an empty
// view info.
std::unique_ptr<cTableViewInfo> cTableEditDoc::WorkingViewInfo()
{
    auto info = std::make_unique<cTableViewInfo>(cFont());
    if (cTableViewInfo* saved = SavedViewInfo())
        info->CopyFrom(*saved);
    return info;
}

void cTableEditDoc::LeaveShownForm()
{
    CopyLayoutToSavedLayout();
}

// Loads the columns of the layout that is now the database's current one, then opens the editor on
// the given field again. If the field is 0, has no column here or cannot be opened, the record set
// is left with no current field.
void cTableEditDoc::ShowNewForm(uint32_t field)
{
    if (!grid_)
        return;
    grid_->SetViewInfo(WorkingViewInfo());
    // Puts the current cell in column 0 of the new columns before MoveGridToPosition, which keeps
    // the current column and would otherwise keep one chosen under the old layout. The row is held
    // to the last one the grid has.
    if (grid_->GetColumns().Count() > 0)
        grid_->GetGrid()->SetCurrentCell(std::min(GetRecordSet().GetCurrentPosition(), grid_->GetRowCount() - 1), 0);
    MoveGridToPosition();
    grid_->InvalidatePanes();
    // The order of the tests matters: the editor is opened only for a field that is named and
    // shown, and a nonzero status from it also clears the current field.
    if (!field || !IsFieldShown(field) || OpenFieldEditor(field) != 0)
        GetRecordSet().SetCurrentField(0);
}

// The rows the grid must have: the stored records, one more while a new record is being entered,
// and at least one. Three records and a new one give 4; an empty database gives 1, with or without
// a new record.
int32_t cTableEditDoc::WantedRows() const
{
    cRecordSetDoc& records = GetRecordSet();
    if (!records.GetResultSet())
        return 1;
    const bool newRow = records.GetCurrentRecordMode() == cCursorMode::kNew;
    return std::max<int32_t>(1, int32_t(records.CountRecords()) + (newRow ? 1 : 0));
}

cWindow* cTableEditDoc::BuildWindow(cWindow* parent, uint16_t)
{
    cWindow* window = BuildFillingWindow(parent);
    const bool built = RunProtected([&] {
        grid_ = new cTableEditGrid(window, window->GetBounds(), WantedRows(), WorkingViewInfo(), *this);
        grid_->SetSizing(kSizeStretch, kSizeStretch);
        grid_->CreatePanes();
        grid_->ClearLayoutChanged();
    });
    if (!built) {
        // The grid goes before the window that encloses it, and grid_ is left null, which the
        // other methods take as a view without a grid.
        delete std::exchange(grid_, nullptr);
        delete window;
        return nullptr;
    }
    return window;
}

// The base class activates first; then the grid is brought to the record set's position, because
// the record may have been changed from another view, and only then is an editor opened on that
// row.
uint16_t cTableEditDoc::ActivateWindow()
{
    const uint16_t result = cRecordEditDoc::ActivateWindow();
    MoveGridToPosition();
    // The field the user was in, in the other view, is edited here too.
    if (const uint32_t field = GetRecordSet().GetCurrentField(); field && IsFieldShown(field))
        OpenFieldEditor(field);
    // The keys go to the cells at once (the open editor took them already).
    if (grid_ && !grid_->GetGrid()->IsEditing())
        grid_->GetGrid()->Activate();
    GetRecordSet().UpdateStatusBar();
    GetRecordSet().UpdateNavigationCommands();
    return result;
}

void cTableEditDoc::CloseDocument()
{
    if (grid_) {
        // Must come while grid_ is still set, since the copy does nothing without a grid and the
        // column changes would be lost.
        CopyLayoutToSavedLayout();
        grid_->GetGrid()->EndEdit();
    }
    // Just the pointers are dropped here. Calls that arrive later find no grid and no print pane
    // and do nothing with them.
    grid_ = nullptr;
    printPane_ = nullptr;
    // Releases the painting cursor before the base class closes the document.
    painting_.reset();
    cRecordEditDoc::CloseDocument();
}

void cTableEditDoc::GetDocName(cString& name)
{
    name = cString(kGroupRecordTexts, kTableViewName, GetAppResourceModule());
}

uint16_t cTableEditDoc::GetToolBarSet()
{
    return kToolFormViewLayout;
}

// ---- Commands ------------------------------------------------------------------------------

uint16_t cTableEditDoc::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    // The table view is already showing, so the command counts as done.
    case kCmdTableView: return 1;
    case kCmdSaveTableLayout: {
        // The command is answered as handled whether the save succeeds, is refused or fails;
        // SaveTableLayout shows its own boxes.
        RunProtected([&] { SaveTableLayout(); });
        return 1;
    }
    case kCmdTableFont: {
        RunProtected([&] { ChooseTableFont(); });
        return 1;
    }
    case kCmdCut:
    case kCmdCopy:
    case kCmdPaste:
    case kCmdEditClear:
    case kCmdSelectAll:
        // An open picture takes the edit commands before a text editor does. With neither open
        // they go on to the base class.
        if (cPictureFieldPane* pane = PicturePane())
            return PictureCommand(*pane, command);
        // The open cell editor's selection: pasted text lands in it.
        if (cCellEditor* editor = grid_ ? grid_->GetGrid()->GetEditField() : nullptr)
            return editor->DoCommand(command, source, value);
        break;
    case kCmdUndo:
        // Undo takes the first that applies: a column change, the open picture, the cell editor's
        // last edit, then the base class. The flag is cleared with the column change, so the next
        // Undo goes to the editors.
        if (layoutUndoable_ && grid_) {
            grid_->ApplyViewInfo();
            layoutUndoable_ = false;
            return 1;
        }
        if (cPictureFieldPane* pane = PicturePane())
            return PictureCommand(*pane, command);
        // The cell editor's own last edit.
        if (cCellEditor* editor = grid_ ? grid_->GetGrid()->GetEditField() : nullptr; editor && editor->CanUndo())
            return editor->DoCommand(command, source, value);
        break;
    default:
        if (grid_ && EndsLayoutUndo(command))
            grid_->ClearLayoutChanged();
        break;
    }
    return cRecordEditDoc::DoCommand(command, source, value);
}

// The open editor when it is a picture's; null when a text editor or none is open. The methods
// that deal with an editor use this to tell the two kinds apart.
cPictureFieldPane* cTableEditDoc::PicturePane() const
{
    return grid_ ? dynamic_cast<cPictureFieldPane*>(grid_->GetGrid()->GetEditPane()) : nullptr;
}

// Answers 1 even when the picture did not change. Except for Undo, PictureAfterCommand works out
// the new picture, and the pane is touched only when it says there is one.
uint16_t cTableEditDoc::PictureCommand(cPictureFieldPane& pane, uint16_t command)
{
    RunProtected([&] {
        cPictureValue changed;
        if (command == kCmdUndo)
            pane.Undo();
        else if (PictureAfterCommand(command, pane.GetEdit().GetPicture(), changed))
            pane.SetPicture(std::move(changed));
    });
    return 1;
}

void cTableEditDoc::UpdateCommands(cCommandState& target)
{
    // The base class sets its states first, so that the ones below have the last word.
    cRecordEditDoc::UpdateCommands(target);
    target.Enable(kCmdSaveTableLayout, 1);
    target.Enable(kCmdTableFont, 1);
    if (cCellEditor* editor = grid_ ? grid_->GetGrid()->GetEditField() : nullptr) {
        editor->UpdateCommands(target);
        target.Enable(kCmdSelectAll, 1);
    }
    // Comes after the cell editor's own update, so a column change that can be undone enables Undo
    // even when the editor has nothing to undo.
    if (layoutUndoable_)
        target.Enable(kCmdUndo, 1);
}

uint16_t cTableEditDoc::RenderClipboardFormat(uint16_t format, HGLOBAL handle)
{
    // Handles the column descriptions alone; other formats, and a view without a grid, are the
    // base class's.
    if (format != kRenderColumnDescriptions || !grid_)
        return cRecordEditDoc::RenderClipboardFormat(format, handle);
    const std::vector<uint8_t> descriptions = grid_->WriteColumnDescriptions();
    const uint16_t written = RenderBytes(handle, descriptions.data(), descriptions.size());
    PaintCurrentField();
    return written;
}

// Carries the grid's columns into the saved layout in memory. Nothing is stored in the database
// until the layout's Save is called, as SaveTableLayout does.
void cTableEditDoc::CopyLayoutToSavedLayout()
{
    cSavedLayout* saved = SavedLayout();
    if (!grid_ || !saved)
        return;
    // Makes sure the object has the right type, because the reference cast below would throw on
    // another one.
    if (!dynamic_cast<cTableViewInfo*>(saved->GetTableViewInfo()))
        saved->SetTableViewInfo(std::make_unique<cTableViewInfo>(cFont()));
    dynamic_cast<cTableViewInfo&>(*saved->GetTableViewInfo()).CopyFrom(grid_->GetViewInfo());
}

// Accepts the open cell edit, checks the right, copies the grid's columns and saves the layout.
// Answers 0 when the outcome needs no message, and otherwise nonzero: the refusal's status, or 1
// after a box or when there is no saved layout.
uint16_t cTableEditDoc::SaveTableLayout()
{
    if (grid_)
        if (const uint16_t refused = AcceptCurrentEdit())
            return refused;
    cEngineSession* session = GetSession();
    // A nonzero answer means the layout may not be saved; this returns before the saved layout is
    // touched.
    if (session->HasItemsOfKind(kSaveLayoutRight) != 0)
        return recstatus::kRefused;
    cSavedLayout* saved = SavedLayout();
    if (!saved)
        return 1;
    eng::Status status = 0;
    {
        // The wait cursor lasts for this block only, so it is gone before a message box opens.
        cWaitCursor wait;
        // Has to come before Save, which would otherwise store the columns as they were at the
        // last copy.
        CopyLayoutToSavedLayout();
        status = saved->Save();
    }
    // Starts zeroed, so its first character can be tested below even when no error text was asked
    // for.
    std::array<char, 256> engineText{};
    if (status != 0)
        session->GetLastErrorText(engineText);
    const cSaveLayoutMessage message = SaveLayoutMessageFor(status, engineText[0] != 0);
    if (message.number == 0)
        return 0;
    // The box's first insert is either the status in hexadecimal or the layout's name, as the
    // chosen message needs; the engine's text is the second.
    const std::string first = message.statusFirst ? HexStatus(status) : saved->GetName();
    if (message.stop)
        ShowTextBox<cStopBox>(BoxOwner(), message.group, message.number, {first.c_str(), engineText.data()});
    else
        ShowTextBox<cWarningBox>(BoxOwner(), message.group, message.number, {first.c_str(), engineText.data()});
    return 1;
}

uint16_t cTableEditDoc::ChooseTableFont()
{
    const cFontDescriptor* cells = grid_ ? grid_->GetViewInfo().GetCellFont() : nullptr;
    if (!cells)
        return 0;
    // The chooser works on a copy, so cancelling leaves the grid's font as it was.
    cFontDescriptor chosen(*cells);
    cFontDescChooser chooser(BoxOwner(), nullptr, chosen);
    if (!DocumentServices().ChooseFont(this, chooser))
        return 0;
    const std::unique_ptr<cFont> font = chosen.MakeFont();
    grid_->LayoutColumns(font.get(), chosen.GetColor(), true);
    grid_->InvalidatePanes();
    return 1;
}

// Sets the row count even if it seems unchanged, and does so before moving, because
// MoveGridToPosition limits the row to the rows there are.
void cTableEditDoc::RebuildRows()
{
    if (!grid_)
        return;
    grid_->SetRowCount(WantedRows());
    MoveGridToPosition();
    grid_->InvalidatePanes();
}

// ---- Printing ------------------------------------------------------------------------------

uint16_t cTableEditDoc::BeginPrinting(uint16_t, const cRect& page)
{
    // The open edit is accepted first, so the pages show what the user typed. If it is refused, 0
    // is answered and no print pane is made.
    if (!grid_ || AcceptCurrentEdit() != recstatus::kOk)
        return 0;
    // Made at the first printing and used again for later ones.
    if (!printPane_)
        printPane_ = new cTableEditPrintPane(GetWindow(), *this, *grid_);
    // Kept for PrintPage, which is not given the page, so this method has to run before any page
    // is printed.
    printRect_ = page;
    return printPane_->CreateView(0, 0);
}

uint16_t cTableEditDoc::GetPageCount(const cRect& page, int32_t& across, int32_t& down)
{
    across = down = 1;
    if (printPane_)
        printPane_->CountPages(page, across, down);
    // The answer is 16 bits wide and is capped: 70000 pages down give 65535 here, while the down
    // argument keeps 70000.
    return uint16_t(std::min<int32_t>(down, UINT16_MAX));
}

void cTableEditDoc::PrintPage(cPort& port, uint16_t column, uint16_t row)
{
    if (printPane_)
        printPane_->PrintPage(port, printRect_, column, row);
}

void cTableEditDoc::EndPrinting()
{
    if (printPane_)
        printPane_->EndPrinting();
}

// ---- Records -------------------------------------------------------------------------------

void cTableEditDoc::ForgetPaintedRecords()
{
    // Dropping the cursor makes GetRecordFieldText build a new one at the next cell it needs from
    // a row that is not being edited, and so read the record again.
    painting_.reset();
}

// Brings the grid in step with the record set: row count first, then the current row, then the
// scrolling. The record set leads; nothing here moves the record.
void cTableEditDoc::MoveGridToPosition()
{
    // A move may have written the record left, or come with another list.
    ForgetPaintedRecords();
    if (!grid_)
        return;
    if (grid_->GetRowCount() != WantedRows())
        grid_->SetRowCount(WantedRows());
    // Rows count from 0. With 5 rows a position of 5 would lie past the end, so row 4 is used.
    const int32_t row = std::min(GetRecordSet().GetCurrentPosition(), grid_->GetRowCount() - 1);
    grid_->MoveToRowKeepColumn(row);
    grid_->GetGrid()->ScrollCellIntoView(row, grid_->GetGrid()->GetCurrentColumn());
}

// Shared path of the moves: the editor is closed, the base class's move runs with no editor open,
// and the grid follows the result.
uint16_t cTableEditDoc::AfterClosingEditor(const std::function<uint16_t()>& move)
{
    CloseFieldEditor();
    return FollowRecordSet(move());
}

// After a success the grid goes to the new position. After a failure the row the grid is on is
// painted again, and the status is passed back unchanged for the caller to act on.
uint16_t cTableEditDoc::FollowRecordSet(uint16_t status)
{
    if (status == recstatus::kOk)
        MoveGridToPosition();
    else if (grid_)
        grid_->RepaintRow(grid_->GetCurrentRow());
    return status;
}

uint16_t cTableEditDoc::MoveFirst()
{
    // The call must name the base class: a plain MoveFirst() would be dispatched back to this
    // override and never end. The same holds for the moves below.
    return AfterClosingEditor([this] { return cRecordEditDoc::MoveFirst(); });
}

uint16_t cTableEditDoc::MoveLast()
{
    return AfterClosingEditor([this] { return cRecordEditDoc::MoveLast(); });
}

uint16_t cTableEditDoc::MoveNext()
{
    return AfterClosingEditor([this] { return cRecordEditDoc::MoveNext(); });
}

uint16_t cTableEditDoc::MovePrevious()
{
    return AfterClosingEditor([this] { return cRecordEditDoc::MovePrevious(); });
}

// The row for the new record comes from MoveGridToPosition, since WantedRows counts one more while
// the record set is in new mode.
uint16_t cTableEditDoc::NewRecord()
{
    return AfterClosingEditor([this] { return cRecordEditDoc::NewRecord(); });
}

uint16_t cTableEditDoc::DeleteRecord(int32_t position)
{
    CloseFieldEditor();
    const uint16_t status = cRecordEditDoc::DeleteRecord(position);
    // Takes a row out only when the grid has too many. With 3 records and 3 rows, a deletion
    // leaves 2 wanted and the row goes; deleting the only record leaves 1 wanted, so its row
    // stays.
    if (status == recstatus::kOk && grid_ && grid_->GetRowCount() > WantedRows())
        grid_->DeleteRow(position);
    return FollowRecordSet(status);
}

uint16_t cTableEditDoc::GoToRecordNumber(int32_t position)
{
    return FollowRecordSet(cRecordEditDoc::GoToRecordNumber(position));
}

uint16_t cTableEditDoc::DoRecordCommand(uint16_t command, uint32_t argument)
{
    // Done before the switch, so a command that has a menu twin meets the same case as that twin.
    command = MenuTwinOf(command);
    switch (command) {
    case kCmdNextField:
    case kCmdPreviousField: {
        if (HasFieldEditor())
            return TabFromCell(command == kCmdPreviousField) ? recstatus::kOk : recstatus::kRefused;
        // Without an editor the move starts in the current field, or the first.
        const uint32_t current = GetRecordSet().GetCurrentField();
        // Either direction opens the editor on the starting field itself and does not step past
        // it. If no field can be entered, the 0 passed on is answered with kNoEnterableField.
        return EnterFieldInRow(current ? current : EndEnterableField(false));
    }
    case kCmdFirstField:
    case kCmdLastField: return EnterFieldInRow(EndEnterableField(command == kCmdLastField));
    case kCmdGoToField: return EnterFieldInRow(argument);
    default: return cRecordEditDoc::DoRecordCommand(command, argument);
    }
}

// Closes the editor before the changes are cancelled, then repaints the row whatever the status,
// so that the cells show the record's values and no longer what was typed.
uint16_t cTableEditDoc::CancelChanges()
{
    CloseFieldEditor();
    const uint16_t status = cRecordEditDoc::CancelChanges();
    if (grid_)
        grid_->RepaintRow(GetRecordSet().GetCurrentPosition());
    return status;
}

// ---- What the grid asks ----------------------------------------------------------------------

void cTableEditDoc::GetRecordFieldText(int32_t row, uint32_t field, cString& text)
{
    cRecordSetDoc& records = GetRecordSet();
    // Cleared first, so that each early return below leaves the cell blank.
    text.Assign("");
    cBrowseCursor* cursor = records.GetCursor();
    if (!records.IsUsable() || !cursor)
        return;
    // The record being edited shows what was typed into it.
    if (row == records.GetCurrentPosition() && cursor->GetRecord() && cursor->GetMode() != cCursorMode::kNone) {
        records.GetRecordFieldText(*cursor->GetRecord(), field, text);
        return;
    }
    cResultSet* set = records.GetResultSet();
    if (!set)
        return;
    // Rows that are not being edited are read through a cursor of the view's own, so painting
    // never moves the record set's cursor. It is kept from cell to cell and made anew when the
    // result set is another one.
    if (!painting_ || painting_->GetResultSet() != set)
        painting_ = std::make_unique<cBrowseCursor>(*GetSession(), set, row);
    else if (painting_->GoTo(row) != recstatus::kOk)
        return;
    // The position is checked because the cursor may not stand on the row asked for; the cell then
    // stays blank and does not show another record's value.
    if (cEngineRecord* record = painting_->GetRecord(); record && painting_->GetPosition() == row)
        records.GetRecordFieldText(*record, field, text);
}

uint16_t cTableEditDoc::TakeEditorValue(uint32_t field)
{
    cRecordSetDoc& records = GetRecordSet();
    if (cPictureFieldPane* pane = PicturePane())
        return StoreEditedPicture(field, pane->GetEdit());
    cCellEditor* editor = grid_ ? grid_->GetGrid()->GetEditField() : nullptr;
    if (!editor) {
        // With no editor there is nothing to store, so the record set just stops naming a current
        // field.
        records.SetCurrentField(0);
        return recstatus::kOk;
    }
    const uint16_t modified = editor->GetModify() ? 1 : 0;
    cString text;
    editor->GetText(text);
    records.SetModifiedFlag(modified);
    // Whatever the reason for the refusal, the caller sees kEditRefused. The editor keeps its text
    // and its modified mark, so the value still counts as unsaved.
    if (StoreFieldValue(field, modified, text.Text()) != recstatus::kOk)
        return recstatus::kEditRefused;
    editor->SetModify(false);
    return recstatus::kOk;
}

// Stores text as a changed value, but for the current record alone; a call for another row is
// ignored.
void cTableEditDoc::StoreCellText(int32_t row, uint32_t field, const cString& text)
{
    if (row == GetRecordSet().GetCurrentPosition())
        StoreFieldValue(field, 1, text.Text());
}

// Drops the current field and its info without storing anything.
void cTableEditDoc::GiveUpCellEdit()
{
    GetRecordSet().SetCurrentField(0);
    ResetFieldInfo();
}

// Moves the record set to the row the user is going to. The open editor's value goes into the
// record before MoveToRecord leaves it; a refusal at either step keeps the user on the old record.
// Once the row differs, a grid must exist.
uint16_t cTableEditDoc::LeaveForRow(int32_t row)
{
    cRecordSetDoc& records = GetRecordSet();
    const int32_t position = records.GetCurrentPosition();
    if (row == position)
        return recstatus::kOk;
    cTableGrid& cells = *grid_->GetGrid();
    if (cells.IsEditing())
        if (const uint16_t refused = TakeEditorValue(uint32_t(cells.GetActiveColumnId())))
            return refused;
    const uint16_t status = MoveToRecord(position, row);
    if (status != recstatus::kOk) {
        // A failed move is reported here, so callers such as EnterCellField return the status
        // without reporting it again.
        ReportStatus(status);
        return status;
    }
    // The record left was written (or, new and empty, dropped with its
    // row): the rows are read again.
    ForgetPaintedRecords();
    if (grid_->GetRowCount() != WantedRows())
        grid_->SetRowCount(WantedRows());
    records.UpdateStatusBar();
    records.UpdateNavigationCommands();
    return recstatus::kOk;
}

// Prepares a cell for editing in three steps: make its row the current record, enter the record if
// it is not locked yet, and name the field as current. A failure at one step stops the later ones.
uint16_t cTableEditDoc::EnterCellField(int32_t row, uint32_t field)
{
    cRecordSetDoc& records = GetRecordSet();
    if (const uint16_t status = LeaveForRow(row))
        return status;
    cBrowseCursor* cursor = records.GetCursor();
    // A lock count of 0 means the record has not been entered for editing; when it is already
    // held, moving between its cells does not enter it again.
    if (cursor && cursor->GetLockCount() == 0) {
        uint32_t named = 0;
        const uint16_t status = EnterRecord(records.GetCurrentPosition(), named);
        if (status != recstatus::kOk) {
            ReportStatus(status);
            return status;
        }
    }
    records.SetCurrentField(field);
    records.UpdateStatusBar();
    ShowFieldInfo(field);
    return recstatus::kOk;
}

// Answers 1 when the editor has moved to another cell and 0 when it stays. The value is accepted
// first, so a refused one keeps the user in the cell.
uint16_t cTableEditDoc::TabFromCell(bool backwards)
{
    cTableGrid& cells = *grid_->GetGrid();
    // Row and field are read before the edit is accepted, and the walk to the next field starts
    // from them.
    const int32_t row = cells.GetActiveRow();
    const uint32_t field = uint32_t(cells.GetActiveColumnId());
    if (cells.AcceptEdit(row, cells.GetActiveColumn()) != 0)
        return 0;
    // The editor stays where it is when the target is not reached, and so
    // must the field the record set names: the walk may have named others.
    const uint32_t named = GetRecordSet().GetCurrentField();
    const uint32_t target = TabTarget(field, backwards);
    const int32_t column = grid_->GetColumns().IndexOfId(int32_t(target));
    // The target may be a field that has no column in this table; that counts as not reached.
    if (target && column >= 0) {
        cells.RepaintCell(row, cells.GetActiveColumn());
        if (cells.EnterCell(row, column) == 0) {
            cells.ScrollCellIntoView(row, column);
            return 1;
        }
    }
    GetRecordSet().SetCurrentField(named);
    return 0;
}

uint16_t cTableEditDoc::EnterFieldInRow(uint32_t field)
{
    if (!field)
        return recstatus::kNoEnterableField;
    // Without usable records or a grid there is nothing to enter, and this is not treated as an
    // error.
    if (!GetRecordSet().IsUsable() || !grid_)
        return recstatus::kOk;
    uint32_t target = 0;
    if (const uint16_t status = OpenEditorAtField(field, target))
        return status;
    // Runs after the editor is open, when the current column is the one to bring into view.
    grid_->GetGrid()->ScrollCellIntoView(GetRecordSet().GetCurrentPosition(), grid_->GetGrid()->GetCurrentColumn());
    return recstatus::kOk;
}

// Finds the field that Tab leads to, or 0 when there is none. The field reached can differ from
// the neighbour asked for, which is why target is answered and not previous.
uint32_t cTableEditDoc::TabTarget(uint32_t field, bool backwards)
{
    uint32_t target = 0;
    if (backwards) {
        const uint32_t previous = PreviousEnterableField(field);
        if (!previous) {
            ReportStatus(recstatus::kNoPreviousField);
            return 0;
        }
        return ReachField(previous, target) == recstatus::kOk ? target : 0;
    }
    if (const uint16_t status = AdvanceField(field, target)) {
        ReportStatus(status);
        return 0;
    }
    return target;
}

// ---- The view side of the record layer ----------------------------------------------------------

uint16_t cTableEditDoc::AcceptCurrentEdit()
{
    // No open editor means nothing is waiting to be stored, which counts as accepted.
    if (!grid_ || !grid_->GetGrid()->IsEditing())
        return recstatus::kOk;
    const cTableGrid& cells = *grid_->GetGrid();
    return grid_->CellActionById(cells.GetActiveRow(), cells.GetActiveColumnId(), 1) ? recstatus::kEditRefused
                                                                                      : recstatus::kOk;
}

// Ends the edit but keeps the user's place. Answers 1 when an editor was open and 0 when there was
// none.
uint16_t cTableEditDoc::CloseFieldEditor()
{
    if (!grid_ || !grid_->GetGrid()->IsEditing())
        return 0;
    ResetFieldInfo();
    cTableGrid& cells = *grid_->GetGrid();
    // The active cell is noted before EndEdit, then made the current cell of both the inner grid
    // and the table view so that the two agree. A column of -1 becomes 0.
    const int32_t row = cells.GetActiveRow();
    const int32_t column = std::max(0, cells.GetActiveColumn());
    cells.EndEdit();
    cells.SetCurrentCell(row, column);
    grid_->SetCurrentCell(row, column);
    return 1;
}

uint16_t cTableEditDoc::OpenFieldEditor(uint32_t field)
{
    if (!grid_ || !IsFieldShown(field))
        return recstatus::kNoEnterableField;
    const int32_t row = GetRecordSet().GetCurrentPosition();
    // A new record may be current before the grid has a row for it: with 3 rows and position 3 the
    // grid grows before the cell is entered.
    if (row >= grid_->GetRowCount())
        grid_->SetRowCount(WantedRows());
    return grid_->CellActionById(row, int32_t(field), 0);
}

uint16_t cTableEditDoc::HasFieldEditor()
{
    return grid_ && grid_->GetGrid()->IsEditing() ? 1 : 0;
}

uint16_t cTableEditDoc::EditorHasText()
{
    // A picture counts as content, so the record layer can ask the same question of either kind of
    // editor.
    if (cPictureFieldPane* pane = PicturePane())
        return pane->GetEdit().HasPicture() ? 1 : 0;
    cCellEditor* editor = grid_ ? grid_->GetGrid()->GetEditField() : nullptr;
    if (!editor)
        return 0;
    cString text;
    editor->GetText(text);
    return text.Length() ? 1 : 0;
}

uint16_t cTableEditDoc::IsEditorModified()
{
    if (cPictureFieldPane* pane = PicturePane())
        return pane->GetEdit().IsChanged() ? 1 : 0;
    cCellEditor* editor = grid_ ? grid_->GetGrid()->GetEditField() : nullptr;
    return editor && editor->GetModify() ? 1 : 0;
}

cPictureEdit* cTableEditDoc::GetPictureEditor()
{
    cPictureFieldPane* pane = PicturePane();
    return pane ? &pane->GetEdit() : nullptr;
}

// Replaces the editor's whole text; without a text editor nothing happens.
void cTableEditDoc::InsertEditorText(const char* text)
{
    cCellEditor* editor = grid_ ? grid_->GetGrid()->GetEditField() : nullptr;
    if (!editor)
        return;
    editor->SetText(text);
    // Marks the text as changed, so that TakeEditorValue stores it as a modified value.
    editor->SetModify(true);
}

// Answers kOk even when no picture is being edited; the picture given is then dropped.
uint16_t cTableEditDoc::InsertEditorPicture(cPictureValue picture)
{
    if (cPictureFieldPane* pane = PicturePane())
        pane->SetPicture(std::move(picture));
    return recstatus::kOk;
}

void cTableEditDoc::PaintCurrentField()
{
    // The whole row is painted, not just one cell. The test passes over a record that has no row
    // in the grid yet.
    if (grid_ && GetRecordSet().GetCurrentPosition() < grid_->GetRowCount())
        grid_->RepaintRow(GetRecordSet().GetCurrentPosition());
}

// Reads the rows again and repaints, but unlike RebuildRows it leaves the grid's current cell
// where it is.
void cTableEditDoc::RedisplayRecord()
{
    ForgetPaintedRecords();
    if (!grid_)
        return;
    if (grid_->GetRowCount() != WantedRows())
        grid_->SetRowCount(WantedRows());
    grid_->InvalidatePanes();
}

// Shown means that the field has a column, even if that column is scrolled out of sight.
uint16_t cTableEditDoc::IsFieldShown(uint32_t field)
{
    return grid_ && grid_->GetColumns().IndexOfId(int32_t(field)) >= 0 ? 1 : 0;
}

// The order for walking the fields: first the form's own order, then the columns the form does not
// have, from the first column on. With columns 3, 1, 2 and a form that walks 1, 3, 5, the result
// is 1, 3, 2.
std::vector<uint32_t> cTableEditDoc::GetFieldOrder()
{
    std::vector<uint32_t> order;
    if (!grid_)
        return order;
    const cTableColumnList& columns = grid_->GetColumns();
    // Passes a field that has a column and is not listed yet. It looks at order as it grows, so a
    // field placed twice on the form, or found in both loops, is listed once.
    const auto shown = [&](uint32_t field) {
        return columns.IndexOfId(int32_t(field)) >= 0 &&
               std::find(order.begin(), order.end(), field) == order.end();
    };
    if (cLayoutObject* form = LayoutObjectOf(SavedLayout()))
        if (std::unique_ptr<cFieldNavigator> navigator = form->CreateFieldNavigator()) {
            navigator->Reset();
            for (const cFieldObject* object = navigator->First(); object; object = navigator->Next())
                if (shown(object->GetFieldId()))
                    order.push_back(object->GetFieldId());
        }
    for (int32_t i = 0; i < columns.Count(); ++i)
        if (shown(uint32_t(columns.At(i)->GetId())))
            order.push_back(uint32_t(columns.At(i)->GetId()));
    return order;
}
