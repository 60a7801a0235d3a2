// The graphic object base: attributes, flags, geometry, hit tests, drawing
// and its record.
#include "layout/GraphicObject.h"

#include "core/FontRegistry.h"
#include "core/Length.h"
#include "layout/DrawingResources.h"
#include "layout/GraphicCollection.h"
#include "layout/GraphicList.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Color.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/Region.h"
#include "platform/win/Constants.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// The bounds corners in handle order: top-left, top-right, bottom-right,
// bottom-left.
std::array<cPoint, 4> HandleCorners(const cRect& r)
{
    // The index plus one is the handle number that HitHandle returns and ScaleFromHandle expects,
    // so the order must stay as it is.
    return {cPoint{r.left, r.top}, cPoint{r.right, r.top}, cPoint{r.right, r.bottom}, cPoint{r.left, r.bottom}};
}

// The marker cell the bits choose, or -1 for none.
int MarkerCell(uint16_t flags)
{
    // Marker bits 2 and 4 count as one condition: the first bit alone gives cell 1, the first with
    // either of the others cell 0, and the others without the first cell 2.
    const bool first = flags & kFlagMarker1;
    const bool others = flags & (kFlagMarker2 | kFlagMarker4);
    if (first)
        return others ? 0 : 1;
    return others ? 2 : -1;
}

// A rectangle as it is stored: in layout units, after one round trip
// through pixels, so that a layout written twice gives the same bytes.
cRect StoredRect(const cRect& pixels)
{
    return PixelRectToLayout(LayoutRectToPixels(PixelRectToLayout({pixels})));
}

}  // namespace

// Only two corners are turned, so the result can have its sides reversed: {0, 0, 10, 4} turned
// counter-clockwise about {0, 0} gives {0, 0, 4, -10}. Callers that need ordered sides must
// normalise it, as Rotate does.
cRect RotateRect(const cRect& rect, bool counterClockwise, cPoint centre)
{
    const cPoint topLeft = RotatePoint({rect.left, rect.top}, counterClockwise, centre);
    const cPoint bottomRight = RotatePoint({rect.right, rect.bottom}, counterClockwise, centre);
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

// A quarter turn with y growing downwards: counter-clockwise about {0, 0}, the point {10, 0} goes
// to {0, -10}, which is up on the screen. Whole numbers are only swapped and negated, so four
// turns give back the same point.
cPoint RotatePoint(cPoint point, bool counterClockwise, cPoint centre)
{
    const int32_t dx = point.x - centre.x;
    const int32_t dy = point.y - centre.y;
    return counterClockwise ? cPoint{centre.x + dy, centre.y - dx} : cPoint{centre.x - dy, centre.y + dx};
}

cRect HandleSquareAt(cPoint point)
{
    return {point.x - kHandleHalf, point.y - kHandleHalf, point.x + kHandleHalf, point.y + kHandleHalf};
}

// Half a handle is added on each side, so the result covers the handle squares centred on the
// corners as well.
cRect CopyRectInflated(const cRect& rect)
{
    return rect.Inflate(kHandleHalf, kHandleHalf);
}

void DrawHandleSquare(cPort& port, cPoint point)
{
    port.Rectangle(HandleSquareAt(point));
}

void DrawHandleSquareFilled(cPort& port, cPoint point)
{
    const cPortSelection brush(port, layoutdraw::PlainBrush());
    port.Rectangle(HandleSquareAt(point));
}

// ---- Construction and records ----------------------------------------------

cGraphicObject::cGraphicObject(cGraphicList* owner, const cDrawAttributes& attributes) : owner_(owner)
{
    Unlock();
    ClearFlag0010();
    SetFlag0100();
    ClearOutlineMode();
    // Deselect asks the owner for its selection mode, so owner_ must already be set, as the
    // initialiser list does.
    Deselect();
    cGraphicObject::SetAttributes(attributes);
}

// Sets no owner, flags or attributes of its own; ReadBase fills in the flags and attributes, while
// the owner comes from SetOwner.
cGraphicObject::cGraphicObject(cStreamBlank blank) : cListNode(blank) {}

uint16_t cGraphicObject::GetStreamId() const
{
    return kStreamIdGraphicObject;
}

void cGraphicObject::Read(cStreamContext& context)
{
    ReadBase(context);
}

void cGraphicObject::Write(cStreamContext& context) const
{
    WriteBase(context);
}

// All values are read into locals before the first field is assigned, so a stream that ends early
// and throws leaves the object unchanged.
void cGraphicObject::ReadBase(cStreamContext& context)
{
    // The byte is read only to step past it; its value makes no difference to what follows.
    context.ReadByte();
    const uint32_t penColour = context.ReadLong();
    const uint16_t penStyle = context.ReadWord();
    const uint16_t penWidth = context.ReadWord();
    const uint32_t fillColour = context.ReadLong();
    const uint16_t fillPattern = context.ReadWord();
    cLayoutRect stored;
    stored.left = int32_t(context.ReadLong());
    stored.top = int32_t(context.ReadLong());
    stored.right = int32_t(context.ReadLong());
    stored.bottom = int32_t(context.ReadLong());
    const uint16_t flags = context.ReadWord();
    const uint16_t kind = context.ReadWord();
    penColour_ = penColour;
    penStyle_ = penStyle;
    penWidth_ = penWidth;
    fillColour_ = fillColour;
    fillPattern_ = fillPattern;
    rect_ = LayoutRectToPixels(stored);
    // The bounds are not stored but derived from the rectangle and the pen width, so both must be
    // assigned first.
    ComputeBounds();
    flags_ = flags;
    kind_ = kind;
}

// The order and widths must match ReadBase field by field. The record takes 35 bytes: the version
// byte, two colours and four coordinates of 4 bytes each, and five words.
void cGraphicObject::WriteBase(cStreamContext& context) const
{
    context.WriteByte(kLayoutRecordVersion);
    context.WriteLong(cColor(penColour_).GetRGB());
    context.WriteWord(penStyle_);
    context.WriteWord(penWidth_);
    context.WriteLong(cColor(fillColour_).GetRGB());
    context.WriteWord(fillPattern_);
    const cRect stored = StoredRect(rect_);
    context.WriteLong(uint32_t(stored.left));
    context.WriteLong(uint32_t(stored.top));
    context.WriteLong(uint32_t(stored.right));
    context.WriteLong(uint32_t(stored.bottom));
    context.WriteWord(flags_);
    context.WriteWord(kind_);
}

void cGraphicObject::LinkAfter(cListNode* node)
{
    // The node takes over this object's owner, so an object linked into a list comes to belong to
    // it. A node that is not a graphic object skips this step.
    if (auto* object = dynamic_cast<cGraphicObject*>(node))
        object->SetOwner(owner_);
    cListNode::LinkAfter(node);
}

void cGraphicObject::SetOwner(cGraphicList* owner)
{
    owner_ = owner;
}

// Copies the fields but not the links to neighbours. The owner is copied too, so a copy meant for
// another list belongs to the old one until it is linked there or given a new owner.
void cGraphicObject::CopyFrom(const cGraphicObject& other)
{
    owner_ = other.owner_;
    penColour_ = other.penColour_;
    penStyle_ = other.penStyle_;
    penWidth_ = other.penWidth_;
    fillColour_ = other.fillColour_;
    fillPattern_ = other.fillPattern_;
    rect_ = other.rect_;
    bounds_ = other.bounds_;
    saved_ = other.saved_;
    flags_ = other.flags_;
    ownerWord_ = other.ownerWord_;
    kind_ = other.kind_;
}

// ---- Flags ------------------------------------------------------------------

void cGraphicObject::ClearEditing(uint16_t)
{
    flags_ &= ~kFlagEditing;
}

// The owner's mode decides which of two bits means selected, so changing the mode hides the marks
// of one and shows those of the other without touching a flag. An object without an owner uses
// kFlagSelected.
uint16_t cGraphicObject::SelectionBit() const
{
    return owner_ && owner_->GetSelectionMode() ? kFlagSelectedAlternate : kFlagSelected;
}

void cGraphicObject::Select()
{
    flags_ |= SelectionBit();
}

void cGraphicObject::Deselect()
{
    flags_ &= ~SelectionBit();
}

void cGraphicObject::ToggleSelection()
{
    // A hidden object counts as unselected, so toggling it sets the mark even if it was set
    // already.
    if (!IsHidden() && IsSelected())
        Deselect();
    else
        Select();
}

void cGraphicObject::SetMarker(uint16_t bits)
{
    // Replaces the three marker bits and keeps the other flags. A value of 5 becomes 0x5000; bits
    // above the lowest three are dropped, so 9 acts as 1.
    flags_ = uint16_t((flags_ & ~kFlagMarkers) | ((bits & 7) << 12));
}

bool cGraphicObject::DrawsLockedHandles() const
{
    // An object without an owner has no list setting to free it, so if it is locked its handles
    // are drawn as locked.
    return IsLocked() && !(owner_ && owner_->GetLockedSelectable());
}

// ---- Geometry ---------------------------------------------------------------

void cGraphicObject::ComputeBounds()
{
    // Half the pen lies outside the rectangle, rounded down: width 1 adds 0 and width 5 adds 2.
    // Minimum and maximum are taken because the sides may be reversed during a drag: {10, 10, 0,
    // 0} with width 5 gives {-2, -2, 12, 12}.
    const int32_t half = int32_t(penWidth_ >> 1);
    bounds_ = {std::min(rect_.left, rect_.right) - half, std::min(rect_.top, rect_.bottom) - half,
               std::max(rect_.left, rect_.right) + half, std::max(rect_.top, rect_.bottom) + half};
}

// The bounds need no update for this alone, since ComputeBounds gives the same result for reversed
// sides.
void cGraphicObject::Normalise()
{
    if (rect_.top > rect_.bottom)
        std::swap(rect_.top, rect_.bottom);
    if (rect_.left > rect_.right)
        std::swap(rect_.left, rect_.right);
}

// The second parameter, for which ScaleFromHandle passes the handle number, has no effect here.
void cGraphicObject::SetRectAndUpdate(const cRect& rect, uint16_t)
{
    SetRect(rect);
    Normalise();
    ComputeBounds();
}

void cGraphicObject::MoveBy(cPoint delta)
{
    rect_ = rect_.Offset(delta.x, delta.y);
    ComputeBounds();
}

void cGraphicObject::Rotate(bool counterClockwise, cPoint centre)
{
    // kDefaultCentre stands for the object's own middle and has to be replaced before the turn, or
    // it would be taken as a real point.
    if (centre == kDefaultCentre)
        centre = Middle();
    rect_ = RotateRect(rect_, counterClockwise, centre);
    Normalise();
    ComputeBounds();
}

// The factors apply to saved_, not to the current rectangle, so the steps of a drag do not build
// on each other: a saved width of 100 with factors 1.5 and then 2.0 gives 150 and then 200, not
// 300. saved_ must therefore be set before the first step.
void cGraphicObject::ScaleFromHandle(double xFactor, double yFactor, uint16_t handle)
{
    const cRect original = saved_;
    cRect from = saved_;
    // A flat object gets an extent of 1, because 0 times any factor stays 0 and it could never be
    // pulled open.
    if (from.Height() == 0)
        from.bottom = from.top + 1;
    if (from.Width() == 0)
        from.right = from.left + 1;
    const int32_t width = TruncateToLong(double(from.Width()) * xFactor);
    const int32_t height = TruncateToLong(double(from.Height()) * yFactor);
    cRect scaled = from;
    // The corner opposite the handle stays in place. With {10, 10, 30, 20}, handle 1 and both
    // factors 2, the width is 40 and the height 20, so left becomes -10 and top 0 while right and
    // bottom stay. Any other handle number leaves the size unscaled.
    switch (handle) {
    case 1:
        scaled.top = from.bottom - height;
        scaled.left = from.right - width;
        break;
    case 2:
        scaled.top = from.bottom - height;
        scaled.right = from.left + width;
        break;
    case 3:
        scaled.bottom = from.top + height;
        scaled.right = from.left + width;
        break;
    case 4:
        scaled.bottom = from.top + height;
        scaled.left = from.right - width;
        break;
    default:
        break;
    }
    // The update starts from the unscaled rectangle rather than from the result of the previous
    // drag step.
    SetRect(from);
    SetRectAndUpdate(scaled, handle);
    // The saved rectangle leaves with the value it came in with, so the next step scales the same
    // start.
    saved_ = original;
}

// The squares are tested where DrawHandles puts them, at the corners of the bounds. If they
// overlap on a small object the lowest number wins. Numbers start at 1 so that 0 can mean no
// handle.
uint16_t cGraphicObject::HitHandle(cPoint point) const
{
    const std::array<cPoint, 4> corners = HandleCorners(bounds_);
    for (size_t i = 0; i < corners.size(); ++i)
        if (HandleSquareAt(corners[i]).Contains(point))
            return uint16_t(i + 1);
    return 0;
}

// Gives a region only for an object too thin to hit easily, widened by one on either side of the
// thin direction: a width of 0 becomes 2. Null means that neither direction is thin.
std::unique_ptr<cRegion> cGraphicObject::GetHitRegion() const
{
    cRect area{std::min(rect_.left, rect_.right), std::min(rect_.top, rect_.bottom),
               std::max(rect_.left, rect_.right), std::max(rect_.top, rect_.bottom)};
    bool thin = false;
    if (area.Width() <= kThinExtent) {
        area.left -= 1;
        area.right += 1;
        thin = true;
    }
    if (area.Height() <= kThinExtent) {
        area.top -= 1;
        area.bottom += 1;
        thin = true;
    }
    return thin ? std::make_unique<cRegion>(area) : nullptr;
}

bool cGraphicObject::MeetsRect(const cRect& rect) const
{
    return RectsMeet(GetBounds(), rect);
}

bool cGraphicObject::IntersectsRect(const cRect& rect) const
{
    // One is added to the right and bottom so that a rectangle without extent still covers
    // something: {5, 5, 5, 5} becomes {5, 5, 6, 6}.
    const cRect r{rect.left, rect.top, rect.right + 1, rect.bottom + 1};
    const cRect b = GetBounds();
    // Merely touching edges pass this quick test; the region then decides. An object without a
    // region does not intersect.
    if (b.bottom < r.top || r.bottom < b.top || b.right < r.left || r.right < b.left)
        return false;
    const std::unique_ptr<cRegion> region = GetRegion();
    return region && region->Intersects(r);
}

// ---- Drawing ----------------------------------------------------------------

void cGraphicObject::Draw(cPort& port)
{
    if (IsHidden())
        return;
    const cPortState kept(port);
    if (IsOutlineMode()) {
        // In XOR mode a second drawing at the same place removes the first. The drag methods
        // depend on this, and the early return keeps the marker out of the outline.
        port.SetDrawMode(R2_XORPEN);
        port.SetPen(layoutdraw::OutlinePen());
        port.SetBrush(layoutdraw::PlainBrush());
        DrawShape(port);
        return;
    }
    if (const cFontDescriptor* font = GetFont())
        port.SetFont(*font->MakeFont());
    port.SetDrawMode(R2_COPYPEN);
    port.SetTextColor(cColor(GetTextColor()));
    port.SetBackColor(cColor(kNoColour));
    port.SetBackMode(TRANSPARENT);
    // A brush is set even without a fill pattern, as is a pen below, so that what was selected in
    // the port before does not show in the shape.
    port.SetBrush(fillPattern_ != kPatternNone ? layoutdraw::PatternBrush(fillPattern_, fillColour_, kColourWhite)
                                               : layoutdraw::PatternBrush(kPatternSolid, kNoColour, kNoColour));
    port.SetPen(penStyle_ != kPatternNone ? layoutdraw::StylePen(penWidth_, penColour_, kColourWhite, penStyle_)
                                          : layoutdraw::StylePen(1, kNoColour, kNoColour, kPatternSolid));
    DrawShape(port);
    DrawMarker(port);
}

void cGraphicObject::DrawMarker(cPort& port)
{
    // Half the signed width is added to the left side, so a rectangle with reversed sides gives
    // the same middle: from 100 to 0 it is 100 - 50 = 50.
    DrawMarkerAt(port, {rect_.left + (rect_.right - rect_.left) / 2 - kMarkerCell / 2,
                        rect_.top + (rect_.bottom - rect_.top) / 2 - kMarkerCell / 2});
}

void cGraphicObject::DrawMarkerAt(cPort& port, cPoint at) const
{
    const cBitmap* picture = layoutdraw::GetMarkerPicture();
    const int cell = MarkerCell(flags_);
    // Without a marker the cell is -1 and must be turned away here, since the cast below would
    // make it 65535.
    if (!owner_ || !owner_->GetMarkersShown() || IsOutlineMode() || !picture || cell < 0)
        return;
    picture->DrawImage(port, uint16_t(cell), at, SRCCOPY);
}

void cGraphicObject::DrawHandles(cPort& port)
{
    // Handles are drawn by inverting the screen, so drawing them a second time at the same place
    // removes them.
    const cPortDrawMode invert(port, R2_NOT);
    cRect corners = bounds_;
    // Without extent two corners would share one square, and the second inversion would undo the
    // first. Only the local copy is widened, so the bounds stay as they are.
    if (corners.right == corners.left)
        corners.right += 1;
    if (corners.bottom == corners.top)
        corners.bottom += 1;
    for (const cPoint& corner : HandleCorners(corners)) {
        if (DrawsLockedHandles())
            DrawHandleSquareFilled(port, corner);
        else
            DrawHandleSquare(port, corner);
    }
}

// The first Draw removes the outline at the old place and the second shows it at the new one. This
// works only in outline mode and if the object is already on the port when tracking begins.
void cGraphicObject::TrackCreateDrag(cPort& port, cPoint point)
{
    Draw(port);
    SetEndPoint(point);
    Draw(port);
}

void cGraphicObject::EndCreateDrag(cPort& port, cPoint point)
{
    Draw(port);
    SetEndPoint(point);
    // The sides are ordered only when the drag ends, because until then the end point may cross
    // over the starting corner and back.
    Normalise();
}

void cGraphicObject::TrackMoveDrag(cPort& port, cPoint point)
{
    Draw(port);
    // The distance is the point less the port's origin: the point (15, 12) with the origin (10,
    // 10) moves the object by (5, 2).
    MoveBy({point.x - port.GetOrigin().x, point.y - port.GetOrigin().y});
    Draw(port);
}

// The outline is removed and the object moved, but not drawn again; showing it in its final place
// is left to the caller.
void cGraphicObject::EndMoveDrag(cPort& port, cPoint point)
{
    Draw(port);
    MoveBy({point.x - port.GetOrigin().x, point.y - port.GetOrigin().y});
}

void cGraphicObject::BeginSizeDrag(cPort& port)
{
    Draw(port);
    SaveRect();
}

void cGraphicObject::BeginScaleDrag(cPort& port, cPoint)
{
    Draw(port);
    // This is the start that ScaleFromHandle measures from in every later step, so it must come
    // before the first TrackScaleDrag.
    saved_ = rect_;
}

void cGraphicObject::TrackScaleDrag(cPort& port, double xFactor, double yFactor, uint16_t handle)
{
    Draw(port);
    ScaleFromHandle(xFactor, yFactor, handle);
    Draw(port);
}

// The final factors are again applied to the saved rectangle, so they must be those of the whole
// drag and not of its last step.
void cGraphicObject::EndScaleDrag(cPort& port, double xFactor, double yFactor, uint16_t handle)
{
    Draw(port);
    ScaleFromHandle(xFactor, yFactor, handle);
}

// ---- Attributes -------------------------------------------------------------

cDrawAttributes cGraphicObject::GetAttributes() const
{
    cDrawAttributes attributes;
    attributes.fillColour = fillColour_;
    attributes.fillPattern = fillPattern_;
    attributes.penColour = penColour_;
    attributes.penStyle = penStyle_;
    attributes.penWidth = penWidth_;
    attributes.textColour = GetTextColor();
    return attributes;
}

cDrawAttributes cDrawAttributes::FromObject(const cGraphicObject& object)
{
    return object.GetAttributes();
}

// The text colour in the attributes is not taken over here, although GetAttributes reports one.
void cGraphicObject::SetAttributes(const cDrawAttributes& attributes)
{
    fillColour_ = attributes.fillColour;
    fillPattern_ = attributes.fillPattern;
    penColour_ = attributes.penColour;
    penStyle_ = attributes.penStyle;
    penWidth_ = attributes.penWidth;
}

void cGraphicObject::SetFillColor(uint32_t colour)
{
    fillColour_ = colour;
    // Choosing a colour for an empty or hollow fill makes it solid, since the colour would not
    // show otherwise; other patterns are kept.
    if (fillPattern_ == kPatternNone || fillPattern_ == kPatternHollow)
        fillPattern_ = kPatternSolid;
}

void cGraphicObject::SetPenColor(uint32_t colour)
{
    penColour_ = colour;
    if (penStyle_ == kPatternNone || penStyle_ == kPatternHollow)
        penStyle_ = kPatternSolid;
}

void cGraphicObject::SetPenWidth(uint16_t width)
{
    penWidth_ = width;
    // The pen width is part of the bounds: going from 1 to 6 moves each side out by 3.
    ComputeBounds();
}
