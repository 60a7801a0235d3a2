// The room's boxes.
#include "exchange/Messages.h"

#include "core/Constants.h"
#include "core/MessageBox.h"
#include "exchange/Constants.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Help.h"
#include "platform/kssclutl/Constants.h"

namespace exchange {

namespace {

// Puts up the message boxes through one template that loads the numbered text, fills in %1, runs
// the box and returns the button pressed. The box class decides the kind of box, and the callers
// choose the buttons and the text group. Refuse builds its box itself because its text takes two
// parameters.
template <class Box>
uint16_t Show(uint16_t number, uint16_t buttons, const std::string& parameter, int16_t group = kGroupExchange)
{
    Box box(nullptr, number, group, kProgramCaptionString, kPlainStringGroup, buttons);
    box.GetText().SubstituteParam(1, parameter.c_str());
    return box.Run();
}

}  // namespace

void Say(uint16_t number, const std::string& parameter)
{
    Show<cInfoBox>(number, kBoxOk, parameter);
}

void Warn(uint16_t number)
{
    Show<cWarningBox>(number, kBoxOk, std::string());
}

void Refuse(uint16_t number, const std::string& first, const std::string& second)
{
    cStopBox box(nullptr, number, kGroupExchange, kProgramCaptionString, kPlainStringGroup, kBoxOk);
    box.GetText().SubstituteParam(1, first.c_str());
    box.GetText().SubstituteParam(2, second.c_str());
    box.Run();
}

uint16_t Ask(uint16_t number, const std::string& parameter)
{
    return Show<cQuestionBox>(number, kBoxYesNo, parameter);
}

// Differs from the one-argument Warn by taking the text's group, so other groups' texts can be
// shown.
void Warn(int16_t group, uint16_t number, const std::string& parameter)
{
    Show<cWarningBox>(number, kBoxOk, parameter, group);
}

uint16_t AskWarning(int16_t group, uint16_t number)
{
    // The button comes back unchanged, so the caller compares it itself.
    return Show<cWarningBox>(number, kBoxYesNo, std::string(), group);
}

void ShowHelpContext(uint32_t context)
{
    // Without an application object the request is silently dropped.
    if (cApplication* application = GetApplication())
        application->GetHelp().ShowContext(context);
}

}  // namespace exchange
