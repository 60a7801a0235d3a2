// List boxes: a column of text items, each with a 32-bit data word. With
// LBS_SORT items are kept in order (without regard to case); LBS_MULTIPLESEL
// and LBS_EXTENDEDSEL allow several selected items. Indexes count from 0;
// -1 is no item.
//
// The director hears OnListNotify when the user changes the selection and
// OnListDoubleClick when an enabled item is double-clicked (DoubleClicked,
// which a derived list may refuse).
//
// Owner-drawn lists: with an item helper set (ListItemHelper.h) each row
// holds an item object, added with AddItem or InsertItem, which the helper
// draws, measures and names; the rows' texts are the names it gives
// (RefreshItems asks again), and LBS_SORT orders the items by the helper.
#pragma once

#include "platform/ksscl/Control.h"

#include <cstdint>

class cListItemHelper;

class cListBox : public cControl {
public:
    static constexpr int32_t kNone = -1;

    cListBox(cView* enclosure, const cTemplateItem& item);
    // `style` takes the LBS_ bits.
    cListBox(cView* enclosure, const cRect& frame, uint16_t id, uint32_t style = 0);

    KS_CLASS_IDENTITY(cListBox, cControl)

    // The index the item went to.
    int32_t AddString(const char* text);
    // At the index (-1: at the end); the index it went to.
    int32_t InsertString(int32_t index, const char* text);
    void DeleteString(int32_t index);
    void ResetContent();
    int32_t GetCount() const;
    // The first item from after `from` (-1: from the start, wrapping round)
    // whose text begins with, or equals, the text, ignoring case; -1 for
    // none.
    int32_t FindString(int32_t from, const char* text) const;
    int32_t FindStringExact(int32_t from, const char* text) const;
    // The item's text; empty for an index outside the list.
    cString ItemText(int32_t index) const;
    void SetItemText(int32_t index, const char* text);
    uint32_t GetItemData(int32_t index) const;
    void SetItemData(int32_t index, uint32_t data);

    // Single selection: the selected item or -1; -1 selects none.
    int32_t GetCurSel() const;
    void SetCurSel(int32_t index);
    // Several: whether an item is selected, and its selection.
    bool GetSel(int32_t index) const;
    void SetSel(int32_t index, bool selected);
    int32_t GetSelCount() const;
    bool IsMultipleSelection() const;

    // Owner drawing; none draws the rows' texts again.
    void SetItemHelper(cListItemHelper* helper);
    cListItemHelper* GetItemHelper() const { return helper_; }
    int32_t AddItem(cObject* item);
    int32_t InsertItem(int32_t index, cObject* item);
    // The row's item object; none outside the list or for a text row.
    cObject* ItemObject(int32_t index) const;
    // The rows' texts from the helper again, and the rows drawn again.
    void RefreshItems();
    // Draws the row again.
    void InvalidateItem(int32_t index);
    // Where the row shows in the list's coordinates (empty outside the list
    // or when the row is scrolled away), and the row under a point (-1 for
    // none).
    cRect ItemRect(int32_t index) const;
    int32_t ItemAtPoint(cPoint point) const;

    // Inside the frame and the scroll bars: where the rows show.
    cRect GetClientArea() const override;
    // The colour behind the rows.
    void SetBackground(uint32_t color) override;

    void SetItemHeight(int32_t height);
    int32_t GetItemHeight() const;
    int32_t GetTopIndex() const;
    void SetTopIndex(int32_t index);

protected:
    // An enabled row was double-clicked: the base tells the director.
    virtual void DoubleClicked(int32_t index);
    // Where a mouse button last went down on the rows, in the list's
    // coordinates (a double click's second press included).
    cPoint GetClickPoint() const { return clickPoint_; }

private:
    void Build();
    int32_t SortedIndexOf(const char* text) const;
    int32_t SortedIndexOf(const cObject* item) const;
    int32_t Search(int32_t from, const char* text, bool exact) const;

    int32_t itemHeight_ = 0;
    bool reporting_ = true;
    cPoint clickPoint_;
    cListItemHelper* helper_ = nullptr;
};
