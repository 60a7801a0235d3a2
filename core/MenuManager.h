// The menu manager: the program's menus as a list of item records read from
// a menu resource of the resource library, from which the framework menu
// (the manager itself, installed in the frame window) is built again every
// time the menus change. Each record carries a command, its command group,
// a shortcut and a state word; documents and modes switch commands and
// whole groups in and out of the menu through the state words, and the
// frame's key filter looks keys up in the same list (TranslateKey).
//
// Invariants:
//  1. The item list is read once (LoadMenuResource) and keeps its order;
//     afterwards only the state words change (and RemoveItem takes one out).
//  2. An item with state 0 is left out of the menu together with its whole
//     subtree (the items after it with a greater level); an item with the
//     command kMenuHiddenCommand is left out alone, its subtree standing in
//     its place. A subtree makes an item a pop-up.
//  3. Enabling (grey or black entries) is not a state word: it lives in the
//     framework menu. The manager also keeps the enabling of commands that
//     have no entry in the menu just built, so that the shortcut of an item
//     inside a hidden pop-up still works.
#pragma once

#include "platform/ksscl/Menu.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class cHandler;
class cModule;
class cStream;

class cMenuItemRecord : public cObject {
public:
    KS_CLASS_IDENTITY(cMenuItemRecord, cObject)

    uint16_t level = 0;       // 1 for the menu bar, 2 for its pop-ups, ...
    uint16_t group = 0;       // command group
    uint16_t command = 0;     // kMenuSeparatorCommand, kMenuHiddenCommand or a command
    uint16_t keyFlags = 0;    // kKeyAlt, kKeyControl, kKeyShift
    uint16_t virtualKey = 0;  // 0: no shortcut
    uint16_t state = 1;       // 1: in the menu and its shortcut works
    cString text;             // '&' marks the mnemonic
};

// Appends the display name of a shortcut to the target.
using cKeyNameFunction = void (*)(uint16_t keyFlags, uint16_t virtualKey, cString& target);

class cMenuManager : public cMenu {
public:
    // The records are read from resource `menuNumber` of kMenuResourceType
    // in the resource library.
    cMenuManager(cHandler* owner, const cModule* resourceLibrary, uint16_t menuNumber);
    ~cMenuManager() override;

    KS_CLASS_IDENTITY(cMenuManager, cMenu)

    // Reads the items from the menu resource; throws cResourceException
    // when the library has none. Answers 0.
    uint16_t LoadMenuResource();
    // Replaces the items by the records of the stream, up to the first
    // record of level 0; throws cStreamException when the stream ends first.
    void ReadItems(cStream& stream);
    // Empties the framework menu and builds it from the items.
    void RebuildMenu();

    void SetAllStates(uint16_t value);
    void SetCommandState(uint16_t command, uint16_t value);
    void SetGroupState(uint16_t group, uint16_t value);
    // Enables (flag nonzero) or disables every command of the group in the
    // framework menu; the state words stay as they are.
    void EnableGroup(uint16_t group, uint16_t flag);
    // The first item with the command, or none.
    cMenuItemRecord* FindCommand(uint16_t command) const;
    // Gives the menu entry of the command the text of the item `offset`
    // places after the command's first item (0: its own text); nothing when
    // no item has the command or there is no such item.
    void SetAlternateText(uint16_t command, uint16_t offset);
    // 1 when the menu entry of the command carries a check mark.
    uint16_t IsCommandChecked(uint16_t command) const;
    // The command of the first item with the shortcut whose state is set
    // and whose command is enabled after the target set the states (none:
    // as they are), or 0. Only Alt and Control shortcuts, F1 to F15 and Esc
    // are looked up.
    uint16_t TranslateKey(cHandler* target, uint16_t keyFlags, uint16_t virtualKey);
    // Takes the item at the index out of the list and deletes it.
    void RemoveItem(int32_t index);
    // The entry text of the item: its text, and for a shortcut "=" (menu
    // bar) or a tab (pop-ups) and the key's name.
    void ItemText(cString& target, const cMenuItemRecord& item) const;

    int32_t GetItemCount() const { return int32_t(items_.size()); }
    cMenuItemRecord* GetItem(int32_t index) const;
    cHandler* GetOwner() const { return owner_; }
    uint16_t GetMenuNumber() const { return menuNumber_; }

    // The framework menu's command states; see invariant 3.
    void Enable(uint16_t command, uint16_t flag = 1) override;
    void Disable(uint16_t command) override;
    bool IsEnabled(uint16_t command) const override;

    // The key names of shortcuts in entry texts come from this function;
    // without one, entries show no shortcut.
    static void SetKeyNameFunction(cKeyNameFunction function);

private:
    int32_t BuildLevel(cMenu& menu, uint16_t level, int32_t index);
    int32_t SubtreeEnd(int32_t index) const;
    bool HasSubtree(int32_t index) const;
    bool HasEntry(uint16_t command) const;

    cHandler* owner_;
    const cModule* resourceLibrary_;
    uint16_t menuNumber_;
    std::vector<std::unique_ptr<cMenuItemRecord>> items_;
    std::map<uint16_t, bool> enabled_;  // commands without an entry
};
