// The selection's highlight is an inversion, so drawing it twice takes it
// away and only the part between an old and a new end changes as it grows.
#include "framework/ksscladv/TextSelection.h"


#include <algorithm>

// Keeps a highlight on the screen for the range between anchor_ and end_. Construction hides the
// caret and inverts the range, TrackTo inverts just the stretch the end has crossed, and
// destruction inverts the range once more and shows the caret again. This works only while the two
// ends match what was last drawn; SetAnchor and SetEnd draw nothing, so their caller must keep the
// screen in step.
cTextSelection::cTextSelection(cSelectText& control)
    : cTracker(&control), control_(control), anchor_(control.GetCaret()), end_(anchor_)
{
    Init();
}

cTextSelection::cTextSelection(cSelectText& control, cTextPosition anchor, cTextPosition end)
    : cTracker(&control), control_(control), anchor_(anchor), end_(end)
{
    Init();
}

void cTextSelection::Init()
{
    control_.HideCaret();
    cTextPort port(control_);
    Draw(port);
}

cTextSelection::~cTextSelection()
{
    {
        // The inner block releases the port before the caret is shown again.
        cTextPort port(control_);
        Erase(port);
    }
    control_.ShowCaret();
}

void cTextSelection::OrderedRange(cTextPosition& first, cTextPosition& last) const
{
    first = std::min(anchor_, end_);
    last = std::max(anchor_, end_);
}

bool cTextSelection::IsEmpty() const
{
    // Compared as copies, since PositionToPoint may move a position into the text; two ends that
    // differ as stored can then turn out to be the same place.
    cTextPosition a = anchor_, b = end_;
    control_.PositionToPoint(a);
    control_.PositionToPoint(b);
    return a == b;
}

void cTextSelection::TrackTo(cPoint point)
{
    cPoint at;
    const cTextPosition end = control_.PointToPosition(point, at);
    {
        cTextPort port(control_);
        // Drawn while end_ still holds the old end. With the anchor at column 2 and the end going
        // from 5 to 0, columns 0 to 5 are inverted: 2 to 5 go dark and 0 to 2 light up.
        InvertRange(port, end_, end);
    }
    end_ = end;
}

void cTextSelection::InvertRange(cPort& port, cTextPosition a, cTextPosition b) const
{
    if (b < a)
        std::swap(a, b);
    // Both conversions come before the equality test because they clamp a and b; positions that
    // clamp to the same place invert nothing.
    const cPoint from = control_.PositionToPoint(a);
    const cPoint to = control_.PositionToPoint(b);
    if (a == b)
        return;
    const int32_t height = control_.GetLineHeight();
    const cRect& extent = control_.GetExtent();
    const auto invert = [&](int32_t left, int32_t top, int32_t right) {
        if (right > left)
            port.InvertRect(cRect{left, top, right, top + height});
    };
    if (a.line == b.line) {
        invert(from.x, from.y, to.x);
        return;
    }
    invert(from.x, from.y, extent.right);
    for (int32_t line = a.line + 1; line < b.line; ++line)
        invert(extent.left, control_.LineTop(line), extent.right);
    invert(extent.left, to.y, to.x);
}

void cTextSelection::ContinueTracking(cPoint point, uint16_t flags)
{
    cTracker::ContinueTracking(point, flags);
    control_.ExtendSelection(control_.PointToPanorama(point));
}

void cTextSelection::EndTracking(cPoint point, uint16_t flags)
{
    cTracker::EndTracking(point, flags);
    control_.ExtendSelection(control_.PointToPanorama(point));
}
