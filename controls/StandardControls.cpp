// The thin control classes: their template adjustments, colours and the
// shade box's bevel.
#include "controls/StandardControls.h"

#include "controls/Constants.h"
#include "platform/ksscl/Port.h"
#include "platform/win/Constants.h"
#include "platform/win/SysColor.h"

namespace {

// The same bit as WS_CHILD, which a control inside a dialog needs.
constexpr uint32_t kKeptPushButtonStyle = 0x40000000;

}  // namespace

uint32_t AdjustPushButtonStyle(uint32_t style)
{
    // A mask, not an addition: default-button, tab stop and visibility bits of the template are
    // all dropped.
    return style & kKeptPushButtonStyle;
}

uint32_t AdjustEditStyle(uint32_t style)
{
    // Only adds a bit, so scrolling and other edit styles of the template survive.
    return style | WS_BORDER;
}

uint32_t AdjustRadioStyle(uint32_t)
{
    // The template's style is ignored altogether, so WS_TABSTOP, WS_CHILD and the like do not come
    // through either.
    return BS_RADIOBUTTON;
}

uint32_t AdjustCheckStyle(uint32_t)
{
    return BS_AUTOCHECKBOX;
}

cMeridianDrawText::cMeridianDrawText(cView* enclosure, const cTemplateItem& item) : cStaticLabel(enclosure, item)
{
    // The system colour is read once, while the control is built.
    SetTextColor(cColor(GetSysColor(COLOR_WINDOWTEXT)));
}

cMeridianDrawText::cMeridianDrawText(cView* enclosure, const cRect& frame, uint16_t id, const char* text)
    : cStaticLabel(enclosure, frame, id, text)
{
    SetTextColor(cColor(GetSysColor(COLOR_WINDOWTEXT)));
}

cMeridianShadeBox::cMeridianShadeBox(cView* enclosure, const cTemplateItem& item)
    : cShadeBox(enclosure, item), first_(kColourInk), second_(kColourInk)
{
}

cMeridianShadeBox::cMeridianShadeBox(cView* enclosure, const cRect& frame, bool sunken, int16_t penWidth)
    : cShadeBox(enclosure, frame, sunken, penWidth), first_(kColourInk), second_(kColourInk)
{
}

void cMeridianShadeBox::SetColours(uint32_t first, uint32_t second)
{
    first_ = first;
    second_ = second;
    // Setting colours only stores them; the repaint this asks for makes them visible.
    Invalidate();
}

void cMeridianShadeBox::SetShown(bool shown)
{
    shown_ = shown;
    Invalidate();
}

void cMeridianShadeBox::Draw(cPort& port, const cRect& area)
{
    // The pane's own drawing comes before the test, so a hidden box still paints its background
    // and thereby wipes out an earlier bevel.
    cPane::Draw(port, area);
    if (!shown_)
        return;
    // DrawBevel gets the top and left pen first. With red and blue set, a raised box passes red
    // then blue, a sunken one blue then red.
    const cPen first(GetPenWidth(), cColor(IsSunken() ? second_ : first_));
    const cPen second(GetPenWidth(), cColor(IsSunken() ? first_ : second_));
    DrawBevel(port, GetShadeFrame(), first, second);
}

cMeridianDialogPane::cMeridianDialogPane(cView* enclosure, const cTemplateItem& item) : cPane(enclosure, item)
{
    SetBackground(GetSysColor(COLOR_WINDOW));
}

cMeridianDialogPane::cMeridianDialogPane(cView* enclosure, const cRect& frame) : cPane(enclosure, frame)
{
    SetBackground(GetSysColor(COLOR_WINDOW));
}
