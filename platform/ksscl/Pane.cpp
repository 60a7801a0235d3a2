// Panes over a widget with a backing image (RGB32, one pixel per logical
// pixel). The image always holds what the pane shows; painting the widget
// only copies it.
#include "platform/ksscl/Pane.h"

#include "platform/ksscl/Caret.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Cursor.h"
#include "platform/ksscl/Loop.h"
#include "platform/ksscl/Metafile.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/QtSupport.h"
#include "platform/ksscl/Region.h"
#include "platform/ksscl/Tracker.h"
#include "platform/win/Constants.h"

#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QWidget>

// Keeps a pane's picture in an off-screen image, beside a region of the parts still to be redrawn.
// Invalidate adds to the region and schedules a paint; the paint event has RenderInvalid redraw
// those parts through RefreshRect, then copies the image and inverts a lit caret over it. Mouse
// events go through PaneWidget::Mouse, which calls the pane's entries and drives its tracker from
// press to release. Drawing panes add a border after the base refresh, and graphic panes play a
// metafile through a context that is current only while Draw runs.
struct cPane::Backing {
    QImage image;
    QRegion invalid;
};

namespace {

uint16_t FlagsOf(const QMouseEvent& event, const QWidget& widget)
{
    uint16_t flags = 0;
    // buttons() holds the state after the event, so the release of the left button arrives without
    // kMouseButtonHeld.
    if (event.buttons() & Qt::LeftButton)
        flags |= kMouseButtonHeld;
    if (event.modifiers() & Qt::ShiftModifier)
        flags |= kMouseShift;
    if (event.modifiers() & Qt::ControlModifier)
        flags |= kMouseControl;
    // Qt keeps sending moves to the pressed widget while a drag is outside it, so the point can
    // lie beyond the pane.
    if (widget.rect().contains(event.position().toPoint()))
        flags |= kMouseInside;
    return flags;
}

cPoint PointOf(const QMouseEvent& event)
{
    const QPoint p = event.position().toPoint();
    return {p.x(), p.y()};
}

Qt::CursorShape ShapeOf(uint16_t kind)
{
    switch (kind) {
    case kCursorNone: return Qt::BlankCursor;
    case kCursorLineHandle: return Qt::SizeAllCursor;
    case kCursorIBeam: return Qt::IBeamCursor;
    case kCursorWait: return Qt::WaitCursor;
    case kCursorSizeNeSw: return Qt::SizeBDiagCursor;
    case kCursorBandSplit: return Qt::SplitVCursor;
    case kCursorSizeNwSe: return Qt::SizeFDiagCursor;
    default: return Qt::ArrowCursor;
    }
}

}  // namespace

class PaneWidget : public QWidget {
public:
    explicit PaneWidget(cPane* pane) : pane_(pane)
    {
        // Qt no longer erases the background, so paintEvent has to cover the whole exposed area
        // itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::ClickFocus);
        // Without tracking, Qt reports moves only while a button is down.
        setMouseTracking(true);
    }
    // The pane is going: the widget outlives it while its children go,
    // and the events their going sends (a leave under the mouse) reach no
    // pane.
    void Forget() { pane_ = nullptr; }

protected:
    // QWidget::event would dispatch to the handlers below, which use pane_ unchecked;
    // QObject::event does not reach them.
    bool event(QEvent* event) override { return pane_ ? QWidget::event(event) : QObject::event(event); }
    void paintEvent(QPaintEvent* event) override
    {
        loops::Guarded([this] { pane_->RenderInvalid(); });
        QPainter painter(this);
        painter.drawImage(event->rect(), pane_->backing_->image, event->rect());
        const cCaret* caret = pane_->caret_;
        if (caret && caret->IsVisible() && caret->IsLit()) {
            // This mode inverts what is already there and ignores the black. The caret is never
            // part of the image, so copying the image again removes it.
            painter.setCompositionMode(QPainter::RasterOp_NotDestination);
            painter.fillRect(qt::ToQRect(caret->GetArea()), Qt::black);
        }
    }
    void resizeEvent(QResizeEvent*) override
    {
        QImage& image = pane_->backing_->image;
        // A QImage of zero width or height is null and cannot be painted on, hence at least one
        // pixel each way.
        QImage grown(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
        grown.fill(palette().color(QPalette::Window));
        // The temporary painter ends with this statement, before the new image is assigned over
        // the old one.
        QPainter(&grown).drawImage(0, 0, image);
        image = grown;
        pane_->backing_->invalid = QRegion(rect());
    }
    void mousePressEvent(QMouseEvent* event) override { Mouse(*event, &cPane::DoMouseDown); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { Mouse(*event, &cPane::DoDoubleClick); }
    void mouseReleaseEvent(QMouseEvent* event) override { Mouse(*event, &cPane::DoMouseUp); }
    void mouseMoveEvent(QMouseEvent* event) override { Mouse(*event, &cPane::DoMouseMove); }
    void leaveEvent(QEvent*) override
    {
        loops::Guarded([this] { pane_->MouseLeft(); });
    }

private:
    // All four mouse entries share this path. A pane that refuses clicks ignores presses, double
    // clicks and releases, which Qt then offers to the parent widget, but it still gets moves.
    void Mouse(QMouseEvent& event, void (cPane::*entry)(cPoint, uint16_t))
    {
        if (!pane_->AcceptsClicks() && entry != &cPane::DoMouseMove) {
            event.ignore();
            return;
        }
        const cPoint point = PointOf(event);
        const uint16_t flags = FlagsOf(event, *this);
        loops::Guarded([&] {
            // Tracking ends before the pane's own release entry, so DoMouseUp already sees a
            // tracking state of 0.
            if (entry == &cPane::DoMouseUp)
                EndTracking(point, flags);
            const bool hooked = entry == &cPane::DoMouseDown || entry == &cPane::DoMouseUp;
            // A pane that wants hooks gets the press or release twice: first with kMouseHook, then
            // plain.
            if (hooked && pane_->WantsMouseHooks())
                (pane_->*entry)(point, uint16_t(flags | kMouseHook));
            (pane_->*entry)(point, flags);
            // Tracking begins after DoMouseDown so that a tracker installed by that entry follows
            // the same press. Qt sends a double click in place of the second press, so a double
            // click starts no tracking.
            if (entry == &cPane::DoMouseDown)
                BeginTracking(point, flags);
            else if (entry == &cPane::DoMouseMove && pane_->tracking_ && pane_->tracker_)
                pane_->tracker_->ContinueTracking(point, flags);
        });
    }

    // A press that left the pane with a tracker starts tracking it.
    void BeginTracking(cPoint point, uint16_t flags)
    {
        if (!pane_->tracker_ || pane_->tracking_)
            return;
        // The state is set before the call, so a tracker that asks the pane from BeginTracking is
        // told 1.
        pane_->tracking_ = true;
        pane_->tracker_->BeginTracking(point, flags);
    }

    void EndTracking(cPoint point, uint16_t flags)
    {
        if (!pane_->tracking_)
            return;
        pane_->tracking_ = false;
        if (pane_->tracker_)
            pane_->tracker_->EndTracking(point, flags);
    }

    cPane* pane_;
};

cPane::cPane(cView* enclosure, const cRect& frame, cHandler* supervisor) : cView(enclosure, frame)
{
    if (supervisor)
        SetNextHandler(supervisor);
    Build();
}

cPane::cPane(cView* enclosure, const cTemplateItem& item) : cView(enclosure, item), text_(GetInitialText())
{
    Build();
}

void cPane::Build()
{
    backing_ = std::make_unique<Backing>();
    SetBackground(PALETTEINDEX(kPaletteWindow));
    // Ports may draw before the widget first gets its size.
    const cRect bounds = GetBounds();
    backing_->image = QImage(std::max(1, bounds.Width()), std::max(1, bounds.Height()), QImage::Format_RGB32);
    backing_->image.fill(Qt::white);
    AttachWidget(new PaneWidget(this));
}

cPane::~cPane()
{
    tracker_.reset();  // its destructor may still ask the pane
    if (auto* widget = dynamic_cast<PaneWidget*>(GetWidget()))
        widget->Forget();
}

void cPane::SetCurrentTracker(std::unique_ptr<cTracker> tracker)
{
    // The old tracker lives until the function returns. If its destructor asks the pane, it finds
    // the new tracker in place and no tracking under way.
    std::unique_ptr<cTracker> old = std::move(tracker_);
    tracker_ = std::move(tracker);
    tracking_ = false;
}

void cPane::SetFont(const cFont& font)
{
    font_ = font;
    Invalidate();
}

void cPane::SetText(const char* text)
{
    text_ = text;
    Invalidate();
}

int32_t cPane::GetPaneMetric(uint16_t which) const
{
    return which == 1 ? 1 : which == 2 ? 2 : 0;
}

int32_t cPane::DeviceMeasure(uint16_t, int32_t n) const
{
    return n;  // the screen has the reference resolution
}

void cPane::SetCursorKind(uint16_t kind)
{
    GetWidget()->setCursor(ShapeOf(kind));
}

void cPane::SetPaneCursor(const cCursor& cursor)
{
    GetWidget()->setCursor(cursor.GetQCursor());
}

void cPane::Invalidate(const cRect* area, bool)
{
    // A call made while there is no image or widget is dropped.
    if (!backing_ || !GetWidget())
        return;
    const QRect rect = area ? qt::ToQRect(*area) : GetWidget()->rect();
    // Both steps are needed: the region makes RenderInvalid redraw the image, and update() makes
    // Qt copy it to the screen. A null area means the whole widget.
    backing_->invalid += rect;
    GetWidget()->update(rect);
}

void cPane::Update()
{
    // Drawing happens at once, in the caller's own call. The region is then empty, so the repaint
    // mainly copies the image.
    RenderInvalid();
    GetWidget()->repaint();
}

uint16_t cPane::RefreshRect(const cRect& area)
{
    cPort port(*this);
    // The clip keeps Draw from touching pixels outside the part being refreshed.
    port.SetClipRect(area);
    port.SetFont(font_);
    Draw(port, area);
    return 1;
}

QImage* cPane::GetBackingImage()
{
    if (!backing_)
        return nullptr;
    // Drawing may come before the widget's first resize; the image then
    // starts at the widget's size.
    QImage& image = backing_->image;
    if (image.isNull() && GetWidget()) {
        const QWidget* widget = GetWidget();
        image = QImage(std::max(1, widget->width()), std::max(1, widget->height()), QImage::Format_RGB32);
        image.fill(widget->palette().color(QPalette::Window));
    }
    return &image;
}

void cPane::BackingChanged(const cRect& area)
{
    // The image already has the new pixels, so only a copy to the screen is scheduled. Adding the
    // area to the invalid region would draw the pane's content over them.
    if (GetWidget())
        GetWidget()->update(qt::ToQRect(area));
}

void cPane::RenderInvalid()
{
    if (!backing_ || backing_->invalid.isEmpty())
        return;
    // The region is copied and emptied before drawing. An Invalidate made from inside Draw then
    // lands in the fresh region and waits for the next pass, instead of being cleared or
    // disturbing this loop.
    const QRegion invalid = backing_->invalid;
    backing_->invalid = QRegion();
    for (const QRect& rect : invalid)
        RefreshRect(qt::FromQRect(rect));
}

cDrawingPane::cDrawingPane(cView* enclosure, const cRect& frame, int16_t frameWidth, cHandler* supervisor)
    : cPane(enclosure, frame, supervisor), frameWidth_(frameWidth), border_(PALETTEINDEX(kPaletteBlack))
{
}

cDrawingPane::cDrawingPane(cView* enclosure, const cTemplateItem& item)
    : cPane(enclosure, item), border_(PALETTEINDEX(kPaletteBlack))
{
}

void cDrawingPane::SetFrameWidth(int16_t width)
{
    frameWidth_ = width;
    Invalidate();
}

void cDrawingPane::SetBorderColor(uint32_t color)
{
    border_ = color;
    Invalidate();
}

uint16_t cDrawingPane::RefreshRect(const cRect& area)
{
    // The content comes first, so the border lies on top of it.
    cPane::RefreshRect(area);
    if (frameWidth_ <= 0)
        return 1;
    // This port is not clipped to the area: the whole border is drawn again, however small the
    // refreshed part.
    cPort port(*this);
    cRect bounds = GetBounds();
    // A border of width 3 is three nested one-pixel rectangles. The loop stops early once nothing
    // is left inside, and the hollow brush leaves the content visible.
    for (int16_t i = 0; i < frameWidth_ && !bounds.IsEmpty(); ++i) {
        port.SetPen(cPen(1, border_));
        port.SetBrush(cBrush::Hollow());
        port.Rectangle(bounds);
        bounds = bounds.Inflate(-1, -1);
    }
    return 1;
}

cGraphicPane::cGraphicPane(cView* enclosure, const cRect& frame, cHandler* supervisor)
    : cPane(enclosure, frame, supervisor)
{
}

cGraphicPane::cGraphicPane(cView* enclosure, const cTemplateItem& item) : cPane(enclosure, item) {}

cGraphicPane::~cGraphicPane() = default;

void cGraphicPane::SetMetafile(std::unique_ptr<cMetafile> metafile)
{
    metafile_ = std::move(metafile);
    // OnAttach also runs with null when the picture is removed. The pointer is only lent; the pane
    // keeps ownership.
    OnAttach(metafile_.get());
    Invalidate();
}

std::unique_ptr<cMetafile> cGraphicPane::TakeMetafile()
{
    // The move leaves metafile_ null, so later draws stop after the base Draw.
    return std::move(metafile_);
}

std::unique_ptr<cPort> cGraphicPane::PrepareContext()
{
    auto port = std::make_unique<cPort>(*this);
    const cRect bounds = GetBounds();
    if (clipped_)
        port->AndClipRegion(cRegion(bounds));
    // An extent of zero could not be used as a scale, so an empty pane counts as one pixel.
    const cPoint size{std::max(1, bounds.Width()), std::max(1, bounds.Height())};
    // As in GDI, the extents count only in a mode that lets them be set, so the mode comes first.
    port->SetMapMode(MM_ANISOTROPIC);
    port->SetWindowExt(size);
    port->SetViewportExt(size);
    port->SetViewportOrg(origin_);
    return port;
}

void cGraphicPane::SetWindowOrigin(cPoint origin)
{
    origin_ = origin;
    Invalidate();
}

bool cGraphicPane::IsRectVisible(const cRect& rect) const
{
    // With an origin of x = 10, a logical span from -20 to -5 covers pixels -10 to 5, so its right
    // end shows.
    return !rect.Offset(origin_.x, origin_.y).Intersect(GetBounds()).IsEmpty();
}

void cGraphicPane::PlayPicture(const cMetafile* metafile, int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (context_ && metafile && !metafile->IsEmpty())
        PlayMetafile(*context_, *metafile, cRect::FromSize(x, y, width, height));
}

void cGraphicPane::Draw(cPort& port, const cRect& area)
{
    cPane::Draw(port, area);
    if (!metafile_)
        return;
    std::unique_ptr<cPort> context = PrepareContext();
    // Clears context_ on every way out, including an exception from a damaged metafile. It is
    // declared after the port and so destroyed before it: context_ never points to a freed port.
    struct Current {
        cPort*& slot;
        ~Current() { slot = nullptr; }
    } current{context_};
    context_ = context.get();
    const cRect bounds = GetBounds();
    // The negated origin cancels the viewport origin: with an origin of x = 30, the picture starts
    // at logical -30, which is pixel 0.
    PlayPicture(metafile_.get(), -origin_.x, -origin_.y, bounds.Width(), bounds.Height());
}
