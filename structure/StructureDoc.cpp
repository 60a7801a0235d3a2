// The structure document: the field list of mode 4, the field definition
// dialog run from it or for a new database, and its exclusive use.
#include "structure/StructureDoc.h"

#include "core/Constants.h"
#include "core/MessageBox.h"
#include "documents/Constants.h"
#include "documents/DatabaseDoc.h"
#include "platform/ksscl/Application.h"
#include "engine/EngineSession.h"
#include "platform/ksscl/ListBox.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/Exception.h"
#include "platform/ksutil/IntlSettings.h"
#include "platform/win/Constants.h"
#include "structure/Constants.h"
#include "structure/FieldDefinitionDlg.h"
#include "structure/PendingFieldStore.h"

#include <algorithm>
#include <iterator>
#include <string_view>

using namespace structure;

void TakeMoneyFormat(const UtilCurrencyFormat& currency, eng::FormatBlock& block)
{
    constexpr size_t kSymbolLimit = sizeof block.currency - 1;
    const std::string_view symbol(currency.symbol.text, std::min<size_t>(currency.symbol.length, kSymbolLimit));
    std::fill(std::begin(block.currency), std::end(block.currency), 0);
    std::copy(symbol.begin(), symbol.end(), block.currency);
    const std::string_view format(currency.format);
    const size_t at = format.find('$');
    const size_t number = format.find('#');
    const bool after = at != std::string_view::npos && number != std::string_view::npos && at > number;
    block.symbolPosition = after ? 2 : 1;
    const bool blank = format.find(' ') != std::string_view::npos;
    block.symbolBlank = blank ? 1 : 2;
    block.moneyDecimals = uint8_t(std::min<uint16_t>(currency.digits, 9) + 1);
}

cStructureDoc::cStructureDoc(cDatabaseDocBase* database, cEngineSession* session, bool exclusive)
    : cMeridianViewDoc(database, session), store_(std::make_unique<cPendingFieldStore>(*session)), exclusive_(exclusive)
{
}

cStructureDoc::~cStructureDoc()
{
    if (exclusive_)
        GetSession()->EndExclusiveUse();
}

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

uint16_t cStructureDoc::DefineFields()
{
    cFieldDefinitionDlg dialog(GetWindow(), *store_, false);
    uint16_t applied = 0;
    try {
        applied = dialog.Run();
    } catch (const cException&) {
        ReloadOrClose();
        throw;
    }
    FillFieldList();
    return applied;
}

cWindow* cStructureDoc::BuildWindow(cWindow* parent, uint16_t)
{
    cWindow* window = BuildFillingWindow(parent);
    const cRect bounds = window->GetBounds();
    fieldList_ = new cListBox(window, cRect::FromSize(0, 0, bounds.Width(), bounds.Height()), kFieldList, LBS_NOTIFY);
    fieldList_->SetSizing(kSizeStretch, kSizeStretch);
    fieldList_->Show();
    FillFieldList();
    return window;
}

uint16_t cStructureDoc::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command == kCmdDefineFields) {
        DefineFields();
        return 1;
    }
    return cMeridianViewDoc::DoCommand(command, source, value);
}

void cStructureDoc::CloseDocument()
{
    fieldList_ = nullptr;
    cMeridianViewDoc::CloseDocument();
}

void cStructureDoc::FillFieldList()
{
    if (!fieldList_)
        return;
    fieldList_->ResetContent();
    for (const auto& entry : store_->Entries()) {
        cString row(entry->name);
        row.Append('\t');
        row.Append(cString(kGroupTypeNames, entry->typeBlock.type));
        fieldList_->AddString(row.Text());
    }
}

void cStructureDoc::ReloadOrClose()
{
    try {
        store_->ReloadAll();
        FillFieldList();
    } catch (const cException&) {
        cWarningBox box(GetWindow(), msg::kEditorClosed, kGroupFieldMessages, kProgramCaptionString,
                        kPlainStringGroup, kBoxOk);
        box.Run();
        // The editor closes from the loop, not from inside its own command.
        auto* database = dynamic_cast<cDatabaseDoc*>(GetDatabaseDoc());
        if (cApplication* application = GetApplication(); database && application)
            application->PostChore(std::make_unique<cSwitchModeChore>(*database, kModeRecordEntry));
    }
}
