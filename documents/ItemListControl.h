// The list controls that show list items: what the named-layout lists and
// the dialogs of this subsystem ask of an owner-drawn list or combo box, over
// the framework's list box and combo box, which show each item's text.
//
// Ownership: items are added and taken out without being deleted (the
// caller decides who owns them); emptying takes every item out; whatever
// items the control still holds when it is destroyed are deleted with it.
//
// Invariant: row i of the framework box shows the text of item i.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class cComboBox;
class cListBox;
class cListItem;
class cView;

class cItemListControl {
public:
    static constexpr int32_t kNone = -1;

    // Over a framework box; none when the box is missing.
    static std::unique_ptr<cItemListControl> Over(cListBox* box);
    static std::unique_ptr<cItemListControl> Over(cComboBox* box);

    virtual ~cItemListControl();
    cItemListControl(const cItemListControl&) = delete;
    cItemListControl& operator=(const cItemListControl&) = delete;

    void AddItem(cListItem* item);
    // At the index (past the end: at the end).
    void InsertItem(int32_t index, cListItem* item);
    // Takes the item at the index out without deleting it; answers it, or
    // none outside the list.
    cListItem* RemoveItem(int32_t index);
    // Takes every item out without deleting them.
    void Empty();
    int32_t GetCount() const { return int32_t(items_.size()); }
    int32_t IndexOf(const cListItem* item) const;
    cListItem* ItemAt(int32_t index) const;

    // -1 for none; -1 clears the selection.
    int32_t GetSelection() const;
    void SetSelection(int32_t index);

    // Shows the items' texts again (they may have changed), keeping the
    // selection; `now` nonzero repaints at once.
    void Redraw(uint16_t now);
    void Enable(bool enable);
    // The framework box, for the director's notifications.
    virtual cView* GetView() const = 0;

protected:
    cItemListControl() = default;

    // The framework box's rows.
    virtual void InsertRow(int32_t index, const char* text) = 0;
    virtual void DeleteRow(int32_t index) = 0;
    virtual void DeleteRows() = 0;
    virtual int32_t SelectedRow() const = 0;
    virtual void SelectRow(int32_t index) = 0;

private:
    std::vector<cListItem*> items_;
};
