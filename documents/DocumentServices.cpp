// The base class's answers: what the document tree finds of a room that is
// not there, and the table view's description, which the table control
// supplies.
#include "documents/DocumentServices.h"

#include "controls/OwnerDrawItems.h"
#include "controls/OwnerDrawLists.h"
#include "controls/TableViewInfo.h"
#include "core/Constants.h"
#include "core/ControlsProvider.h"
#include "core/FontDescChooser.h"
#include "core/MenuManager.h"
#include "core/MessageException.h"
#include "core/ProgramServices.h"
#include "core/StreamContext.h"
#include "documents/Constants.h"
#include "documents/DatabaseDocBase.h"
#include "documents/PlaceholderViewDoc.h"
#include "documents/ReportDesignMgrDoc.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Document.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/Replaceable.h"

namespace {

// The constinit keyword makes the compiler set this holder up before any code runs, so a static
// initialiser elsewhere can already call DocumentServices() without depending on the order in
// which files are initialised.
constinit cReplaceable<cDocumentServices*> documentServices{MadeOnFirstUse<cDocumentServices, cDocumentServices>};

}  // namespace

// The reference is to the object installed at the moment of the call. FakeRooms installs itself
// for its own lifetime, so a reference kept across such a change would still reach the earlier
// object; ask again instead of storing it.
cDocumentServices& DocumentServices()
{
    return *documentServices.Get();
}

// Handing back the previous pointer lets a caller restore it later. This is the signature the
// cReplacement member of FakeRooms is given.
cDocumentServices* SetDocumentServices(cDocumentServices* services)
{
    return documentServices.Replace(services);
}

// Being declared noreturn, this can end a function that has a result type, such as NewSortDialog,
// without a return statement after it.
void ThrowNotAvailable()
{
    throw cMessageException(kMessageNotAvailable);
}

cMenuManager* cDocumentServices::GetMenuManager()
{
    cProgramServices* application = GetProgramServices();
    return application ? application->GetMenuManager() : nullptr;
}

// The frame keeps showing the application's menu manager, which stays the
// application's.
void cDocumentServices::InstallMenus(cMenuManager* menus)
{
    cProgramServices* application = GetProgramServices();
    if (!menus || !application)
        return;
    // The rebuild comes before the frame is given the menus, and it happens even when there is no
    // main window yet.
    menus->RebuildMenu();
    if (cFrameWindow* frame = GetApplication()->GetMainWindow())
        frame->SetMenu(menus, 2);
}

uint16_t cDocumentServices::LoadAcceleratorTable(uint16_t id)
{
    cApplication* application = GetApplication();
    return application ? application->LoadAccelerators(id) : 0;
}

void cDocumentServices::UpdateRecentFileItems(cMenuManager& menus)
{
    if (const cProgramServices* application = GetProgramServices())
        application->UpdateMruMenu(menus);
}

cDocument* cDocumentServices::GetMenuDocument()
{
    // Reading and writing make the same choice: the application's record when there is one,
    // otherwise menuDocument_. A document set before the application object exists is therefore
    // not carried over to it.
    cProgramServices* application = GetProgramServices();
    return application ? application->GetMenuDocument() : menuDocument_;
}

void cDocumentServices::SetMenuDocument(cDocument* document)
{
    if (cProgramServices* application = GetProgramServices())
        application->SetMenuDocument(document);
    else
        menuDocument_ = document;
}

cMeridianStatusBar* cDocumentServices::GetStatusBar()
{
    cProgramServices* application = GetProgramServices();
    return application ? application->GetStatusBar() : nullptr;
}

cAppToolDirector* cDocumentServices::GetToolDirector()
{
    cProgramServices* application = GetProgramServices();
    return application ? application->GetToolDirector() : nullptr;
}

cOwnerDrawItemList* cDocumentServices::GetToolBarList(uint16_t id)
{
    // The director comes from the virtual GetToolDirector, so an override such as FakeRooms' also
    // redirects this lookup, the layout selection and the command target. An item that is no
    // owner-drawn list fails the cast and gives null, just like a missing one.
    cAppToolDirector* director = GetToolDirector();
    return director ? dynamic_cast<cOwnerDrawItemList*>(director->FindItem(id)) : nullptr;
}

cString cDocumentServices::GetToolBarChoice(uint16_t id)
{
    cOwnerDrawItemList* list = GetToolBarList(id);
    // A missing list and a null row both leave the text empty, so callers cannot tell the two
    // apart.
    const cOwnerDrawObject* chosen = list ? list->ItemAt(list->GetSelection()) : nullptr;
    cString text;
    if (chosen)
        chosen->GetText(text);
    return text;
}

void cDocumentServices::SelectToolBarLayout(uint16_t layout)
{
    if (cAppToolDirector* director = GetToolDirector())
        director->SetLayout(layout);
}

void cDocumentServices::SetToolBarDocument(cDocument* document)
{
    // The document is remembered even without a tool bar, so GetToolBarDocument still answers it.
    // The pointer is not owned: set another document or null before this one is deleted.
    toolBarDocument_ = document;
    if (cAppToolDirector* director = GetToolDirector())
        director->SetCommandTarget(document);
}

uint16_t cDocumentServices::ChooseFont(cMeridianDoc*, cFontDescChooser& chooser)
{
    return chooser.Choose();
}

void cDocumentServices::PageSetup(cMeridianDoc&)
{
    ThrowNotAvailable();
}

void cDocumentServices::PrintPreview(cMeridianDoc&, cCollection<cObject>*)
{
    ThrowNotAvailable();
}

void cDocumentServices::Print(cMeridianDoc&, uint16_t, uint16_t)
{
    ThrowNotAvailable();
}

void cDocumentServices::PrintSetup(cMeridianDoc&)
{
    ThrowNotAvailable();
}

// This throws where NewSpecDocument answers none, so a caller need not test the result for null
// but must be ready for the exception.
cSortSpecDlg* cDocumentServices::NewSortDialog(cRetrieveMgrDoc&, cSortSpec*)
{
    ThrowNotAvailable();
}

// ---- The table view's description ---------------------------------------------------

cTableViewInfo* cDocumentServices::NewTableViewInfo()
{
    return new cTableViewInfo(cFont());
}

void cDocumentServices::DeleteTableViewInfo(cTableViewInfo* info)
{
    // The delete belongs here because this file includes the full type. Callers that see only the
    // forward declaration could not run the destructor.
    delete info;
}

cTableColumnList* cDocumentServices::NewTableColumnList(int32_t columns)
{
    // The list stays in a unique_ptr while it fills, so a failed allocation part-way frees it. A
    // count of 3 adds three columns; zero or a negative count gives an empty list.
    auto list = std::make_unique<cTableColumnList>();
    for (int32_t i = 0; i < columns; ++i)
        list->Add(std::make_unique<cTableColumn>());
    return list.release();
}

void cDocumentServices::DeleteTableColumnList(cTableColumnList* list)
{
    delete list;
}

int32_t cDocumentServices::GetColumnCount(const cTableColumnList& list)
{
    return list.Count();
}

cTableColumnList* cDocumentServices::GetColumnList(const cTableViewInfo& info)
{
    // The list still belongs to the description, so do not pass it to DeleteTableColumnList while
    // the description holds it.
    return info.GetColumnList();
}

void cDocumentServices::SetColumnList(cTableViewInfo& info, cTableColumnList* list)
{
    info.SetColumnList(list);
}

void cDocumentServices::CopyViewInfo(cTableViewInfo& to, const cTableViewInfo& from)
{
    to.CopyFrom(from);
}

// The list's two-word operation moves the column at the second index so
// that it ends at the first.
void cDocumentServices::ColumnOperation(cTableColumnList& list, uint16_t to, uint16_t from)
{
    // With columns A, B, C, to 0 and from 2, the order becomes C, A, B.
    list.MoveColumn(to, from);
}

void cDocumentServices::SetViewColour(cTableViewInfo& info, uint32_t colour)
{
    info.SetColor(colour);
}

uint32_t cDocumentServices::GetViewColour(const cTableViewInfo& info)
{
    return info.GetColor();
}

// Font 0 is the header's, 1 the cells', in the order the description
// stores them.
void cDocumentServices::SetViewFont(cTableViewInfo& info, uint16_t which, const cFontDescriptor& font)
{
    // Only 0 selects the header; every other number, not just 1, means the cells. GetViewFont
    // reads by the same rule.
    which == 0 ? info.SetHeaderFont(font) : info.SetCellFont(font);
}

const cRegisteredFont* cDocumentServices::GetViewFont(const cTableViewInfo& info, uint16_t which)
{
    const cFontDescriptor* font = which == 0 ? info.GetHeaderFont() : info.GetCellFont();
    return font ? font->GetFont() : nullptr;
}

uint16_t cDocumentServices::StartNamedScript(cDatabaseDocBase& database, cEngineSession&, const char* name)
{
    // The database document must not route this call back to the services, or the two would call
    // each other without end.
    return database.StartNamedScript(name);
}

cQRDlgDir* cDocumentServices::NewAssistantDialog(cDatabaseDocBase&, cEngineSession&, uint16_t)
{
    ThrowNotAvailable();
}

cQRDlgDir* cDocumentServices::NewScriptDialog(cDatabaseDocBase&, cEngineSession&, const char*)
{
    ThrowNotAvailable();
}

uint16_t cDocumentServices::ParseScriptItem(cQRDlgDir&, uint16_t, cParsedRequest*& request)
{
    // Clearing the pointer keeps a caller from using or deleting a stale request after the failure
    // status.
    request = nullptr;
    return kRequestNotApplicable;
}

void cDocumentServices::EditAssistantPreferences(cDatabaseDocBase&, cEngineSession&)
{
    ThrowNotAvailable();
}

// Until the structure editor is part of the program, a new database starts
// without fields (the stand-in saves at once); the structure mode is not
// available.
cMeridianDoc* cDocumentServices::NewStructureDoc(cDatabaseDocBase& database, cEngineSession& session,
                                                 uint16_t newDatabase)
{
    if (!newDatabase)
        ThrowNotAvailable();
    return new cPlaceholderViewDoc(&database, &session);
}

uint16_t cDocumentServices::SaveStructure(cMeridianDoc& structure)
{
    return dynamic_cast<cPlaceholderViewDoc*>(&structure) ? 1 : 0;
}

cMeridianDoc* cDocumentServices::NewModeDocument(cDatabaseMode mode, cDatabaseDocBase& database,
                                                 cEngineSession& session, uint16_t)
{
    // Every mode but record entry throws before anything is built, and the view choice is ignored.
    if (mode != cDatabaseMode::kRecordEntry)
        ThrowNotAvailable();
    return new cPlaceholderViewDoc(&database, &session, kToolFormViewLayout);
}

cMeridianDoc* cDocumentServices::NewReportDesignManager(cDatabaseDocBase& database, cEngineSession& session)
{
    return new cReportDesignMgrDoc(&database, &session);
}

void cDocumentServices::RunReportChoice(cMeridianDoc& manager)
{
    auto* reports = dynamic_cast<cReportDesignMgrDoc*>(&manager);
    // A manager of another type, such as the tests' ModeView, is refused here, so an override of
    // NewReportDesignManager that builds one needs its own RunReportChoice.
    if (!reports)
        ThrowNotAvailable();
    reports->RunReportChoice();
}

uint16_t cDocumentServices::CopyDatabase(cDatabaseDocBase&, cEngineSession&)
{
    ThrowNotAvailable();
}

uint16_t cDocumentServices::ExportData(cDatabaseDocBase&, cEngineSession&, const char*)
{
    ThrowNotAvailable();
}

uint16_t cDocumentServices::ImportData(cDatabaseDocBase&, uint16_t)
{
    ThrowNotAvailable();
}

std::unique_ptr<cPersistentObject> cDocumentServices::NewFieldLayout(cEngineSession&, const std::vector<int16_t>&,
                                                                     const cFont&)
{
    // Answering null instead of throwing lets the caller carry on without a first layout.
    return nullptr;
}

std::unique_ptr<cPersistentObject> cDocumentServices::ConvertOlderForm(cEngineSession&, uint16_t)
{
    return nullptr;
}
