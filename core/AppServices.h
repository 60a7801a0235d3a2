// What the error boxes, message boxes and dialogs of the application core
// need of the program's application object: the resource module their texts
// and templates come from, and the switching off and on of the program's
// windows around a modal box. The application implements it and hands
// itself to CreateMemoryReserve; until then the boxes use the default
// module and leave the windows alone.
#pragma once

#include <cstdint>

class cModule;

class cAppServices {
public:
    // The resource library the program's texts and templates come from.
    virtual const cModule* GetResourceModule() const = 0;
    // Disables every enabled window of the program but the tool bar;
    // EnableAppWindows enables those again, redrawing them when asked.
    virtual void DisableAppWindows() = 0;
    virtual void EnableAppWindows(uint16_t redraw) = 0;

protected:
    ~cAppServices() = default;
};

// The application given to CreateMemoryReserve while the reserve exists,
// else none.
cAppServices* GetAppServices();
// The module the application core loads its texts from: the application's
// resource module, else the default module (which may be none).
const cModule* GetAppResourceModule();
