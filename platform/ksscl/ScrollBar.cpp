// Scroll bars over QScrollBar.
#include "platform/ksscl/ScrollBar.h"

#include "platform/ksscl/Loop.h"
#include "platform/kssclutl/Module.h"
#include "platform/win/Constants.h"

#include <QScrollBar>

namespace {

// Puts a QScrollBar inside a control and turns the user's moves into SB_ codes for OnScroll. Both
// constructors end in Build, which makes and attaches the bar that the range and position methods
// later reach through GetWidget(). Setting the position from code changes the value without
// triggering an action, so it doesn't call OnScroll. Actions without a case of their own, such as
// dragging the slider, count as SB_THUMBTRACK.
uint16_t CodeOf(QAbstractSlider::SliderAction action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
    case QAbstractSlider::SliderToMinimum: return SB_TOP;
    case QAbstractSlider::SliderToMaximum: return SB_BOTTOM;
    default: return SB_THUMBTRACK;
    }
}

}  // namespace

cScrollBar::cScrollBar(cView* enclosure, const cTemplateItem& item) : cControl(enclosure, item)
{
    Build(item.style & kVertical);
}

cScrollBar::cScrollBar(cView* enclosure, const cRect& frame, uint16_t id, bool vertical)
    : cControl(enclosure, frame, id)
{
    Build(vertical);
}

void cScrollBar::Build(bool vertical)
{
    auto* bar = new QScrollBar(vertical ? Qt::Vertical : Qt::Horizontal);
    QObject::connect(bar, &QScrollBar::actionTriggered, bar, [this, bar](int action) {
        loops::Guarded([&] {
            // Qt sends this signal before it updates the value, so the new position is in
            // sliderPosition(): on a single step from 10 to 11, OnScroll receives 11 while
            // GetPosition() still answers 10.
            OnScroll(CodeOf(QAbstractSlider::SliderAction(action)), bar->sliderPosition());
            ReportChange();
        });
    });
    AttachWidget(bar);
}

void cScrollBar::SetRange(int32_t minimum, int32_t maximum)
{
    static_cast<QScrollBar*>(GetWidget())->setRange(minimum, maximum);
}

int32_t cScrollBar::GetPosition() const
{
    return static_cast<QScrollBar*>(GetWidget())->value();
}

void cScrollBar::SetPosition(int32_t position)
{
    static_cast<QScrollBar*>(GetWidget())->setValue(position);
}
