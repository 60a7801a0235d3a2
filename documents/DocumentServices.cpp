// The base class's answers: what the document tree finds of a room that is
// not there.
#include "documents/DocumentServices.h"

#include "app/MenuManager.h"
#include "app/MeridianApp.h"
#include "app/MessageException.h"
#include "documents/Constants.h"
#include "platform/ksscl/ksscl/Document.h"
#include "platform/ksscl/ksscl/Window.h"

namespace {

cDocumentServices baseServices;
cDocumentServices* installed = nullptr;

cMeridianApp* RunningApplication()
{
    return dynamic_cast<cMeridianApp*>(GetApplication());
}

}  // namespace

cDocumentServices& DocumentServices()
{
    return installed ? *installed : baseServices;
}

cDocumentServices* SetDocumentServices(cDocumentServices* services)
{
    cDocumentServices* previous = installed;
    installed = services;
    return previous;
}

void ThrowNotAvailable()
{
    throw cMessageException(kMessageNotAvailable);
}

cMenuManager* cDocumentServices::GetMenuManager()
{
    cMeridianApp* application = RunningApplication();
    return application ? application->GetMenuManager() : nullptr;
}

// The frame keeps showing the application's menu manager, which stays the
// application's.
void cDocumentServices::InstallMenus(cMenuManager* menus)
{
    cMeridianApp* application = RunningApplication();
    if (!menus || !application)
        return;
    menus->RebuildMenu();
    if (cFrameWindow* frame = application->GetMainWindow())
        frame->SetMenu(menus, 2);
}

cDocument* cDocumentServices::GetMenuDocument()
{
    cMeridianApp* application = RunningApplication();
    return application ? application->GetMenuDocument() : menuDocument_;
}

void cDocumentServices::SetMenuDocument(cDocument* document)
{
    if (cMeridianApp* application = RunningApplication())
        application->SetMenuDocument(document);
    else
        menuDocument_ = document;
}

cMeridianStatusBar* cDocumentServices::GetStatusBar()
{
    cMeridianApp* application = RunningApplication();
    return application ? application->GetStatusBar() : nullptr;
}

cAppToolDirector* cDocumentServices::GetToolDirector()
{
    cMeridianApp* application = RunningApplication();
    return application ? application->GetToolDirector() : nullptr;
}

void cDocumentServices::SelectToolBarLayout(uint16_t layout)
{
    if (cAppToolDirector* director = GetToolDirector())
        director->SetLayout(layout);
}

void cDocumentServices::SetToolBarDocument(cDocument* document)
{
    toolBarDocument_ = document;
    if (cAppToolDirector* director = GetToolDirector())
        director->SetCommandTarget(document);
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






cSortSpecDlg* cDocumentServices::NewSortDialog(cRetrieveMgrDoc&, cSortSpec*)
{
    ThrowNotAvailable();
}

cTableViewInfo* cDocumentServices::NewTableViewInfo()
{
    ThrowNotAvailable();
}

cTableColumnList* cDocumentServices::NewTableColumnList(int32_t)
{
    ThrowNotAvailable();
}
