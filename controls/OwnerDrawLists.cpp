// Owner-drawn list and combo boxes over the framework's boxes.
#include "controls/OwnerDrawLists.h"

#include "controls/Constants.h"

#include "core/ErrorReporter.h"
#include "platform/ksscl/Director.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/Module.h"
#include "platform/win/Constants.h"

#include <algorithm>

// ---- Rows -------------------------------------------------------------------------

template <class Box>
cOwnerDrawRows<Box>::cOwnerDrawRows(cView* enclosure, const cTemplateItem& item) : Box(enclosure, item)
{
    Box::SetItemHelper(&helper_);
}

template <class Box>
cOwnerDrawRows<Box>::cOwnerDrawRows(cView* enclosure, const cRect& frame, uint16_t id, uint32_t style)
    : Box(enclosure, frame, id, style)
{
    Box::SetItemHelper(&helper_);
}

template <class Box>
cOwnerDrawRows<Box>::~cOwnerDrawRows()
{
    std::vector<cOwnerDrawObject*> held;
    for (int32_t i = 0; i < GetCount(); ++i)
        held.push_back(ItemAt(i));
    Box::ResetContent();
    Box::SetItemHelper(nullptr);
    for (cOwnerDrawObject* item : held)
        delete item;
}

template <class Box>
void cOwnerDrawRows<Box>::AddItem(cOwnerDrawObject* item)
{
    Box::AddItem(item);
}

template <class Box>
void cOwnerDrawRows<Box>::InsertItem(int32_t index, cOwnerDrawObject* item)
{
    Box::InsertItem(std::clamp(index, 0, GetCount()), item);
}

template <class Box>
cOwnerDrawObject* cOwnerDrawRows<Box>::RemoveItem(int32_t index)
{
    cOwnerDrawObject* item = ItemAt(index);
    if (item)
        Box::DeleteString(index);
    return item;
}

template <class Box>
void cOwnerDrawRows<Box>::Empty()
{
    Box::ResetContent();
}

template <class Box>
int32_t cOwnerDrawRows<Box>::IndexOf(const cOwnerDrawObject* item) const
{
    for (int32_t i = 0; i < GetCount(); ++i)
        if (ItemAt(i) == item)
            return i;
    return kNone;
}

template <class Box>
cOwnerDrawObject* cOwnerDrawRows<Box>::ItemAt(int32_t index) const
{
    return dynamic_cast<cOwnerDrawObject*>(Box::ItemObject(index));
}

template <class Box>
void cOwnerDrawRows<Box>::SetSelection(int32_t index)
{
    Box::SetCurSel(index >= 0 && index < GetCount() ? index : kNone);
}

template <class Box>
void cOwnerDrawRows<Box>::Redraw(uint16_t now)
{
    Box::RefreshItems();
    if (now)
        Box::Refresh();
}

template class cOwnerDrawRows<cListBox>;
template class cOwnerDrawRows<cComboBox>;

// ---- List boxes -----------------------------------------------------------------

cBaseOwnerDrawListBox::cBaseOwnerDrawListBox(cView* enclosure, const cTemplateItem& item)
    : cOwnerDrawRows(enclosure, item)
{
}

cBaseOwnerDrawListBox::cBaseOwnerDrawListBox(cView* enclosure, const cRect& frame, uint16_t id, uint32_t style)
    : cOwnerDrawRows(enclosure, frame, id, style)
{
}

bool cBaseOwnerDrawListBox::IsSelectedItemEnabled() const
{
    const cOwnerDrawObject* item = ItemAt(GetSelection());
    return !item || item->IsEnabled();
}

void cBaseOwnerDrawListBox::EnableSelectedItem(bool enable)
{
    const int32_t selected = GetSelection();
    if (cOwnerDrawObject* item = ItemAt(selected)) {
        item->SetEnabled(enable);
        InvalidateItem(selected);
    }
}

int32_t cBaseOwnerDrawListBox::EnableItemByText(const char* text, bool enable)
{
    cString wanted(text);
    for (int32_t i = 0; i < GetCount(); ++i) {
        cOwnerDrawObject* item = ItemAt(i);
        if (!item)
            return kNone;
        cString own;
        item->GetText(own);
        if (own.Compare(wanted) == 0) {
            item->SetEnabled(enable);
            Invalidate();
            return i;
        }
    }
    return kNone;
}

void cBaseOwnerDrawListBox::EnableAllItems(bool enable)
{
    for (int32_t i = 0; i < GetCount(); ++i)
        if (cOwnerDrawObject* item = ItemAt(i))
            item->SetEnabled(enable);
    Invalidate();
}

int32_t cBaseOwnerDrawListBox::FillFromStrings(const std::vector<cString>&)
{
    return 0;
}

// ---- Text lists -------------------------------------------------------------------

int32_t cOwnerDrawStrListBox::FillFromStrings(const std::vector<cString>& strings)
{
    int32_t added = 0;
    try {
        for (const cString& text : strings) {
            AddItem(new cOwnerDrawStrObject(text.Text(), cOwnerDrawObject::kOwnText));
            ++added;
        }
    } catch (const cException& failure) {
        ReportException(failure);
    }
    return added;
}

void cOwnerDrawStrListBox::DoubleClicked(int32_t index)
{
    const cOwnerDrawObject* item = ItemAt(index);
    if (item && item->IsEnabled())
        cBaseOwnerDrawListBox::DoubleClicked(index);
}

// ---- Lists of items with state marks ---------------------------------------------

int32_t cOwnerDrawSortListBox::AddItems(const std::vector<cString>& names, const cBitmap* picture)
{
    int32_t added = 0;
    try {
        for (const cString& name : names) {
            AddItem(new cOwnerDrawSortObject(name.Text(), picture));
            ++added;
        }
    } catch (const cException& failure) {
        ReportException(failure);
    }
    return added;
}

bool cOwnerDrawSortListBox::IsOnMark(const cOwnerDrawSortObject& item, cPoint point) const
{
    return item.GetMarkRect().Contains(point);
}

bool cOwnerDrawSortListBox::FlipSelected()
{
    const int32_t selected = GetSelection();
    auto* item = dynamic_cast<cOwnerDrawSortObject*>(ItemAt(selected));
    if (!item || !item->GetPicture())
        return false;
    item->NextState();
    InvalidateItem(selected);
    return true;
}

void cOwnerDrawSortListBox::DoubleClicked(int32_t index)
{
    flipped_ = false;
    const auto* item = dynamic_cast<const cOwnerDrawSortObject*>(ItemAt(index));
    if (statesEnabled_ && item && index == GetSelection() && IsOnMark(*item, GetClickPoint()))
        flipped_ = FlipSelected();
    cBaseOwnerDrawListBox::DoubleClicked(index);
}

bool cOwnerDrawSortStringListBox::IsOnMark(const cOwnerDrawSortObject& item, cPoint point) const
{
    const cRect& mark = item.GetMarkRect();
    return point.y >= mark.top && point.y < mark.bottom;
}

uint16_t cOwnerDrawSortStringListBox::HandleKey(uint16_t virtualKey, uint16_t flags)
{
    if (virtualKey != VK_SPACE)
        return cOwnerDrawSortListBox::HandleKey(virtualKey, flags);
    if (!FlipSelected())
        return 0;
    DoCommand(kCmdStateFlipped, this);
    return 1;
}
