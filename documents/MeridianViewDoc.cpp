// The view document: window, accelerators, help, status text, the answers
// of display fields and text placeholders, clipboard rendering and the text
// export of records.
#include "documents/MeridianViewDoc.h"

#include "core/AppServices.h"
#include "core/Constants.h"
#include "core/GlobalMemory.h"
#include "core/MenuManager.h"
#include "core/MeridianStatusBar.h"
#include "core/PictureValue.h"
#include "documents/Constants.h"
#include "documents/DatabaseDocBase.h"
#include "documents/DocumentServices.h"
#include "documents/Protected.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineRecord.h"
#include "engine/EngineSession.h"
#include "engine/ResultSet.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Clipboard.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Help.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/File.h"
#include "platform/kssclutl/Module.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

// The field's text between quotes, a quote inside written twice.
void AppendQuoted(std::string& line, const std::string& text)
{
    line += '"';
    for (char c : text) {
        if (c == '"')
            line += '"';
        line += c;
    }
    line += '"';
}

void WriteAll(cFile& file, const std::string& bytes)
{
    uint32_t count = uint32_t(bytes.size());
    if (!file.Write(bytes.data(), count) || count != bytes.size())
        throw cFileException();
}

}  // namespace

cMeridianViewDoc::cMeridianViewDoc(cDatabaseDocBase* database, cEngineSession* session)
    : cMeridianDoc(database, session)
{
}

cMeridianViewDoc::cMeridianViewDoc(cMeridianDoc* parent, cEngineSession* session) : cMeridianDoc(parent, session) {}

cMeridianViewDoc::~cMeridianViewDoc()
{
    DeleteWindow();
}

void cMeridianViewDoc::DeleteWindow()
{
    if (window_ && LookupWindowObject(windowId_) == window_)
        delete window_;
    window_ = nullptr;
    windowId_ = 0;
}

uint16_t cMeridianViewDoc::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    case kCmdHelpContents:
        if (cApplication* application = GetApplication())
            application->GetHelp().ShowContext(GetHelpContext());
        return 1;
    case kCmdRenderClipboard:
        RenderClipboardFormat(uint16_t(pendingRequest_ >> 16), HGLOBAL(pendingRequest_ & 0xFFFF));
        return 1;
    default:
        return cMeridianDoc::DoCommand(command, source, value);
    }
}

cWindow* cMeridianViewDoc::BuildFillingWindow(cWindow* parent)
{
    // The size of the window without a parent to fill.
    constexpr int32_t kLoneWidth = 640;
    constexpr int32_t kLoneHeight = 400;
    auto* window = new cDocWindow(parent, this);
    window->Create(0, parent ? parent->GetBounds() : cRect::FromSize(0, 0, kLoneWidth, kLoneHeight));
    window->SetSizing(kSizeStretch, kSizeStretch);
    return window;
}

void cMeridianViewDoc::UpdateCommands(cCommandState& target)
{
    cMeridianDoc::UpdateCommands(target);
}

uint16_t cMeridianViewDoc::ActivateWindow()
{
    if (!window_)
        return 0;
    window_->Activate();
    return 1;
}

uint16_t cMeridianViewDoc::CanClose(uint16_t reason, uint16_t ask)
{
    if (!ask)
        return 1;
    return QuerySaveChanges(reason) ? 1 : 0;
}

void cMeridianViewDoc::CloseDocument()
{
    if (cApplication* application = GetApplication())
        if (cClipboard* clipboard = application->GetClipboard())
            clipboard->Flush();
    if (cDatabaseDocBase* database = GetDatabaseDoc())
        database->DetachViewDoc(this);
    DeleteWindow();
}

cMenuManager* cMeridianViewDoc::UpdateMenus(cMenuManager* menus)
{
    cMeridianDoc::UpdateMenus(menus);
    if (!menus)
        return menus;
    for (uint16_t group : {kGroupDatabase, kGroupEdit, kGroupModes})
        menus->SetGroupState(group, 1);
    cDocumentServices& services = DocumentServices();
    services.UpdateRecentFileItems(*menus);
    services.UpdateScriptItems(*menus, GetDatabaseDoc(), GetSession());
    return menus;
}

void cMeridianViewDoc::UpdateStatusBar(cMeridianStatusBar* statusBar)
{
    if (!statusBar)
        return;
    statusBar->ClearPanes();
    const uint32_t context = GetHelpContext();
    if (context == 0)
        return;
    const uint32_t id = context + kStatusTextOffset;
    std::string text;
    const cModule* module = GetAppResourceModule();
    if (id <= 0xFFFF && module && module->FindString(kPlainStringGroup, uint16_t(id), text))
        statusBar->SetPane1Text(cString(text));
}

void cMeridianViewDoc::GetDocName(cString& name)
{
    GetNameString(name);
}

uint16_t cMeridianViewDoc::GetFieldBorderOverride()
{
    return kFieldBorderOwn;
}

uint16_t cMeridianViewDoc::ClassifyField(eng::FieldId field)
{
    cEngineSession* session = GetSession();
    cEngineDatabase* database = session ? session->GetDatabase() : nullptr;
    if (!database || database->GetRightsWordA() == 0)
        return kFieldClassPlain;
    return (database->GetFieldType(field) & 0x80) ? kFieldClassLong : kFieldClassPlain;
}

uint16_t cMeridianViewDoc::GetFieldText(eng::FieldId, cString& text)
{
    text.LoadResource(kTreeTextGroup, kTextTestValues, GetAppResourceModule());
    return 0;
}

uint16_t cMeridianViewDoc::GetDisplayFieldText(eng::FieldId field, cDisplayField*, cString& text)
{
    return GetFieldText(field, text);
}

uint16_t cMeridianViewDoc::GetFieldPicture(eng::FieldId, cPictureValue& picture)
{
    picture = cPictureValue(std::make_unique<cPersistentMetafile>());
    return 0;
}

uint16_t cMeridianViewDoc::GetDisplayFieldPicture(eng::FieldId field, cDisplayField*, cPictureValue& picture)
{
    return GetFieldPicture(field, picture);
}

uint16_t cMeridianViewDoc::GetFieldInfoText(eng::FieldId field, cString& text)
{
    cEngineSession* session = GetSession();
    if (cEngineDatabase* database = session ? session->GetDatabase() : nullptr)
        text = database->GetFieldNameString(field);
    return 0;
}

uint16_t cMeridianViewDoc::GetDisplayFieldInfoText(eng::FieldId field, cDisplayField*, cString& text)
{
    return GetFieldInfoText(field, text);
}

void cMeridianViewDoc::GetDateText(cString& text)
{
    cString other;
    if (cEngineSession* session = GetSession())
        session->GetDatabaseTexts(text, other);
}

void cMeridianViewDoc::GetTimeText(cString& text)
{
    cString other;
    if (cEngineSession* session = GetSession())
        session->GetDatabaseTexts(other, text);
}

cWindow* cMeridianViewDoc::OpenWindow(cWindow* parent, uint16_t flag)
{
    cWindow* window = nullptr;
    RunWithRetries<cException>(kWindowBuildAttempts, [&] {
        window = BuildWindow(parent, flag);
        if (window) {
            SetWindow(window);
            LoadAccelerators();
        }
    });
    return window;
}

cWindow* cMeridianViewDoc::SetWindow(cWindow* window)
{
    window_ = window;
    windowId_ = window ? window->GetWindowId() : 0;
    return window_;
}

uint16_t cMeridianViewDoc::SetFieldDrawMode(uint16_t mode)
{
    fieldDrawMode_ = mode;
    return fieldDrawMode_;
}

void cMeridianViewDoc::LoadAccelerators()
{
    if (accelerators_ != 0)
        return;
    if (const uint16_t id = GetAcceleratorId())
        accelerators_ = DocumentServices().LoadAcceleratorTable(id);
}

uint16_t cMeridianViewDoc::RenderClipboardFormat(uint16_t format, HGLOBAL handle)
{
    return format == kRenderStatusTexts ? RenderStatusTexts(handle) : 0;
}

// The three pane texts one after another, each ended by a zero byte; 0,
// writing nothing, when they do not fit the block.
uint16_t cMeridianViewDoc::RenderStatusTexts(HGLOBAL handle)
{
    std::string texts;
    const cMeridianStatusBar* statusBar = DocumentServices().GetStatusBar();
    for (uint16_t pane = 1; pane <= 3; ++pane) {
        if (statusBar)
            texts += statusBar->GetPaneText(pane).Bytes();
        texts += '\0';
    }
    return RenderBytes(handle, texts.data(), texts.size());
}

uint16_t cMeridianViewDoc::RenderBytes(HGLOBAL handle, const void* bytes, size_t size)
{
    cGlobalLock lock(handle);
    if (size > GlobalSize(handle))
        return 0;
    std::memcpy(lock.GetPointer(), bytes, size);
    return 1;
}

void cMeridianViewDoc::ExportRecordsToText(const char* path)
{
    cFile file(path);
    if (!file.Create() || !file.Open(kFileWrite))
        throw cFileException();
    cResultSet* set = CurrentResultSet();
    cEngineSession* session = GetSession();
    cEngineDatabase* database = session ? session->GetDatabase() : nullptr;
    if (set && database) {
        const uint16_t fields = database->GetFieldCount();
        while (std::unique_ptr<cEngineRecord> record = set->FetchNext()) {
            std::string line;
            for (uint16_t i = 0; i < fields; ++i) {
                cString text;
                AppendQuoted(line, record->GetFieldText(database->GetFieldIdAt(i), text).Bytes());
                if (i + 1 < fields)
                    line += ',';
            }
            line += "\r\n";
            WriteAll(file, line);
            if (record->GetLockCount() != 0)
                record->Unlock();
        }
        set->FetchAt(0);
    }
    if (!file.Close())
        throw cFileException();
}
