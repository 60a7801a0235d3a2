// Windows over widgets: a plain widget for windows and document windows, a
// main window for the frame, whose central widget is the client area that
// lays out docked views and filling document windows.
#include "platform/ksscl/Window.h"

#include "platform/ksscl/Application.h"
#include "platform/ksscl/Loop.h"
#include "platform/ksscl/Menu.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/QtSupport.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace {

// Paints a window through its EraseBackground and Draw, and turns its
// close box into CloseRequest.
class WindowWidget : public QWidget {
public:
    WindowWidget(cWindow* window, QWidget* parent) : QWidget(parent), window_(window) {}

protected:
    // Only the invalid rectangle is painted. The order matters: EraseBackground goes first, and
    // when it answers 0, as the base does, the palette's window colour fills the rectangle. Draw
    // comes last, so its output lies on top of either background.
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        cPort port(painter, nullptr);
        const cRect area = qt::FromQRect(event->rect());
        loops::Guarded([&] {
            if (!window_->EraseBackground(port, area))
                painter.fillRect(event->rect(), palette().window());
            window_->Draw(port, area);
        });
    }
    void closeEvent(QCloseEvent* event) override
    {
        // Starting at 0 means refusal: the window stays open unless CloseRequest has really
        // answered nonzero. An accepted event lets Qt hide the widget.
        uint16_t agreed = 0;
        loops::Guarded([&] { agreed = window_->CloseRequest(); });
        if (agreed)
            event->accept();
        else
            event->ignore();
    }

private:
    cWindow* window_;
};

// The frame's client area.
class ClientWidget : public QWidget {
public:
    explicit ClientWidget(cFrameWindow* frame) : frame_(frame) {}

protected:
    // Docked and filling windows have no Qt layout behind them, so each size change of the client
    // area has to place them again here.
    void resizeEvent(QResizeEvent*) override
    {
        loops::Guarded([this] { frame_->ArrangeClient(); });
    }

private:
    cFrameWindow* frame_;
};

class FrameWidget : public QMainWindow {
public:
    // The main window takes ownership of the client widget. GetChildHost later finds it as the
    // central widget, and ArrangeClient takes its size as the room to share out.
    explicit FrameWidget(cFrameWindow* frame) : frame_(frame)
    {
        setCentralWidget(new ClientWidget(frame));
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        uint16_t agreed = 0;
        loops::Guarded([&] { agreed = frame_->CloseRequest(); });
        if (agreed)
            event->accept();
        else
            event->ignore();
    }

private:
    cFrameWindow* frame_;
};

}  // namespace

// The enclosing view is what the parent's GetClientView answers, which need not be the parent
// itself; parent_ keeps the window for GetParentWindow. Without a parent there is no enclosure,
// and the window is top-level.
cWindow::cWindow(cWindow* parent, cDocument* document) : cView(parent ? parent->GetClientView() : nullptr),
    parent_(parent), document_(document)
{
    AttachWidget(new WindowWidget(this, nullptr));
}

cWindow::cWindow(cWindow* parent, cDocument* document, QWidget* widget)
    : cView(parent ? parent->GetClientView() : nullptr), parent_(parent), document_(document)
{
    AttachWidget(widget);
}

cWindow::~cWindow() = default;

void cWindow::Create(uint32_t style, const cRect& frame)
{
    // Stored before OnCreate runs, so that an override can already read the style.
    windowStyle_ = style;
    if (!frame.IsEmpty())
        SetFrame(frame, true);
    OnCreate();
}

void cWindow::SetTitle(const char* title)
{
    GetWidget()->setWindowTitle(qt::ToQString(title));
}

void cWindow::GetTitle(cString& title) const
{
    title = qt::FromQString(GetWidget()->windowTitle());
}

void cWindow::Show(uint16_t how)
{
    if (how)
        cView::Show();
    else
        cView::Hide();
}

void cWindow::Activate()
{
    QWidget* widget = GetWidget();
    widget->raise();
    // A window inside another is only raised and focused; activateWindow on it would act on the
    // top-level window around it.
    if (widget->isWindow())
        widget->activateWindow();
    widget->setFocus(Qt::OtherFocusReason);
}

void cWindow::Deactivate()
{
    // Only focus held by the window's own widget is dropped; a child widget that has it keeps it.
    if (GetWidget()->hasFocus())
        GetWidget()->clearFocus();
}

void cWindow::Close()
{
    cView::Hide();
}

bool cWindow::IsIconic() const
{
    return GetWidget()->isMinimized();
}

void cWindow::Maximize()
{
    GetWidget()->showMaximized();
}

void cWindow::EndDialog()
{
    cView::Hide();
}

uint16_t cWindow::CloseRequest()
{
    return 1;
}

uint16_t cWindow::EraseBackground(cPort&, const cRect&)
{
    return 0;
}

void cWindow::Draw(cPort& port, const cRect& area)
{
    cView::Draw(port, area);
}

cDocWindow::cDocWindow(cWindow* parent, cDocument* document) : cWindow(parent, document) {}

void cDocWindow::Create(uint32_t style, const cRect& frame)
{
    // Set before the base call, because ArrangeClient picks its filling windows through
    // FillsFrame. A style with kWindowFillsFrame but a rectangle such as 0, 0, 100, 50 gives an
    // ordinary window at that place.
    fills_ = (style & kWindowFillsFrame) != 0 && frame.IsEmpty();
    cWindow::Create(style, frame);
    // The base has placed nothing for an empty rectangle, so the frame does it now instead of at
    // its next resize. This happens only when the parent window is itself a frame.
    if (auto* frameWindow = dynamic_cast<cFrameWindow*>(GetParentWindow()); frameWindow && fills_)
        frameWindow->ArrangeClient();
}

// The base is not constructed yet when FrameWidget receives this pointer; the widgets may only
// store it at this point.
cFrameWindow::cFrameWindow() : cWindow(nullptr, nullptr, new FrameWidget(this))
{
    GetWidget()->resize(640, 480);
    // A new frame has no place of its own: the window manager chooses one.
    GetWidget()->setAttribute(Qt::WA_Moved, false);
}

cRect cFrameWindow::GetPlacement() const
{
    const QWidget* widget = GetWidget();
    // Width of the window manager's left and top border. With the contents at 104, 130 and the
    // frame around them at 100, 100 it is 4, 30, and the answer starts at 100, 100. SetPlacement
    // can take that back, since move also counts from the outer frame.
    const QPoint border = widget->geometry().topLeft() - widget->frameGeometry().topLeft();
    const bool sized = widget->isMaximized() || widget->isFullScreen();
    const QRect inside = sized ? widget->normalGeometry() : widget->geometry();
    return cRect::FromSize(inside.left() - border.x(), inside.top() - border.y(), inside.width(), inside.height());
}

void cFrameWindow::SetPlacement(const cRect& placement)
{
    QWidget* widget = GetWidget();
    // Resized before the screens are looked at, so the size holds even when no screen touches the
    // rectangle and the move is left out.
    widget->resize(placement.Width(), placement.Height());
    const QRect wanted(placement.left, placement.top, placement.Width(), placement.Height());
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(wanted)) {
            widget->move(placement.left, placement.top);
            return;
        }
}

// The frame does not own its menu, so it deletes nothing and only tells the menu that it is no
// longer installed.
cFrameWindow::~cFrameWindow()
{
    if (menu_)
        menu_->InstalledIn(nullptr);
}

uint16_t cFrameWindow::FilterMessage(const cMessage&)
{
    return 1;
}

uint16_t cFrameWindow::CloseRequest()
{
    // The answer is 0 in either case, so the close box by itself never closes the frame. Without
    // an application nothing is sent.
    if (cApplication* application = GetApplication())
        application->DoCommand(kCmdQuit, this, 0);
    return 0;  // the quit command ends the program when it may
}

cMenu* cFrameWindow::SetMenu(cMenu* menu, uint16_t)
{
    cMenu* previous = menu_;
    // The old menu is released before the new one is told of the frame. When both are the same
    // menu, the later call wins and it stays installed.
    if (previous)
        previous->InstalledIn(nullptr);
    menu_ = menu;
    if (menu_)
        menu_->InstalledIn(this);
    MenuChanged();
    return previous;
}

void cFrameWindow::MenuChanged()
{
    // The bar is built anew from the menu each time, so changed entries need no matching with old
    // actions. Without a menu, an empty hidden bar takes the old one's place. The cast relies on
    // the constructor having attached a FrameWidget.
    auto* window = static_cast<QMainWindow*>(GetWidget());
    if (!menu_) {
        window->setMenuBar(new QMenuBar);
        window->menuBar()->hide();
        return;
    }
    auto* bar = new QMenuBar;
    menu_->FillBar(*bar);
    window->setMenuBar(bar);  // deletes the bar it replaces
    bar->show();
}

int32_t cFrameWindow::FrameExtent(cPoint& extent)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    extent = screen ? cPoint{screen->geometry().width(), screen->geometry().height()} : cPoint{640, 480};
    return extent.x;
}

QWidget* cFrameWindow::GetChildHost() const
{
    return static_cast<QMainWindow*>(GetWidget())->centralWidget();
}

// Shrinks one rectangle as docked views take their strips in child order, keeping their heights
// and getting the full width. In a client area of 500 by 400, a near view of height 30 and a far
// one of height 20 leave 0, 30, 500, 380.
void cFrameWindow::ArrangeClient()
{
    const QWidget* client = GetChildHost();
    cRect area = cRect::FromSize(0, 0, client->width(), client->height());
    // Filling windows wait until the loop is done; placed at once, they would lie under views
    // docked later in the child order. Several of them all get the same rectangle.
    std::vector<cView*> fillers;
    for (cView* child : GetChildren()) {
        const int32_t h = child->GetFrame().Height();
        if (child->GetVerticalSizing() == kSizeDockNear) {
            child->SetFrame({area.left, area.top, area.right, area.top + h}, true);
            area.top += h;
        } else if (child->GetVerticalSizing() == kSizeDockFar) {
            child->SetFrame({area.left, area.bottom - h, area.right, area.bottom}, true);
            area.bottom -= h;
        } else if (auto* window = dynamic_cast<cDocWindow*>(child); window && window->FillsFrame()) {
            fillers.push_back(child);
        }
    }
    for (cView* filler : fillers)
        filler->SetFrame(area, true);
}
