// cRulerPane: a ruler along the top or the left of a design surface, with
// the units of the grid settings (inches or centimetres) numbered and their
// divisions ticked, following the surface's scroll position.
#pragma once

#include "platform/ksscl/Pane.h"

class cPanorama;

class cRulerPane : public cPane {
public:
    cRulerPane(cView* enclosure, const cRect& frame, cPanorama& surface, bool vertical);

    KS_CLASS_IDENTITY(cRulerPane, cPane)

    void Draw(cPort& port, const cRect& area) override;
    // The mark goes to the surface point (its x on the horizontal ruler, its
    // y on the vertical one); a point before the ruler's start is ignored.
    void MoveMark(cPoint point);
    // Where the mark is along the ruler, in surface coordinates; -1 none.
    int32_t GetMark() const { return mark_; }

private:
    // The strip across the ruler where the mark at that position is drawn.
    cRect MarkArea(int32_t mark) const;

    cPanorama& surface_;
    bool vertical_;
    int32_t mark_ = -1;
};
