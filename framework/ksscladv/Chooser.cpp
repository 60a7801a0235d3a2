// The screen is the one the system metrics describe, so a test's screen
// size holds here too.
#include "framework/ksscladv/Chooser.h"

#include "platform/ksscl/Application.h"
#include "platform/ksscl/CommonDialog.h"
#include "platform/win/Constants.h"
#include "platform/win/Metrics.h"

cWindow* ChooserOwner()
{
    cApplication* application = GetApplication();
    return application ? application->GetActiveWindow() : nullptr;
}

void CentreOnScreen(cCommonDialogWindow& window)
{
    const cRect frame = window.GetScreenFrame();
    window.MoveTo((GetSystemMetrics(SM_CXSCREEN) - frame.Width()) / 2,
                  (GetSystemMetrics(SM_CYSCREEN) - frame.Height()) / 3);
}

uint16_t AnswerHookMessage(cCommonDialogWindow& window, uint16_t message, uint16_t wParam, bool centred,
                           const std::function<void()>& help)
{
    if (message == WM_COMMAND && wParam == IDC_COMMDLG_HELP) {
        help();
        return 1;
    }
    if (message == WM_SHOWWINDOW && wParam && centred)
        CentreOnScreen(window);
    return 0;
}
