// The bar's drawing. Texts are drawn opaque on the bar's grey, so a text
// as wide as the one before or wider covers it; only a narrower one needs
// the pane erased first (DrawPane).
#include "core/MeridianStatusBar.h"

#include "core/ErrorReporter.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Port.h"
#include "platform/kssclutl/Exception.h"
#include "platform/win/Constants.h"

#include <algorithm>

namespace {

constexpr uint16_t kBackground = kPaletteButtonFace;
constexpr uint16_t kDarkLine = kPaletteBlack;
constexpr uint16_t kLightLine = kPaletteWindow;
constexpr uint16_t kShadow = kPaletteShadow;
constexpr uint16_t kMessageColour = kPaletteStatusText;
constexpr uint16_t kPaneOption = 8;
// With a W 10 pixels wide, panes 2 and 3 get 12 * 10 = 120 pixels each when the bar has the room.
constexpr int32_t kLettersPerPane = 12;
constexpr int32_t kTopGap = 3;
// Below the top gap and above the bottom one: a pane box's edge and the
// text's inset on each side.
constexpr int32_t kTextRoom = 4;
constexpr uint16_t kTextFormat = DT_VCENTER;

cColor Palette(uint16_t index)
{
    return cColor::Palette(index);
}

void Line(cPort& port, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    port.MoveTo(x1, y1);
    port.LineTo(x2, y2);
}

}  // namespace

// A null owner gives a bar of width 0. Init has to run before the height check, because TextHeight
// measures the font that Init sets. A bar that is too low grows downwards from its top edge: with
// a line height of 13 and a top gap of 3, a height of 20 becomes 13 + 6 + 4 = 23.
cMeridianStatusBar::cMeridianStatusBar(cView* owner, int32_t height)
    : cPane(owner, cRect::FromSize(0, 0, owner ? owner->GetBounds().Width() : 0, height))
{
    SetSizing(kSizeStretch, kSizeDockFar);
    Init();
    const cRect frame = GetFrame();
    if (frame.Height() < TextHeight())
        SetFrame(cRect::FromSize(frame.left, frame.top, frame.Width(), TextHeight()), false);
}

int32_t cMeridianStatusBar::TextHeight()
{
    cPort port(*this);
    port.SetFont(GetFont());
    // The two top lines and the pane boxes' edges and insets around the line.
    return port.GetTextMetrics().height + 2 * DeviceMeasure(1, kTopGap) + kTextRoom;
}

// The frame stays as the template gives it; docking and the minimum height are applied only by the
// other constructor.
cMeridianStatusBar::cMeridianStatusBar(cView* enclosure, const cTemplateItem& item) : cPane(enclosure, item)
{
    Init();
}

void cMeridianStatusBar::Init()
{
    SetBackground(PALETTEINDEX(kBackground));
    SetOptions(GetOptions() | kPaneOption);
    SetFont(cFont::Dialog());
    suppress_ = 0;
    messageMode_ = false;
}

cMeridianStatusBar::~cMeridianStatusBar() = default;

// Works from right to left, so pane 1 gets what remains. Width 600, side gap 4 and W width 10 give
// paneWidth = min(120, 588 / 3 = 196) = 120, hence pane 3 from 477 to 596, pane 2 from 354 to 473
// and pane 1 from 3 to 350. The bound (width - 4 * sideGap + 4) / 3 is the point where the three
// boxes come out equal: width 60 gives 16, and each box then spans 15.
std::array<cRect, 3> cMeridianStatusBar::Layout(int32_t width, int32_t height, int32_t sideGap, int32_t topGap,
                                                int32_t charWidth)
{
    // In a narrow bar panes 2 and 3 give way: pane 1 is never narrower than
    // either of them.
    const int32_t paneWidth = std::max(0, std::min(kLettersPerPane * charWidth, (width - 4 * sideGap + 4) / 3));
    cRect third;
    third.right = width - sideGap;
    third.left = third.right - paneWidth + 1;
    third.top = topGap;
    third.bottom = height - topGap + 1;
    cRect second{third.left - sideGap - paneWidth + 1, topGap, third.left - sideGap, third.bottom};
    cRect first{sideGap - 1, topGap, second.left - sideGap, second.bottom};
    return {first, second, third};
}

// Whoever measures or draws text calls this first: text widths depend on the font set here, and
// the opaque mode lets a new text cover an old one.
void cMeridianStatusBar::OpenPort(cPort& port) const
{
    port.SetFont(GetFont());
    port.SetBackColor(Palette(kBackground));
    port.SetBackMode(OPAQUE);
}

// Answers 1 when the bar was painted or is suppressed, and 0 when painting the panes failed.
// PaintMessageMode reports its own failures, so that branch answers 1 either way.
uint16_t cMeridianStatusBar::RefreshRect(const cRect& area)
{
    if (suppress_)
        return 1;
    if (messageMode_) {
        PaintMessageMode(area);
        return 1;
    }
    try {
        cPort port(*this);
        OpenPort(port);
        port.SetClipRect(area);
        const cRect bounds = GetBounds();
        const int32_t topGap = DeviceMeasure(1, kTopGap);
        // Layout takes the number of the bottom row, hence the height less 1. The W is measured
        // after OpenPort has set the bar's font.
        const std::array<cRect, 3> boxes =
            Layout(bounds.Width(), bounds.Height() - 1, DeviceMeasure(0, 4), topGap, port.TextWidth("W"));

        port.FillRect(area, Palette(kBackground));
        DrawTopLines(port);
        port.SetPen(cPen(1, Palette(kLightLine)));
        // The test comes before the decrement, so the unsigned index visits 2, 1, 0 and never
        // indexes with a wrapped value.
        for (size_t i = 3; i-- > 0;) {
            const cRect& box = boxes[i];
            port.MoveTo(box.right, topGap);
            port.LineTo(box.right, box.bottom);
            port.LineTo(box.left, box.bottom);
        }
        // Light lines at the right and bottom with shadow at the top and left make the boxes look
        // sunken. Both passes start at the top right corner, which goes to the shadow because it
        // is drawn last.
        port.SetPen(cPen(1, Palette(kShadow)));
        for (size_t i = 3; i-- > 0;) {
            const cRect& box = boxes[i];
            port.MoveTo(box.right, topGap);
            port.LineTo(box.left, topGap);
            port.LineTo(box.left, box.bottom);
        }
        // The rectangles must be stored before Draw, which places the texts by them. The inset
        // keeps texts and later erasing off the box lines: a box from 477 to 596 gives a text
        // rectangle from 478 to 595.
        for (size_t i = 0; i < 3; ++i)
            panes_[i].rect = boxes[i].Inflate(-1, -1);
        Draw(port, area);
    } catch (const cException& failure) {
        ReportException(failure, 0);
        return 0;
    }
    return 1;
}

void cMeridianStatusBar::Draw(cPort& port, const cRect&)
{
    if (suppress_)
        return;
    // ShowMessageText opens a port of its own, so the caller's port is used only for the pane
    // texts.
    if (messageMode_)
        ShowMessageText(message_);
    else
        DrawPaneTexts(port);
}

void cMeridianStatusBar::DrawPaneTexts(cPort& port)
{
    if (suppress_)
        return;
    for (size_t i = 0; i < 3; ++i)
        DrawPaneText(port, i);
}

// Pane 1's text is drawn even when empty; the others only when they hold one.
void cMeridianStatusBar::DrawPaneText(cPort& port, size_t index)
{
    Pane& pane = panes_[index];
    if (index > 0 && pane.text.IsEmpty())
        return;
    // Drawing works on a copy, so the pane keeps the rectangle from the layout.
    cRect rect = pane.rect;
    port.DrawText(pane.text.Text(), rect, kTextFormat);
}

void cMeridianStatusBar::DrawPane(cPort& port, cRect rect, const cString& oldText, const cString& newText)
{
    if (suppress_)
        return;
    // Both widths are measured in the port's current font, so the port must have been through
    // OpenPort. Equal widths erase nothing, as the new text covers the old.
    if (port.TextWidth(newText.Text()) < port.TextWidth(oldText.Text()))
        port.FillRect(rect, Palette(kBackground));
}

void cMeridianStatusBar::SetPane1Text(const cString& text)
{
    // Callers count panes from 1, while panes_ is indexed from 0.
    SetPaneText(0, text);
}

void cMeridianStatusBar::SetPane2Text(const cString& text)
{
    SetPaneText(1, text);
}

void cMeridianStatusBar::SetPane3Text(const cString& text)
{
    SetPaneText(2, text);
}

// Leaving message mode repaints every pane, so the new text is put in
// place first; drawing it over the old one afterwards would leave the old
// one's end showing behind a narrower new text.
void cMeridianStatusBar::SetPaneText(size_t index, const cString& text)
{
    if (suppress_)
        return;
    try {
        if (messageMode_) {
            panes_[index].text = text;
            EndMessageMode();
            return;
        }
        cPort port(*this);
        OpenPort(port);
        // DrawPane compares the old text with the new one, so it has to come before the
        // assignment. Before the first full repaint the rectangle is still empty; the stored text
        // then appears with that repaint.
        DrawPane(port, panes_[index].rect, panes_[index].text, text);
        panes_[index].text = text;
        DrawPaneText(port, index);
    } catch (const cException& failure) {
        ReportException(failure, 0);
    }
}

void cMeridianStatusBar::ClearPanes()
{
    if (suppress_)
        return;
    try {
        // The texts are emptied before message mode ends, because ending it repaints the bar from
        // them.
        for (Pane& pane : panes_)
            pane.text.Clear();
        if (messageMode_) {
            EndMessageMode();
            return;
        }
        // Filling with a given colour needs neither font nor text mode, so OpenPort is not called.
        cPort port(*this);
        for (const Pane& pane : panes_)
            port.FillRect(pane.rect, Palette(kBackground));
    } catch (const cException& failure) {
        ReportException(failure, 0);
    }
}

void cMeridianStatusBar::ClearPane1()
{
    ClearPane(0);
}

void cMeridianStatusBar::ClearPane2()
{
    ClearPane(1);
}

void cMeridianStatusBar::ClearPane3()
{
    ClearPane(2);
}

void cMeridianStatusBar::ClearPane(size_t index)
{
    if (suppress_)
        return;
    try {
        // As in ClearPanes, the text goes first so that the repaint on leaving message mode shows
        // this pane empty and the others unchanged.
        panes_[index].text.Clear();
        if (messageMode_) {
            EndMessageMode();
            return;
        }
        cPort port(*this);
        port.FillRect(panes_[index].rect, Palette(kBackground));
    } catch (const cException& failure) {
        ReportException(failure, 0);
    }
}

// Serves both callers who start a message and Draw, which repeats the stored one on a repaint.
void cMeridianStatusBar::ShowMessageText(const cString& text)
{
    if (suppress_)
        return;
    try {
        message_ = text;
        // The rectangle starts two rows down to spare the lines at the top: a 600 by 20 bar gives
        // columns 1 to 599 and rows 2 to 19, ends excluded.
        cRect rect = GetBounds().Inflate(-1, -1);
        rect.top += 1;
        // The mode is set before a port is opened, so if drawing fails the next repaint still
        // shows the message.
        messageMode_ = true;
        cPort port(*this);
        OpenPort(port);
        port.FillRect(rect, Palette(kBackground));
        const cColor previous = port.SetTextColor(Palette(kMessageColour));
        port.DrawText(message_.Text(), rect, kTextFormat);
        port.SetTextColor(previous);
    } catch (const cException& failure) {
        ReportException(failure, 0);
    }
}

void cMeridianStatusBar::EndMessageMode()
{
    if (suppress_)
        return;
    // The flag must be cleared before the repaint, or RefreshRect would paint the message again
    // instead of the panes.
    messageMode_ = false;
    RefreshRect(GetBounds());
}

void cMeridianStatusBar::DrawTopLines(cPort& port)
{
    const int32_t width = GetBounds().Width();
    const int32_t lineGap = DeviceMeasure(1, 1);
    port.SetPen(cPen(1, Palette(kDarkLine)));
    Line(port, -1, 0, width, 0);
    port.SetPen(cPen(1, Palette(kLightLine)));
    Line(port, -1, lineGap, width, lineGap);
}

// The message itself is drawn by Draw.
void cMeridianStatusBar::PaintMessageMode(const cRect& area)
{
    // The pane rectangles are left as they were; they are computed again when message mode ends
    // and RefreshRect takes the pane branch.
    try {
        cPort port(*this);
        OpenPort(port);
        port.FillRect(area, Palette(kBackground));
        DrawTopLines(port);
        Draw(port, area);
    } catch (const cException& failure) {
        ReportException(failure, 0);
    }
}
