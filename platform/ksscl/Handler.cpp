// The chain walk of handlers.
#include "platform/ksscl/Handler.h"

#include "platform/ksscl/Application.h"

// Passes commands, command states, keys and characters along a chain of handlers. Each base method
// asks GetNextHandler for the successor and repeats the call there; a handler with none set goes
// on to the application, and where the chain ends the answer is 0.
cHandler* cHandler::GetNextHandler() const
{
    if (next_)
        return next_;
    cApplication* application = GetApplication();
    // The application must not follow itself, or an unhandled command would recurse without end.
    return application == this ? nullptr : application;
}

uint16_t cHandler::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    cHandler* next = GetNextHandler();
    return next ? next->DoCommand(command, source, value) : 0;
}

void cHandler::UpdateCommands(cCommandState& target)
{
    if (cHandler* next = GetNextHandler())
        next->UpdateCommands(target);
}

uint16_t cHandler::HandleKey(uint16_t virtualKey, uint16_t flags)
{
    cHandler* next = GetNextHandler();
    return next ? next->HandleKey(virtualKey, flags) : 0;
}

uint16_t cHandler::HandleChar(uint16_t character, uint16_t repeat, uint16_t flags)
{
    cHandler* next = GetNextHandler();
    return next ? next->HandleChar(character, repeat, flags) : 0;
}
