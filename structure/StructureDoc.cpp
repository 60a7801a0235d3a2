// The structure document: the field table of mode 4, the field definition
// dialog run from it or for a new database, the commands that open the
// properties and the database's dialogs, and its exclusive use.
#include "structure/StructureDoc.h"

#include "core/Constants.h"
#include "core/ErrorReporter.h"
#include "core/MenuManager.h"
#include "core/MessageBox.h"
#include "platform/ksscl/Port.h"
#include "documents/Constants.h"
#include "documents/DatabaseDoc.h"
#include "platform/ksscl/Application.h"
#include "engine/EngineSession.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/Exception.h"
#include "platform/ksutil/IntlSettings.h"
#include "platform/ksutil/LittleEndian.h"
#include "core/GlobalMemory.h"
#include "platform/win/GlobalMemory.h"
#include "platform/win/Constants.h"
#include "structure/Constants.h"
#include "structure/DatabaseDialogs.h"
#include "structure/FieldDefinitionDlg.h"
#include "structure/FieldTable.h"
#include "structure/MemberGroupsDlg.h"
#include "structure/StructureSettings.h"
#include "structure/TextTableDlg.h"
#include "structure/PendingFieldStore.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

using namespace structure;

// Fills only the money part of the block: symbol, its position, blank and decimals. The other
// members keep what the caller put there, so DefineNewDatabase reads the block from the store
// first and writes it back afterwards.
void TakeMoneyFormat(const UtilCurrencyFormat& currency, eng::FormatBlock& block)
{
    constexpr size_t kSymbolLimit = sizeof block.currency - 1;
    const std::string_view symbol(currency.symbol.text, std::min<size_t>(currency.symbol.length, kSymbolLimit));
    // Zero the whole array before copying. The symbol is cut to one byte less than the array, so
    // at least one zero always follows it and nothing of a longer earlier symbol remains.
    std::fill(std::begin(block.currency), std::end(block.currency), 0);
    std::copy(symbol.begin(), symbol.end(), block.currency);
    const std::string_view format(currency.format);
    const size_t at = format.find('$');
    const size_t number = format.find('#');
    // A format lacking either sign counts as symbol first. The npos tests matter because npos is
    // the largest size_t and a missing '$' would otherwise compare as standing after the '#'. With
    // "#,##0.00 $" the '$' is at 9 and the '#' at 0, giving position 2, and the space gives
    // symbolBlank 1. With "$#,##0.00" the results are 1 and 2.
    const bool after = at != std::string_view::npos && number != std::string_view::npos && at > number;
    block.symbolPosition = after ? 2 : 1;
    const bool blank = format.find(' ') != std::string_view::npos;
    block.symbolBlank = blank ? 1 : 2;
    // The block holds the number of decimals plus one, after capping at nine: 0 digits become 1, 2
    // become 3, and 12 become 10.
    block.moneyDecimals = uint8_t(std::min<uint16_t>(currency.digits, 9) + 1);
}

// The session is dereferenced here for the store, so it must not be null. The exclusive flag is
// only recorded: the constructor does not begin exclusive use, but a document given true ends it
// in its destructor.
cStructureDoc::cStructureDoc(cDatabaseDocBase* database, cEngineSession* session, bool exclusive)
    : cMeridianViewDoc(database, session), store_(std::make_unique<cPendingFieldStore>(*session)), exclusive_(exclusive)
{
}

cStructureDoc::~cStructureDoc()
{
    if (exclusive_)
        GetSession()->EndExclusiveUse();
}

// Returns 0 when the dialog is cancelled or leaves no pending field. In both cases the format
// block in the store stays untouched.
uint16_t cStructureDoc::DefineNewDatabase()
{
    cFieldDefinitionDlg dialog(nullptr, *store_, true);
    if (!dialog.Run() || store_->PendingCount() == 0)
        return 0;
    eng::FormatBlock block;
    store_->GetFieldSet(block);
    TakeMoneyFormat(UtilGetIntlSettings()->currency, block);
    store_->PutFieldSet(block);
    return 1;
}

// Runs the dialog over the open table. The list is filled again even after a cancel, and the
// result tells the caller whether the dialog was accepted.
uint16_t cStructureDoc::DefineFields()
{
    cFieldDefinitionDlg dialog(GetWindow(), *store_, false);
    uint16_t applied = 0;
    try {
        applied = dialog.Run();
    } catch (const cException&) {
        // ReloadOrClose catches a cException from its own reload, so the rethrow below still
        // passes on the dialog's original failure.
        ReloadOrClose();
        throw;
    }
    FillFieldList();
    return applied;
}

namespace {

cString ColumnTitle(uint16_t id)
{
    return cString(kGroupColumnTitles, id);
}

}  // namespace

cWindow* cStructureDoc::BuildWindow(cWindow* parent, uint16_t)
{
    cWindow* window = BuildFillingWindow(parent);
    const cRect bounds = window->GetBounds();
    settings_ = std::make_unique<cStructureSettingsItem>(*GetSession());
    settings_->Load();
    // Sort before the table exists, so its first fill already shows the stored order. A code at or
    // beyond kRowOrders is ignored and the store keeps the order it has.
    if (const uint16_t order = settings_->Settings().orderCode & kOrderMask; order < kRowOrders)
        store_->SortEntries(eRowOrder(order));
    auto info = std::make_unique<cTableViewInfo>(cFont());
    info->SetColumnList(settings_->Settings().BuildColumns(
        cPort::PixelsPerInch(), ColumnTitle));
    table_ = new cFieldTable(window, cRect::FromSize(0, 0, bounds.Width(), bounds.Height()), *store_, std::move(info));
    table_->SetSizing(kSizeStretch, kSizeStretch);
    table_->SetBrokenNotice([this] { CloseBroken(); });
    table_->Show();
    FillFieldList();
    return window;
}

uint16_t cStructureDoc::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command == kCmdDefineFields) {
        DefineFields();
        return 1;
    }
    // This range check is what keeps the array index in EditCurrentProperty within bounds.
    if (command >= kCmdFirstProperty && command <= kCmdLastProperty) {
        EditCurrentProperty(command);
        return 1;
    }
    if (RunDatabaseDialog(command))
        return 1;
    return cMeridianViewDoc::DoCommand(command, source, value);
}

// The order matters. The print pane holds a reference to the table and goes first, and the layout
// is read from the table before the pointer is cleared. From then on the null pointer turns the
// table's users here into no-ops while the base closes.
void cStructureDoc::CloseDocument()
{
    EndPrinting();
    StoreLayout();
    table_ = nullptr;
    cMeridianViewDoc::CloseDocument();
}

void cStructureDoc::UpdateCommands(cCommandState& target)
{
    // The base goes first, so the states set below are the ones that stand. The dialog commands
    // are enabled without asking the session; their gates are tested when the command runs.
    cMeridianViewDoc::UpdateCommands(target);
    for (uint16_t command :
         {kCmdDefineFields, kCmdMembersAndGroups, kCmdPasswordOptions, kCmdDatabaseTexts, kCmdTextTable, kCmdRowOrder,
          kCmdVisibleColumns, kCmdDatabaseFormats, kCmdEngineOption})
        target.Enable(command, 1);
    for (uint16_t command : {kCmdPrintPreview, kCmdPrint, kCmdPrintSetup, kCmdPageSetup})
        target.Enable(command, table_ ? 1 : 0);
    for (uint16_t command = kCmdFirstProperty; command <= kCmdLastProperty; ++command)
        target.Enable(command, 1);
}

// Any pane from an earlier run is deleted first, so repeated calls do not leak one. Returns 0 with
// no pane left when there is no table or the view cannot be created.
uint16_t cStructureDoc::BeginPrinting(uint16_t, const cRect& page)
{
    EndPrinting();
    if (!table_)
        return 0;
    printPane_ = new cFieldTablePrintPane(table_->GetEnclosure(), page, *table_);
    printPane_->Hide();
    if (printPane_->CreateView(0, 0))
        return 1;
    EndPrinting();
    return 0;
}

// The result repeats the count down, while both counts go out through the references. Without a
// pane, or when it cannot count, the base answers instead.
uint16_t cStructureDoc::GetPageCount(const cRect& page, int32_t& across, int32_t& down)
{
    if (!printPane_ || !printPane_->CountPages(page, across, down))
        return cMeridianViewDoc::GetPageCount(page, across, down);
    return uint16_t(down);
}

void cStructureDoc::PrintPage(cPort& port, uint16_t column, uint16_t row)
{
    if (printPane_)
        printPane_->PrintPage(port, printPane_->GetPageRect(), column, row);
}

void cStructureDoc::EndPrinting()
{
    // The member is null before the pane's destructor runs, and deleting null does nothing, so
    // this may be called at any time and more than once.
    delete std::exchange(printPane_, nullptr);
}

cMenuManager* cStructureDoc::UpdateMenus(cMenuManager* menus)
{
    cMeridianViewDoc::UpdateMenus(menus);
    if (menus)
        menus->SetGroupState(kGroupStructureMenu, 1);
    return menus;
}

uint16_t cStructureDoc::RenderClipboardFormat(uint16_t format, HGLOBAL handle)
{
    if (!table_ || (format != kRenderColumnDescriptions && format != kRenderCurrentCell))
        return cMeridianViewDoc::RenderClipboardFormat(format, handle);
    cGlobalLock lock(handle);
    auto* block = static_cast<uint8_t*>(lock.GetPointer());
    const uint32_t size = GlobalSize(handle);
    if (format == kRenderCurrentCell) {
        // For this format the block carries input, not output: two 16-bit little-endian numbers.
        // The bytes 02 00 05 00 lead to GoToCell(2, 5).
        if (!block || size < 4)
            return 0;
        table_->GoToCell(little::Read16(block), little::Read16(block + 2));
        return 1;
    }
    const std::vector<uint8_t> descriptions = table_->WriteColumnDescriptions();
    // The caller has already allocated the block, so descriptions that do not fit are refused
    // whole and nothing is written.
    if (!block || descriptions.size() > size)
        return 0;
    std::copy(descriptions.begin(), descriptions.end(), block);
    return 1;
}

// This is the only place that calls Store on the settings. Changes to row order and visible
// columns live in memory until the document closes.
void cStructureDoc::StoreLayout()
{
    if (!table_ || !settings_)
        return;
    settings_->Settings().TakeColumns(table_->GetColumns(), cPort::PixelsPerInch());
    // Closing goes on whatever happens to the layout.
    try {
        settings_->Store();
    } catch (const cException& failure) {
        ReportException(failure);
    }
}

void cStructureDoc::FillFieldList()
{
    if (table_)
        table_->SyncRows();
}

void cStructureDoc::EditCurrentProperty(uint16_t command)
{
    // The commands come in the menu's order, not in the columns'.
    static constexpr int32_t kColumnOfCommand[] = {
        cFieldTable::kName,  cFieldTable::kType,    cFieldTable::kFormat, cFieldTable::kDisplay, cFieldTable::kMarked,
        cFieldTable::kChoice, cFieldTable::kPattern, cFieldTable::kLong,   cFieldTable::kProgram};
    // The command's distance from kCmdFirstProperty picks the column, so the first command edits
    // kName and the third kFormat. The array must keep one entry for each command in the range, in
    // the same order.
    if (table_)
        table_->EditCell(table_->GetCurrentRow(), kColumnOfCommand[command - kCmdFirstProperty]);
}

// Returns false only for a command it does not know, which DoCommand then hands to the base. A
// command whose gate is shut still returns true: its dialog is skipped and the command counts as
// handled.
bool cStructureDoc::RunDatabaseDialog(uint16_t command)
{
    cEngineSession& session = *GetSession();
    // Each command's gate: the kind of item the session must let the user change.
    auto gated = [&](uint16_t kind) { return session.HasItemsOfKind(kind) != 0; };
    switch (command) {
    case kCmdMembersAndGroups:
        if (!gated(0)) {
            cMemberGroupsDlg dialog(GetWindow(), *store_);
            dialog.Run();
        }
        break;
    case kCmdPasswordOptions:
        if (!gated(0))
            RunPasswordOptions(GetWindow(), session);
        break;
    case kCmdDatabaseTexts:
        if (!gated(13)) {
            cDatabaseTextsDlg dialog(GetWindow(), session);
            dialog.Run();
        }
        break;
    case kCmdRowOrder:
        if (!gated(1) && settings_) {
            cStructureSettings& settings = settings_->Settings();
            cRowOrderDlg dialog(GetWindow(), uint16_t(settings.orderCode & kOrderMask));
            if (dialog.Run()) {
                settings.orderCode = dialog.GetOrder();
                // Sorting changes only the store; the refresh after the switch brings the new
                // order to the screen.
                store_->SortEntries(eRowOrder(dialog.GetOrder()));
            }
        }
        break;
    case kCmdVisibleColumns:
        if (!gated(1))
            ChooseVisibleColumns();
        break;
    case kCmdDatabaseFormats:
        if (!gated(13)) {
            cDatabaseFormatDlg dialog(GetWindow(), *store_, session);
            dialog.Run();
        }
        break;
    case kCmdEngineOption:
        if (!gated(13)) {
            cEngineOptionDlg dialog(GetWindow(), session);
            dialog.Run();
        }
        break;
    case kCmdTextTable:
        if (!gated(11)) {
            cTextTableDlg dialog(GetWindow(), *store_);
            dialog.Run();
        }
        break;
    default:
        return false;
    }
    // Reached after every command handled above, even a cancelled or skipped one, because the
    // switch does not record whether anything changed.
    if (table_) {
        table_->BuildHandlers();
        table_->RefreshAll();
    }
    return true;
}

void cStructureDoc::ChooseVisibleColumns()
{
    if (!table_ || !settings_)
        return;
    // The widths and order the user gave the columns stay.
    cStructureSettings& settings = settings_->Settings();
    // Taken before the dialog opens, so the settings hold the current column layout even if the
    // user cancels. BuildColumns below then starts from it.
    settings.TakeColumns(table_->GetColumns(), cPort::PixelsPerInch());
    cVisibleColumnsDlg dialog(GetWindow(), settings.visibleColumns);
    if (!dialog.Run())
        return;
    settings.visibleColumns = dialog.GetMask();
    // Move to the first cell while the old columns are still in place, so the current cell is not
    // left on a column the new list drops.
    table_->GoToCell(0, 0);
    table_->SetColumnList(
        settings.BuildColumns(cPort::PixelsPerInch(), ColumnTitle));
}

void cStructureDoc::CloseBroken()
{
    cWarningBox box(GetWindow(), msg::kEditorClosed, kGroupFieldMessages, kProgramCaptionString, kPlainStringGroup,
                    kBoxOk);
    box.Run();
    // The editor closes from the loop, not from inside its own command.
    auto* database = dynamic_cast<cDatabaseDoc*>(GetDatabaseDoc());
    // The cast gives null for a document of another type, and then no switch is posted: the user
    // sees only the warning.
    if (cApplication* application = GetApplication(); database && application)
        application->PostChore(std::make_unique<cSwitchModeChore>(*database, kModeRecordEntry));
}

// Brings store and table back in step after a failed dialog. If that fails too, the editor is
// closed rather than left showing rows that may not match the store.
void cStructureDoc::ReloadOrClose()
{
    try {
        store_->ReloadAll();
        FillFieldList();
    } catch (const cException&) {
        CloseBroken();
    }
}
