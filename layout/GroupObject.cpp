// The group object: members, their rescaling, and the nesting limit of its
// reader.
#include "layout/GroupObject.h"

#include "layout/DrawingResources.h"
#include "layout/GraphicList.h"
#include "layout/ShapeObjects.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/Region.h"
#include "platform/kssclutl/Exception.h"

#include <algorithm>
#include <climits>

namespace {

// How many group records are being read on this thread, one inside the
// other.
thread_local uint16_t readDepth = 0;

// Counts one level of group reading for as long as it lives. The destructor also runs when the
// read throws, so a failed stream leaves the thread's count where it was.
class cNestedRead {
public:
    cNestedRead()
    {
        // The check comes before the increment: a constructor that throws gets no destructor call,
        // so the count must not have changed yet. With a limit of N, N groups inside one another
        // can be read and the next one throws.
        if (readDepth >= kMaxGroupNesting)
            throw cStreamException();
        ++readDepth;
    }
    ~cNestedRead() { --readDepth; }
    cNestedRead(const cNestedRead&) = delete;
    cNestedRead& operator=(const cNestedRead&) = delete;
};

}  // namespace

// Carries a coordinate from one span to another in proportion. With an old span from 10 of extent
// 40 and a new one from 100 of extent 80, the value 30 gives 20 * 80 / 40 + 100 = 140. The
// division drops the fraction toward zero, and values outside the old span are mapped likewise.
int32_t MapCoordinate(int32_t value, int32_t oldStart, int32_t oldExtent, int32_t newStart, int32_t newExtent)
{
    // An old extent of zero is divided as 1 to avoid a division by zero. The value equal to
    // oldStart then lands on newStart.
    const int64_t from = oldExtent == 0 ? 1 : oldExtent;
    // The difference is taken in 64 bits, so it and the product cannot overflow; the result is cut
    // to the 32-bit range at the end.
    const int64_t mapped = (int64_t(value) - oldStart) * newExtent / from + newStart;
    return int32_t(std::clamp<int64_t>(mapped, INT32_MIN, INT32_MAX));
}

// The group starts with an empty member list on the owner's view, or on no view when there is no
// owner.
cGroupObject::cGroupObject(cGraphicList* owner, const cDrawAttributes& attributes, const cRect& rect)
    : cGraphicObject(owner, attributes), members_(std::make_unique<cGraphicList>(owner ? owner->GetView() : nullptr))
{
    SetKind(cObjectKind::Group);
    rect_ = rect;
    saved_ = rect;
    Normalise();
    ComputeBounds();
}

// The blank group for a stream has no member list until Read supplies one, which is why
// ForEachMember tests for null.
cGroupObject::cGroupObject(cStreamBlank blank) : cGraphicObject(blank) {}

cGroupObject::~cGroupObject() = default;

uint16_t cGroupObject::GetStreamId() const
{
    return kStreamIdGroup;
}

void cGroupObject::Read(cStreamContext& context)
{
    // Held for the whole function, so that groups read among the members count as nested in this
    // one.
    const cNestedRead nested;
    context.ReadByte();
    ReadBase(context);
    // Read into a local first: if reading throws or gives no list, the group keeps the members it
    // had.
    std::unique_ptr<cGraphicList> members;
    context.ReadObject(members);
    if (!members)
        throw cStreamException();
    members_ = std::move(members);
}

void cGroupObject::Write(cStreamContext& context) const
{
    // The order here must match Read: version byte, base part, member list.
    context.WriteByte(kLayoutRecordVersion);
    WriteBase(context);
    context.WriteObject(members_.get(), cObjectBody::Written, cObjectNumbering::Registered);
}

// Takes ownership and destroys the earlier list. The rectangle and the new members' owner are left
// as they are.
void cGroupObject::SetMembers(std::unique_ptr<cGraphicList> members)
{
    members_ = std::move(members);
}

// The one path by which the group's operations reach its members. It casts each node without a
// check, so the list must hold nothing but graphic objects. Although const, it hands members out
// as changeable.
template <class Change>
void cGroupObject::ForEachMember(Change change) const
{
    if (!members_)
        return;
    for (cListNode* node : members_->Elements())
        change(*static_cast<cGraphicObject*>(node));
}

// ScaleFromHandle puts members back to these rectangles, so they are saved along with the group's
// own.
void cGroupObject::SaveRect()
{
    ForEachMember([](cGraphicObject& member) { member.SaveRect(); });
    cGraphicObject::SaveRect();
}

std::unique_ptr<cGraphicObject> cGroupObject::Duplicate() const
{
    auto copy = std::make_unique<cGroupObject>(GetOwner(), cDrawAttributes(), rect_);
    copy->CopyFrom(*this);
    return copy;
}

// The members are copied, not shared. Their owner becomes this group's owner, the outer list, and
// not the member list that holds them.
void cGroupObject::CopyFrom(const cGroupObject& other)
{
    cGraphicObject::CopyFrom(other);
    members_ = other.members_->Clone();
    ForEachMember([owner = GetOwner()](cGraphicObject& member) { member.SetOwner(owner); });
}

// Gives a plain box with the group's rectangle and flags, without its members; Duplicate is the
// call for a full copy.
std::unique_ptr<cGraphicObject> cGroupObject::Clone() const
{
    auto box = std::make_unique<cBoxObject>(GetOwner(), cDrawAttributes(), rect_);
    box->SetFlags(GetFlags());
    return box;
}

// The base's hit region wins when there is one. Otherwise the members' regions are combined,
// skipping those without one, and the result is null if no member has any.
std::unique_ptr<cRegion> cGroupObject::GetRegion() const
{
    if (std::unique_ptr<cRegion> thin = GetHitRegion())
        return thin;
    std::unique_ptr<cRegion> all;
    ForEachMember([&all](const cGraphicObject& member) {
        std::unique_ptr<cRegion> region = member.GetRegion();
        if (!region)
            return;
        if (all)
            all->Combine(*region);
        else
            all = std::move(region);
    });
    return all;
}

void cGroupObject::Select()
{
    cGraphicObject::Select();
    ForEachMember([](cGraphicObject& member) { member.Select(); });
}

void cGroupObject::Deselect()
{
    cGraphicObject::Deselect();
    ForEachMember([](cGraphicObject& member) { member.Deselect(); });
}

void cGroupObject::Draw(cPort& port)
{
    if (IsHidden())
        return;
    // The outline is drawn as every object's is, so that drawing it twice
    // takes it away.
    if (IsOutlineMode()) {
        cGraphicObject::Draw(port);
        return;
    }
    DrawShape(port);
    DrawMarker(port);
}

// In outline mode one rectangle stands for the whole group. Otherwise each member goes through its
// own Draw, so a hidden group nested in this one stays hidden.
void cGroupObject::DrawShape(cPort& port)
{
    if (IsOutlineMode()) {
        // The corners are put in order because SetEndPoint can leave them reversed: {100, 80, 40,
        // 20} is drawn as {40, 20, 100, 80}.
        port.Rectangle({std::min(rect_.left, rect_.right), std::min(rect_.top, rect_.bottom),
                        std::max(rect_.left, rect_.right), std::max(rect_.top, rect_.bottom)});
        return;
    }
    ForEachMember([&port](cGraphicObject& member) { member.Draw(port); });
}

void cGroupObject::SetOutlineMode()
{
    cGraphicObject::SetOutlineMode();
    ForEachMember([](cGraphicObject& member) { member.SetOutlineMode(); });
}

void cGroupObject::ClearOutlineMode()
{
    cGraphicObject::ClearOutlineMode();
    ForEachMember([](cGraphicObject& member) { member.ClearOutlineMode(); });
}

void cGroupObject::Lock()
{
    cGraphicObject::Lock();
    ForEachMember([](cGraphicObject& member) { member.Lock(); });
}

void cGroupObject::Unlock()
{
    cGraphicObject::Unlock();
    ForEachMember([](cGraphicObject& member) { member.Unlock(); });
}

void cGroupObject::MoveBy(cPoint delta)
{
    cGraphicObject::MoveBy(delta);
    ForEachMember([delta](cGraphicObject& member) { member.MoveBy(delta); });
    ComputeBounds();
}

// The default centre is replaced by the group's middle before anything turns. Passed on as it is,
// it would make a nested group turn about its own middle and not about the common one.
void cGroupObject::Rotate(bool counterClockwise, cPoint centre)
{
    if (centre == kDefaultCentre)
        centre = Middle();
    cGraphicObject::Rotate(counterClockwise, centre);
    ForEachMember([&](cGraphicObject& member) { member.Rotate(counterClockwise, centre); });
}

void cGroupObject::ScaleFromHandle(double xFactor, double yFactor, uint16_t handle)
{
    // Members return to their saved rectangles before each scaling, so repeated calls during a
    // drag do not build on the previous result.
    ForEachMember([](cGraphicObject& member) { member.SetRectAndUpdate(member.GetSavedRect(), 0); });
    cGraphicObject::ScaleFromHandle(xFactor, yFactor, handle);
}

void cGroupObject::BeginScaleDrag(cPort& port, cPoint)
{
    Draw(port);
    // Records the rectangles that ScaleFromHandle starts from, so it must come before the first
    // scaling.
    SaveRect();
}

void cGroupObject::SetOwner(cGraphicList* owner)
{
    cGraphicObject::SetOwner(owner);
    ForEachMember([owner](cGraphicObject& member) { member.SetOwner(owner); });
}

// Members all receive the same end point, unscaled. The group's rectangle is not normalised here,
// so right may be less than left.
void cGroupObject::SetEndPoint(cPoint point)
{
    rect_.right = point.x;
    rect_.bottom = point.y;
    ForEachMember([point](cGraphicObject& member) { member.SetEndPoint(point); });
    ComputeBounds();
}

// Colours, pens, patterns and the format word go to the members alone; the group's own attributes
// stay unchanged and no refit follows.
void cGroupObject::SetFillColor(uint32_t colour)
{
    ForEachMember([colour](cGraphicObject& member) { member.SetFillColor(colour); });
}

void cGroupObject::SetFillPattern(uint16_t pattern)
{
    ForEachMember([pattern](cGraphicObject& member) { member.SetFillPattern(pattern); });
}

void cGroupObject::SetPenColor(uint32_t colour)
{
    ForEachMember([colour](cGraphicObject& member) { member.SetPenColor(colour); });
}

void cGroupObject::SetPenStyle(uint16_t style)
{
    ForEachMember([style](cGraphicObject& member) { member.SetPenStyle(style); });
}

void cGroupObject::SetPenWidth(uint16_t width)
{
    ForEachMember([width](cGraphicObject& member) { member.SetPenWidth(width); });
}

// Maps the group onto its own rectangle. With a non-zero extent the members' coordinates stay put:
// left 10, width 40 and a member at 30 give 20 * 40 / 40 + 10 = 30. What remains is the fitting of
// texts and the new enclosing rectangle, which the font setters need.
void cGroupObject::FitToMembers(uint16_t handle)
{
    SetRectAndUpdate(rect_, handle);
}

void cGroupObject::SetFont(const cFont& font)
{
    ForEachMember([&font](cGraphicObject& member) { member.SetFont(font); });
    FitToMembers(0);
}

void cGroupObject::SetFontName(const char* face)
{
    ForEachMember([face](cGraphicObject& member) { member.SetFontName(face); });
    FitToMembers(0);
}

void cGroupObject::SetFontSize(int16_t points)
{
    ForEachMember([points](cGraphicObject& member) { member.SetFontSize(points); });
    FitToMembers(0);
}

void cGroupObject::SetFontStyle(uint8_t bits, bool on)
{
    ForEachMember([bits, on](cGraphicObject& member) { member.SetFontStyle(bits, on); });
    FitToMembers(0);
}

void cGroupObject::SetTextColor(uint32_t colour)
{
    ForEachMember([colour](cGraphicObject& member) { member.SetTextColor(colour); });
}

void cGroupObject::SetFormatWord(uint16_t word)
{
    ForEachMember([word](cGraphicObject& member) { member.SetFormatWord(word); });
}

// Scales the members from the old rectangle to the new one, then takes the rectangle that encloses
// them as the group's own, which may therefore differ from the one asked for. Going from {0, 0,
// 100, 50} to {0, 0, 200, 50}, a member {10, 5, 30, 20} becomes {20, 5, 60, 20}.
void cGroupObject::SetRectAndUpdate(const cRect& rect, uint16_t handle)
{
    const cRect old = rect_;
    bool any = false;
    // Starts inside out, so that the first member's bounds replace all four sides.
    cRect enclosing{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    ForEachMember([&](cGraphicObject& member) {
        const cRect& r = member.GetRect();
        const cRect mapped{MapCoordinate(r.left, old.left, old.Width(), rect.left, rect.Width()),
                           MapCoordinate(r.top, old.top, old.Height(), rect.top, rect.Height()),
                           MapCoordinate(r.right, old.left, old.Width(), rect.left, rect.Width()),
                           MapCoordinate(r.bottom, old.top, old.Height(), rect.top, rect.Height())};
        member.SetRectAndUpdate(mapped, handle);
        // Fitting to text may change a member's size, so its bounds are read after this and not
        // taken from the mapped rectangle.
        member.FitToText(1, handle);
        const cRect b = member.GetBounds();
        enclosing = {std::min(enclosing.left, b.left), std::min(enclosing.top, b.top),
                     std::max(enclosing.right, b.right), std::max(enclosing.bottom, b.bottom)};
        any = true;
    });
    // A group without members takes the requested rectangle, as the inside-out one must never be
    // stored.
    cGraphicObject::SetRectAndUpdate(any ? enclosing : rect, handle);
}
