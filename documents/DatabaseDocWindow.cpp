// The database window: its look, its close box and its redraw, and the
// walk that brings a window tree up to date.
#include "documents/DatabaseDocWindow.h"

#include "core/Constants.h"
#include "documents/DatabaseDoc.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Color.h"
#include "platform/ksscl/Port.h"
#include "platform/win/Constants.h"
#include "platform/win/SysColor.h"

#include <vector>

// Ties a window to one open database: closing is passed on as an application command, and a redraw
// makes that database current. RefreshWindows works on its own, on whatever view tree it is given.
// The constructor binds database_ before it calls Create, so OnCreate can rely on it.
cDatabaseDocWindow::cDatabaseDocWindow(cWindow* parent, cDatabaseDoc& database, uint32_t style)
    : cDocWindow(parent, &database), database_(database)
{
    Create(style, cRect());
}

void cDatabaseDocWindow::OnCreate()
{
    SetWindowStyle(GetWindowStyle() & ~(WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_SYSMENU));
}

uint16_t cDatabaseDocWindow::EraseBackground(cPort& port, const cRect& area)
{
    if (IsIconic() || !erase_)
        return cDocWindow::EraseBackground(port, area);
    port.FillRect(area, cColor(GetSysColor(COLOR_WINDOW)));
    return 1;
}

uint16_t cDatabaseDocWindow::CloseRequest()
{
    // Without an application the request is dropped.
    if (cApplication* application = GetApplication())
        application->DoCommand(kCmdCloseDatabase, this, 0);
    return 0;
}

void cDatabaseDocWindow::Redraw()
{
    cDocWindow::Redraw();
    database_.MakeCurrentDatabase();
}

uint16_t RefreshWindows(cView& window)
{
    if (!window.IsVisible())
        return 0;
    // Children update before their parent, and the loop walks a copy of the list, so a changed
    // tree does not upset its iterators.
    const std::vector<cView*> children = window.GetChildren();
    for (cView* child : children)
        if (child->IsVisible())
            RefreshWindows(*child);
    window.Update();
    return 1;
}
