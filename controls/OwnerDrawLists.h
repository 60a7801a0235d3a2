// The program's owner-drawn lists: list and combo boxes whose rows are
// owner-draw items (OwnerDrawItems.h), drawn through the item helper.
//
//   cOwnerDrawItemList     what every such list answers, whether a list box
//                          or a combo box (the named-layout lists and their
//                          choosers fill either)
//   cBaseOwnerDrawListBox  the list box, with enabling by item
//   cOwnerDrawStrListBox   the list box of text items, filled from strings;
//                          a double click on a disabled item does nothing
//   cOwnerDrawSortListBox  the list box of items with state marks
//                          (OwnerDrawItems.h): a double click on an item's
//                          mark steps its state
//   cOwnerDrawSortStringListBox
//                          the same, a double click anywhere on the row
//                          or Space stepping the state
//   cOwnerDrawComboBox     the combo box (the base of the program's combo
//                          boxes)
//
// Ownership: items are added and taken out without being deleted, and
// emptying takes every item out, so that a list of the caller's (the
// named-layout lists) can own them; the items still shown when the box
// goes are deleted with it.
//
// Invariant: row i of the framework box holds item i.
#pragma once

#include "controls/OwnerDrawItems.h"
#include "platform/ksscl/ComboBox.h"
#include "platform/ksscl/ListBox.h"

#include <cstdint>
#include <vector>


class cOwnerDrawItemList {
public:
    static constexpr int32_t kNone = -1;

    virtual ~cOwnerDrawItemList() = default;

    virtual void AddItem(cOwnerDrawObject* item) = 0;
    // At the index (past the end: at the end).
    virtual void InsertItem(int32_t index, cOwnerDrawObject* item) = 0;
    // Takes the item at the index out without deleting it; none outside
    // the list.
    virtual cOwnerDrawObject* RemoveItem(int32_t index) = 0;
    // Takes every item out without deleting them.
    virtual void Empty() = 0;
    virtual int32_t GetCount() const = 0;
    virtual int32_t IndexOf(const cOwnerDrawObject* item) const = 0;
    virtual cOwnerDrawObject* ItemAt(int32_t index) const = 0;
    // kNone for none; kNone clears the selection.
    virtual int32_t GetSelection() const = 0;
    virtual void SetSelection(int32_t index) = 0;
    // The items' texts again (they may have changed), the selection kept;
    // `now` nonzero repaints at once.
    virtual void Redraw(uint16_t now) = 0;
    virtual void Enable(bool enable) = 0;
    // The framework box, for its director's notifications.
    virtual cView* GetView() = 0;
};

// The rows of a framework list or combo box as a list of items.
template <class Box>
class cOwnerDrawRows : public Box, public cOwnerDrawItemList {
public:
    using cOwnerDrawItemList::kNone;
    using Box::Redraw;

    cOwnerDrawRows(cView* enclosure, const cTemplateItem& item);
    cOwnerDrawRows(cView* enclosure, const cRect& frame, uint16_t id, uint32_t style);
    ~cOwnerDrawRows() override;

    void AddItem(cOwnerDrawObject* item) override;
    void InsertItem(int32_t index, cOwnerDrawObject* item) override;
    cOwnerDrawObject* RemoveItem(int32_t index) override;
    void Empty() override;
    int32_t GetCount() const override { return Box::GetCount(); }
    int32_t IndexOf(const cOwnerDrawObject* item) const override;
    cOwnerDrawObject* ItemAt(int32_t index) const override;
    int32_t GetSelection() const override { return Box::GetCurSel(); }
    void SetSelection(int32_t index) override;
    void Redraw(uint16_t now) override;
    void Enable(bool enable) override { Box::Enable(enable); }
    cView* GetView() override { return this; }

    cKestrelLBItemHelper& GetHelper() { return helper_; }
    int16_t GetIndent() const { return helper_.GetIndent(); }
    void SetIndent(int16_t indent) { helper_.SetIndent(indent); }

private:
    cKestrelLBItemHelper helper_;
};

extern template class cOwnerDrawRows<cListBox>;
extern template class cOwnerDrawRows<cComboBox>;

class cBaseOwnerDrawListBox : public cOwnerDrawRows<cListBox> {
public:
    cBaseOwnerDrawListBox(cView* enclosure, const cTemplateItem& item);
    // `style` takes the LBS_ bits.
    cBaseOwnerDrawListBox(cView* enclosure, const cRect& frame, uint16_t id, uint32_t style = 0);

    KS_CLASS_IDENTITY(cBaseOwnerDrawListBox, cListBox)


    // The selected item's flag; true when nothing is selected.
    bool IsSelectedItemEnabled() const;
    // Sets the selected item's flag and draws that row again.
    void EnableSelectedItem(bool enable);
    // The first item whose text is the text: its flag is set and the list
    // drawn again; answers its index, or kNone when there is none or an
    // empty row comes first.
    int32_t EnableItemByText(const char* text, bool enable);
    void EnableAllItems(bool enable);
    // Fills the list from the strings; the base adds nothing and answers 0.
    virtual int32_t FillFromStrings(const std::vector<cString>& strings);
};

class cOwnerDrawStrListBox : public cBaseOwnerDrawListBox {
public:
    using cBaseOwnerDrawListBox::cBaseOwnerDrawListBox;

    KS_CLASS_IDENTITY(cOwnerDrawStrListBox, cBaseOwnerDrawListBox)


    // A text item per string, in order. A framework exception is reported
    // and ends the filling; the answer is the number of strings added.
    int32_t FillFromStrings(const std::vector<cString>& strings) override;

protected:
    void DoubleClicked(int32_t index) override;
};

class cOwnerDrawSortListBox : public cBaseOwnerDrawListBox {
public:
    using cBaseOwnerDrawListBox::cBaseOwnerDrawListBox;

    KS_CLASS_IDENTITY(cOwnerDrawSortListBox, cBaseOwnerDrawListBox)

    // Whether a double click may step an item's state (on from the start).
    bool GetStatesEnabled() const { return statesEnabled_; }
    void SetStatesEnabled(bool enabled) { statesEnabled_ = enabled; }
    // Whether the last double click stepped a state; for the director
    // while it hears of that double click.
    bool WasStateFlipped() const { return flipped_; }

    // A mark item per name, in order, each showing the shared picture (not
    // owned) in its first state. A framework exception is reported and ends
    // the filling; the answer is the number of items added.
    int32_t AddItems(const std::vector<cString>& names, const cBitmap* picture);

protected:
    void DoubleClicked(int32_t index) override;
    // Whether the point flips the item: on its mark here.
    virtual bool IsOnMark(const cOwnerDrawSortObject& item, cPoint point) const;
    // Steps the selected item's state and draws its row again; false when
    // no item with a mark is selected.
    bool FlipSelected();

private:
    bool statesEnabled_ = true;
    bool flipped_ = false;
};

class cOwnerDrawSortStringListBox : public cOwnerDrawSortListBox {
public:
    using cOwnerDrawSortListBox::cOwnerDrawSortListBox;

    KS_CLASS_IDENTITY(cOwnerDrawSortStringListBox, cOwnerDrawSortListBox)

    // Space steps the selected item's state and tells the director
    // (kCmdStateFlipped).
    uint16_t HandleKey(uint16_t virtualKey, uint16_t flags) override;

protected:
    // Anywhere on the mark's row.
    bool IsOnMark(const cOwnerDrawSortObject& item, cPoint point) const override;
};

class cOwnerDrawComboBox : public cOwnerDrawRows<cComboBox> {
public:
    using cOwnerDrawRows::cOwnerDrawRows;
};
