// The box, rounded box, oval and line.
#include "layout/ShapeObjects.h"

#include "core/Length.h"
#include "layout/DrawingResources.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/Region.h"
#include "platform/win/Constants.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// Implements how the plain shapes draw, copy and stream themselves and which region counts as a
// hit. The three box-like shapes work from rect_ alone, whose corners may be crossed during a
// creation drag, so they draw from a normalised copy. The line also keeps two directed end points,
// and every operation that moves or resizes it has to change the points and the rectangle
// together. Resizing a line starts from saved state, which SaveRect or BeginScaleDrag must have
// recorded before ScaleFromHandle is called.
cRect Normalised(const cRect& r)
{
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

void ReadPoint(cStreamContext& context, cPoint& point)
{
    cLayoutPoint stored;
    // ReadLong yields an unsigned value; the cast brings back the sign of negative coordinates. x
    // comes before y, as WritePoint stores them.
    stored.x = int32_t(context.ReadLong());
    stored.y = int32_t(context.ReadLong());
    point = LayoutPointToPixels(stored);
}

void WritePoint(cStreamContext& context, cPoint point)
{
    const cLayoutPoint stored = PixelPointToLayout({point});
    context.WriteLong(uint32_t(stored.x));
    context.WriteLong(uint32_t(stored.y));
}

}  // namespace

// ---- Box --------------------------------------------------------------------

cBoxObject::cBoxObject(cGraphicList* owner, const cDrawAttributes& attributes, const cRect& rect)
    : cGraphicObject(owner, attributes)
{
    SetKind(cObjectKind::Box);
    rect_ = rect;
    saved_ = rect;
    // The caller may pass the corners in any order. Bounds are computed last so that they match
    // the normalised rectangle.
    Normalise();
    ComputeBounds();
}

uint16_t cBoxObject::GetStreamId() const
{
    return kStreamIdBox;
}

std::unique_ptr<cGraphicObject> cBoxObject::Duplicate() const
{
    // The default attributes are placeholders; CopyFrom brings over the real ones along with the
    // rest of the common state.
    auto copy = std::make_unique<cBoxObject>(GetOwner(), cDrawAttributes(), rect_);
    copy->CopyFrom(*this);
    return copy;
}

std::unique_ptr<cRegion> cBoxObject::GetRegion() const
{
    // A region from GetHitRegion takes precedence; null means that the shape's own outline
    // decides.
    if (std::unique_ptr<cRegion> thin = GetHitRegion())
        return thin;
    // The result can be null when no region can be made, so callers must test it.
    return layoutdraw::RegionOrNone([&] { return cRegion(rect_); });
}

void cBoxObject::DrawShape(cPort& port)
{
    const cRect r = Normalised(rect_);
    // The rectangle {20, 30, 120, 31} has height 1 and becomes a line from (20, 30) to (120, 30).
    // A box thin in the other direction takes the vertical branch below. The unnormalised rect_ is
    // used here, so the line starts at the corner where the drag began.
    if (IsOutlineMode() && (r.Height() <= 1 || r.Width() <= 1)) {
        // A flat or thin box stays visible as feedback.
        port.MoveTo(rect_.left, rect_.top);
        if (std::abs(rect_.top - rect_.bottom) > 1)
            port.LineTo(rect_.left, rect_.bottom);
        else
            port.LineTo(rect_.right, rect_.top);
        return;
    }
    port.Rectangle(r);
}

void cBoxObject::SetEndPoint(cPoint point)
{
    // Left and top stay put as the anchor of the drag. Normalising here would swap the anchor away
    // once the point crosses it, and the next step would stretch from the wrong corner.
    rect_.right = point.x;
    rect_.bottom = point.y;
    ComputeBounds();
}

// ---- Rounded box ------------------------------------------------------------

cRoundBoxObject::cRoundBoxObject(cGraphicList* owner, const cDrawAttributes& attributes, const cRect& rect)
    : cBoxObject(owner, attributes, rect)
{
    // Runs after the base constructor, which has set the box kind.
    SetKind(cObjectKind::RoundBox);
}

uint16_t cRoundBoxObject::GetStreamId() const
{
    return kStreamIdRoundBox;
}

std::unique_ptr<cGraphicObject> cRoundBoxObject::Duplicate() const
{
    auto copy = std::make_unique<cRoundBoxObject>(GetOwner(), cDrawAttributes(), rect_);
    copy->CopyFrom(*this);
    return copy;
}

std::unique_ptr<cRegion> cRoundBoxObject::GetRegion() const
{
    if (std::unique_ptr<cRegion> thin = GetHitRegion())
        return thin;
    return layoutdraw::RegionOrNone([&] { return cRegion::RoundRect(rect_, kRoundCorner, kRoundCorner); });
}

void cRoundBoxObject::DrawShape(cPort& port)
{
    cRect r = rect_;
    // Equal sides would give an empty shape, so {50, 20, 50, 90} is drawn as {50, 20, 51, 90}.
    // Only the local copy is widened.
    if (r.left == r.right)
        r.right += 1;
    if (r.top == r.bottom)
        r.bottom += 1;
    port.RoundRect(Normalised(r), kRoundCorner, kRoundCorner);
}

// ---- Oval -------------------------------------------------------------------

cOvalObject::cOvalObject(cGraphicList* owner, const cDrawAttributes& attributes, const cRect& rect)
    : cBoxObject(owner, attributes, rect)
{
    SetKind(cObjectKind::Oval);
}

uint16_t cOvalObject::GetStreamId() const
{
    return kStreamIdOval;
}

std::unique_ptr<cGraphicObject> cOvalObject::Duplicate() const
{
    auto copy = std::make_unique<cOvalObject>(GetOwner(), cDrawAttributes(), rect_);
    copy->CopyFrom(*this);
    return copy;
}

std::unique_ptr<cRegion> cOvalObject::GetRegion() const
{
    if (std::unique_ptr<cRegion> thin = GetHitRegion())
        return thin;
    return layoutdraw::RegionOrNone([&] { return cRegion::Ellipse(rect_); });
}

void cOvalObject::DrawShape(cPort& port)
{
    port.Ellipse(Normalised(rect_));
}

// ---- Line -------------------------------------------------------------------

cLineObject::cLineObject(cGraphicList* owner, const cDrawAttributes& attributes, cPoint start, cPoint end)
    : cGraphicObject(owner, attributes), start_(start), end_(end)
{
    SetKind(cObjectKind::Line);
    // Only the rectangle is normalised; start_ and end_ keep the direction given. The saved points
    // aren't set here.
    rect_ = {start.x, start.y, end.x, end.y};
    saved_ = rect_;
    Normalise();
    ComputeBounds();
}

uint16_t cLineObject::GetStreamId() const
{
    return kStreamIdLine;
}

void cLineObject::Read(cStreamContext& context)
{
    context.ReadByte();
    ReadBase(context);
    // The points follow the base record, start before end, matching Write.
    ReadPoint(context, start_);
    ReadPoint(context, end_);
}

void cLineObject::Write(cStreamContext& context) const
{
    context.WriteByte(kLayoutRecordVersion);
    WriteBase(context);
    WritePoint(context, start_);
    WritePoint(context, end_);
}

void cLineObject::SaveRect()
{
    cGraphicObject::SaveRect();
    // ScaleFromHandle goes back to these points together with the saved rectangle, so all three
    // must come from the same moment.
    savedStart_ = start_;
    savedEnd_ = end_;
}

std::unique_ptr<cGraphicObject> cLineObject::Duplicate() const
{
    auto copy = std::make_unique<cLineObject>(GetOwner(), cDrawAttributes(), start_, end_);
    copy->CopyFrom(*this);
    // The end points came in through the constructor. CopyFrom is inherited and doesn't know the
    // line's own fields, so the saved points are copied by hand.
    copy->savedStart_ = savedStart_;
    copy->savedEnd_ = savedEnd_;
    return copy;
}

std::unique_ptr<cRegion> cLineObject::GetRegion() const
{
    // p becomes the left end, so only two slopes remain to be told apart. For a vertical line p is
    // the end point, and the sign of q.y - p.y still picks the fitting outline.
    const bool startFirst = start_.x < end_.x;
    const cPoint p = startFirst ? start_ : end_;
    const cPoint q = startFirst ? end_ : start_;
    constexpr int32_t s = kLineSlop;
    // The band is the hull of two squares reaching s to each side of the ends; each square leaves
    // out the corner that faces into the band. With s = 7 the line (20, 50) to (120, 50) gives a
    // band from 13 to 127 across and 43 to 57 down. The second list does the same for a line that
    // rises to the right.
    const std::vector<cPoint> band =
        q.y >= p.y ? std::vector<cPoint>{{p.x + s, p.y - s}, {p.x - s, p.y - s}, {p.x - s, p.y + s},
                                         {q.x - s, q.y + s}, {q.x + s, q.y + s}, {q.x + s, q.y - s}}
                   : std::vector<cPoint>{{p.x - s, p.y - s}, {p.x - s, p.y + s}, {p.x + s, p.y + s},
                                         {q.x + s, q.y + s}, {q.x + s, q.y - s}, {q.x - s, q.y - s}};
    return layoutdraw::RegionOrNone([&] { return cRegion::Polygon(band); });
}

bool cLineObject::IntersectsRect(const cRect& rect) const
{
    const std::unique_ptr<cRegion> band = GetRegion();
    // The extra 1 makes the right and bottom edges count, so a rectangle shrunk to a single point
    // still covers one pixel. A band that couldn't be made means no hit.
    return band && band->Intersects({rect.left, rect.top, rect.right + 1, rect.bottom + 1});
}

void cLineObject::DrawShape(cPort& port)
{
    port.MoveTo(start_.x, start_.y);
    port.LineTo(end_.x, end_.y);
}

void cLineObject::DrawHandles(cPort& port)
{
    const cPortDrawMode invert(port, R2_NOT);
    // The handles are drawn by inverting pixels, so two squares on the same spot would cancel out.
    // A line of zero length therefore gets its second handle one pixel to the right.
    const cPoint end = start_ == end_ ? cPoint{end_.x + 1, end_.y} : end_;
    for (const cPoint& point : {start_, end})
        if (DrawsLockedHandles())
            DrawHandleSquareFilled(port, point);
        else
            DrawHandleSquare(port, point);
}

void cLineObject::MoveBy(cPoint delta)
{
    start_ = {start_.x + delta.x, start_.y + delta.y};
    end_ = {end_.x + delta.x, end_.y + delta.y};
    // The base call moves the shared rectangle by the same delta, which keeps the points on its
    // corners.
    cGraphicObject::MoveBy(delta);
}

void cLineObject::Rotate(bool counterClockwise, cPoint centre)
{
    // Resolved before the base class turns the rectangle, so that the rectangle and both points
    // turn about the same centre.
    if (centre == kDefaultCentre)
        centre = Middle();
    cGraphicObject::Rotate(counterClockwise, centre);
    start_ = RotatePoint(start_, counterClockwise, centre);
    end_ = RotatePoint(end_, counterClockwise, centre);
}

void cLineObject::ScaleFromHandle(double xFactor, double yFactor, uint16_t handle)
{
    // Scaling starts from the saved rectangle rather than the current one, so repeated steps of
    // one drag don't multiply up.
    const cRect original = saved_;
    cRect from = saved_;
    // A flat extent of 0 would stay 0 under any factor, so it is taken as 1.
    if (std::abs(from.Height()) < 2)
        from.bottom = from.top + 1;
    if (std::abs(from.Width()) < 2)
        from.right = from.left + 1;
    const int32_t width = TruncateToLong(double(from.Width()) * xFactor);
    const int32_t height = TruncateToLong(double(from.Height()) * yFactor);
    cRect scaled = from;
    // Handles count clockwise from the top left, and the side opposite the handle stays fixed.
    // Doubling {10, 10, 50, 30} from handle 1 gives width 80 and height 40, hence left = 50 - 80 =
    // -30 and top = 30 - 40 = -10; from handle 3 it gives {10, 10, 90, 50}.
    if (handle == 1 || handle == 2)
        scaled.top = from.bottom - height;
    if (handle == 3 || handle == 4)
        scaled.bottom = from.top + height;
    if (handle == 1 || handle == 4)
        scaled.left = from.right - width;
    if (handle == 2 || handle == 3)
        scaled.right = from.left + width;
    SetRect(original);
    // SetRectAndUpdate picks the corners from the current points, so the original ones must be
    // back first. Otherwise a line that was flattened earlier in the drag would lose its diagonal.
    start_ = savedStart_;
    end_ = savedEnd_;
    SetRectAndUpdate(scaled, handle);
    // Puts the starting rectangle back, so that the next step of the drag scales from it again.
    saved_ = original;
}

uint16_t cLineObject::CornerOf(cPoint point, cPoint other)
{
    // Equal coordinates satisfy both comparisons, so coinciding points both get corner 1. A start
    // of (10, 50) with an end of (60, 10) fails the first two tests and gets 4.
    if (point.x <= other.x && point.y <= other.y)
        return 1;
    if (point.x >= other.x && point.y >= other.y)
        return 3;
    if (point.x <= other.x && point.y >= other.y)
        return 4;
    return 2;
}

uint16_t cLineObject::HitHandle(cPoint point) const
{
    // The start is tested first and wins where the two squares overlap.
    if (HandleSquareAt(start_).Contains(point))
        return CornerOf(start_, end_);
    if (HandleSquareAt(end_).Contains(point))
        return CornerOf(end_, start_);
    return 0;
}

void cLineObject::FitRectToPoints()
{
    rect_ = {start_.x, start_.y, end_.x, end_.y};
    Normalise();
}

void cLineObject::SetEndPoint(cPoint point)
{
    end_ = point;
    // Unlike the box, the line can normalise during the drag, because its anchor is kept in
    // start_.
    FitRectToPoints();
    ComputeBounds();
}

void cLineObject::SetRectAndUpdate(const cRect& rect, uint16_t handle)
{
    const cPoint topLeft{rect.left, rect.top};
    const cPoint bottomRight{rect.right, rect.bottom};
    const cPoint bottomLeft{rect.left, rect.bottom};
    const cPoint topRight{rect.right, rect.top};
    // The corner is taken from the old points before they are overwritten; the end always gets the
    // opposite corner. For (10, 30) to (50, 10) it is 4, so the rectangle {10, 10, 90, 50} gives
    // the points (10, 50) and (90, 10).
    switch (CornerOf(start_, end_)) {
    case 1:
        start_ = topLeft;
        end_ = bottomRight;
        break;
    case 3:
        start_ = bottomRight;
        end_ = topLeft;
        break;
    case 4:
        start_ = bottomLeft;
        end_ = topRight;
        break;
    case 2:
        start_ = topRight;
        end_ = bottomLeft;
        break;
    default:
        break;
    }
    cGraphicObject::SetRectAndUpdate(rect, handle);
}

void cLineObject::BeginScaleDrag(cPort& port, cPoint point)
{
    if (HandleSquareAt(start_).Contains(point))
        std::swap(start_, end_);
    saved_ = rect_;
    // Saved after the swap, because ScaleFromHandle restores these points; saving them earlier
    // would undo the swap at the first step.
    savedStart_ = start_;
    savedEnd_ = end_;
    Draw(port);
}
