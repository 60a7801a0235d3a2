// The GUI side of tests. Linking the test kit makes one Qt application for
// the whole test program (offscreen under CTest), with the framework's look
// in place, before the first test runs; it goes when the last has run.
//
// Helpers: screenshots of views written as PNG files under
// $KESTREL_TEST_OUTPUT (the build tree's test-output folder), work to do
// once a loop runs (RunSoon), a modal dialog driven by a script, and keys
// sent to the widget that has the focus.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class cDialog;
class cView;

namespace testkit {

// Writes the view's window as <name>.png under the test output folder and
// answers the file's path.
std::string WriteScreenshot(const cView& view, const char* name);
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
// Makes the view's window the active window, so that focus changes there
// are delivered as on a real screen.
void MakeActive(const cView& view);
// Lets the pending events and chores run.
void Pump();
// Writes the modal window that is up (a message box, a dialog) as
// <name>.png under the test output folder, then closes it as Esc would;
// answers the file's path, or nothing when no modal window is up.
std::string WriteModalScreenshotAndClose(const char* name);
// The width of the picture in the image file; 0 when it cannot be read.
int ImageWidth(const std::string& path);

}  // namespace testkit
