// Help and F1 of the print dialogs.
#include "printing/HelpedDialog.h"

#include "platform/ksscl/Application.h"
#include "platform/ksscl/Help.h"
#include "platform/win/Constants.h"

namespace {

// Sends both the Help button and a plain F1 through DoCommand, which shows helpContext_, and hands
// every other command and key to cBaseDialog.
constexpr uint16_t kHelpButton = 1038;

}  // namespace

uint16_t cHelpedDialog::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command != kHelpButton)
        return cBaseDialog::DoCommand(command, source, value);
    if (cApplication* application = GetApplication())
        application->GetHelp().ShowContext(helpContext_);
    // The command counts as handled even when there is no application to show help.
    return 1;
}

uint16_t cHelpedDialog::HandleKey(uint16_t virtualKey, uint16_t flags)
{
    if (virtualKey == VK_F1 && flags == 0)
        return DoCommand(kHelpButton);
    return cBaseDialog::HandleKey(virtualKey, flags);
}
