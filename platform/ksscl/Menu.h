// Menus: a node of entries (commands, separators and pop-ups) that is also
// a command-state object, so handlers' UpdateCommands set its enabling and
// check marks. Installed in a frame (cFrameWindow::SetMenu), a menu is the
// menu bar.
//
// Before a pop-up shows, the framework resets every entry of the menu bar
// to disabled and unchecked and lets the current command target set the
// states (UpdateCommands). Choosing an entry calls the target's DoCommand
// with the entry's command at once. Menus have no shortcuts: keys become
// commands only through the frame's FilterMessage.
#pragma once

#include "platform/ksscl/Geometry.h"
#include "platform/ksscl/Handler.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class cFrameWindow;

enum : uint16_t {
    MF_ENABLED = 0x0000,
    MF_GRAYED = 0x0001,
    MF_DISABLED = 0x0002,
    MF_CHECKED = 0x0008,
};

class cMenu : public cObject, public cCommandState {
public:
    explicit cMenu(const char* title = "");
    ~cMenu() override;

    KS_CLASS_IDENTITY(cMenu, cObject)

    // Building. Texts mark the mnemonic with '&'; a tab separates the key
    // text shown at the right.
    void AppendEntry(uint16_t command, const char* text);
    // The menu owns the pop-up from now on.
    void AppendPopup(std::unique_ptr<cMenu> popup, const char* title);
    void AppendSeparator();
    int32_t GetCount() const { return int32_t(entries_.size()); }
    // The command of entry i: 0 for a separator or a pop-up.
    uint16_t GetCommand(int32_t index) const;
    // The pop-up of entry i, or none.
    cMenu* GetPopup(int32_t index) const;
    bool IsSeparator(int32_t index) const;
    // Removes and deletes entry i, unless it is a pop-up whose KeepQuestion
    // answers nonzero; nonzero when removed.
    uint16_t RemoveEntry(int32_t index);
    // Whether the menu stays when its parent empties itself; the base lets
    // it go.
    virtual uint16_t KeepQuestion() const { return 0; }
    const cString& GetTitle() const { return title_; }

    // Entry texts by command (the first entry of the command, pop-ups
    // searched too); nothing for a command that has no entry.
    void SetEntryText(uint16_t command, const char* text);
    // False when no entry has the command.
    bool GetEntryText(uint16_t command, cString& text) const;

    // Command states over every entry of the command, pop-ups included.
    void Enable(uint16_t command, uint16_t flag = 1) override;
    void Disable(uint16_t command) override;
    void SetChecked(uint16_t command, bool checked) override;
    bool IsEnabled(uint16_t command) const override;
    bool IsChecked(uint16_t command) const override;
    // Every entry takes the MF_ state: disabled with MF_GRAYED or
    // MF_DISABLED, checked with MF_CHECKED.
    void ResetStates(uint16_t flags);

    // Shows the menu as a pop-up at the screen point and answers the
    // command chosen, or 0; the command is not sent.
    uint16_t TrackPopup(cPoint screen);

    // For the framework's own use.
    QMenu* GetQMenu() const { return menu_; }
    void FillBar(QMenuBar& bar) const;
    void InstalledIn(cFrameWindow* frame) { frame_ = frame; }

private:
    struct Entry;

    Entry* Find(uint16_t command);
    const Entry* Find(uint16_t command) const;
    cMenu& Root();
    void TopLevelChanged();
    void UpdateStates();

    cString title_;
    QMenu* menu_;
    std::vector<std::unique_ptr<Entry>> entries_;
    cMenu* parent_ = nullptr;
    cFrameWindow* frame_ = nullptr;
};
