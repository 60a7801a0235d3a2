// Shade boxes: a bevelled frame drawn with two pens, light along the top
// and left edges and dark along the bottom and right (swapped when sunken).
// Built from a template item, the box takes its frame (dialog units inside
// the item; the item's whole area when the words are 0), its sunken flag and
// its pen width from the item's extra words (frame=, sunken=, penWidth=).
// Around the bevel it shows the face grey of dialogs.
#pragma once

#include "platform/ksscl/Pane.h"
#include "platform/ksscl/Pen.h"

#include <cstdint>

class cShadeBox : public cPane {
public:
    cShadeBox(cView* enclosure, const cTemplateItem& item);
    cShadeBox(cView* enclosure, const cRect& frame, bool sunken, int16_t penWidth);

    KS_CLASS_IDENTITY(cShadeBox, cPane)

    // The bevel's rectangle in the box's own coordinates.
    const cRect& GetShadeFrame() const { return shadeFrame_; }
    bool IsSunken() const { return sunken_; }
    int16_t GetPenWidth() const { return penWidth_; }
    uint16_t TakeFocus() override { return 0; }

    void Draw(cPort& port, const cRect& area) override;

protected:
    // Draws the bevel around the rectangle: `first` from the bottom-left
    // corner up and along the top, `second` down the right edge and back
    // along the bottom.
    static void DrawBevel(cPort& port, const cRect& rect, const cPen& first, const cPen& second);

private:
    cRect shadeFrame_;
    bool sunken_ = false;
    int16_t penWidth_ = 1;
};
