// Key polling over the installed source.
#include "platform/win/Keyboard.h"

namespace {

cKeySource* installed = nullptr;

}  // namespace

cKeySource* SetKeySource(cKeySource* source)
{
    cKeySource* previous = installed;
    installed = source;
    return previous;
}

int16_t GetKeyState(uint16_t virtualKey)
{
    return installed && installed->IsDown(virtualKey) ? int16_t(0x8000) : 0;
}

int16_t GetAsyncKeyState(uint16_t virtualKey)
{
    if (!installed)
        return 0;
    const bool pressed = installed->TakePress(virtualKey);
    return int16_t((installed->IsDown(virtualKey) ? 0x8000 : 0) | (pressed ? 1 : 0));
}
