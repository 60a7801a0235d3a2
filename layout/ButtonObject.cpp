// The button object.
#include "layout/ButtonObject.h"

#include "layout/DrawingResources.h"
#include "platform/ksscl/Font.h"
#include "platform/ksscl/Port.h"
#include "platform/win/Constants.h"

#include <initializer_list>
#include <utility>

namespace {

// Stores a push button's two optional texts and paints the button in layers. GetCaption picks the
// text to show, so drawing never needs to know whether it is the caption or the script name. Both
// texts are owned strings in which null means "none"; reading, writing, copying and setting all
// keep that distinction. Read and Write must handle the fields in the same order.
void StrokeLines(cPort& port, const cPen& pen, std::initializer_list<std::pair<cPoint, cPoint>> lines)
{
    const cPortSelection selected(port, pen);
    for (const auto& [from, to] : lines) {
        port.MoveTo(from.x, from.y);
        port.LineTo(to.x, to.y);
    }
}

}  // namespace

cButtonObject::cButtonObject(cGraphicList* owner, const cDrawAttributes& attributes, const cRect& rect)
    : cBoxObject(owner, attributes, rect)
{
    SetKind(cObjectKind::Button);
}

uint16_t cButtonObject::GetStreamId() const
{
    return kStreamIdButton;
}

void cButtonObject::Read(cStreamContext& context)
{
    // The version byte is read only to move past it; its value does not affect what follows.
    context.ReadByte();
    ReadBase(context);
    // Both strings are dropped first, so an object that already had texts starts its read without
    // them.
    scriptName_.reset();
    caption_.reset();
    context.ReadObject(scriptName_);
    context.ReadObject(caption_);
}

void cButtonObject::Write(cStreamContext& context) const
{
    context.WriteByte(kLayoutRecordVersion);
    WriteBase(context);
    context.WriteObject(scriptName_.get(), cObjectBody::Written, cObjectNumbering::Anonymous);
    context.WriteObject(caption_.get(), cObjectBody::Written, cObjectNumbering::Anonymous);
}

std::unique_ptr<cGraphicObject> cButtonObject::Duplicate() const
{
    // The copy starts with default attributes, which CopyFrom then replaces. The strings are
    // cloned separately because each button owns its own, and a missing one stays missing.
    auto copy = std::make_unique<cButtonObject>(GetOwner(), cDrawAttributes(), rect_);
    copy->CopyFrom(*this);
    copy->scriptName_ = scriptName_ ? std::make_unique<cPersistentString>(*scriptName_) : nullptr;
    copy->caption_ = caption_ ? std::make_unique<cPersistentString>(*caption_) : nullptr;
    return copy;
}

const cString* cButtonObject::GetCaption() const
{
    // Only a null caption falls back to the script name. An empty caption string is still a
    // caption and is returned as it is.
    return caption_ ? caption_.get() : scriptName_.get();
}

void cButtonObject::SetText(std::unique_ptr<cPersistentString>& slot, const char* text)
{
    // Null removes the text. An existing string is reassigned in place, so a pointer obtained from
    // a getter stays valid across a change of text but not across a removal.
    if (!text)
        slot.reset();
    else if (slot)
        slot->Assign(text);
    else
        slot = std::make_unique<cPersistentString>(text);
}

void cButtonObject::DrawShape(cPort& port)
{
    const cRect& r = rect_;
    // Outline mode draws the contour with whatever pen and brush the port has, and returns before
    // any of them is changed.
    if (IsOutlineMode()) {
        port.RoundRect(r, kButtonCorner, kButtonCorner);
        return;
    }
    const cPortState kept(port);
    port.SetBrush(cBrush(cColor(kColourFace)));
    port.SetPen(cPen(1, cColor(kNoColour), cColor(kNoColour), kPenSolid));
    // The face goes first because it fills the whole rectangle; the caption, edges and outline are
    // painted over it.
    port.RoundRect(r, kButtonCorner, kButtonCorner);

    port.SetFont(cFont());
    port.SetTextColor(cColor(kColourBlack));
    port.SetBackColor(cColor(kColourFace));
    if (const cString* caption = GetCaption()) {
        // The text is laid out in a copy, so the button's own rectangle stays untouched.
        cRect area = r;
        port.DrawText(caption->Text(), area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }

    // The highlight is two pixels thick, just inside the outline. For a button at {10, 5, 110, 35}
    // it covers rows 6 and 7 and columns 11 and 12.
    StrokeLines(port, cPen(1, cColor(kColourWhite), cColor(kColourWhite), kPenSolid),
              {{{r.left + 1, r.top + 1}, {r.right - 1, r.top + 1}},
               {{r.left + 1, r.top + 2}, {r.right - 2, r.top + 2}},
               {{r.left + 1, r.top + 1}, {r.left + 1, r.bottom - 1}},
               {{r.left + 2, r.top + 1}, {r.left + 2, r.bottom - 2}}});
    // The shadow mirrors it on rows 33 and 32 and columns 108 and 107. Drawn second, it wins where
    // the two meet at the corners.
    StrokeLines(port, cPen(1, cColor(kColourShadow), cColor(kColourWhite), kPenSolid),
              {{{r.left + 1, r.bottom - 2}, {r.right - 1, r.bottom - 2}},
               {{r.left + 2, r.bottom - 3}, {r.right - 1, r.bottom - 3}},
               {{r.right - 2, r.top + 1}, {r.right - 2, r.bottom - 1}},
               {{r.right - 3, r.top + 2}, {r.right - 3, r.bottom - 1}}});

    // The brush must be changed before this last rectangle, which spans the whole button: the face
    // brush would paint over the caption and both edges.
    port.SetBrush(layoutdraw::PlainBrush());
    port.SetPen(cPen(1, cColor(kColourBlack), cColor(kColourWhite), kPenSolid));
    port.RoundRect(r, kButtonCorner, kButtonCorner);
}
