// Ports over QPainter. Drawing is aliased so that pixels land where the old
// system put them; text is smoothed. The inverting modes are raster
// operations, which only images support, so every surface with pixels is
// an image.
#include "platform/ksscl/Port.h"

#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/LineLayout.h"
#include "platform/ksscl/QtSupport.h"
#include "platform/ksscl/Region.h"
#include "platform/ksscl/View.h"
#include "platform/win/Constants.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QTextLayout>
#include <QTransform>

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <map>
#include <cstring>
#include <functional>

// Draws shapes, text and bitmaps through a QPainter taken from a view's backing image, a bitmap or
// the caller. The constructors pick the painter and Open applies the port's settings to it; the
// setters keep a copy in the port, and most also pass it to the painter. Drawing calls take
// logical coordinates, which the painter's transform maps, and then report the changed device area
// to the view through Touched. Inverting work first lets the view finish its pending paint. The
// fields here are what SaveState stacks beside the painter's own save, so the two stacks must move
// together.
struct cPort::State {
    cPoint position;
    cPoint origin;
    cPen pen;
    cBrush brush;
    cFont font;
    cColor textColor;
    cColor backColor;
    uint16_t backMode;
    uint16_t drawMode;
    Mapping mapping;
};

namespace {

// Long and sparse variants share the nearest Qt style, and a style not listed draws solid.
Qt::PenStyle DashOf(uint16_t style)
{
    switch (style) {
    case kPenDash: case kPenLongDash: return Qt::DashLine;
    case kPenDot: case kPenSparseDot: return Qt::DotLine;
    case kPenDashDot: case kPenLongDashDot: return Qt::DashDotLine;
    case kPenDashDotDot: case kPenDashDotDotDot: return Qt::DashDotDotLine;
    case kPenNull: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

QBrush ToQBrush(const cBrush& brush)
{
    // Tested before the pattern, so a pattern brush with a transparent foreground paints nothing
    // at all.
    if (brush.IsHollow())
        return Qt::NoBrush;
    if (!brush.IsPattern())
        return QBrush(qt::ToQColor(brush.GetColor()));
    QImage tile(8, 8, QImage::Format_RGB32);
    const QRgb fore = qt::ToQColor(brush.GetColor()).rgb();
    const QRgb back = qt::ToQColor(brush.GetBackground()).rgb();
    // Column x tests bit 7 - x: a row of 0x81 gives the foreground at columns 0 and 7 and the
    // background between them.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tile.setPixel(x, y, brush.GetPattern()[size_t(y)] & (0x80 >> x) ? fore : back);
    return QBrush(tile);
}

int AlignmentOf(uint16_t flags)
{
    // Centre wins over right, and in the next line vertical centre over bottom, when both flags
    // are set. Flags of 0 give left and top.
    int a = flags & DT_CENTER ? Qt::AlignHCenter : flags & DT_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
    a |= flags & DT_VCENTER ? Qt::AlignVCenter : flags & DT_BOTTOM ? Qt::AlignBottom : Qt::AlignTop;
    a |= flags & DT_SINGLELINE ? Qt::TextSingleLine : 0;
    a |= flags & DT_WORDBREAK ? Qt::TextWordWrap : 0;
    a |= flags & DT_EXPANDTABS ? Qt::TextExpandTabs : 0;
    return a;
}

QPainter::CompositionMode CompositionOf(uint16_t mode)
{
    switch (mode) {
    case R2_XORPEN: return QPainter::RasterOp_SourceXorDestination;
    case R2_NOT: return QPainter::RasterOp_NotDestination;
    case R2_NOTXORPEN: return QPainter::RasterOp_NotSourceXorDestination;
    // Modes without an inverting counterpart draw as plain copying.
    default: return QPainter::CompositionMode_SourceOver;
    }
}

// Fills and single pixels copy whatever the drawing mode, as the old
// system's did; only pens and shapes follow the mode.
class Copying {
public:
    explicit Copying(QPainter& painter) : painter_(painter), mode_(painter.compositionMode())
    {
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    // The mode found at construction comes back at the end of the scope, so the painter must
    // outlive this object.
    ~Copying() { painter_.setCompositionMode(mode_); }
    Copying(const Copying&) = delete;
    Copying& operator=(const Copying&) = delete;

private:
    QPainter& painter_;
    QPainter::CompositionMode mode_;
};

// The painter at work on each backing image: a port opened while another
// is open on the same pane (inside Draw, say) shares its painter.
std::map<QImage*, QPainter*>& activePainters()
{
    // An entry is added by the port that creates the painter and erased by that port's destructor;
    // ports that share the painter only look it up.
    static std::map<QImage*, QPainter*> painters;
    return painters;
}

}  // namespace

cPort::cPort(cView& view) : view_(&view)
{
    QImage* image = view.GetBackingImage();
    // A pane that was never laid out has no pixels yet; its first paint
    // draws it whole.
    if (image && image->isNull())
        image = nullptr;
    // Qt lets one painter at a time work on an image, so a second port must borrow the first one's
    // painter.
    if (image && activePainters().count(image)) {
        shared_ = true;
        // Saved before Open changes pen, font, hints and mode; the destructor's restore gives the
        // outer port its painter back as it was.
        activePainters()[image]->save();
        Open(activePainters()[image], image);
        return;
    }
    if (!image) {
        const cRect bounds = view.GetBounds();
        // At least 1 x 1, because a QImage without width or height is null and cannot be painted
        // on.
        scratch_ = std::make_unique<QImage>(std::max(1, bounds.Width()), std::max(1, bounds.Height()),
                                            QImage::Format_RGB32);
        scratch_->fill(Qt::white);
        image = scratch_.get();
        // With no view the port neither registers its painter nor reports changes, so drawing on
        // the scratch image stays without effect on the pane.
        view_ = nullptr;
    }
    ownPainter_ = std::make_unique<QPainter>(image);
    // Registered under the image pointer that Open stores in pixels_, which is the key the
    // destructor erases.
    if (view_)
        activePainters()[image] = ownPainter_.get();
    Open(ownPainter_.get(), image);
}

cPort::cPort(cBitmap& bitmap)
{
    // The painter works directly on the bitmap's own image, so the bitmap must outlive the port.
    ownPainter_ = std::make_unique<QPainter>(&bitmap.GetQImage());
    Open(ownPainter_.get(), &bitmap.GetQImage());
}

// The painter stays the caller's: it is not ended here, and it keeps the settings the port last
// gave it. Without pixels the inverting calls do nothing and drawing modes are recorded but not
// applied.
cPort::cPort(QPainter& painter, QImage* pixels)
{
    Open(&painter, pixels);
}

cPort::~cPort()
{
    // The restore undoes the save made at construction, so a sharing port must close before the
    // port it borrows from.
    if (shared_) {
        painter_->restore();
        return;
    }
    // Erased before the painter ends, so that no later port can find a finished painter.
    if (view_)
        activePainters().erase(pixels_);
    // Ended explicitly, so that the painter has let go of the scratch image before the members are
    // destroyed, whatever their order.
    if (ownPainter_)
        ownPainter_->end();
}

void cPort::Open(QPainter* painter, QImage* pixels)
{
    painter_ = painter;
    pixels_ = pixels;
    // The transform found on the painter is kept as the base beneath the port's own mapping. A
    // painter already moved by (10, 5) keeps that offset however often the mapping changes.
    const QTransform base = painter_->worldTransform();
    const double values[6] = {base.m11(), base.m12(), base.m21(), base.m22(), base.dx(), base.dy()};
    std::copy(std::begin(values), std::end(values), base_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    ApplyPen();
    ApplyBrush();
    ApplyMode();
    painter_->setFont(qt::ToQFont(font_));
}

// Inverted feedback must land on the picture the pane shows next, so what
// waits to be drawn is drawn first: otherwise the pending paint would wipe
// the feedback, and inverting it again to erase it would leave it behind.
// The pane draws with the painter as it was when the port was opened.
void cPort::DrawPending()
{
    // A port that shares a painter leaves the pending paint alone, and one without a view has
    // none.
    if (!view_ || shared_)
        return;
    painter_->save();
    painter_->setWorldTransform(QTransform(base_[0], base_[1], base_[2], base_[3], base_[4], base_[5]));
    // The port's clip would cut off parts of the pending picture, and its drawing mode would
    // combine them with the old pixels instead of replacing them.
    painter_->setClipping(false);
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // A port opened on the view during this call finds the painter in activePainters and shares
    // it, starting from the base transform set above.
    view_->RenderInvalid();
    painter_->restore();
}

void cPort::ApplyPen()
{
    if (pen_.IsNull()) {
        painter_->setPen(Qt::NoPen);
        return;
    }
    // A width of 0 is raised to 1, because Qt takes 0 as a cosmetic pen that stays one pixel wide
    // at any scale.
    QPen pen(qt::ToQColor(pen_.GetColor()), std::max<int>(1, pen_.GetWidth()), DashOf(pen_.GetStyle()),
             Qt::SquareCap, Qt::MiterJoin);
    painter_->setPen(pen);
}

void cPort::ApplyBrush()
{
    painter_->setBrush(ToQBrush(brush_));
}

void cPort::ApplyMode()
{
    // Raster operations need an image, so without one the mode stays recorded in drawMode_ and the
    // painter keeps its own.
    if (pixels_)
        painter_->setCompositionMode(CompositionOf(drawMode_));
}

void cPort::Touched(const cRect& area)
{
    if (!view_)
        return;
    // A negative scale swaps the corners, so they are sorted again. With y scaled by -1, top 10
    // and bottom 20 map to -10 and -20 and are reported as -20 to -9; the extra pixel covers
    // rounding.
    const cPoint a = LogicalToDevice(area.TopLeft());
    const cPoint b = LogicalToDevice({area.right, area.bottom});
    view_->BackingChanged(cRect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1});
}

// For areas already in device pixels and sorted, such as the focus frame; mapping them again would
// shift them.
void cPort::TouchedPixels(const cRect& area)
{
    if (view_)
        view_->BackingChanged(area);
}

void cPort::Mapping::Scale(double& sx, double& sy) const
{
    sx = sy = 1;
    // The extents count in the two scalable modes only; the origins apply in the other modes too.
    if (mode != MM_ANISOTROPIC && mode != MM_ISOTROPIC)
        return;
    sx = windowExt.x ? double(viewportExt.x) / windowExt.x : 1;
    sy = windowExt.y ? double(viewportExt.y) / windowExt.y : 1;
    // Both axes take the smaller magnitude but keep their own direction: scales of 2 and -0.5
    // become 0.5 and -0.5.
    if (mode == MM_ISOTROPIC) {
        const double s = std::min(std::abs(sx), std::abs(sy));
        sx = std::copysign(s, sx);
        sy = std::copysign(s, sy);
    }
}

cPoint cPort::LogicalToDevice(cPoint p) const
{
    double sx = 1, sy = 1;
    mapping_.Scale(sx, sy);
    // Only the scaled distance is rounded; the origins are whole pixels. For v 30, window 10,
    // scale 1.5, viewport 5 and origin 0 the result is 30 + 5 = 35.
    const auto map = [](int32_t v, int32_t window, double scale, int32_t viewport, int32_t origin) {
        return int32_t(std::lround((v - window) * scale)) + viewport + origin;
    };
    return {map(p.x, mapping_.windowOrg.x, sx, mapping_.viewportOrg.x, origin_.x),
            map(p.y, mapping_.windowOrg.y, sy, mapping_.viewportOrg.y, origin_.y)};
}

void cPort::ApplyTransform()
{
    double sx = 1, sy = 1;
    mapping_.Scale(sx, sy);
    // The same formula as LogicalToDevice with the constant terms gathered into the translation;
    // change both together, or the reported areas drift away from what is drawn.
    const QTransform mapping(sx, 0, 0, sy, mapping_.viewportOrg.x - mapping_.windowOrg.x * sx + origin_.x,
                             mapping_.viewportOrg.y - mapping_.windowOrg.y * sy + origin_.y);
    const QTransform base(base_[0], base_[1], base_[2], base_[3], base_[4], base_[5]);
    // Qt applies the left factor first: the mapping, then the extra scale, then the painter's base
    // transform.
    painter_->setWorldTransform(mapping * QTransform::fromScale(scaleX_, scaleY_) * base);
}

void cPort::SetScale(int32_t xNum, int32_t xDenom, int32_t yNum, int32_t yDenom)
{
    // A zero denominator counts as 1; 3 over 2 scales by 1.5.
    scaleX_ = double(xNum) / (xDenom ? xDenom : 1);
    scaleY_ = double(yNum) / (yDenom ? yDenom : 1);
    ApplyTransform();
}

uint16_t cPort::SetMapMode(uint16_t mode)
{
    const uint16_t previous = mapping_.mode;
    // Origins and extents are kept, so going back to a scalable mode brings its earlier scaling
    // back.
    mapping_.mode = mode;
    ApplyTransform();
    return previous;
}

cPoint cPort::ChangeMapping(cPoint Mapping::*field, cPoint value, bool extent)
{
    const cPoint previous = mapping_.*field;
    // A zero in either part of an extent rejects the whole pair, since Scale divides by the window
    // extent and HeightFromDevice by the scale. The caller gets the previous value either way.
    if (!extent || (value.x != 0 && value.y != 0))
        mapping_.*field = value;
    ApplyTransform();
    return previous;
}

cPoint cPort::SetWindowOrg(cPoint origin)
{
    return ChangeMapping(&Mapping::windowOrg, origin, false);
}

cPoint cPort::SetWindowExt(cPoint extent)
{
    return ChangeMapping(&Mapping::windowExt, extent, true);
}

cPoint cPort::SetViewportOrg(cPoint origin)
{
    return ChangeMapping(&Mapping::viewportOrg, origin, false);
}

cPoint cPort::SetViewportExt(cPoint extent)
{
    return ChangeMapping(&Mapping::viewportExt, extent, true);
}

void cPort::ScaleViewportExt(int32_t xNum, int32_t xDenom, int32_t yNum, int32_t yDenom)
{
    if (xDenom == 0 || yDenom == 0)
        return;
    // Multiplied in 64 bits so that the product does not overflow before the division, which
    // truncates: 100 times 1/3 gives 33. A part that reaches 0 is refused by SetViewportExt and
    // the old extent stays.
    SetViewportExt({int32_t(int64_t(mapping_.viewportExt.x) * xNum / xDenom),
                    int32_t(int64_t(mapping_.viewportExt.y) * yNum / yDenom)});
}

int32_t cPort::HeightToDevice(int32_t height) const
{
    double sx = 1, sy = 1;
    mapping_.Scale(sx, sy);
    // A height has no direction, so the sign of a flipped axis is dropped and the origins do not
    // enter.
    return int32_t(std::lround(height * std::abs(sy)));
}

int32_t cPort::HeightFromDevice(int32_t height) const
{
    double sx = 1, sy = 1;
    mapping_.Scale(sx, sy);
    // Rounding makes the way back inexact: at scale 0.5 a height of 3 becomes 2 device pixels, and
    // those become 4 again.
    return int32_t(std::lround(height / std::abs(sy)));
}

void cPort::MoveTo(int32_t x, int32_t y)
{
    position_ = {x, y};
}

void cPort::LineTo(int32_t x, int32_t y)
{
    const cPoint from = position_;
    // The position moves before the early return, so a line with a null pen still sets the start
    // of the next one.
    position_ = {x, y};
    const int32_t dx = x - from.x, dy = y - from.y;
    const int32_t steps = std::max(std::abs(dx), std::abs(dy));
    if (steps == 0 || pen_.IsNull())
        return;
    // The end point is left out: stop one step short along the line.
    const auto shortened = [steps](int32_t start, int32_t delta) {
        // Rounds to nearest, mirrored for negative distances because integer division truncates
        // toward zero. From (0, 0) to (10, 4) there are 10 steps: x gives (90 + 5) / 10 = 9 and y
        // gives (36 + 5) / 10 = 4, so the line ends at (9, 4).
        const int32_t num = delta * (steps - 1);
        return start + (num >= 0 ? (num + steps / 2) / steps : -((-num + steps / 2) / steps));
    };
    const QPoint end(shortened(from.x, dx), shortened(from.y, dy));
    painter_->drawLine(QPoint(from.x, from.y), end);
    // The pen reaches beyond the line on both sides and at its square ends, so the reported area
    // grows by the pen's width.
    const int32_t grow = std::max<int>(1, pen_.GetWidth());
    Touched(cRect{std::min(from.x, x), std::min(from.y, y), std::max(from.x, x) + 1, std::max(from.y, y) + 1}
                .Inflate(grow, grow));
}

void cPort::Polyline(const std::vector<cPoint>& points)
{
    if (points.empty())
        return;
    // Segments leave out their end point, so with a thin pen a joint is drawn once, by the segment
    // that starts there; drawn twice, it would cancel out in an XOR mode. The last point stays
    // undrawn but becomes the position.
    MoveTo(points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i)
        LineTo(points[i].x, points[i].y);
}

void cPort::Rectangle(const cRect& rect)
{
    if (rect.IsEmpty())
        return;
    // Qt's outline falls one pixel beyond the width and height it is given. For a rectangle from 0
    // to 10 a width of 9 puts a thin outline on pixels 0 and 9, inside the exclusive right edge.
    painter_->drawRect(QRect(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1));
    Touched(rect);
}

void cPort::RoundRect(const cRect& rect, int32_t cornerWidth, int32_t cornerHeight)
{
    if (rect.IsEmpty())
        return;
    // The corner sizes are full diameters while Qt takes radii, so 16 becomes 8; dividing by 2.0
    // keeps the half of an odd size.
    painter_->drawRoundedRect(QRect(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1), cornerWidth / 2.0,
                              cornerHeight / 2.0);
    Touched(rect);
}

void cPort::Ellipse(const cRect& rect)
{
    if (rect.IsEmpty())
        return;
    painter_->drawEllipse(QRect(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1));
    Touched(rect);
}

void cPort::Polygon(const std::vector<cPoint>& points)
{
    QPolygon polygon;
    // Starts inside out so that the first point sets all four sides. The right and bottom are
    // exclusive: points (0, 0), (10, 0) and (10, 5) give 0, 0, 11, 6.
    cRect bounds{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const cPoint& p : points) {
        polygon << QPoint(p.x, p.y);
        bounds = {std::min(bounds.left, p.x), std::min(bounds.top, p.y), std::max(bounds.right, p.x + 1),
                  std::max(bounds.bottom, p.y + 1)};
    }
    if (points.empty())
        return;
    painter_->drawPolygon(polygon, Qt::OddEvenFill);
    Touched(bounds.Inflate(pen_.GetWidth(), pen_.GetWidth()));
}

void cPort::FillRect(const cRect& rect, const cBrush& brush)
{
    if (rect.IsEmpty() || brush.IsHollow())
        return;
    // Switches inverting off for this fill alone; the port's drawing mode is back when the
    // function returns.
    const Copying copying(*painter_);
    painter_->fillRect(qt::ToQRect(rect), ToQBrush(brush));
    Touched(rect);
}

void cPort::Erase(const cRect& rect)
{
    FillRect(rect, backColor_);
}

void cPort::DrawFocusRect(const cRect& rect)
{
    if (rect.IsEmpty() || !pixels_)
        return;
    DrawPending();
    // The dots are device pixels, every other one, whatever the mapping.
    const cPoint a = LogicalToDevice(rect.TopLeft());
    const cPoint b = LogicalToDevice({rect.right, rect.bottom});
    const cRect frame{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    painter_->save();
    // Back to the base transform, because the frame has been mapped already.
    painter_->setWorldTransform(QTransform(base_[0], base_[1], base_[2], base_[3], base_[4], base_[5]));
    // Inverting ignores the source, so the black in the fills only selects pixels. A second call
    // with the same rectangle and mapping erases the dots.
    painter_->setCompositionMode(QPainter::RasterOp_NotDestination);
    painter_->setPen(Qt::NoPen);
    // The parity comes from the absolute position, so the same pixels are hit on each call and the
    // dots run on around the corners.
    const auto dot = [this](int32_t x, int32_t y) {
        if ((x + y) % 2 == 0)
            painter_->fillRect(QRect(x, y, 1, 1), Qt::black);
    };
    for (int32_t x = frame.left; x < frame.right; ++x) {
        dot(x, frame.top);
        // In a frame one pixel high both edges are the same row, and inverting it twice would
        // erase it.
        if (frame.bottom - 1 > frame.top)
            dot(x, frame.bottom - 1);
    }
    // The corners belong to the horizontal edges; starting and stopping one pixel inside keeps
    // them from being inverted twice.
    for (int32_t y = frame.top + 1; y < frame.bottom - 1; ++y) {
        dot(frame.left, y);
        if (frame.right - 1 > frame.left)
            dot(frame.right - 1, y);
    }
    painter_->restore();
    TouchedPixels(frame);
}

void cPort::InvertRect(const cRect& rect)
{
    if (rect.IsEmpty() || !pixels_)
        return;
    // Must come before the inversion, or the later paint would overwrite it.
    DrawPending();
    painter_->save();
    painter_->setCompositionMode(QPainter::RasterOp_NotDestination);
    painter_->fillRect(qt::ToQRect(rect), Qt::black);
    painter_->restore();
    Touched(rect);
}

void cPort::CopyBits(const cBitmap& bitmap, const cRect& source, const cRect& target, uint32_t rop)
{
    painter_->save();
    // The operation applies to this copy alone, as the restore brings the port's mode back.
    // Differing source and target sizes stretch the bitmap.
    painter_->setCompositionMode(qt::BlitModeOf(rop, pixels_ != nullptr));
    painter_->drawImage(qt::ToQRect(target), bitmap.GetQImage(), qt::ToQRect(source));
    painter_->restore();
    Touched(target);
}

uint32_t cPort::GetPixel(int32_t x, int32_t y) const
{
    const cPoint device = LogicalToDevice({x, y});
    // 0xFFFFFFFF stands for no pixel: the port has no image, or the point maps outside it.
    if (!pixels_ || !pixels_->valid(device.x, device.y))
        return 0xFFFFFFFF;
    return qt::ColorRefOf(QColor(pixels_->pixel(device.x, device.y)));
}

void cPort::SetPixel(int32_t x, int32_t y, cColor color)
{
    const Copying copying(*painter_);
    // One logical unit, so at a scale of 3 this fills a block of 3 x 3 pixels.
    painter_->fillRect(QRect(x, y, 1, 1), qt::ToQColor(color));
    Touched(cRect::FromSize(x, y, 1, 1));
}

int32_t cPort::DrawText(const char* text, cRect& rect, uint16_t flags)
{
    const QString s = qt::ToQString(text);
    QRect box = qt::ToQRect(rect);
    // Measured by the font alone: the painter measures nothing while its
    // pen is none.
    const QFontMetrics metrics(painter_->font());
    // Measured in a box of nearly unlimited height and without vertical alignment, so the result
    // is the full height the text needs at this width.
    const QRect needed = metrics.boundingRect(QRect(box.x(), box.y(), box.width(), 1 << 20),
                                              AlignmentOf(flags) & ~Qt::AlignVertical_Mask, s);
    // The box grows but does not shrink, and the caller's rectangle follows: 20 high with text of
    // 48 gives a bottom of top + 48.
    if (flags & kTextGrow) {
        box.setHeight(std::max(box.height(), needed.height()));
        rect.bottom = rect.top + box.height();
    }
    if (backMode_ == OPAQUE)
        painter_->fillRect(metrics.boundingRect(box, AlignmentOf(flags), s).intersected(box), qt::ToQColor(backColor_));
    // Placed vertically anywhere in the box, text no taller and no wider
    // than the box stays inside it.
    const bool fits = needed.left() >= box.left() && needed.right() <= box.right() && needed.height() <= box.height();
    DrawTextIn(box, fits, [&] { painter_->drawText(box, AlignmentOf(flags), s); });
    Touched(rect);
    // The height of the text, not of the box, so a caller can tell when the text was cut.
    return needed.height();
}

void cPort::DrawTextAt(int32_t x, int32_t y, const char* text)
{
    int32_t width = 0, height = 0;
    MeasureText(text, width, height);
    cRect rect = cRect::FromSize(x, y, width + 1, height);
    DrawText(text, rect, DT_SINGLELINE);
}

void cPort::MeasureText(const char* text, int32_t& width, int32_t& height, int32_t wrapWidth) const
{
    const QFontMetrics metrics(painter_->font());
    const QString s = qt::ToQString(text);
    // A wrap width of 10000 or more means no wrapping; line breaks in the text still start new
    // lines.
    if (wrapWidth >= 10000) {
        const QRect box = metrics.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::AlignLeft | Qt::AlignTop, s);
        width = std::max(box.width(), metrics.horizontalAdvance(s));
        // At least one line's height, so that empty text still has a height.
        height = std::max(box.height(), metrics.height());
        return;
    }
    const QRect box = metrics.boundingRect(QRect(0, 0, wrapWidth, 1 << 20), Qt::AlignLeft | Qt::TextWordWrap, s);
    width = box.width();
    height = std::max(box.height(), metrics.height());
}

void cPort::LayoutText(const char* text, int32_t wrapWidth, cLineLayout& lines) const
{
    const QFont font = painter_->font();
    const QFontMetrics metrics(font);
    const QString s = qt::ToQString(text);
    const bool wraps = wrapWidth < 10000;
    // Starts the result with the wrap width and line height; DrawLines later steps down by that
    // height.
    lines.Start(wrapWidth, metrics.height());
    // Each paragraph (up to a line break, CR LF or LF) is laid out on its
    // own; a line's place is counted in the whole text.
    int paragraphStart = 0;
    // The equality gives text that ends in a line break one more pass. For "ab" and CR LF the
    // first pass lays out two characters and the second starts at 4, the size of the text.
    while (paragraphStart <= s.size()) {
        int end = s.indexOf(QLatin1Char('\n'), paragraphStart);
        if (end < 0)
            end = int(s.size());
        int length = end - paragraphStart;
        if (length > 0 && s.at(paragraphStart + length - 1) == QLatin1Char('\r'))
            --length;
        const QString paragraph = s.mid(paragraphStart, length);
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(wraps ? QTextOption::WordWrap : QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(wraps ? std::max(wrapWidth, 1) : 1 << 20);
            cLineLayout::Line entry;
            entry.start = paragraphStart + line.textStart();
            entry.length = line.textLength();
            // Rounded up, so the stored whole width is not narrower than the line.
            entry.width = int32_t(std::ceil(line.naturalTextWidth()));
            lines.AddLine(entry);
        }
        layout.endLayout();
        if (paragraph.isEmpty())
            lines.AddLine({paragraphStart, 0, 0});
        paragraphStart = end + 1;
    }
}

// The lines must have been laid out from this same text, since their starts and lengths index into
// it, and in the same font for their widths to match.
int32_t cPort::DrawLines(const char* text, const cLineLayout& lines, const cRect& rect, uint16_t flags)
{
    const QString s = qt::ToQString(text);
    const QFontMetrics metrics(painter_->font());
    QRect box = qt::ToQRect(rect);
    if (flags & kTextGrow)
        box.setHeight(std::max(box.height(), int(lines.GetHeight())));
    // Each line's left edge, by the alignment.
    const auto leftOf = [&](const cLineLayout::Line& line) {
        // In a rectangle from 0 to 100 a line of width 40 starts at 60 when aligned right and at
        // 30 when centred.
        if (flags & DT_RIGHT)
            return rect.right - line.width;
        if (flags & DT_CENTER)
            return rect.left + (rect.Width() - line.width) / 2;
        return rect.left;
    };
    // One line that sticks out on either side, or too great a total height, puts the whole text
    // under the clip.
    bool fits = lines.GetHeight() <= box.height();
    for (const cLineLayout::Line& line : lines.GetLines())
        fits = fits && leftOf(line) >= rect.left && leftOf(line) + line.width <= rect.right;
    DrawTextIn(box, fits, [&] {
        int32_t y = rect.top;
        for (const cLineLayout::Line& line : lines.GetLines()) {
            const int32_t x = leftOf(line);
            if (backMode_ == OPAQUE)
                painter_->fillRect(QRect(x, y, line.width, lines.GetLineHeight()), qt::ToQColor(backColor_));
            // Qt places text at a point by its baseline, so the ascent is added to the top of the
            // line.
            painter_->drawText(QPoint(x, y + metrics.ascent()), s.mid(line.start, line.length));
            y += lines.GetLineHeight();
        }
    });
    Touched(qt::FromQRect(box));
    return lines.GetHeight();
}

// A paged device writes every change of the painter's clip and state into
// the page, so the painter changes only as far as the text needs: a pen of
// the text colour unless the pen already is one, and the clip only for
// text that does not fit. Text copies in every drawing mode.
void cPort::DrawTextIn(const QRect& box, bool fits, const std::function<void()>& draw)
{
    // Set before the save below, so the restore returns to copying and only the end of the
    // function brings the drawing mode back.
    const Copying copying(*painter_);
    const QColor colour = qt::ToQColor(textColor_);
    const QPen pen = painter_->pen();
    // A null pen or a patterned one does not count even if its colour matches, because text takes
    // the pen's style as well.
    const bool penIsColour = pen.style() != Qt::NoPen && pen.brush().style() == Qt::SolidPattern && pen.color() == colour;
    if (!fits) {
        painter_->save();
        painter_->setPen(colour);
        // Narrows the clip the port already has instead of replacing it, so text stays inside
        // both.
        painter_->setClipRect(box, Qt::IntersectClip);
        draw();
        painter_->restore();
        return;
    }
    if (!penIsColour)
        painter_->setPen(colour);
    draw();
    // The painter must hold the port's pen again, because shapes draw with it without setting it
    // first.
    if (!penIsColour)
        painter_->setPen(pen);
}

int32_t cPort::TextWidth(const char* text) const
{
    return QFontMetrics(painter_->font()).horizontalAdvance(qt::ToQString(text));
}

cTextMetrics cPort::GetTextMetrics() const
{
    const QFontMetrics metrics(painter_->font());
    cTextMetrics m;
    m.ascent = metrics.ascent();
    m.descent = metrics.descent();
    m.height = metrics.height();
    // The mean over the 52 letters, rounded to the nearest: a total advance of 390 gives 15, and
    // (15 + 1) / 2 is 8.
    m.averageWidth = (metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 26 + 1) / 2;
    m.maxWidth = metrics.maxWidth();
    m.externalLeading = metrics.leading();
    return m;
}

int32_t cPort::CharIndexAt(const char* text, int32_t x) const
{
    const QFontMetrics metrics(painter_->font());
    const QString s = qt::ToQString(text);
    // Finds the first character whose right edge lies beyond x. With characters 10 wide, x 9 gives
    // 0, x 10 gives 1, and a point past the end gives the length. Measuring whole prefixes takes
    // the spacing between characters into account.
    for (int i = 0; i < s.size(); ++i)
        if (x < metrics.horizontalAdvance(s.left(i + 1)))
            return i;
    return int32_t(s.size());
}

void cPort::SetPen(const cPen& pen)
{
    pen_ = pen;
    ApplyPen();
}

void cPort::SetBrush(const cBrush& brush)
{
    brush_ = brush;
    ApplyBrush();
}

void cPort::SetFont(const cFont& font)
{
    font_ = font;
    painter_->setFont(qt::ToQFont(font));
}

cColor cPort::SetTextColor(cColor color)
{
    const cColor previous = textColor_;
    // Kept in the port only; DrawTextIn reads it when text is drawn, so the painter's pen stays as
    // it is.
    textColor_ = color;
    return previous;
}

cColor cPort::SetBackColor(cColor color)
{
    const cColor previous = backColor_;
    backColor_ = color;
    return previous;
}

uint16_t cPort::SetBackMode(uint16_t mode)
{
    const uint16_t previous = backMode_;
    backMode_ = mode;
    return previous;
}

uint16_t cPort::SetDrawMode(uint16_t mode)
{
    // The pending paint is drawn while the old mode is still set, before any inverted shape can
    // land. These are the modes CompositionOf turns into raster operations.
    if (mode == R2_XORPEN || mode == R2_NOT || mode == R2_NOTXORPEN)
        DrawPending();
    const uint16_t previous = drawMode_;
    drawMode_ = mode;
    ApplyMode();
    return previous;
}

void cPort::SetClipRect(const cRect& rect)
{
    painter_->setClipRect(qt::ToQRect(rect));
}

void cPort::SelectClipRegion(const cRegion* region)
{
    // No region means no clip at all; a region replaces the current clip, unlike AndClipRegion,
    // which narrows it.
    if (region)
        painter_->setClipRegion(region->GetQRegion());
    else
        painter_->setClipping(false);
}

void cPort::AndClipRegion(const cRegion& region)
{
    painter_->setClipRegion(region.GetQRegion(), Qt::IntersectClip);
}

void cPort::MoveOrigin(int32_t dx, int32_t dy)
{
    // Moves add up and are in device units, applied after the mapping's scale: two moves by 5
    // shift the drawing by 10 pixels at any extent.
    origin_ = {origin_.x + dx, origin_.y + dy};
    ApplyTransform();
}

void cPort::SaveState()
{
    // The values are listed in the order of State's fields, so a field added there needs its place
    // here and in RestoreState.
    saved_.push_back(
        State{position_, origin_, pen_, brush_, font_, textColor_, backColor_, backMode_, drawMode_, mapping_});
    painter_->save();
}

void cPort::RestoreState()
{
    // A restore without a save is ignored, which keeps the painter's stack in step with this one.
    if (saved_.empty())
        return;
    const State s = saved_.back();
    saved_.pop_back();
    // Brings back the painter's pen, brush, font, mode, transform and clip, so the members below
    // are only copied and need no Apply calls.
    painter_->restore();
    position_ = s.position;
    origin_ = s.origin;
    pen_ = s.pen;
    brush_ = s.brush;
    font_ = s.font;
    textColor_ = s.textColor;
    backColor_ = s.backColor;
    backMode_ = s.backMode;
    drawMode_ = s.drawMode;
    mapping_ = s.mapping;
}

// The old pen is copied in the initialiser list, before the body replaces it; the brush and font
// versions work the same way.
cPortSelection::cPortSelection(cPort& port, const cPen& pen) : port_(port), kind_(Kind::Pen), pen_(port.GetPen())
{
    port.SetPen(pen);
}

cPortSelection::cPortSelection(cPort& port, const cBrush& brush)
    : port_(port), kind_(Kind::Brush), brush_(port.GetBrush())
{
    port.SetBrush(brush);
}

cPortSelection::cPortSelection(cPort& port, const cFont& font)
    : port_(port), kind_(Kind::Font), font_(port.GetFont())
{
    port.SetFont(font);
}

// Puts back the one setting that was replaced. Selections of the same kind on one port must end in
// reverse order, and the port must outlive them.
cPortSelection::~cPortSelection()
{
    switch (kind_) {
    case Kind::Pen: port_.SetPen(pen_); break;
    case Kind::Brush: port_.SetBrush(brush_); break;
    case Kind::Font: port_.SetFont(font_); break;
    }
}
