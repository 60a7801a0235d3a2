// Panoramas: a pane with a scroll position, linked to the scroll bars of
// the multi-panorama that holds it.
#include "platform/ksscl/Panorama.h"

#include "platform/ksscl/Loop.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/QtSupport.h"
#include "platform/win/Constants.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <QWidget>

// Shows the part of a logical extent that lies at a scroll position. Scrolling and extent changes
// clamp the position, and UpdateScrollBars then sets the linked bars with their signals blocked. A
// user's move of a bar comes back through valueChanged into ScrollRequest and ScrollBy. The
// multi-panorama creates the two bars and an inner widget for the panes, links the bars to its
// main panorama, and can have other panoramas follow them.
cPanorama::cPanorama(cView* enclosure, const cRect& frame, cHandler* supervisor)
    : cPane(enclosure, frame, supervisor)
{
}

cPanorama::cPanorama(cView* enclosure, const cTemplateItem& item) : cPane(enclosure, item) {}

void cPanorama::SetExtent(const cRect& extent, bool redraw)
{
    extent_ = extent;
    Clamp();
    UpdateScrollBars();
    if (redraw)
        Invalidate();
}

void cPanorama::Clamp()
{
    const cRect bounds = GetBounds();
    const auto clamp = [](int32_t v, int32_t low, int32_t high) { return std::max(low, std::min(v, high)); };
    // With an extent from 0 to 1000 and a pane 300 wide, x stays within 0 to 700. With an extent
    // of only 200 the upper bound would be -100; the inner max lifts it to 0, so the position
    // rests at the start.
    position_.x = clamp(position_.x, extent_.left, std::max(extent_.left, extent_.right - bounds.Width()));
    position_.y = clamp(position_.y, extent_.top, std::max(extent_.top, extent_.bottom - bounds.Height()));
}

void cPanorama::ScrollTo(cPoint position, bool redraw)
{
    // Going through the virtual ScrollBy means that a class overriding it sees absolute moves too.
    ScrollBy(position.x - position_.x, position.y - position_.y, redraw);
}

void cPanorama::ScrollBy(int32_t dx, int32_t dy, bool redraw)
{
    const cPoint before = position_;
    position_ = {position_.x + dx, position_.y + dy};
    Clamp();
    // Compared after clamping, so a request to go past the end neither touches the bars nor
    // redraws.
    if (position_ == before)
        return;
    UpdateScrollBars();
    if (redraw)
        Invalidate();
}

void cPanorama::ScrollRequest(uint16_t code, uint16_t axis, int32_t value)
{
    const bool horizontal = axis == SB_HORZ;
    const int32_t now = horizontal ? position_.x : position_.y;
    const int32_t start = horizontal ? extent_.left : extent_.top;
    const int32_t end = horizontal ? extent_.right : extent_.bottom;
    // Targets may overshoot, as ScrollBy clamps them. SB_BOTTOM aims at the end itself: from 200,
    // in an extent of 1000 with a pane of 300, the step is 800 and the position settles at 700.
    int32_t target = now;
    switch (code) {
    case SB_LINEUP: target = now - GetScrollStep(axis); break;
    case SB_LINEDOWN: target = now + GetScrollStep(axis); break;
    case SB_PAGEUP: target = now - PageStep(axis); break;
    case SB_PAGEDOWN: target = now + PageStep(axis); break;
    // Bars count from 0, so the value is an offset from the extent's start: start 100 and value 50
    // give 150. UpdateScrollBars does the reverse.
    case SB_THUMBPOSITION: case SB_THUMBTRACK: target = start + value; break;
    case SB_TOP: target = start; break;
    case SB_BOTTOM: target = end; break;
    default: return;
    }
    if (horizontal)
        ScrollBy(target - now, 0, true);
    else
        ScrollBy(0, target - now, true);
}

int32_t cPanorama::GetScrollStep(uint16_t axis) const
{
    const int32_t step = steps_[axis == SB_HORZ ? 0 : 1];
    // Negative steps fall back to 16 as well.
    return step > 0 ? step : 16;
}

void cPanorama::SetAxisStep(int32_t step, uint16_t axis)
{
    steps_[axis == SB_HORZ ? 0 : 1] = step;
    UpdateScrollBars();
}

int32_t cPanorama::PageStep(uint16_t axis) const
{
    const cRect bounds = GetBounds();
    return std::max(1, axis == SB_HORZ ? bounds.Width() : bounds.Height());
}

int32_t cPanorama::ScrollRange(uint16_t axis) const
{
    const cRect bounds = GetBounds();
    // The same span that Clamp allows: 1000 less 300 gives 700, and an extent smaller than the
    // pane gives 0.
    return axis == SB_HORZ ? std::max(0, extent_.Width() - bounds.Width())
                           : std::max(0, extent_.Height() - bounds.Height());
}

cRect cPanorama::GetVisibleRect() const
{
    const cRect bounds = GetBounds();
    // When the pane is larger than the extent, the part beyond it is cut off.
    return bounds.Offset(position_.x, position_.y).Intersect(extent_);
}

cPoint cPanorama::PointToPanorama(cPoint local) const
{
    return {local.x + position_.x, local.y + position_.y};
}

void cPanorama::LinkScrollBars(QScrollBar* horizontal, QScrollBar* vertical)
{
    QScrollBar* const bars[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        // Drops both connections made below for the old bar, found by their shared context, the
        // pane's widget.
        if (bars_[axis])
            QObject::disconnect(bars_[axis], nullptr, GetWidget(), nullptr);
        bars_[axis] = bars[axis];
        if (!bars_[axis])
            continue;
        // The loop's axis, 0 or 1, is also the value of SB_HORZ or SB_VERT. With the widget as
        // context, Qt drops the connection when the widget is destroyed.
        QObject::connect(bars_[axis], &QScrollBar::valueChanged, GetWidget(), [this, axis](int value) {
            loops::Guarded([&] { ScrollRequest(SB_THUMBPOSITION, uint16_t(axis), value); });
        });
        // Bars that go first (their multi-panorama deleted) are forgotten.
        QObject::connect(bars_[axis], &QObject::destroyed, GetWidget(), [this, axis] { bars_[axis] = nullptr; });
    }
    UpdateScrollBars();
}

// The bars change silently: only the user's moves of a bar scroll the
// panoramas that follow it.
void cPanorama::UpdateScrollBars()
{
    for (uint16_t axis = 0; axis < 2; ++axis) {
        QScrollBar* bar = bars_[axis];
        if (!bar)
            continue;
        // setRange can move the value by itself, so the signals are blocked before it, not just
        // around setValue.
        const QSignalBlocker silent(bar);
        // The range must come before the value, because setValue limits its argument to the range
        // in force.
        bar->setRange(0, ScrollRange(axis));
        bar->setSingleStep(GetScrollStep(axis));
        bar->setPageStep(PageStep(axis));
        bar->setValue(axis == SB_HORZ ? position_.x - extent_.left : position_.y - extent_.top);
    }
}

uint16_t cPanorama::RefreshRect(const cRect& area)
{
    cPort port(*this);
    port.SetClipRect(area);
    port.SetFont(GetFont());
    // The fill uses pane coordinates and so must come before the origin moves.
    if (GetBackground() != kColorTransparent)
        port.FillRect(area, GetBackground());
    port.MoveOrigin(-position_.x, -position_.y);
    // Draw gets the area in panorama coordinates: at position y = 200, an area starting at 10 is
    // passed as 210, and the moved origin puts it back on pixel 10.
    Draw(port, area.Offset(position_.x, position_.y));
    return 1;
}

void cPanorama::FrameNotice()
{
    // With 0x02 set, a resize can leave the position outside the range Clamp allows, until the
    // next scroll or extent change.
    if (!(flags_ & 0x02))
        Clamp();
    UpdateScrollBars();
}

cMultiPanorama::cMultiPanorama(cView* enclosure, const cRect& frame, cHandler* supervisor)
    : cView(enclosure, frame)
{
    if (supervisor)
        SetNextHandler(supervisor);
    Build();
}

cMultiPanorama::cMultiPanorama(cView* enclosure, const cTemplateItem& item) : cView(enclosure, item)
{
    Build();
}

void cMultiPanorama::Build()
{
    // The bars and the inner widget are Qt children of this widget and are deleted with it.
    auto* widget = new QWidget;
    horizontal_ = new QScrollBar(Qt::Horizontal, widget);
    vertical_ = new QScrollBar(Qt::Vertical, widget);
    area_ = new QWidget(widget);
    AttachWidget(widget);
    ArrangePanes(GetBounds());
}

bool cPanorama::GetPlacement(const cRect&, cRect&) const
{
    return false;
}

void cMultiPanorama::SetMainPanorama(cPanorama* panorama)
{
    main_ = panorama;
    if (panorama)
        panorama->LinkScrollBars(horizontal_, vertical_);
}

void cMultiPanorama::FollowScrollBars(cPanorama* panorama, bool horizontal, bool vertical)
{
    QScrollBar* const bars[2] = {horizontal ? horizontal_ : nullptr, vertical ? vertical_ : nullptr};
    for (uint16_t axis = 0; axis < 2; ++axis) {
        if (!bars[axis])
            continue;
        // Disconnecting first keeps a repeated call from scrolling the panorama twice per move.
        QObject::disconnect(bars[axis], nullptr, panorama->GetWidget(), nullptr);
        QObject::connect(bars[axis], &QScrollBar::valueChanged, panorama->GetWidget(), [panorama, axis](int value) {
            // The value is taken from the start of the follower's own extent and clamped there, so
            // a shorter follower stops earlier.
            loops::Guarded([&] { panorama->ScrollRequest(SB_THUMBPOSITION, axis, value); });
        });
    }
}

bool cMultiPanorama::HasScrollBar(uint16_t axis) const
{
    return (axis == SB_HORZ ? horizontal_ : vertical_) != nullptr;
}

cRect cMultiPanorama::GetPaneArea() const
{
    return qt::FromQRect(area_->geometry());
}

QWidget* cMultiPanorama::GetChildHost() const
{
    return area_;
}

void cMultiPanorama::ArrangePanes(const cRect& oldBounds)
{
    const cRect bounds = GetBounds();
    const int bar = vertical_->sizeHint().width();
    const int height = horizontal_->sizeHint().height();
    // With bounds of 400 by 300 and bars 16 thick, the area is 384 by 284, the vertical bar starts
    // at x = 384 and the horizontal one at y = 284. The corner between the bars stays free. A view
    // smaller than a bar gives sizes of 0, not negative ones.
    area_->setGeometry(0, 0, std::max(0, bounds.Width() - bar), std::max(0, bounds.Height() - height));
    vertical_->setGeometry(bounds.Width() - bar, 0, bar, std::max(0, bounds.Height() - height));
    horizontal_->setGeometry(0, bounds.Height() - height, std::max(0, bounds.Width() - bar), height);
    cView::ArrangePanes(oldBounds);  // the bars keep their size: the area changes as the view
    // Starts at (0, 0) because placement frames are relative to the inner widget, not to this
    // view.
    const cRect paneArea = cRect::FromSize(0, 0, area_->width(), area_->height());
    for (cView* child : GetChildren()) {
        cRect frame;
        // This runs after the base arrangement, so a placement record has the last word. Other
        // children, and panoramas answering false, are left as they are.
        if (auto* panorama = dynamic_cast<cPanorama*>(child); panorama && panorama->GetPlacement(paneArea, frame))
            panorama->SetFrame(frame);
    }
}
