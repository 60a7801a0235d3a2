// Key polling over the installed source.
#include "platform/win/Keyboard.h"

#include "platform/kssclutl/Replaceable.h"

namespace {

constinit cReplaceable<cKeySource*> keySource;

}  // namespace

cKeySource* SetKeySource(cKeySource* source)
{
    return keySource.Replace(source);
}

int16_t GetKeyState(uint16_t virtualKey)
{
    const cKeySource* source = keySource.Get();
    return source && source->IsDown(virtualKey) ? int16_t(0x8000) : 0;
}

int16_t GetAsyncKeyState(uint16_t virtualKey)
{
    cKeySource* source = keySource.Get();
    if (!source)
        return 0;
    const bool pressed = source->TakePress(virtualKey);
    return int16_t((source->IsDown(virtualKey) ? 0x8000 : 0) | (pressed ? 1 : 0));
}
