// cMeridianFrame: the program's main window. Its key filter turns keys into
// commands: first through the accelerators of the open database's active
// view (while the DOS accelerator setting is on), then through the menu
// manager's shortcuts; either command is posted as a cCommandChore for the
// handler that has the focus. No key becomes a command while the program is
// busy.
#pragma once

#include "platform/ksscl/Window.h"

#include <cstdint>

class cHandler;
class cMeridianApp;

class cMeridianFrame : public cFrameWindow {
public:
    explicit cMeridianFrame(cMeridianApp& application);

    KS_CLASS_IDENTITY(cMeridianFrame, cFrameWindow)

    // 0 when the key was turned into a command; otherwise the framework's
    // answer.
    uint16_t FilterMessage(const cMessage& message) override;
    // Three inches across and two down, in screen pixels; answers the width.
    int32_t FrameExtent(cPoint& extent) override;
    uint16_t GetFrameWord() const override { return frameWord_; }

    // Takes the preferences' DOSAccelerators again.
    void ReadAcceleratorSetting();
    uint16_t GetAcceleratorSetting() const { return accelerators_; }

    // The handler a key's command goes to: with a database open, the
    // handler that has the focus in its window, else the application's
    // current target (the menus' own), else the database document;
    // without one, the frame.
    cHandler* CommandTarget();

private:
    cMeridianApp& application_;
    uint16_t frameWord_ = 0;
    uint16_t accelerators_ = 0;
};
