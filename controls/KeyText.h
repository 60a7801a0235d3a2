// Key combinations: their display names (the menus' shortcut texts come
// from here) and cMeridianKeyText, a field that shows the combination the
// user presses instead of text.
//
// A key name is built from the texts of group 10500 of the resource
// library: "Alt+", "Ctrl+" and "Shift+" in that order for the modifiers
// held, then the key's name (the four arrows by their own texts, any other
// key by the keyboard driver's name); the combination of nothing is text
// 10500 alone.
#pragma once

#include "controls/StandardControls.h"

#include <cstdint>

// The modifiers held now: kKeyAlt, kKeyControl and kKeyShift (1, 2, 4).
uint16_t GetModifierState();
// The name of the combination; key 0 names the modifiers alone.
cString KeyNameText(uint16_t modifiers, uint16_t key);
// The same appended to the target, as the menu manager asks for it.
void AppendKeyNameText(uint16_t modifiers, uint16_t key, cString& target);

class cMeridianKeyText : public cMeridianEditText {
public:
    using cMeridianEditText::cMeridianEditText;

    // Shows the combination; Space without modifiers counts as no key.
    void SetKey(uint16_t modifiers, uint16_t key);
    void GetKey(uint16_t& modifiers, uint16_t& key) const;

    // A key sets the combination (a modifier alone sets the modifiers
    // without a key); Tab moves on as in any field.
    uint16_t HandleKey(uint16_t virtualKey, uint16_t flags) override;
    uint16_t HandleKeystroke(uint16_t virtualKey, uint16_t flags) override;
    // Characters type nothing.
    uint16_t HandleChar(uint16_t character, uint16_t repeat, uint16_t flags) override;

private:
    uint16_t modifiers_ = 0;
    uint16_t key_ = 0;
    bool keyComplete_ = false;
};
