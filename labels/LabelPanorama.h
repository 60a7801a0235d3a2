// cLabelPanorama: the design surface of the label designer, drawn as one
// label: the form designer's surface with the label's outline (a rounded
// rectangle, or an oval for oval labels, of the label's size at the
// surface's corner, white inside) and the design grid only inside it. The
// layout's objects are drawn over it as the form designer draws them.
#pragma once

#include "labels/LabelGeometry.h"
#include "layout/DesignPanorama.h"

class cLabelPanorama : public cDesignPanorama {
public:
    cLabelPanorama(cView* enclosure, const cRect& frame, cDesignDoc& designer);

    KS_CLASS_IDENTITY(cLabelPanorama, cDesignPanorama)

    // The label the surface shows; redraws.
    void SetGeometry(const cLabelGeometry& geometry);
    // The outline's rectangle; empty before the first SetGeometry.
    cRect GetOutlineRect() const;
    bool HasOutline() const { return outlined_; }
    void DrawOutline(cPort& port) const;

protected:
    // The outline, then the grid inside it only.
    void DrawGrid(cPort& port, const cRect& area) override;

private:
    cLabelGeometry geometry_;
    bool outlined_ = false;
};
