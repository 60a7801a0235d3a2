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

private:
    cPanorama& surface_;
    bool vertical_;
};
