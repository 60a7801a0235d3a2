// Dragging a report part's boundary.
#include "reports/FFPartTracker.h"

#include "layout/GraphicList.h"
#include "layout/GraphicObject.h"
#include "reports/FFPart.h"
#include "reports/FFRepPanorama.h"

#include <algorithm>

int32_t MinimumPartHeight(const cFFPartList& parts, int32_t index, const cGraphicList* layout, int32_t labelHeight)
{
    const cFFPart& part = *parts.At(index);
    int32_t height = labelHeight + 2;
    if (!layout)
        return height;
    const cPixelRect& band = part.GetRect();
    for (cGraphicObject* object = layout->GetHead(); object != layout->GetTailSentinel();
         object = layout->NextOf(object)) {
        const cRect& rect = object->GetRect();
        if (rect.top >= band.top && rect.top < band.bottom)
            height = std::max(height, rect.bottom - band.top);
    }
    return height;
}

int32_t ClampPartDelta(const cFFPartList& parts, int32_t delta)
{
    return std::min(delta, kPartsMaxHeight - parts.GetPartsBottom());
}

void ApplyPartHeight(cFFPartList& parts, int32_t index, int32_t delta, cGraphicList& layout)
{
    cFFPart& part = *parts.At(index);
    const int32_t oldBottom = part.GetRect().bottom;
    const int32_t partsBottom = parts.GetPartsBottom();
    layout.DeselectAll();
    for (cGraphicObject* object = layout.GetHead(); object != layout.GetTailSentinel(); object = layout.NextOf(object))
        if (object->GetRect().top >= oldBottom && object->GetRect().top < partsBottom)
            object->Select();
    layout.MoveSelectionBy({0, delta});
    layout.DeselectAll();
    parts.ShiftPartsFrom(index + 1, delta);
    part.SetBottom(oldBottom + delta);
}

cFFPartTracker::cFFPartTracker(cFFRepPanorama& surface, int32_t part)
    : cTracker(&surface, 1, 1), surface_(surface), part_(part)
{
}

void cFFPartTracker::BeginTracking(cPoint point, uint16_t flags)
{
    const cFFPartList& parts = *surface_.GetParts();
    const cFFPart& part = *parts.At(part_);
    startBottom_ = bottom_ = part.GetRect().bottom;
    minimumBottom_ = part.GetRect().top + MinimumPartHeight(parts, part_, surface_.Layout(), surface_.LabelHeight());
    surface_.SnapToGrid(point);
    startY_ = point.y;
    cTracker::BeginTracking(point, flags);
    surface_.Invalidate();
}

void cFFPartTracker::Follow(cPoint point)
{
    surface_.SnapToGrid(point);
    bottom_ = std::max(minimumBottom_, startBottom_ + point.y - startY_);
    surface_.Invalidate();
}

void cFFPartTracker::ContinueTracking(cPoint point, uint16_t flags)
{
    cTracker::ContinueTracking(point, flags);
    Follow(point);
}

void cFFPartTracker::EndTracking(cPoint point, uint16_t flags)
{
    cTracker::EndTracking(point, flags);
    Follow(point);
    delta_ = ClampPartDelta(*surface_.GetParts(), bottom_ - startBottom_);
}
