// The keyboard state that the program polls: whether a key is down now, and
// whether it was pressed since the last time anyone asked. The window layer
// feeds the state from its key events; tests put in their own source.
//
// The keyboard's layout, as the US keyboard driver describes it: the scan
// code of a virtual key, and the driver's name of a scan code.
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

// MapVirtualKey modes: a virtual key to its scan code; the same with the
// extended keys' 0xE0 prefix in the high byte (the navigation keys, which
// share their scan codes with the keypad).
inline constexpr uint16_t MAPVK_VK_TO_VSC = 0;
inline constexpr uint16_t MAPVK_VK_TO_VSC_EX = 4;
// The scan code of the virtual key in the mode; 0 for a key without one or
// another mode.
uint16_t MapVirtualKey(uint16_t code, uint16_t mode);
// The driver's name of the key that `lParam` describes as a key message
// does (the scan code in bits 16-23, bit 24 set for an extended key), in
// the buffer of `size` characters with its terminating zero; answers the
// name's length (0 for an unknown key).
int16_t GetKeyNameText(uint32_t lParam, char* buffer, int16_t size);
