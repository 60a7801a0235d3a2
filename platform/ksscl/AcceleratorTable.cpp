// Reading accelerator tables within their bytes, and matching keys.
#include "platform/ksscl/AcceleratorTable.h"

#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/ResourceBlock.h"
#include "platform/win/Constants.h"
#include "platform/win/Keyboard.h"

#include <string>

namespace {

// Loads one table in the constructor and throws at the first bad entry, so a finished object holds
// only distinct pairs of key and modifiers, with no zero key or command. The constructor tests
// each new entry with the same lookup that later serves callers, and the message overload reduces
// a key press to that lookup.
constexpr size_t kEntrySize = 6;

}  // namespace

cAcceleratorTable::cAcceleratorTable(const cModule& module, uint16_t number)
{
    const cResourceBlock block(module, kResourceType, number);
    const uint16_t count = block.Word(0, "the count of keys");
    // The size must fit the count exactly: 2 keys need 2 + 2 * 6 = 14 bytes, and both 13 and 15
    // are refused.
    if (block.Size() != 2 + count * kEntrySize)
        block.Refuse("it holds " + std::to_string(block.Size()) + " bytes for " + std::to_string(count) + " keys");
    for (size_t i = 0; i < count; ++i) {
        const size_t at = 2 + i * kEntrySize;
        const Entry entry{block.Word(at, "a key's modifiers"), block.Word(at + 2, "a key"),
                          block.Word(at + 4, "a key's command")};
        if (entry.key == 0 || entry.command == 0)
            block.Refuse("key " + std::to_string(i + 1) + " has no key or no command");
        // entries_ holds only the keys before this one, so the later of two equals is reported.
        // Zero commands were refused above, so 0 can only mean not found.
        if (Translate(entry.modifiers, entry.key) != 0)
            block.Refuse("key " + std::to_string(i + 1) + " is given twice");
        entries_.push_back(entry);
    }
}

uint16_t cAcceleratorTable::Translate(uint16_t modifiers, uint16_t key) const
{
    for (const Entry& entry : entries_)
        if (entry.key == key && entry.modifiers == modifiers)
            return entry.command;
    return 0;
}

uint16_t cAcceleratorTable::Translate(const cMessage& message) const
{
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN)
        return 0;
    return Translate(ModifiersHeld(), message.wParam);
}

uint16_t cAcceleratorTable::ModifiersHeld()
{
    uint16_t modifiers = 0;
    if (GetKeyState(VK_MENU) < 0)
        modifiers |= kKeyAlt;
    if (GetKeyState(VK_CONTROL) < 0)
        modifiers |= kKeyControl;
    if (GetKeyState(VK_SHIFT) < 0)
        modifiers |= kKeyShift;
    return modifiers;
}
