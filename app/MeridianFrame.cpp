// The main window's key filter.
#include "app/MeridianFrame.h"

#include "app/AppChores.h"
#include "app/MeridianApp.h"
#include "controls/KeyText.h"
#include "core/DocumentsProvider.h"
#include "core/MenuManager.h"
#include "core/Preferences.h"
#include "platform/ksscl/Document.h"
#include "platform/ksscl/Port.h"
#include "platform/win/Constants.h"

#include <memory>

// Turns key-down messages into commands, which FilterMessage posts as chores instead of running
// them itself. CommandTarget is asked once per key, and its answer serves both the menu lookup and
// the posted chore. The accelerator setting is a copy taken at construction, so a changed
// preference counts only after ReadAcceleratorSetting runs again.
cMeridianFrame::cMeridianFrame(cMeridianApp& application) : application_(application)
{
    ReadAcceleratorSetting();
}

void cMeridianFrame::ReadAcceleratorSetting()
{
    const cPreferences* preferences = application_.GetPreferences();
    // Without preferences the setting reads as 0, which FilterMessage passes on as "off".
    accelerators_ = preferences ? uint16_t(preferences->DOSAccelerators) : 0;
}

cHandler* cMeridianFrame::CommandTarget()
{
    cAppDatabaseDoc* database = application_.GetCurrentDatabase();
    if (!database)
        return this;
    cHandler* focused = application_.GetCurrentHandler(database->GetWindow());
    // Focus on the database document itself counts as no focus, so the search goes on to the
    // current target.
    if (focused && focused != &database->GetDocument())
        return focused;
    // Keys reach the view the menus serve (form design's undo, say): the
    // database document itself takes none of the views' commands.
    cHandler* view = application_.GetCurrentTarget();
    return view && view != &application_ ? view : &database->GetDocument();
}

uint16_t cMeridianFrame::FilterMessage(const cMessage& message)
{
    const bool isKey = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
    if (!isKey || application_.IsBusy())
        return cFrameWindow::FilterMessage(message);
    cAppDatabaseDoc* database = application_.GetCurrentDatabase();
    cHandler* target = CommandTarget();
    uint16_t command = database ? database->TranslateViewAccelerator(message, accelerators_ != 0) : 0;
    cMenuManager* menu = application_.GetMenuManager();
    if (!command && menu)
        command = menu->TranslateKey(target, GetModifierState(), message.wParam);
    // A command of 0 means that neither table knew the key, so the framework must still see the
    // message.
    if (!command)
        return cFrameWindow::FilterMessage(message);
    application_.PostChore(std::make_unique<cCommandChore>(target, command));
    return 0;
}

int32_t cMeridianFrame::FrameExtent(cPoint& extent)
{
    extent.x = 3 * cPort::PixelsPerInch();
    extent.y = 2 * cPort::PixelsPerInch();
    return extent.x;
}
