// Graphic menus over a pop-up widget that shows a picture the cells draw
// into, tracked in a loop of the framework's.
#include "platform/ksscl/GraphicMenu.h"

#include "platform/ksscl/Application.h"
#include "platform/ksscl/Color.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Loop.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/QtSupport.h"
#include "platform/ksscl/View.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <functional>
#include <utility>

namespace {

// Shows a menu of cells in a Qt pop-up and waits for the user in a nested modal loop. TrackAt
// creates the widget, which paints all cells into a picture; mouse and key events then call back
// into the menu, which repaints the changed cells or hides the widget. Hiding sets the flag that
// ends the loop, and only afterwards are an outside press and the chosen command passed on. This
// pointer names the innermost menu being tracked.
cGraphicMenu* tracked = nullptr;

cPoint PointOf(const QMouseEvent& event)
{
    const QPoint p = event.position().toPoint();
    return {p.x(), p.y()};
}

}  // namespace

// The pop-up window: it shows the menu's picture and turns the user's mouse
// and keys into highlights, choices and dismissals.
class GraphicMenuWidget : public QWidget {
public:
    explicit GraphicMenuWidget(cGraphicMenu& menu) : QWidget(nullptr, Qt::Popup), menu_(menu)
    {
        // Qt would otherwise replay the press that closes a pop-up to the widget beneath. TrackAt
        // posts that press itself, so it would arrive twice.
        setAttribute(Qt::WA_NoMouseReplay);
        // Without this, moves arrive only while a button is down and the highlight would not
        // follow a bare pointer.
        setMouseTracking(true);
        const cRect bounds = menu.GetBounds();
        resize(std::max(1, bounds.right), std::max(1, bounds.bottom));
        picture_ = QImage(size(), QImage::Format_RGB32);
        picture_.fill(qt::ToQColor(cColor::Palette(kPaletteButtonFace)));
        QPainter painter(&picture_);
        cPort port(painter, &picture_);
        loops::Guarded([&] { menu_.DrawAll(port); });
    }

    // Draws with the port on the picture.
    template <class Work>
    void Paint(Work work)
    {
        {
            // The painter lives only in the inner block, so it has finished with the picture
            // before the repaint is requested.
            QPainter painter(&picture_);
            cPort port(painter, &picture_);
            loops::Guarded([&] { work(port); });
        }
        update();
    }

    std::function<void(QPoint)> onOutsidePress;
    std::function<void()> onClose;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, picture_); }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        // Off the cells this is -1, which takes the highlight away.
        const int32_t cell = menu_.CellAtPoint(PointOf(*event));
        loops::Guarded([&] { menu_.Highlight(cell); });
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        const QPoint at = event->globalPosition().toPoint();
        // A Qt pop-up also receives presses outside its own area. A press inside does nothing yet,
        // because the choice is made on release.
        if (!rect().contains(event->position().toPoint()))
            loops::Guarded([&] { onOutsidePress(at); });
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const int32_t cell = menu_.CellAtPoint(PointOf(*event));
        // A release between the cells leaves the menu open.
        if (cell >= 0)
            loops::Guarded([&] { menu_.Choose(cell); });
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape)
            loops::Guarded([&] { menu_.Dismiss(); });
        else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && menu_.GetHighlighted() >= 0)
            loops::Guarded([&] { menu_.Choose(menu_.GetHighlighted()); });
    }
    void hideEvent(QHideEvent*) override
    {
        // Every hiding of the window ends the tracking, including one that Qt starts, so the loop
        // does not wait for a window that is gone.
        loops::Guarded([&] { onClose(); });
    }

private:
    cGraphicMenu& menu_;
    QImage picture_;
};

struct cGraphicMenu::Popup {
    std::unique_ptr<GraphicMenuWidget> widget;
};

cGraphicMenu::cGraphicMenu() = default;

cGraphicMenu::~cGraphicMenu()
{
    // Keeps GetTracked from returning a destroyed menu.
    if (tracked == this)
        tracked = nullptr;
}

void cGraphicMenu::AddCell(std::unique_ptr<cGridCell> cell)
{
    cells_.push_back(std::move(cell));
}

cGridCell* cGraphicMenu::GetCell(int32_t index) const
{
    return index >= 0 && index < GetCellCount() ? cells_[size_t(index)].get() : nullptr;
}

int32_t cGraphicMenu::CellAtPoint(cPoint point) const
{
    // Where hit rectangles overlap, the cell added first wins.
    for (int32_t i = 0; i < GetCellCount(); ++i)
        if (cells_[size_t(i)]->GetHitRect().Contains(point))
            return i;
    return -1;
}

cRect cGraphicMenu::GetBounds() const
{
    cRect all;
    for (const auto& cell : cells_)
        all = all.Union(cell->GetHitRect());
    // The area always starts at the origin, wherever the first cell lies. Cells reaching to (40,
    // 20) give a pop-up of 41 by 21.
    return {0, 0, all.right + 1, all.bottom + 1};
}

void cGraphicMenu::DrawCell(cPort& port, int32_t index, int16_t state)
{
    cGridCell* cell = GetCell(index);
    // Index -1, meaning no highlight, ends here, so Highlight can pass its old and new index
    // unchecked.
    if (!cell)
        return;
    cCellDrawContext context{port,
                             state,
                             cPen(1, cColor::Palette(kPaletteShadow)),
                             cPen(1, cColor::Palette(kPaletteWindow)),
                             cPen(1, cColor::Palette(kPaletteButtonFace)),
                             cPen(1, cColor::Palette(kPaletteBlack)),
                             cBrush::Hollow()};
    // Saving the state keeps one cell's changes to the port from reaching the next cell.
    port.SaveState();
    cell->Draw(context);
    port.RestoreState();
}

void cGraphicMenu::DrawAll(cPort& port)
{
    for (int32_t i = 0; i < GetCellCount(); ++i)
        DrawCell(port, i, int16_t(i == highlighted_ ? 1 : 0));
}

void cGraphicMenu::Highlight(int32_t index)
{
    if (index == highlighted_)
        return;
    const int32_t old = highlighted_;
    highlighted_ = index;
    // Without an open pop-up the new index is still recorded, but nothing is drawn.
    if (!popup_ || !popup_->widget)
        return;
    // The two states are -32768 and -32767: both are negative, and only the second has the
    // selected bit set. The new cell is drawn last, so its frame lies on top where the two
    // overlap.
    popup_->widget->Paint([&](cPort& port) {
        DrawCell(port, old, kHighlightOff);
        DrawCell(port, index, kHighlightOn);
    });
}

void cGraphicMenu::Choose(int32_t index)
{
    // An index without a cell leaves the command unchanged but still closes the menu.
    if (const cGridCell* cell = GetCell(index))
        chosen_ = cell->GetCommand();
    Dismiss();
}

void cGraphicMenu::Dismiss()
{
    closed_ = true;
    if (popup_ && popup_->widget)
        popup_->widget->hide();
}

cGraphicMenu* cGraphicMenu::GetTracked()
{
    return tracked;
}

uint16_t cGraphicMenu::TrackAt(cPoint screenPoint, cView& owner)
{
    // Clears the results of the previous run, since the same menu can be shown again.
    chosen_ = 0;
    closed_ = false;
    closedByPress_ = false;
    highlighted_ = -1;
    popup_ = std::make_unique<Popup>();
    popup_->widget = std::make_unique<GraphicMenuWidget>(*this);
    GraphicMenuWidget& widget = *popup_->widget;
    // Both callbacks must be set before the widget is shown, because its events call them without
    // checking.
    widget.onOutsidePress = [this](QPoint at) {
        closedByPress_ = true;
        closingPress_ = {at.x(), at.y()};
        Dismiss();
    };
    widget.onClose = [this] { closed_ = true; };
    widget.move(screenPoint.x, screenPoint.y);
    widget.show();
    // The outer menu is remembered so that a menu tracked from within another one can hand the
    // place back.
    cGraphicMenu* outer = std::exchange(tracked, this);
    if (cApplication* application = GetApplication())
        application->RunModalLoop([this] { return closed_; });
    tracked = outer;
    // The pop-up must be gone before widgetAt is asked, or the search could find it instead of the
    // window beneath.
    popup_.reset();
    if (closedByPress_) {
        // The press that closed the pop-up reaches the window under it.
        const QPoint at(closingPress_.x, closingPress_.y);
        if (QWidget* under = QApplication::widgetAt(at)) {
            const QPoint local = under->mapFromGlobal(at);
            // The press is followed by its release, so the receiver is not left with the button
            // down. Posted events belong to Qt and are delivered when the event loop next runs.
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                QCoreApplication::postEvent(under, new QMouseEvent(type, local, at, Qt::LeftButton,
                                                                   type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                                    : Qt::NoButton,
                                                                   Qt::NoModifier));
        }
    }
    // The command is sent only after the pop-up is gone and the tracking restored, so its handler
    // may open another menu.
    if (chosen_)
        owner.DoCommand(chosen_, &owner, 0);
    return chosen_;
}

bool cGraphicMenu::ClosedByPressOn(const cView& view) const
{
    if (!closedByPress_)
        return false;
    // The press is kept in screen coordinates until the next TrackAt, so it is converted to the
    // view's own before the comparison.
    const cRect frame = view.GetBounds();
    return frame.Contains(view.ScreenToLocal(closingPress_));
}
