// The label designer's surface.
#include "labels/LabelPanorama.h"

#include "platform/ksscl/Pen.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/Region.h"

namespace {

// Paints the label being designed as a white shape at the surface's corner and keeps the grid
// inside it. SetGeometry takes a copy of the geometry and asks for a redraw; before its first call
// neither outline nor grid is drawn.
constexpr int32_t kCorner = 10;
constexpr int16_t kOutlinePen = 2;

}  // namespace

cLabelPanorama::cLabelPanorama(cView* enclosure, const cRect& frame, cDesignDoc& designer)
    : cDesignPanorama(enclosure, frame, designer)
{
    SetBackground(RGB(192, 192, 192));
}

void cLabelPanorama::SetGeometry(const cLabelGeometry& geometry)
{
    geometry_.Assign(geometry);
    outlined_ = true;
    Invalidate();
}

cRect cLabelPanorama::GetOutlineRect() const
{
    if (!outlined_)
        return {};
    const cPixelPoint size = geometry_.GetPixelSize();
    return {0, 0, size.x, size.y};
}

void cLabelPanorama::DrawOutline(cPort& port) const
{
    if (!outlined_)
        return;
    const cPortState kept(port);
    port.SetPen(cPen(kOutlinePen, cColor(RGB(0, 0, 0))));
    port.SetBrush(cBrush(cColor(RGB(255, 255, 255))));
    if (geometry_.IsOval())
        port.Ellipse(GetOutlineRect());
    else
        port.RoundRect(GetOutlineRect(), kCorner, kCorner);
}

void cLabelPanorama::DrawGrid(cPort& port, const cRect& area)
{
    if (!outlined_)
        return;
    // The outline is filled white, so it must come before the grid or it would cover it.
    DrawOutline(port);
    const cRect outline = GetOutlineRect();
    // The region uses the outline's own rectangle and corner size, so the grid ends where the
    // drawn shape does.
    const cRegion shape = geometry_.IsOval() ? cRegion::Ellipse(outline) : cRegion::RoundRect(outline, kCorner, kCorner);
    const cPortState kept(port);
    port.AndClipRegion(shape);
    cDesignPanorama::DrawGrid(port, area);
}
