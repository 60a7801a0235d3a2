// The empty view of record entry while the record views are missing.
#include "documents/PlaceholderViewDoc.h"

#include "core/AppServices.h"
#include "core/Constants.h"
#include "core/MeridianStatusBar.h"
#include "documents/Constants.h"

cPlaceholderViewDoc::cPlaceholderViewDoc(cDatabaseDocBase* database, cEngineSession* session, uint16_t toolBarSet)
    : cMeridianViewDoc(database, session), toolBarSet_(toolBarSet)
{
}

cWindow* cPlaceholderViewDoc::BuildWindow(cWindow* parent, uint16_t)
{
    // The second argument has no influence: the window fills the parent in either case.
    return BuildFillingWindow(parent);
}

void cPlaceholderViewDoc::UpdateStatusBar(cMeridianStatusBar* statusBar)
{
    // The base class goes first, so that the text set below is the one that stays in pane 1. It is
    // handed a null status bar too; only the text here is skipped then.
    cMeridianViewDoc::UpdateStatusBar(statusBar);
    if (statusBar)
        statusBar->SetPane1Text(cString(kMessageGroup, kMessageNotAvailable, GetAppResourceModule()));
}
