// The GUI side of tests. Linking the test kit makes one Qt application for
// the whole test program (offscreen under CTest), with the framework's look
// in place, before the first test runs; it goes when the last has run.
//
// Helpers: screenshots of views written as PNG files under
// $KESTREL_TEST_OUTPUT (the build tree's test-output folder) and read back
// for the test to check what they show, work to do once a loop runs
// (RunSoon), a modal dialog driven by a script, and keys sent to the widget
// that has the focus.
#pragma once

#include "platform/ksscl/Geometry.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class cBitmap;
class cDialog;
class cListBox;
class cView;

namespace testkit {

// A screenshot as written to its file: its pixels as colour values
// (RGB(r, g, b)), so that a test can check what it shows. Checks that hold
// on any machine compare areas with each other or with the background,
// never with exact glyphs. An empty one has no path and no pixel, and every
// check on it fails.
class Screenshot {
public:
    Screenshot() = default;
    Screenshot(std::string path, int32_t width, int32_t height, std::vector<uint32_t> pixels, cPoint origin);

    const std::string& Path() const { return path_; }
    bool IsEmpty() const { return pixels_.empty(); }
    cRect Bounds() const { return cRect::FromSize(0, 0, width_, height_); }
    // 0xFFFFFFFF outside the picture.
    uint32_t Pixel(int32_t x, int32_t y) const;
    // Where the view's widget lies in the picture, cut to it; empty when the
    // view would not be seen there.
    cRect AreaOf(const cView& view) const;

    // The colour most of the area's pixels have.
    uint32_t Background(const cRect& area) const;
    uint32_t Background() const { return Background(Bounds()); }
    // The area's colour farthest from its background: the strongest ink
    // drawn there, as smoothed text has many fainter shades (0xFFFFFFFF when
    // nothing is drawn).
    uint32_t Ink(const cRect& area) const;
    // How many of the area's pixels differ from the colour.
    int32_t CountUnlike(const cRect& area, uint32_t colour) const;
    // How many pixels from the point rightwards have its colour (how far a
    // bar filled from the left goes, say).
    int32_t RunLength(cPoint from) const;
    // Something is drawn in the area: not all its pixels are one colour.
    bool HasInk(const cRect& area) const { return CountUnlike(area, Background(area)) > 0; }
    // The whole picture is one colour (or there is none).
    bool IsBlank() const { return !HasInk(Bounds()); }

private:
    std::string path_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<uint32_t> pixels_;
    cPoint origin_;  // the grabbed widget's top left on the screen
};

// The row of the list that the picture shows highlighted: the first band
// of whole pixel rows inside the list's frame whose own background is not
// the list's, counted in bands of its height from the top row shown; -1
// when there is none.
int32_t HighlightedRow(const Screenshot& shot, const cListBox& list);

// Writes the view's window as <name>.png under the test output folder and
// answers it as read back. When nothing could be grabbed, written or read
// back, the test fails naming the file and why, and the answer is empty.
Screenshot WriteScreenshot(const cView& view, const char* name);
// The same of a combo box's drop-down list while it is shown (a window of
// its own, beside the box's).
Screenshot WriteDropDownScreenshot(const cView& comboBox, const char* name);
// The folder (made when missing).
std::string OutputFolder();

// Runs the work from the next loop turn (a modal dialog's, say).
void RunSoon(std::function<void()> work);
// Runs the dialog modally with the script done inside its loop; should the
// script leave the dialog open, it is cancelled after `timeoutMs` and the
// test fails. Answers the dialog's result.
uint16_t ExecuteScripted(cDialog& dialog, std::function<void(cDialog&)> script, int timeoutMs = 5000);

// Sends a key press and release (Qt key code, Qt modifiers) to the widget
// with the focus, or to the view's widget when `view` is given, and throws
// what the program's code threw while handling it.
void PressKey(int qtKey, int qtModifiers = 0, const cView* view = nullptr);
// The same with the framework's virtual key and modifier flags (kKeyAlt,
// kKeyControl, kKeyShift), for the program's tests, which know no Qt.
void PressVirtualKey(uint16_t virtualKey, uint16_t flags = 0, const cView* view = nullptr);
// Types the text (Windows-1252) as the keyboard would, one key press per
// character, to the widget with the focus or to the view's widget.
void TypeKeys(const char* text, const cView* view = nullptr);
// Mouse actions at a point of the view (its own coordinates), delivered to
// the widget under the point as the user's would be, with the framework's
// modifier flags; each throws what the program's code threw meanwhile.
void Click(const cView& view, cPoint point, uint16_t flags = 0);
void DoubleClick(const cView& view, cPoint point, uint16_t flags = 0);
void MousePress(const cView& view, cPoint point, uint16_t flags = 0);
void MouseMove(const cView& view, cPoint point, uint16_t flags = 0);
void MouseRelease(const cView& view, cPoint point, uint16_t flags = 0);
// Input as the window system delivers it (ClickThroughWindow below), that
// the user expects to be taken: the test fails, saying so, when it never
// arrives (a click that does not reach the widget under the point, a key
// that no widget and no shortcut receives), as in a window that a modal
// state left blocked. Each throws what the program's code threw meanwhile.
void ClickAsUser(const cView& view, cPoint point, uint16_t flags = 0);
// The dialog's button (or other control) of the id clicked at its middle as
// the user clicks it. When the dialog has no such control or it is hidden
// or disabled, the test fails, the dialog is ended as cancelled (so that
// the test goes on) and the answer is false.
bool ClickButtonAsUser(cDialog& dialog, uint16_t id);
// To the active window (the main window, when none is active); Qt key code
// and Qt modifiers, or the framework's virtual key and flags.
void PressKeyAsUser(int qtKey, int qtModifiers = 0);
void PressVirtualKeyAsUser(uint16_t virtualKey, uint16_t flags = 0);
// Makes the view's window the active window, so that focus changes there
// are delivered as on a real screen.
void MakeActive(const cView& view);
// Lets the pending events and chores run.
void Pump();
// Whether a modal window (a message box, a dialog) is up.
bool IsModalWindowUp();
// Writes the modal window that is up (a message box, a dialog) as
// <name>.png under the test output folder and answers it as WriteScreenshot
// does. With no modal window up the test fails and the answer is empty.
Screenshot WriteModalScreenshot(const char* name);
// The same, then closes the window as Esc would.
Screenshot WriteModalScreenshotAndClose(const char* name);
// Writes the pop-up window that is up (a graphic menu's grid) as
// WriteModalScreenshot writes a modal one.
Screenshot WritePopupScreenshot(const char* name);
// The same, then closes the pop-up as Esc would.
Screenshot WritePopupScreenshotAndClose(const char* name);

// The main window's menu bar and tool bar, used as a user uses them. A menu
// path names the texts shown, without the mnemonic's '&' and the key text
// after the tab ({"Records", "Find Records..."}); a trailing "..." may be
// left out.
//
// ChooseMenuItem opens each menu of the path as a click would (the program
// sets its entries' states then), chooses the entry and lets the command run;
// it fails the test and answers false when an entry is missing or disabled,
// or a modal window is up, so the menu bar could not be reached.
bool ChooseMenuItem(std::initializer_list<std::string_view> path);
// The same for the first entry of the menu bar that sends the command, for
// tests that name commands rather than texts.
bool ChooseMenuCommand(uint16_t command);
// The command as a user reaches it: the first menu entry that sends it,
// else its button on a tool bar or a designer's tool pane clicked; fails
// the test and answers false when neither is there and enabled.
bool ChooseCommandAsUser(uint16_t command);
// Whether the entry is there and enabled now (the menus opened to see).
bool IsMenuItemEnabled(std::initializer_list<std::string_view> path);
bool HasMenuItem(std::initializer_list<std::string_view> path);
// Every command entry of the menu bar as it stands, with its states as
// its menu's opening sets them.
struct MenuItem {
    std::vector<std::string> path;
    uint16_t command = 0;
    bool enabled = false;
    bool checked = false;
};
std::vector<MenuItem> MenuItems();
// Clicks the tool bar's shown control of the command with the mouse, through
// the main window as the window system delivers a click (a window that a
// modal one blocks takes none), and lets the command run. Fails the test and
// answers false when no shown, enabled control on a tool bar has it.
bool PressToolBarButton(uint16_t command);
// Opens the tool bar's box of the command with a click and clicks the row
// of its list, as a user picks an entry, and lets the command run. Fails
// the test and answers false when no shown, enabled box has it or the row
// is not there.
bool PickInToolBarBox(uint16_t command, int32_t row);
// A click at a point of the view (its own coordinates) delivered through its
// top-level window as the window system delivers it: it reaches the widget
// under the point only when no modal window blocks that window.
void ClickThroughWindow(const cView& view, cPoint point, uint16_t flags = 0);

// Every pixel of the bitmap's images, row by row, as colour values
// (RGB(r, g, b)).
std::vector<uint32_t> PixelsOf(const cBitmap& bitmap);

}  // namespace testkit
