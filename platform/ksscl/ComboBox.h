// Combo boxes: an edit text with a drop-down list (CBS_DROPDOWN), a list
// alone (CBS_DROPDOWNLIST) or a list always shown (CBS_SIMPLE). The items
// work as a list box's. When the user chooses an item the box calls
// OnComboCommitted and reports the choice to its director (command 18,
// which the director turns into the box's command); every change of the
// selection also reaches the director's OnListNotify.
//
// Owner-drawn items work as a list box's (ListBox.h): with an item helper
// set, the rows hold item objects that the helper draws in the dropped list
// and, for a box without an edit line, in the box itself.
#pragma once

#include "platform/ksscl/Control.h"

#include <cstdint>

class cListItemHelper;

class cComboBox : public cControl {
public:
    static constexpr int32_t kNone = -1;

    cComboBox(cView* enclosure, const cTemplateItem& item);
    // `style` takes the CBS_ bits.
    cComboBox(cView* enclosure, const cRect& frame, uint16_t id, uint32_t style = 0x0002);

    KS_CLASS_IDENTITY(cComboBox, cControl)

    int32_t AddString(const char* text);
    int32_t InsertString(int32_t index, const char* text);
    void DeleteString(int32_t index);
    void ResetContent();
    int32_t GetCount() const;
    // As cListBox: from after `from`, wrapping round, ignoring case.
    int32_t FindString(int32_t from, const char* text) const;
    int32_t FindStringExact(int32_t from, const char* text) const;
    cString ItemText(int32_t index) const;
    uint32_t GetItemData(int32_t index) const;
    void SetItemData(int32_t index, uint32_t data);
    int32_t GetCurSel() const;
    void SetCurSel(int32_t index);

    // Owner drawing; none draws the rows' texts again.
    void SetItemHelper(cListItemHelper* helper);
    cListItemHelper* GetItemHelper() const { return helper_; }
    int32_t AddItem(cObject* item);
    int32_t InsertItem(int32_t index, cObject* item);
    cObject* ItemObject(int32_t index) const;
    // The rows' texts from the helper again, and the box drawn again.
    void RefreshItems();

    // The edit text (for a drop-down list, the chosen item's text).
    void GetText(cString& text) const override;
    void SetText(const char* text) override;
    using cView::SetText;
    void LimitText(int32_t limit);
    bool IsEditable() const;
    void ShowDropDown(bool show);
    bool IsDropDownShown() const;

    // The user chose an item.
    virtual void OnComboCommitted() {}

private:
    friend class ComboWidget;
    void Build();
    int32_t Search(int32_t from, const char* text, bool exact) const;

    bool reporting_ = true;
    cListItemHelper* helper_ = nullptr;
};
