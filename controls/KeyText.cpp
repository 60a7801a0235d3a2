// Key names and the key-name field.
#include "controls/KeyText.h"

#include "controls/Constants.h"
#include "core/AppServices.h"
#include "platform/ksscl/AcceleratorTable.h"
#include "platform/ksscl/Constants.h"
#include "platform/win/Constants.h"
#include "platform/win/Keyboard.h"

#include <array>

namespace {

// The driver's names are at most this long.
constexpr int16_t kKeyNameSize = 64 + 1;

// The arrows' scan codes and their texts.
struct cArrowName {
    // The plain scan code, without the prefix byte of extended keys, since KeyNameText compares it
    // with what MAPVK_VK_TO_VSC returns.
    uint16_t scan;
    uint16_t text;
};
constexpr cArrowName kArrows[] = {
    {72, kKeyNameUp}, {80, kKeyNameDown}, {77, kKeyNameRight}, {75, kKeyNameLeft}};

cString KeyText(uint16_t number)
{
    return cString(kKeyNameGroup, number, GetAppResourceModule());
}

// Knows the general codes only, not the separate left and right ones such as VK_LSHIFT.
bool IsModifierKey(uint16_t key)
{
    return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU;
}

// The driver's name: the scan code in bits 16-23 and, for the navigation
// keys, the extended bit, so that Home is not named after the keypad key
// that shares its scan code.
cString DriverKeyName(uint16_t key)
{
    // The extended mapping puts a prefix byte above the scan code. Home gives 0xE047, which
    // becomes 0x01470000: scan code 0x47 in its place and bit 24 set.
    const uint16_t scan = MapVirtualKey(key, MAPVK_VK_TO_VSC_EX);
    const uint32_t lParam = uint32_t(scan & 0xFF) << 16 | (scan & 0xFF00 ? 1u << 24 : 0);
    // Zero-filled, so a key for which the driver has no name yields an empty text.
    std::array<char, kKeyNameSize> name{};
    GetKeyNameText(lParam, name.data(), kKeyNameSize);
    return cString(name.data());
}

}  // namespace

uint16_t GetModifierState()
{
    return cAcceleratorTable::ModifiersHeld();
}

cString KeyNameText(uint16_t modifiers, uint16_t key)
{
    if (modifiers == 0 && key == 0)
        return KeyText(kKeyNameNone);
    cString text;
    if (modifiers & kKeyAlt)
        text.Append(KeyText(kKeyNameAlt));
    if (modifiers & kKeyControl)
        text.Append(KeyText(kKeyNameCtrl));
    if (modifiers & kKeyShift)
        text.Append(KeyText(kKeyNameShift));
    // Modifiers alone keep their trailing plus, as in "Ctrl+", which shows that a key is still to
    // come.
    if (key == 0)
        return text;
    const uint16_t scan = MapVirtualKey(key, MAPVK_VK_TO_VSC);
    for (const cArrowName& arrow : kArrows)
        if (arrow.scan == scan)
            return text.Append(KeyText(arrow.text));
    return text.Append(DriverKeyName(key));
}

void AppendKeyNameText(uint16_t modifiers, uint16_t key, cString& target)
{
    target.Append(KeyNameText(modifiers, key));
}

void cMeridianKeyText::SetKey(uint16_t modifiers, uint16_t key)
{
    modifiers_ = modifiers;
    // With both values 0 the name becomes the text for no combination, so Space serves to empty
    // the field. Shift and Space together stay a real combination.
    key_ = modifiers == 0 && key == VK_SPACE ? 0 : key;
    SetText(KeyNameText(modifiers_, key_).Text());
}

void cMeridianKeyText::GetKey(uint16_t& modifiers, uint16_t& key) const
{
    modifiers = modifiers_;
    key = key_;
}

uint16_t cMeridianKeyText::HandleKey(uint16_t virtualKey, uint16_t flags)
{
    if (virtualKey == VK_TAB)
        return cMeridianEditText::HandleKey(virtualKey, flags);
    // The modifiers come from the keyboard's state, not from the flags passed in.
    const uint16_t modifiers = GetModifierState();
    if (IsModifierKey(virtualKey)) {
        SetKey(modifiers, 0);
    } else {
        SetKey(modifiers, virtualKey);
        keyComplete_ = true;
    }
    return 1;
}

uint16_t cMeridianKeyText::HandleKeystroke(uint16_t virtualKey, uint16_t flags)
{
    if (virtualKey == VK_TAB)
        return cMeridianEditText::HandleKeystroke(virtualKey, flags);
    // Until HandleKey has taken a key that is no modifier, this refreshes the text to the
    // modifiers held now. After that keyComplete_ keeps the finished combination from being
    // overwritten here.
    if (IsModifierKey(virtualKey) && !keyComplete_)
        SetKey(GetModifierState(), 0);
    return 1;
}

uint16_t cMeridianKeyText::HandleChar(uint16_t character, uint16_t repeat, uint16_t flags)
{
    // Reports the character as handled without passing it on; otherwise the letter of a pressed
    // combination would also be typed into the shown name.
    return character == '\t' ? cMeridianEditText::HandleChar(character, repeat, flags) : 1;
}
