// Accelerator tables: keys that stand for commands in one kind of view,
// read from the resource library. The frame's key filter asks the active
// view's table before the menus' shortcuts.
//
// Resource layout (type 9, little-endian): a u16 count, then per key
// {modifiers u16 (kKeyAlt 1, kKeyControl 2, kKeyShift 4), virtual key u16,
// command u16}. A key matches only with exactly its modifiers held.
#pragma once

#include <cstdint>
#include <vector>

class cModule;
struct cMessage;

class cAcceleratorTable {
public:
    static constexpr uint16_t kResourceType = 9;

    struct Entry {
        uint16_t modifiers = 0;
        uint16_t key = 0;
        uint16_t command = 0;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    // Table `number` of the module. Throws cDamagedResourceException, which
    // names the table and the fault, when it is missing, cut short, longer
    // than its count, or holds a key twice or a key without a command.
    cAcceleratorTable(const cModule& module, uint16_t number);

    // The command of the key with these modifiers; 0 when the table has
    // none.
    uint16_t Translate(uint16_t modifiers, uint16_t key) const;
    // The same for a key message (WM_KEYDOWN, WM_SYSKEYDOWN) with the
    // modifiers held now; 0 for any other message.
    uint16_t Translate(const cMessage& message) const;
    const std::vector<Entry>& GetEntries() const { return entries_; }

    // kKeyAlt, kKeyControl and kKeyShift of the keys held now.
    static uint16_t ModifiersHeld();

private:
    std::vector<Entry> entries_;
};
