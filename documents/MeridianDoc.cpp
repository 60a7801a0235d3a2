// The base document: database document and session, the print commands,
// and the defaults of the tree's operations.
#include "documents/MeridianDoc.h"

#include "controls/OwnerDrawItems.h"
#include "core/Constants.h"
#include "core/MenuManager.h"
#include "documents/Constants.h"
#include "documents/DatabaseDocBase.h"
#include "documents/DocumentServices.h"
#include "documents/Protected.h"
#include "engine/SavedLayout.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Window.h"

// The database document is both the parent for the framework and the value of `database_`. A
// document made this way is where the searches through the parents end.
cMeridianDoc::cMeridianDoc(cDatabaseDocBase* database, cEngineSession* session)
    : cDocument(database), database_(database), session_(session)
{
}

// `database_` stays null on purpose: it marks a child, which GetDatabaseDoc and GetParentDocument
// tell by that field.
cMeridianDoc::cMeridianDoc(cMeridianDoc* parent, cEngineSession* session)
    : cDocument(parent), database_(nullptr), session_(session)
{
}

cMeridianDoc::~cMeridianDoc() = default;

cDatabaseDocBase* cMeridianDoc::GetDatabaseDoc() const
{
    if (database_)
        return database_;
    // A child asks its parent, which may ask its own. For a child of a child the call goes up two
    // levels to the document with the field set. A parent of another class, or none, ends the
    // search with null, so callers must check the answer.
    const auto* parent = dynamic_cast<const cMeridianDoc*>(GetParent());
    return parent ? parent->GetDatabaseDoc() : nullptr;
}

uint16_t cMeridianDoc::ShowInDatabaseWindow()
{
    cDatabaseDocBase* database = GetDatabaseDoc();
    return database ? database->ActivateModeView(this) : 0;
}

void cMeridianDoc::SetCurrentLayout(cSavedLayout* layout)
{
    if (cDatabaseDocBase* database = GetDatabaseDoc())
        database->SetCurrentLayout(layout);
}

uint16_t cMeridianDoc::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    case kCmdCloseDatabase:
        // Closing the database is passed straight to the application, not to the framework's
        // document; without an application the command answers 0, as not handled.
        if (cApplication* application = GetApplication())
            return application->DoCommand(command, source, value);
        return 0;
    case kCmdPrintPreview:
        PrintPreview(nullptr);
        return 1;
    case kCmdPageSetup:
        PageSetup();
        return 1;
    case kCmdPrint:
        Print(1, 1);
        return 1;
    case kCmdPrintSetup:
        PrintSetup();
        return 1;
    default:
        return cDocument::DoCommand(command, source, value);
    }
}

void* cMeridianDoc::GetPrintRecord() const
{
    // Goes through the virtual GetPrinterInfo, so a class that overrides that one changes the
    // print record too. Null without a database document.
    return GetPrinterInfo();
}

void cMeridianDoc::PageSetup()
{
    DocumentServices().PageSetup(*this);
}

void cMeridianDoc::PrintPreview(cCollection<cObject>* extraCommands)
{
    DocumentServices().PrintPreview(*this, extraCommands);
}

void cMeridianDoc::Print(uint16_t first, uint16_t second)
{
    DocumentServices().Print(*this, first, second);
}

void cMeridianDoc::PrintSetup()
{
    DocumentServices().PrintSetup(*this);
}

void cMeridianDoc::ProcessItemList(cCollection<cDocumentListItem>& list)
{
    // The count is taken once, so items added during the loop are not visited. With three items
    // and a minimised window, items 0 and 1 are worked through; an empty list then gives -1, and
    // the loop does not run.
    int32_t count = list.Count();
    const cDatabaseDocBase* database = GetDatabaseDoc();
    // A minimised database window leaves the last item out.
    if (database && database->GetDatabaseWindow() && database->GetDatabaseWindow()->IsIconic())
        --count;
    for (int32_t i = 0; i < count; ++i)
        if (cDocumentListItem* item = list.At(i))
            item->PerformListOperation(*this);
}

cCatalogItem* cMeridianDoc::GetFormCatalogItem()
{
    const cDatabaseDocBase* database = GetDatabaseDoc();
    return database ? database->GetCurrentLayout() : nullptr;
}

uint16_t cMeridianDoc::GetPageCount(const cRect&, int32_t& across, int32_t& down)
{
    // Both outputs are set even though there are no pages, so that a caller does not read values
    // left from before.
    across = 0;
    down = 0;
    return 0;
}

cOwnerDrawStrObject* cMeridianDoc::CreateLayoutListItem()
{
    cOwnerDrawStrObject* item = nullptr;
    // When creating the item throws a cException, `item` keeps its null, and that is the answer.
    RunProtected<cException>([&] { item = new cOwnerDrawStrObject("", cOwnerDrawObject::kOwnText); });
    return item;
}

cPrinterInfo* cMeridianDoc::GetPrinterInfo() const
{
    const cDatabaseDocBase* database = GetDatabaseDoc();
    return database ? database->GetPrinterInfo() : nullptr;
}

uint16_t cMeridianDoc::ExecuteRequest(cParsedRequest*)
{
    return kRequestNotApplicable;
}

cMeridianDoc* cMeridianDoc::GetParentDocument() const
{
    // The parent of such a document is the database document itself. Stopping here ends the
    // updates that are passed from child to parent.
    if (database_)
        return nullptr;
    return dynamic_cast<cMeridianDoc*>(GetParent());
}

cMenuManager* cMeridianDoc::UpdateMenus(cMenuManager* menus)
{
    // Null is accepted and handed back.
    if (menus)
        menus->SetAllStates(0);
    return menus;
}

void cMeridianDoc::UpdateStatusBar(cMeridianStatusBar* statusBar)
{
    // Climbs one parent at a time until a class overrides this; at a document with its own
    // database document it ends without doing anything.
    if (cMeridianDoc* parent = GetParentDocument())
        parent->UpdateStatusBar(statusBar);
}

void cMeridianDoc::UpdateToolBar(cAppToolDirector* toolBar)
{
    if (cMeridianDoc* parent = GetParentDocument())
        parent->UpdateToolBar(toolBar);
}
