// The keyboard state that the program polls: whether a key is down now, and
// whether it was pressed since the last time anyone asked. The window layer
// feeds the state from its key events; tests put in their own source.
#pragma once

#include <cstdint>

class cKeySource {
public:
    virtual ~cKeySource() = default;
    virtual bool IsDown(uint16_t virtualKey) const = 0;
    // Answers and forgets a press seen since the last poll of the key.
    virtual bool TakePress(uint16_t virtualKey) = 0;
};

// Answers the source it replaces; none leaves every key up.
cKeySource* SetKeySource(cKeySource* source);

// Bit 15 set while the key is down.
int16_t GetKeyState(uint16_t virtualKey);
// Bit 15 while down, bit 0 when pressed since the last call for the key.
int16_t GetAsyncKeyState(uint16_t virtualKey);
