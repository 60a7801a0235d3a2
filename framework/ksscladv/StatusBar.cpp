// The status bar draws its text opaque in the face colour, so a new text
// covers the old one and only a longer old tail needs drawing again.
#include "framework/ksscladv/StatusBar.h"

#include "framework/ksscladv/Constants.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Port.h"
#include "platform/win/Constants.h"
#include "platform/win/SysColor.h"

// Keeps one line of text and paints it by two routes. SetText stores the new string and draws it
// at once through a port of its own, while Draw paints the pane, the two lines and then the text
// on the port it is given. Both end in the DrawText that takes a port, which leaves the text
// colour to its caller.
cStatusBar::cStatusBar(cView* enclosure, const cRect& frame, int32_t margin, cHandler* supervisor)
    : cPane(enclosure, frame, supervisor), margin_(margin), color_(PALETTEINDEX(kPaletteBlack))
{
    SetBackground(GetSysColor(COLOR_BTNFACE));
}

cStatusBar::cStatusBar(cView* enclosure, const cTemplateItem& item)
    : cPane(enclosure, item), margin_(kStatusBarItemMargin), color_(PALETTEINDEX(kPaletteBlack))
{
    SetBackground(GetSysColor(COLOR_BTNFACE));
    cPane::GetText(text_);
}

// Measures on the port of a one-pixel bitmap with the pane's font, so the window is not touched.
int32_t cStatusBar::TextWidth(const cString& text) const
{
    cBitmap scratch(1, 1);
    cPort port(scratch);
    port.SetFont(GetFont());
    return port.TextWidth(text.Text());
}

void cStatusBar::SetText(const char* text)
{
    const cString next(text);
    // Both widths are needed before text_ is replaced. With margin 6, an old width of 90 and a new
    // one of 40, the strip marked runs from x 46 to 96.
    const int32_t before = TextWidth(text_), after = TextWidth(next);
    if (after < before) {
        const cRect tail{margin_ + after, GetPaneMetric(2), margin_ + before, GetBounds().bottom};
        Invalidate(&tail);
    }
    text_ = next;
    DrawText();
}

void cStatusBar::Draw(cPort& port, const cRect& area)
{
    cPane::Draw(port, area);
    const int32_t width = GetBounds().Width();
    const int32_t border = GetPaneMetric(1);
    port.SetTextColor(cColor(GetSysColor(COLOR_BTNTEXT)));
    {
        const cPortSelection dark(port, cPen(1, cColor(color_)));
        port.MoveTo(0, 0);
        port.LineTo(width, 0);
    }
    {
        const cPortSelection light(port, cPen(1, cColor(GetSysColor(COLOR_BTNHIGHLIGHT))));
        port.MoveTo(0, border);
        port.LineTo(width, border);
    }
    DrawText(port);
}

void cStatusBar::DrawText()
{
    cPort port(*this);
    port.SetFont(GetFont());
    port.SetTextColor(cColor(GetSysColor(COLOR_BTNTEXT)));
    DrawText(port);
}

void cStatusBar::DrawText(cPort& port)
{
    const int32_t inset = GetPaneMetric(2);
    // With a height of 24, an inset of 2 and a font height of 14, y is (24 - 2 - 14) / 2 + 2 = 6.
    const int32_t y = (GetBounds().Height() - inset - port.GetTextMetrics().height) / 2 + inset;
    port.SetBackMode(OPAQUE);
    port.SetBackColor(cColor(GetBackground()));
    port.DrawTextAt(margin_, y, text_.Text());
}
