// The bitmap category list: its entries' measuring and drawing over the
// owner-drawn list box.
#include "controls/OwnerDrawBitmapListBox.h"

#include "platform/ksscl/Application.h"
#include "platform/ksscl/Color.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Port.h"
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

// Runs while an entry is being constructed: without a resource library the throw ends the
// construction before a bitmap is loaded.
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
    : cOwnerDrawStrObject(text, kOwnText),
      bitmap_(std::make_unique<cBitmap>(ResourcesOf(application), bitmapNumber)),
      data_(std::move(data))
{
}

cOwnerDrawBitmapStrObject::cOwnerDrawBitmapStrObject(cOwnerDrawBitmapListBox& list, const char* text,
                                                     cApplication& application, uint16_t bitmapNumber)
    : cOwnerDrawBitmapStrObject(nullptr, list, text, application, bitmapNumber)
{
}

cOwnerDrawBitmapStrObject::~cOwnerDrawBitmapStrObject() = default;

cRect cOwnerDrawBitmapStrObject::Measure(const cControl& list, int16_t margin) const
{
    // With margin 2 and a 32-pixel picture the height is 4 + 32 + line + 4. The name's area, which
    // starts 36 down, is then the line plus 4, and exactly one line once Draw takes the margin off
    // both sides.
    return cRect::FromSize(0, 0, list.GetClientArea().Width(),
                           2 * margin + bitmap_->GetHeight() + list.LineHeight() + kPictureGap);
}

void cOwnerDrawBitmapStrObject::DrawItem(cPort& port, const cRect& rect, int16_t margin, bool selected)
{
    // Set before Draw because the highlight below needs it; DrawBitmap works out the same area
    // again, so the two formulas must stay alike.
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

void cOwnerDrawBitmapStrObject::Draw(cPort& port, const cRect& rect, int16_t margin)
{
    SetItemRect(rect);
    // Comes before the name, which is placed by the textRect_ this call sets.
    DrawBitmap(port, rect);
    port.SaveState();
    // Comes after DrawItem has chosen its colours, so a disabled name keeps its own colour even
    // when selected.
    if (!IsEnabled())
        port.SetTextColor(cColor::Palette(kDisabledNamePalette));
    port.SetBackColor(cColor(kColorTransparent));
    port.SetBackMode(TRANSPARENT);
    cRect name = textRect_.Inflate(-margin, -margin);
    port.DrawText(Text().Text(), name, kNameFormat);
    port.RestoreState();
}

void cOwnerDrawBitmapStrObject::DrawFocus(cPort& port, const cRect&)
{
    // Goes by the last draw and ignores the rectangle passed in, so the entry must have been drawn
    // first.
    port.DrawFocusRect(textRect_);
}

// A face-grey background gets the picture merged in; any other keeps the
// picture's dark parts over it.
void cOwnerDrawBitmapStrObject::DrawBitmap(cPort& port, const cRect& rect)
{
    // A 32-pixel picture in a row 200 wide starts 84 from its left edge; a picture wider than the
    // row gives a negative offset.
    const int32_t x = rect.left + (rect.right - rect.left - bitmap_->GetWidth()) / 2;
    // Read before the picture is drawn, and from the gap above it, so that a picture left from an
    // earlier draw is not taken for the background.
    const cColor under(port.GetPixel(x, rect.top + 1));
    const bool onFaceGrey = under.SameAs(cColor::Palette(kPaletteFaceGrey));
    // White parts of the picture leave the background as it is in both modes; black parts turn
    // white with MERGEPAINT and stay black with SRCAND.
    bitmap_->DrawImage(port, 0, {x, rect.top + kPictureGap}, onFaceGrey ? MERGEPAINT : SRCAND);
    textRect_ = {rect.left, rect.top + bitmap_->GetHeight() + kPictureGap, rect.right, rect.bottom};
}

// ---- The list ------------------------------------------------------------------

cOwnerDrawBitmapListBox::cOwnerDrawBitmapListBox(cView* enclosure, const cTemplateItem& item)
    : cBaseOwnerDrawListBox(enclosure, item)
{
    SetIndent(kItemMargin);
}

cOwnerDrawBitmapListBox::cOwnerDrawBitmapListBox(cView* enclosure, const cRect& frame, uint16_t id)
    : cBaseOwnerDrawListBox(enclosure, frame, id)
{
    SetIndent(kItemMargin);
}

void cOwnerDrawBitmapListBox::AddItem(std::unique_ptr<cOwnerDrawBitmapStrObject> item)
{
    // release() gives up ownership here, and the base list deletes the entry from then on.
    cBaseOwnerDrawListBox::AddItem(item.release());
}

cOwnerDrawBitmapStrObject* cOwnerDrawBitmapListBox::ItemAt(int32_t index) const
{
    // Null for a row that is not a bitmap entry, which the inherited AddItem can put in.
    return dynamic_cast<cOwnerDrawBitmapStrObject*>(cBaseOwnerDrawListBox::ItemAt(index));
}
