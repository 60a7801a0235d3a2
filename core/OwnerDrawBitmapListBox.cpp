// The bitmap category list: its entries' measuring and drawing, and the
// list that stacks them, selects them and tells its director.
#include "core/OwnerDrawBitmapListBox.h"

#include "platform/ksscl/Application.h"
#include "platform/ksscl/Color.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Director.h"
#include "platform/ksscl/Port.h"
#include "platform/kssclutl/ClassRegistry.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/Module.h"
#include "platform/win/Constants.h"
#include "platform/win/SysColor.h"

namespace {

// The gap between an entry's top and its picture, and between the picture
// and the name.
constexpr int32_t kPictureGap = 4;
constexpr uint16_t kNameFormat = DT_CENTER | DT_VCENTER;
// A disabled name's colour.
constexpr uint16_t kDisabledNamePalette = 4;

const cModule& ResourcesOf(const cApplication& application)
{
    const cModule* module = application.GetResourceLibrary();
    if (!module)
        throw cResourceException();
    return *module;
}

}  // namespace

// ---- Entries -------------------------------------------------------------------

cOwnerDrawBitmapStrObject::cOwnerDrawBitmapStrObject(std::unique_ptr<cObject> data, cOwnerDrawBitmapListBox&,
                                                     const char* text, cApplication& application,
                                                     uint16_t bitmapNumber)
    : text_(text), bitmap_(std::make_unique<cBitmap>(ResourcesOf(application), bitmapNumber)),
      data_(std::move(data))
{
}

cOwnerDrawBitmapStrObject::cOwnerDrawBitmapStrObject(cOwnerDrawBitmapListBox& list, const char* text,
                                                     cApplication& application, uint16_t bitmapNumber)
    : cOwnerDrawBitmapStrObject(nullptr, list, text, application, bitmapNumber)
{
}

cOwnerDrawBitmapStrObject::~cOwnerDrawBitmapStrObject() = default;

cRect cOwnerDrawBitmapStrObject::Measure(cOwnerDrawBitmapListBox& list, int32_t margin)
{
    cPort port(list);
    port.SetFont(list.GetFont());
    const int32_t lineHeight = port.GetTextMetrics().height;
    return cRect::FromSize(0, 0, list.GetBounds().Width(),
                           2 * margin + bitmap_->GetHeight() + lineHeight + kPictureGap);
}

void cOwnerDrawBitmapStrObject::DrawItem(cPort& port, const cRect& rect, bool selected, int32_t margin)
{
    textRect_ = {rect.left, rect.top + bitmap_->GetHeight() + kPictureGap, rect.right, rect.bottom};
    port.SaveState();
    if (selected) {
        const cColor highlight(GetSysColor(COLOR_HIGHLIGHT));
        port.SetBackColor(highlight);
        port.SetTextColor(cColor(GetSysColor(COLOR_HIGHLIGHTTEXT)));
        port.SetPen(cPen(1, highlight));
        port.SetBrush(cBrush(highlight));
        port.Rectangle(textRect_);
    } else {
        port.Erase(rect);
    }
    Draw(port, rect, margin);
    port.RestoreState();
}

void cOwnerDrawBitmapStrObject::Draw(cPort& port, const cRect& rect, int32_t margin)
{
    DrawBitmap(port, rect);
    port.SaveState();
    if (!enabled_)
        port.SetTextColor(cColor::Palette(kDisabledNamePalette));
    port.SetBackColor(cColor(kColorTransparent));
    port.SetBackMode(TRANSPARENT);
    cRect name = textRect_.Inflate(-margin, -margin);
    port.DrawText(text_.Text(), name, kNameFormat);
    port.RestoreState();
}

void cOwnerDrawBitmapStrObject::DrawFocus(cPort& port, const cRect&)
{
    port.DrawFocusRect(textRect_);
}

// A face-grey background gets the picture merged in; any other keeps the
// picture's dark parts over it.
void cOwnerDrawBitmapStrObject::DrawBitmap(cPort& port, const cRect& rect)
{
    const int32_t x = (rect.right - rect.left - bitmap_->GetWidth()) / 2;
    const cColor under(port.GetPixel(x, rect.top + 1));
    const bool onFaceGrey = under.SameAs(cColor::Palette(kPaletteFaceGrey));
    bitmap_->DrawImage(port, 0, {x, rect.top + kPictureGap}, onFaceGrey ? MERGEPAINT : SRCAND);
    textRect_ = {rect.left, rect.top + bitmap_->GetHeight() + kPictureGap, rect.right, rect.bottom};
}

// ---- The list ------------------------------------------------------------------

cOwnerDrawBitmapListBox::cOwnerDrawBitmapListBox(cView* enclosure, const cTemplateItem& item)
    : cPane(enclosure, item)
{
    SetBackground(PALETTEINDEX(kPaletteWindow));
}

cOwnerDrawBitmapListBox::cOwnerDrawBitmapListBox(cView* enclosure, const cRect& frame, uint16_t id)
    : cPane(enclosure, frame)
{
    SetId(id);
    SetBackground(PALETTEINDEX(kPaletteWindow));
}

cOwnerDrawBitmapListBox::~cOwnerDrawBitmapListBox() = default;

cView* cOwnerDrawBitmapListBox::Create(uint32_t windowId, const cTemplateItem& item, cDialog&)
{
    cView* owner = ResolveParentObject(LookupWindowObject(windowId));
    return owner ? new cOwnerDrawBitmapListBox(owner, item) : nullptr;
}

void cOwnerDrawBitmapListBox::AddItem(std::unique_ptr<cOwnerDrawBitmapStrObject> item)
{
    items_.push_back(std::move(item));
    Invalidate();
}

cOwnerDrawBitmapStrObject* cOwnerDrawBitmapListBox::ItemAt(int32_t index) const
{
    return index >= 0 && index < GetCount() ? items_[size_t(index)].get() : nullptr;
}

void cOwnerDrawBitmapListBox::SetSelection(int32_t index)
{
    selection_ = ItemAt(index) ? index : kNone;
    Invalidate();
}

cRect cOwnerDrawBitmapListBox::ItemRect(int32_t index)
{
    int32_t top = 0;
    for (int32_t i = 0; i < index && i < GetCount(); ++i)
        top += items_[size_t(i)]->Measure(*this, kItemMargin).Height();
    const cRect size = ItemAt(index) ? ItemAt(index)->Measure(*this, kItemMargin) : cRect();
    return size.Offset(0, top);
}

int32_t cOwnerDrawBitmapListBox::ItemAtPoint(cPoint point)
{
    for (int32_t i = 0; i < GetCount(); ++i)
        if (ItemRect(i).Contains(point))
            return i;
    return kNone;
}

void cOwnerDrawBitmapListBox::Draw(cPort& port, const cRect& area)
{
    port.SetFont(GetFont());
    port.SetBackColor(cColor(GetBackground()));
    port.SetTextColor(cColor::Palette(kPaletteBlack));
    for (int32_t i = 0; i < GetCount(); ++i) {
        const cRect rect = ItemRect(i);
        if (rect.Intersect(area).IsEmpty())
            continue;
        items_[size_t(i)]->DrawItem(port, rect, i == selection_, kItemMargin);
        if (i == selection_ && HasFocus())
            items_[size_t(i)]->DrawFocus(port, rect);
    }
}

void cOwnerDrawBitmapListBox::DoMouseDown(cPoint point, uint16_t)
{
    Activate();
    const int32_t index = ItemAtPoint(point);
    if (index != kNone && index != selection_)
        Choose(index);
}

uint16_t cOwnerDrawBitmapListBox::HandleKeystroke(uint16_t virtualKey, uint16_t flags)
{
    if (virtualKey != VK_UP && virtualKey != VK_DOWN)
        return cPane::HandleKeystroke(virtualKey, flags);
    const int32_t step = virtualKey == VK_UP ? -1 : 1;
    const int32_t next = selection_ == kNone ? 0 : selection_ + step;
    if (ItemAt(next) && next != selection_)
        Choose(next);
    return 1;
}

void cOwnerDrawBitmapListBox::Choose(int32_t index)
{
    SetSelection(index);
    if (cDirector* director = GetDirector())
        director->OnListNotify(this);
}
