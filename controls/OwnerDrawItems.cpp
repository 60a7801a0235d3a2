// Owner-drawn items: measuring, drawing with the selection and the enabled
// state, fitting texts, and the helper that hands them the list's calls.
#include "controls/OwnerDrawItems.h"

#include "controls/Constants.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Control.h"
#include "platform/ksscl/Port.h"
#include "platform/win/Constants.h"
#include "platform/win/SysColor.h"

#include <algorithm>

namespace {

// Draws the rows of owner-drawn lists and measures them. The helper at the end takes the list's
// calls, casts the object to an owner-drawn item and passes its own indent along. DrawItem then
// paints the row's background and calls the virtual Draw; items with a picture draw that first and
// hand the rest to the text item's Draw with a larger indent. The text comes last, shortened to
// the room left, and colours changed on the way are put back by a guard.
constexpr const char* kEllipsis = "...";
// Must stay the length of kEllipsis, as FitText counts with it.
constexpr int32_t kEllipsisLength = 3;
// DT_VCENTER takes effect only together with DT_SINGLELINE.
constexpr uint16_t kTextFormat = DT_VCENTER | DT_SINGLELINE;

// A colour of the port, put back when the guard goes.
class cKeptColours {
public:
    // Reads the colours when it is made, so it has to stand before the first change of colour.
    explicit cKeptColours(cPort& port) : port_(port), text_(port.GetTextColor()), back_(port.GetBackColor()) {}
    ~cKeptColours()
    {
        port_.SetTextColor(text_);
        port_.SetBackColor(back_);
    }
    cKeptColours(const cKeptColours&) = delete;
    cKeptColours& operator=(const cKeptColours&) = delete;

private:
    cPort& port_;
    cColor text_;
    cColor back_;
};

// Image k of the picture at the point: merged into the dialogs' face grey
// when that is what lies under the probe, laid over anything else.
void DrawImageOver(cPort& port, const cBitmap& picture, uint16_t image, cPoint at, cPoint probe)
{
    // Has to be read before the image is drawn, as the probe may lie under it.
    const cColor under(port.GetPixel(probe.x, probe.y));
    const bool onFaceGrey = under.SameAs(cColor(kColourDialog));
    // With MERGEPAINT black parts of the image turn white, with SRCAND they stay black; white
    // parts leave the background alone in both.
    picture.DrawImage(port, image, at, onFaceGrey ? MERGEPAINT : SRCAND);
}

}  // namespace

// ---- The base -------------------------------------------------------------------

cRect cOwnerDrawObject::Measure(const cControl& list, int16_t) const
{
    return cRect::FromSize(0, 0, list.GetClientArea().Width(), list.LineHeight());
}

void cOwnerDrawObject::Draw(cPort&, const cRect& rect, int16_t)
{
    // Remembers where the row was last drawn; the text item's Draw calls this first.
    itemRect_ = rect;
}

void cOwnerDrawObject::DrawItem(cPort& port, const cRect& rect, int16_t indent, bool selected)
{
    cKeptColours kept(port);
    if (selected) {
        const cColor highlight(GetSysColor(COLOR_HIGHLIGHT));
        port.SetBackColor(highlight);
        port.SetTextColor(cColor(GetSysColor(COLOR_HIGHLIGHTTEXT)));
        // The outline gets the highlight colour too, so no frame shows around the row.
        port.SetPen(cPen(1, highlight));
        port.SetBrush(cBrush(highlight));
        port.Rectangle(rect);
    } else {
        port.Erase(rect);
    }
    Draw(port, rect, indent);
}

void cOwnerDrawObject::DrawFocus(cPort& port, const cRect& rect)
{
    port.DrawFocusRect(rect);
}

// ---- Text items -----------------------------------------------------------------

cOwnerDrawStrObject::cOwnerDrawStrObject(const char* text, uint16_t flags)
    : cOwnerDrawObject(flags | kOwnText), text_(text)
{
}

int16_t cOwnerDrawStrObject::Compare(const cObject& other) const
{
    // An item of another kind counts as smaller, so this one sorts after it.
    const auto* item = dynamic_cast<const cOwnerDrawStrObject*>(&other);
    return item ? text_.Compare(item->text_) : int16_t(1);
}

void cOwnerDrawStrObject::FitText(const cPort& port, cString& text, const cRect& rect)
{
    const int32_t width = rect.Width();
    // A text of three characters or fewer is left as it is, however narrow the room.
    if (text.Length() <= kEllipsisLength || port.TextWidth(text.Text()) <= width)
        return;
    // First the last three characters become dots, then the character before the dots goes until
    // the text fits: "Category" becomes "Categ...", then "Cate...". At worst the dots alone
    // remain, even if they are too wide.
    text.Delete(text.Length() - kEllipsisLength).Append(kEllipsis);
    while (text.Length() > kEllipsisLength && port.TextWidth(text.Text()) > width)
        text.Delete(text.Length() - kEllipsisLength - 1, 1);
}

void cOwnerDrawStrObject::DrawText(cPort& port, const cRect& rect)
{
    cFont font = port.GetFont();
    // Adds the item's style to the list font's own; it takes nothing away.
    font.SetStyle(uint8_t(font.GetStyle() | GetFontStyle()));
    // Selected before FitText, which measures with the port's font: a bold text needs more room.
    cPortSelection styled(port, font);
    // Shortens a copy, so the whole text is there again when the row gets wider.
    cString shown = text_;
    FitText(port, shown, rect);
    cKeptColours kept(port);
    // Set after DrawItem's colours, so a disabled text is grey in a selected row too.
    if (!IsEnabled())
        port.SetTextColor(cColor(GetSysColor(COLOR_GRAYTEXT)));
    port.SetBackColor(cColor(kColourHollow));
    const uint16_t mode = port.SetBackMode(TRANSPARENT);
    cRect area = rect;
    port.DrawText(shown.Text(), area, kTextFormat);
    port.SetBackMode(mode);
}

void cOwnerDrawStrObject::Draw(cPort& port, const cRect& rect, int16_t indent)
{
    cOwnerDrawObject::Draw(port, rect, indent);
    DrawText(port, {rect.left + indent, rect.top, rect.right, rect.bottom});
}

// ---- Text items with a picture ------------------------------------------------

cOwnerDrawIconStrObject::cOwnerDrawIconStrObject(const char* text, const cBitmap* picture, uint16_t imageIndex,
                                                 uint16_t flags)
    : cOwnerDrawStrObject(text, flags), picture_(picture), imageIndex_(imageIndex)
{
}

void cOwnerDrawIconStrObject::DrawIcon(cPort& port, const cRect& rect)
{
    const int32_t x = rect.left + 1;
    // A 16-pixel picture in a row of 20 starts 1 below the top: (20 - 16) / 2 - 1. One as high as
    // the row starts 1 above it, which is why the probe below is held to the row's top.
    const int32_t y = rect.top + (rect.Height() - picture_->GetHeight()) / 2 - 1;
    DrawImageOver(port, *picture_, imageIndex_, {x, y}, {x, std::max(rect.top, y)});
}

// The text starts after a square as wide as the row is high, or after the
// picture when that is wider.
void cOwnerDrawIconStrObject::Draw(cPort& port, const cRect& rect, int16_t indent)
{
    // Without a picture no room is kept for one, and the text starts at the plain indent.
    if (!picture_) {
        cOwnerDrawStrObject::Draw(port, rect, indent);
        return;
    }
    DrawIcon(port, rect);
    // In a row 16 high a 16-pixel picture gives 18, its width and a pixel on either side; in a row
    // 20 high the square of 20 wins.
    const int32_t square = std::max(rect.Height(), picture_->GetWidth() + 2);
    cOwnerDrawStrObject::Draw(port, rect, int16_t(indent + square));
}

// ---- Text items with a state mark ------------------------------------------------

cOwnerDrawSortObject::cOwnerDrawSortObject(const char* text, const cBitmap* picture, uint16_t flags)
    : cOwnerDrawStrObject(text, flags), picture_(picture)
{
}

// The text keeps its place whether or not the row has a mark, so that the
// names of a list line up.
void cOwnerDrawSortObject::Draw(cPort& port, const cRect& rect, int16_t indent)
{
    const int32_t left = rect.left + indent;
    if (picture_) {
        const cPoint at{left, rect.top};
        // The state is the number of the image within the picture.
        DrawImageOver(port, *picture_, state_, at, {rect.left + 1, rect.top + 1});
        markRect_ = cRect::FromSize(left, rect.top, picture_->GetWidth(), picture_->GetHeight());
    }
    // The row's height stands for the mark's width: indent 2 in a row 16 high puts the text at 18
    // plus the gap.
    cOwnerDrawStrObject::Draw(port, rect, int16_t(indent + rect.Height() + kSortMarkGap));
}

// ---- The helper -----------------------------------------------------------------

int16_t cKestrelLBItemHelper::CompareItems(const cObject* first, const cObject* second)
{
    // An empty place sorts behind an object.
    if (!second)
        return -1;
    if (!first)
        return 1;
    const int16_t order = first->Compare(*second);
    return int16_t(order < 0 ? -1 : order > 0 ? 1 : 0);
}

int32_t cKestrelLBItemHelper::MeasureItem(cControl& box, cObject* item, int32_t& width, int32_t& height)
{
    const auto* own = dynamic_cast<const cOwnerDrawObject*>(item);
    // None, or an object of another kind, gets the height of an empty text row.
    const cRect size = own ? own->Measure(box, indent_) : cOwnerDrawStrObject("").Measure(box, indent_);
    width = size.Width();
    height = size.Height();
    return height;
}

void cKestrelLBItemHelper::DrawItem(cPort& port, const cRect& rect, cObject* item, bool selected)
{
    // Other objects are passed over, and their row is not even erased here.
    if (auto* own = dynamic_cast<cOwnerDrawObject*>(item))
        own->DrawItem(port, rect, indent_, selected);
}

void cKestrelLBItemHelper::DrawFocus(cPort& port, const cRect& rect, cObject* item)
{
    if (auto* own = dynamic_cast<cOwnerDrawObject*>(item))
        own->DrawFocus(port, rect);
}

cString cKestrelLBItemHelper::ItemText(const cObject* item)
{
    cString text;
    if (const auto* own = dynamic_cast<const cOwnerDrawObject*>(item))
        own->GetText(text);
    return text;
}
