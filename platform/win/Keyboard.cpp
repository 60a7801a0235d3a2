// Key polling over the installed source.
#include "platform/win/Keyboard.h"

#include "platform/kssclutl/Replaceable.h"
#include "platform/win/Constants.h"

#include <cstring>
#include <string>

namespace {

constinit cReplaceable<cKeySource*> keySource;

struct cKeyRow {
    uint16_t virtualKey;
    uint8_t scan;
    bool extended;
    const char* name;
};

// The keys that are not letters or digits.
constexpr cKeyRow kKeys[] = {
    {VK_ESCAPE, 1, false, "Esc"}, {VK_OEM_MINUS, 12, false, "-"}, {VK_OEM_PLUS, 13, false, "="},
    {VK_BACK, 14, false, "Backspace"}, {VK_TAB, 15, false, "Tab"}, {VK_OEM_4, 26, false, "["},
    {VK_OEM_6, 27, false, "]"}, {VK_RETURN, 28, false, "Enter"}, {VK_CONTROL, 29, false, "Ctrl"},
    {VK_OEM_1, 39, false, ";"}, {VK_OEM_7, 40, false, "'"}, {VK_OEM_3, 41, false, "`"},
    {VK_SHIFT, 42, false, "Shift"}, {VK_OEM_5, 43, false, "\\"}, {VK_OEM_COMMA, 51, false, ","},
    {VK_OEM_PERIOD, 52, false, "."}, {VK_OEM_2, 53, false, "/"}, {VK_MULTIPLY, 55, false, "Num *"},
    {VK_MENU, 56, false, "Alt"}, {VK_SPACE, 57, false, "Space"}, {VK_CAPITAL, 58, false, "Caps Lock"},
    {VK_NUMLOCK, 69, false, "Num Lock"}, {VK_SCROLL, 70, false, "Scroll Lock"}, {VK_SUBTRACT, 74, false, "Num -"},
    {VK_ADD, 78, false, "Num +"}, {VK_DECIMAL, 83, false, "Num Del"}, {VK_DIVIDE, 53, true, "Num /"},
    {VK_HOME, 71, true, "Home"}, {VK_UP, 72, true, "Up"}, {VK_PRIOR, 73, true, "Page Up"},
    {VK_LEFT, 75, true, "Left"}, {VK_RIGHT, 77, true, "Right"}, {VK_END, 79, true, "End"},
    {VK_DOWN, 80, true, "Down"}, {VK_NEXT, 81, true, "Page Down"}, {VK_INSERT, 82, true, "Insert"},
    {VK_DELETE, 83, true, "Delete"},
};

// Rows of letters and digits: their scan codes run on from the first.
struct cKeyRun {
    const char* keys;
    uint8_t firstScan;
};
constexpr cKeyRun kRuns[] = {{"1234567890", 2}, {"QWERTYUIOP", 16}, {"ASDFGHJKL", 30}, {"ZXCVBNM", 44}};

// The keypad keys' names, by scan code from 71, where the navigation keys
// share them.
constexpr const char* kKeypad[] = {"Num 7", "Num 8", "Num 9", "", "Num 4", "Num 5", "Num 6", "",
                                   "Num 1", "Num 2", "Num 3", "Num 0"};
constexpr uint8_t kFirstKeypadScan = 71;
constexpr uint16_t kKeypadKeys[] = {VK_NUMPAD0 + 7, VK_NUMPAD0 + 8, VK_NUMPAD0 + 9, 0, VK_NUMPAD0 + 4,
                                    VK_NUMPAD0 + 5, VK_NUMPAD0 + 6, 0, VK_NUMPAD0 + 1, VK_NUMPAD0 + 2,
                                    VK_NUMPAD0 + 3, VK_NUMPAD0};

// The function keys: F1 to F10 from scan 59, F11 and F12 at 87 and 88, F13
// to F24 from 100.
uint8_t FunctionKeyScan(uint16_t n)
{
    return uint8_t(n <= 10 ? 58 + n : n <= 12 ? 76 + n : 87 + n);
}

struct cKey {
    uint8_t scan = 0;
    bool extended = false;
    std::string name;
};

cKey Describe(uint16_t virtualKey)
{
    for (const cKeyRow& row : kKeys)
        if (row.virtualKey == virtualKey)
            return {row.scan, row.extended, row.name};
    for (const cKeyRun& run : kRuns)
        for (size_t i = 0; run.keys[i]; ++i)
            if (uint16_t(run.keys[i]) == virtualKey)
                return {uint8_t(run.firstScan + i), false, std::string(1, run.keys[i])};
    for (size_t i = 0; i < std::size(kKeypadKeys); ++i)
        if (kKeypadKeys[i] && kKeypadKeys[i] == virtualKey)
            return {uint8_t(kFirstKeypadScan + i), false, kKeypad[i]};
    if (virtualKey >= VK_F1 && virtualKey <= VK_F24) {
        const uint16_t n = uint16_t(virtualKey - VK_F1 + 1);
        return {FunctionKeyScan(n), false, "F" + std::to_string(n)};
    }
    return {};
}

std::string NameOfScan(uint8_t scan, bool extended)
{
    if (scan == 0)
        return {};
    for (const cKeyRow& row : kKeys)
        if (row.scan == scan && row.extended == extended)
            return row.name;
    for (uint16_t key = 0; key <= 0xFF; ++key) {
        const cKey described = Describe(key);
        if (described.scan == scan && !described.extended)
            return described.name;
    }
    return {};
}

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

uint16_t MapVirtualKey(uint16_t code, uint16_t mode)
{
    const cKey key = Describe(code);
    if (mode == MAPVK_VK_TO_VSC)
        return key.scan;
    if (mode == MAPVK_VK_TO_VSC_EX)
        return uint16_t(key.scan | (key.extended && key.scan ? 0xE000 : 0));
    return 0;
}

int16_t GetKeyNameText(uint32_t lParam, char* buffer, int16_t size)
{
    if (!buffer || size <= 0)
        return 0;
    const std::string name = NameOfScan(uint8_t(lParam >> 16), (lParam & (1u << 24)) != 0);
    const size_t length = std::min(name.size(), size_t(size - 1));
    std::memcpy(buffer, name.data(), length);
    buffer[length] = '\0';
    return int16_t(length);
}
