// What the font and colour choosers share: the window that owns their
// common dialogs, and the placing of a dialog on the screen.
#pragma once

#include <cstdint>
#include <functional>

class cCommonDialogWindow;
class cWindow;

// The application's active window, else its main window; none without an
// application.
cWindow* ChooserOwner();
// Moves the dialog, keeping its size, to the middle of the screen across
// and a third of the way down.
void CentreOnScreen(cCommonDialogWindow& window);

// The hook messages both choosers answer: the Help button calls `help`
// and is handled (1); the dialog showing is centred when `centred` is set
// and left to the dialog (0), as is every other message.
uint16_t AnswerHookMessage(cCommonDialogWindow& window, uint16_t message, uint16_t wParam, bool centred,
                           const std::function<void()>& help);

// Sets the running chooser of a class for its lifetime.
template <class Chooser>
class cRunningChooser {
public:
    cRunningChooser(Chooser*& slot, Chooser* chooser) : slot_(slot) { slot_ = chooser; }
    ~cRunningChooser() { slot_ = nullptr; }
    cRunningChooser(const cRunningChooser&) = delete;
    cRunningChooser& operator=(const cRunningChooser&) = delete;

private:
    Chooser*& slot_;
};
