// The common font and colour dialogs. Choosing is a service
// (cCommonDialogs): the framework's shows Qt's dialogs in the framework's
// look, and tests put in one that answers for the user.
//
// Both dialogs call the record's hook, when it has one, with the messages
// the old dialogs sent their hooks: WM_SHOWWINDOW (wParam 1) as the dialog
// shows, and WM_COMMAND with IDC_COMMDLG_HELP when its Help button (shown
// for CF_SHOWHELP and CC_SHOWHELP) is pressed. A hook that answers 0
// leaves the message to the dialog. Through the window it is given, a hook
// may move the dialog and set its title.
//
// Flags the framework's dialogs take: for fonts CF_FIXEDPITCHONLY (only
// fixed-pitch faces), CF_EFFECTS (underline, strike-out and the colour),
// CF_SHOWHELP and CF_INITTOLOGFONTSTRUCT (start from the logical font);
// for colours CC_RGBINIT (start from the colour) and CC_SHOWHELP. The
// colour dialog always shows its custom colours, so CC_FULLOPEN changes
// nothing.
#pragma once

#include "platform/ksscl/Font.h"
#include "platform/ksscl/Geometry.h"

#include <cstdint>
#include <functional>

class cDeviceContext;
class cWindow;

// What a hook may do with the dialog's window.
class cCommonDialogWindow {
public:
    virtual ~cCommonDialogWindow() = default;
    // The window's rectangle on the screen.
    virtual cRect GetScreenFrame() const = 0;
    // Moves the window without sizing or activating it.
    virtual void MoveTo(int32_t x, int32_t y) = 0;
    virtual void SetTitle(const char* title) = 0;
};

// Answers 1 when it handled the message.
using cCommonDialogHook =
    std::function<uint16_t(cCommonDialogWindow& window, uint16_t message, uint16_t wParam, uint32_t lParam)>;

struct cChooseFontRecord {
    static constexpr uint32_t kSize = 46;

    uint32_t structSize = kSize;
    cWindow* owner = nullptr;
    // The printer whose faces the dialog offers besides the screen's.
    cDeviceContext* printer = nullptr;
    // In and out; its height in pixels.
    cLogFont* logFont = nullptr;
    int16_t pointSize = 0;  // out: tenths of a point
    uint32_t flags = 0;
    uint32_t colors = 0;  // in and out: the text colour
    uint32_t customData = 0;
    cCommonDialogHook hook;
    uint16_t fontType = 0;
    int16_t sizeMin = 0;
    int16_t sizeMax = 0;
};

struct cChooseColorRecord {
    static constexpr uint32_t kSize = 32;
    static constexpr size_t kCustomColors = 16;

    uint32_t structSize = kSize;
    cWindow* owner = nullptr;
    uint32_t rgbResult = 0;  // in and out
    // In and out: kCustomColors values, or none.
    uint32_t* customColors = nullptr;
    uint32_t flags = 0;
    cCommonDialogHook hook;
};

class cCommonDialogs {
public:
    virtual ~cCommonDialogs() = default;
    // True when the user confirmed a choice, which the record then holds;
    // a cancelled dialog leaves the record as it was.
    virtual bool ChooseFont(cChooseFontRecord& record) = 0;
    virtual bool ChooseColor(cChooseColorRecord& record) = 0;
};

// Answers the dialogs it replaces; none puts the framework's back.
cCommonDialogs* SetCommonDialogs(cCommonDialogs* dialogs);

bool ChooseFont(cChooseFontRecord& record);
bool ChooseColor(cChooseColorRecord& record);
