// The menu records and the building of the framework menu from them.
//
// Record layout of the menu resource, little-endian: level (2 bytes; 0 ends
// the list and nothing follows), group (2), command (2), key flags (2),
// virtual key (2), text length n (1), the n text bytes without a zero.
#include "core/MenuManager.h"

#include "core/Constants.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Handler.h"
#include "platform/kssclutl/Stream.h"
#include "platform/win/Constants.h"

namespace {

// Shared by all menu managers; a change shows in entry texts only when they are next composed.
cKeyNameFunction keyNameFunction = nullptr;

// Keys that are shortcuts even without Alt or Control.
bool IsPlainShortcutKey(uint16_t virtualKey)
{
    return (virtualKey >= VK_F1 && virtualKey <= VK_F15) || virtualKey == VK_ESCAPE;
}

}  // namespace

// Only stores its arguments. The list stays empty until LoadMenuResource or ReadItems, and the
// library must still exist when LoadMenuResource is called.
cMenuManager::cMenuManager(cHandler* owner, const cModule* resourceLibrary, uint16_t menuNumber)
    : owner_(owner), resourceLibrary_(resourceLibrary), menuNumber_(menuNumber)
{
}

cMenuManager::~cMenuManager() = default;

uint16_t cMenuManager::LoadMenuResource()
{
    cResourceStream resource(resourceLibrary_, menuNumber_, kMenuResourceType);
    ReadItems(resource);
    return 0;
}

void cMenuManager::ReadItems(cStream& stream)
{
    // The old records are deleted first, so pointers from GetItem or FindCommand end here. If the
    // stream throws midway, the records read so far remain.
    items_.clear();
    for (;;) {
        cMenuItemRecord record;
        record.level = stream.ReadWord();
        if (record.level == 0)
            return;
        record.group = stream.ReadWord();
        record.command = stream.ReadWord();
        record.keyFlags = stream.ReadWord();
        record.virtualKey = stream.ReadWord();
        // The length is a single byte, at most 255, so the text always fits; it has no final zero
        // and is therefore assigned with its length.
        char text[256];
        const uint8_t length = stream.ReadByte();
        stream.Read(text, length);
        record.text.Assign(text, length);
        record.state = 1;
        items_.push_back(std::make_unique<cMenuItemRecord>(record));
    }
}

void cMenuManager::RebuildMenu()
{
    // Goes from the last entry to the first, so that a removal does not shift the entries still to
    // be removed.
    for (int32_t i = GetCount() - 1; i >= 0; --i)
        RemoveEntry(i);
    BuildLevel(*this, 0, 0);
}

// A separator is written only before the next command entry of the level,
// so runs of separators give one and a trailing one gives none.
int32_t cMenuManager::BuildLevel(cMenu& menu, uint16_t level, int32_t index)
{
    bool separatorDue = false;
    // Takes items deeper than the given level and returns the index of the first one that is not,
    // where the caller goes on. With levels 1, 2, 2, 1 the call for the first pop-up starts at
    // index 1 and returns 3.
    while (index < GetItemCount() && items_[size_t(index)]->level > level) {
        const cMenuItemRecord& item = *items_[size_t(index)];
        // Only the item itself is skipped; its deeper items still pass the loop's level test and
        // land in this menu. This is tested before the state, so the state of a hidden item does
        // not affect its subtree.
        if (item.command == kMenuHiddenCommand) {
            ++index;
        } else if (item.state == 0) {
            index = SubtreeEnd(index);
        } else if (HasSubtree(index)) {
            // HasSubtree looks at the records and not at their states, so a pop-up whose items all
            // have state 0 is still added, empty.
            auto popup = std::make_unique<cMenu>();
            index = BuildLevel(*popup, item.level, index + 1);
            cString title;
            ItemText(title, item);
            menu.AppendPopup(std::move(popup), title.Text());
        } else if (item.command == kMenuSeparatorCommand) {
            separatorDue = true;
            ++index;
        } else {
            if (separatorDue)
                menu.AppendSeparator();
            separatorDue = false;
            cString text;
            ItemText(text, item);
            menu.AppendEntry(item.command, text.Text());
            ++index;
        }
    }
    return index;
}

int32_t cMenuManager::SubtreeEnd(int32_t index) const
{
    // For levels 1, 2, 3, 2, 1 the subtree of item 0 ends at 4 and that of item 1 at 3; item 2
    // ends at 3 as well, directly after itself, and so has none.
    const uint16_t level = items_[size_t(index)]->level;
    int32_t end = index + 1;
    while (end < GetItemCount() && items_[size_t(end)]->level > level)
        ++end;
    return end;
}

bool cMenuManager::HasSubtree(int32_t index) const
{
    return SubtreeEnd(index) > index + 1;
}

void cMenuManager::SetAllStates(uint16_t value)
{
    for (auto& item : items_)
        item->state = value;
}

void cMenuManager::SetCommandState(uint16_t command, uint16_t value)
{
    // Changes every item with the command. Pop-up titles may share a command such as 0, and then
    // they all change together.
    for (auto& item : items_)
        if (item->command == command)
            item->state = value;
}

void cMenuManager::SetGroupState(uint16_t group, uint16_t value)
{
    for (auto& item : items_)
        if (item->group == group)
            item->state = value;
}

void cMenuManager::EnableGroup(uint16_t group, uint16_t flag)
{
    for (auto& item : items_) {
        // Separators and hidden items have marker commands shared across groups, so enabling by
        // these would not be limited to this group.
        if (item->group != group || item->command == kMenuSeparatorCommand || item->command == kMenuHiddenCommand)
            continue;
        if (flag)
            Enable(item->command, 1);
        else
            Disable(item->command);
    }
}

cMenuItemRecord* cMenuManager::FindCommand(uint16_t command) const
{
    for (const auto& item : items_)
        if (item->command == command)
            return item.get();
    return nullptr;
}

void cMenuManager::SetAlternateText(uint16_t command, uint16_t offset)
{
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i]->command != command)
            continue;
        // The text goes into the built menu only; the next RebuildMenu puts each record's own text
        // back.
        if (i + offset < items_.size()) {
            cString text;
            ItemText(text, *items_[i + offset]);
            SetEntryText(command, text.Text());
        }
        return;
    }
}

uint16_t cMenuManager::IsCommandChecked(uint16_t command) const
{
    return IsChecked(command) ? 1 : 0;
}

uint16_t cMenuManager::TranslateKey(cHandler* target, uint16_t keyFlags, uint16_t virtualKey)
{
    if ((keyFlags & (kKeyAlt | kKeyControl)) == 0 && !IsPlainShortcutKey(virtualKey))
        return 0;
    // Old enabling is wiped in both places, the framework menu and the map, before the target
    // reports. A command the target does not enable therefore counts as disabled.
    ResetStates(MF_GRAYED);
    enabled_.clear();
    if (target)
        target->UpdateCommands(*this);
    for (size_t i = 0; i < items_.size(); ++i) {
        const cMenuItemRecord& item = *items_[i];
        if (HasSubtree(int32_t(i)))
            continue;
        // The flags must be equal, not merely contained: Ctrl+Shift+O does not find Ctrl+O. A
        // match that is disabled or has state 0 does not end the search, so a later item with the
        // same keys can still answer.
        if (item.keyFlags == keyFlags && item.virtualKey == virtualKey && item.state != 0 &&
            IsEnabled(item.command))
            return item.command;
    }
    return 0;
}

void cMenuManager::RemoveItem(int32_t index)
{
    // Later items move down by one index and the removed record is deleted. Items of its subtree
    // stay in the list, and the built menu changes only at the next RebuildMenu.
    if (index >= 0 && index < GetItemCount())
        items_.erase(items_.begin() + index);
}

void cMenuManager::ItemText(cString& target, const cMenuItemRecord& item) const
{
    target = item.text;
    if (item.virtualKey == 0 || !keyNameFunction)
        return;
    target.Append(item.level == 1 ? '=' : '\t');
    keyNameFunction(item.keyFlags, item.virtualKey, target);
}

cMenuItemRecord* cMenuManager::GetItem(int32_t index) const
{
    return index >= 0 && index < GetItemCount() ? items_[size_t(index)].get() : nullptr;
}

void cMenuManager::Enable(uint16_t command, uint16_t flag)
{
    // The call names the base class because a plain Enable would call this override again. The map
    // is updated even when the command has an entry, but IsEnabled reads it only when there is
    // none.
    cMenu::Enable(command, flag);
    enabled_[command] = flag != 0;
}

void cMenuManager::Disable(uint16_t command)
{
    // Goes through Enable so that the map records the disabling too.
    Enable(command, 0);
}

bool cMenuManager::IsEnabled(uint16_t command) const
{
    // The framework menu decides for commands it shows; for others the map does, and a command
    // never noted there counts as disabled.
    if (HasEntry(command))
        return cMenu::IsEnabled(command);
    const auto found = enabled_.find(command);
    return found != enabled_.end() && found->second;
}

bool cMenuManager::HasEntry(uint16_t command) const
{
    cString text;
    // Only the answer of GetEntryText matters here; the text is thrown away.
    return GetEntryText(command, text);
}

void cMenuManager::SetKeyNameFunction(cKeyNameFunction function)
{
    keyNameFunction = function;
}
