// The design surface's mouse tracker and its geometry.
#include "layout/DesignTracker.h"

#include "layout/DesignPanorama.h"
#include "platform/ksscl/Constants.h"

#include <algorithm>
#include <cstdlib>

// Turns the raw mouse points of one drag into snapped and constrained ones and has the surface
// show the result. BeginTracking fixes the anchor, which the later steps measure from;
// ContinueTracking and EndTracking run each point through Process and then Feedback before the
// base class gets it. The free functions hold the arithmetic and keep no state. For a resize the
// anchor is the corner opposite the handle: handle 1, top-left, gives the bottom-right corner.
cPoint ResizeAnchor(const cRect& rect, uint16_t handle, cPoint current)
{
    switch (handle) {
    case 1: return {rect.right, rect.bottom};
    case 2: return {rect.left, rect.bottom};
    case 3: return {rect.left, rect.top};
    case 4: return {rect.right, rect.top};
    default: return current;
    }
}

// From anchor (0,0), the point (10,4) becomes (10,10) for a shape. For a line it becomes (10,0),
// since the smaller distance is under half the larger, while (10,6) becomes (10,10). A distance of
// zero counts as positive, so a shape dragged to (10,0) also ends at (10,10).
cPoint ConstrainToSquare(cPoint point, cPoint anchor, bool line)
{
    const int32_t dx = std::abs(point.x - anchor.x);
    const int32_t dy = std::abs(point.y - anchor.y);
    const auto toward = [](int32_t from, int32_t to, int32_t distance) { return to < from ? from - distance : from + distance; };
    if (!line) {
        const int32_t d = std::max(dx, dy);
        return {toward(anchor.x, point.x, d), toward(anchor.y, point.y, d)};
    }
    if (dx > dy)
        return {point.x, 2 * dy < dx ? anchor.y : toward(anchor.y, point.y, dx)};
    return {2 * dx < dy ? anchor.x : toward(anchor.x, point.x, dy), point.y};
}

// Each factor is the distance from the fixed edge to the point over the old side. For a rectangle
// from x 100 to 200, handle 3 at x 250 gives 1.5, and so does handle 1 at x 50. A point beyond the
// fixed edge gives a negative factor: handle 3 at x 50 gives -0.5. An unknown handle leaves both
// at 1.
void ResizeFactors(const cRect& rect, uint16_t handle, cPoint point, double& xFactor, double& yFactor)
{
    xFactor = 1.0;
    yFactor = 1.0;
    const double width = std::max(1, rect.right - rect.left);
    const double height = std::max(1, rect.bottom - rect.top);
    const bool left = handle == 1 || handle == 4;
    const bool top = handle == 1 || handle == 2;
    if (handle < 1 || handle > 4)
        return;
    xFactor = (left ? rect.right - point.x : point.x - rect.left) / width;
    yFactor = (top ? rect.bottom - point.y : point.y - rect.top) / height;
}

bool LeftStart(cPoint start, cPoint point, cPoint threshold)
{
    return std::abs(point.x - start.x) >= threshold.x || std::abs(point.y - start.y) >= threshold.y;
}

cPoint ClampToRect(cPoint point, const cRect& limits)
{
    return {std::clamp(point.x, limits.left, limits.right), std::clamp(point.y, limits.top, limits.bottom)};
}

cRect NormalizedRect(const cRect& rect)
{
    return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
            std::max(rect.top, rect.bottom)};
}

cPoint cAxisLock::Apply(cPoint point, cPoint& anchor, bool shift)
{
    if (!shift) {
        lock_ = 0;
        anchor = point;
        return point;
    }
    // The anchor is the last point without Shift. From (10,10), a step to (14,11) holds y and
    // gives (14,10), and a later (14,40) still gives (14,10). Equal distances choose no axis yet,
    // and the point passes unchanged.
    if (lock_ == 0) {
        const int32_t dx = std::abs(point.x - anchor.x);
        const int32_t dy = std::abs(point.y - anchor.y);
        if (dx > dy)
            lock_ = -1;
        else if (dy > dx)
            lock_ = 1;
    }
    if (lock_ == 1)
        point.x = anchor.x;
    else if (lock_ == -1)
        point.y = anchor.y;
    return point;
}

// ---- The tracker ------------------------------------------------------------------

cDesignTracker::cDesignTracker(cDesignPanorama& surface, uint16_t action)
    : cTracker(&surface), surface_(surface), action_(action)
{
}

cPoint cDesignTracker::Process(cPoint point, uint16_t flags)
{
    surface_.SnapToGrid(point);
    const bool shift = flags & kMouseShift;
    switch (action_) {
    case kPressCreate:
    case kPressResize: return shift ? ConstrainToSquare(point, anchor_, line_) : point;
    // The limits come after the lock, so the held coordinate is kept within them too.
    case kPressMove: return ClampToRect(lock_.Apply(point, anchor_, shift), surface_.GetMoveLimits());
    default: return point;
    }
}

void cDesignTracker::BeginTracking(cPoint point, uint16_t flags)
{
    start_ = point;
    line_ = surface_.IsTrackingLine();
    if (action_ == kPressResize) {
        anchor_ = ResizeAnchor(surface_.GetTrackedRect(), surface_.GetTrackedHandle(), anchor_);
    } else {
        anchor_ = point;
        surface_.SnapToGrid(anchor_);
    }
    const cPoint processed = Process(point, flags);
    cTracker::BeginTracking(processed, flags);
}

void cDesignTracker::ContinueTracking(cPoint point, uint16_t flags)
{
    if (action_ == kPressOnObject) {
        // Both points are raw here, as snapped ones would jump by whole grid steps. Without
        // snapping there is no threshold, and the first step starts the move. Until then action_
        // stays kPressOnObject, so a release shows no feedback and leaves the offset at zero.
        if (surface_.SnapsToGrid() && !LeftStart(start_, point, surface_.GetMoveThreshold()))
            return;
        action_ = kPressMove;
        anchor_ = start_;
        surface_.SnapToGrid(anchor_);
        // Kept apart from anchor_, which the axis lock moves along with the mouse; the offset must
        // be measured from where the drag began.
        moveOrigin_ = anchor_;
        surface_.BeginMove();
    }
    const cPoint processed = Process(point, flags);
    Feedback(point, processed);
    cTracker::ContinueTracking(processed, flags);
}

void cDesignTracker::EndTracking(cPoint point, uint16_t flags)
{
    const cPoint processed = Process(point, flags);
    Feedback(point, processed);
    cTracker::EndTracking(processed, flags);
}

void cDesignTracker::Feedback(cPoint raw, cPoint processed)
{
    switch (action_) {
    case kPressRubberBand:
    // The band takes the raw point, so it follows the mouse and not the grid.
    case kPressRubberBandAdding: surface_.TrackRubberBand(raw); break;
    case kPressCreate: surface_.TrackCreation(anchor_, processed); break;
    case kPressMove:
        moveOffset_ = {processed.x - moveOrigin_.x, processed.y - moveOrigin_.y};
        surface_.TrackMove(moveOffset_);
        break;
    case kPressResize:
        ResizeFactors(surface_.GetTrackedRect(), surface_.GetTrackedHandle(), processed, xFactor_, yFactor_);
        surface_.TrackResize(xFactor_, yFactor_);
        break;
    default: break;
    }
}
