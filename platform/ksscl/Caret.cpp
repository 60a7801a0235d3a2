// The caret blinks on a Qt timer; the pane's widget draws it inverted over
// the backing image when it paints.
#include "platform/ksscl/Caret.h"

#include "platform/ksscl/Pane.h"
#include "platform/ksscl/QtSupport.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

// Keeps a caret blinking over a pane by flipping a flag on a timer and asking the pane's widget to
// repaint the caret's area. Drawing happens later, when the widget paints, so each change of state
// only marks the area. The caret registers itself with the pane and withdraws when destroyed.
struct cCaret::Blink {
    QTimer timer;
    bool lit = true;
};

cCaret::cCaret(cPane& pane, int32_t width, int32_t height)
    : pane_(pane), width_(width), height_(height), blink_(std::make_unique<Blink>())
{
    // The flash time covers a whole blink, so 1000 ms gives 500 lit and 500 dark. At zero the
    // timer never starts and the caret stays lit.
    const int interval = QApplication::cursorFlashTime() / 2;
    QObject::connect(&blink_->timer, &QTimer::timeout, [this] {
        blink_->lit = !blink_->lit;
        Repaint();
    });
    if (interval > 0)
        blink_->timer.start(interval);
    pane_.SetCaret(this);
    Repaint();
}

cCaret::~cCaret()
{
    Repaint();
    // A newer caret may have taken the pane over; its registration must stay.
    if (pane_.GetCaret() == this)
        pane_.SetCaret(nullptr);
}

void cCaret::MoveTo(cPoint point)
{
    // Marks the old area before the position changes, then the new one below; otherwise the old
    // bar would stay on screen.
    Repaint();
    position_ = point;
    blink_->lit = true;
    Repaint();
}

void cCaret::Show()
{
    if (hidden_ > 0)
        --hidden_;
    Repaint();
}

void cCaret::Hide()
{
    ++hidden_;
    Repaint();
}

bool cCaret::IsLit() const
{
    return blink_->lit;
}

void cCaret::Repaint()
{
    if (QWidget* widget = pane_.GetWidget())
        widget->update(qt::ToQRect(GetArea()));
}

int32_t GetWindowMetric(uint16_t which)
{
    return which == 1 ? 1 : which == 2 ? 2 : 0;
}
