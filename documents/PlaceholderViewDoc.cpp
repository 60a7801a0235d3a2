// The empty view of record entry while the record views are missing.
#include "documents/PlaceholderViewDoc.h"

#include "core/AppServices.h"
#include "core/Constants.h"
#include "core/MeridianStatusBar.h"
#include "documents/Constants.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Window.h"

namespace {

// The size of the window without a parent to fill.
constexpr int32_t kLoneWidth = 640;
constexpr int32_t kLoneHeight = 400;

}  // namespace

cPlaceholderViewDoc::cPlaceholderViewDoc(cDatabaseDocBase* database, cEngineSession* session, uint16_t toolBarSet)
    : cMeridianViewDoc(database, session), toolBarSet_(toolBarSet)
{
}

cWindow* cPlaceholderViewDoc::BuildWindow(cWindow* parent, uint16_t)
{
    auto* window = new cDocWindow(parent, this);
    window->Create(0, parent ? parent->GetBounds() : cRect::FromSize(0, 0, kLoneWidth, kLoneHeight));
    window->SetSizing(kSizeStretch, kSizeStretch);
    return window;
}

void cPlaceholderViewDoc::UpdateStatusBar(cMeridianStatusBar* statusBar)
{
    cMeridianViewDoc::UpdateStatusBar(statusBar);
    if (statusBar)
        statusBar->SetPane1Text(cString(kMessageGroup, kMessageNotAvailable, GetAppResourceModule()));
}
