// Shade boxes: the bevel around the frame the template gives.
#include "platform/ksscl/ShadeBox.h"

#include "platform/ksscl/Port.h"
#include "platform/kssclutl/Module.h"
#include "platform/kssclutl/ResourcePack.h"

// Draws a two-pen bevel over a pane with the dialog face colour as background. The template
// constructor reads the bevel's rectangle, sunken flag and pen width from the item's extra words;
// the other one uses the pane's whole bounds. Both turn a pen width of 0 into 1. Draw paints the
// pane first, then the bevel, with the pens swapped when sunken.
cShadeBox::cShadeBox(cView* enclosure, const cTemplateItem& item)
    : cPane(enclosure, item), sunken_(item.Word(TemplateItemOffset::kSunken) != 0),
      penWidth_(int16_t(std::max<uint16_t>(1, item.Word(TemplateItemOffset::kPenWidth))))
{
    cTemplateItem frame;
    frame.x = int16_t(item.Word(TemplateItemOffset::kFrame));
    frame.y = int16_t(item.Word(TemplateItemOffset::kFrame + 2));
    // The last two frame words are right and bottom edges, not sizes: words 4, 4, 104, 54 give a
    // width of 100 and a height of 50.
    frame.cx = int16_t(item.Word(TemplateItemOffset::kFrame + 4) - frame.x);
    frame.cy = int16_t(item.Word(TemplateItemOffset::kFrame + 6) - frame.y);
    shadeFrame_ = frame.cx > 0 && frame.cy > 0 ? ItemFrameIn(enclosure, frame) : GetBounds();
    SetBackground(PALETTEINDEX(kPaletteButtonFace));
}

cShadeBox::cShadeBox(cView* enclosure, const cRect& frame, bool sunken, int16_t penWidth)
    : cPane(enclosure, frame), shadeFrame_(GetBounds()), sunken_(sunken), penWidth_(std::max<int16_t>(1, penWidth))
{
    SetBackground(PALETTEINDEX(kPaletteButtonFace));
}

void cShadeBox::Draw(cPort& port, const cRect& area)
{
    cPane::Draw(port, area);
    const cPen light(penWidth_, cColor::Palette(kPaletteWindow));
    const cPen dark(penWidth_, cColor::Palette(kPaletteShadow));
    DrawBevel(port, shadeFrame_, sunken_ ? dark : light, sunken_ ? light : dark);
}

void cShadeBox::DrawBevel(cPort& port, const cRect& rect, const cPen& first, const cPen& second)
{
    // Right and bottom are exclusive, so the lines run one pixel inside: a rectangle from 0 to 10
    // has its far line at 9.
    const int32_t right = rect.right - 1;
    const int32_t bottom = rect.bottom - 1;
    port.SetPen(first);
    port.MoveTo(rect.left, bottom);
    port.LineTo(rect.left, rect.top);
    port.LineTo(right, rect.top);
    port.SetPen(second);
    port.LineTo(right, bottom);
    port.LineTo(rect.left, bottom);
}
