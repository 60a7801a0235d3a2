// Regions over QRegion; curved shapes go through their outline polygon.
#include "platform/ksscl/Region.h"

#include "platform/ksscl/QtSupport.h"
#include "platform/kssclutl/Exception.h"

#include <QPainterPath>
#include <QPolygon>
#include <QRegion>

#include <algorithm>
#include <cstdint>

namespace {

// Builds areas as QRegion values and answers overlap, hit and bounds questions from them. Ellipses
// and rounded rectangles are flattened from a painter path to whole-number points and handed to
// Polygon, so its height limit and exception apply to them too. A path that flattens to fewer than
// three points gives an empty region instead of that exception. Each region owns its QRegion, and
// copies duplicate it, so combining into one leaves its copies unchanged.
cRegion FromPath(const QPainterPath& path)
{
    std::vector<cPoint> points;
    for (const QPoint& p : path.toFillPolygon().toPolygon())
        points.push_back({p.x(), p.y()});
    return points.size() >= 3 ? cRegion::Polygon(points) : cRegion();
}

}  // namespace

cRegion::cRegion() : region_(std::make_unique<QRegion>()) {}

cRegion::cRegion(const cRect& rect) : region_(std::make_unique<QRegion>(qt::ToQRect(rect))) {}

cRegion cRegion::Ellipse(const cRect& bounds)
{
    QPainterPath path;
    path.addEllipse(QRectF(qt::ToQRect(bounds)));
    return FromPath(path);
}

cRegion cRegion::RoundRect(const cRect& bounds, int32_t cornerWidth, int32_t cornerHeight)
{
    QPainterPath path;
    // The corner sizes are full widths and heights of the corner ellipse, while Qt takes radii: a
    // corner of 10 by 6 becomes radii 5 and 3.
    path.addRoundedRect(QRectF(qt::ToQRect(bounds)), cornerWidth / 2.0, cornerHeight / 2.0);
    return FromPath(path);
}

cRegion cRegion::Polygon(const std::vector<cPoint>& points)
{
    if (points.size() < 3)
        throw cGraphicsException();
    // Qt gives up on a shape of more scan lines than it takes, and loses
    // memory when it does.
    const auto [low, high] = std::minmax_element(points.begin(), points.end(),
                                                 [](const cPoint& a, const cPoint& b) { return a.y < b.y; });
    // The difference is taken in 64 bits, so coordinates far apart with opposite signs can't
    // overflow it. A difference of exactly 65536 still passes.
    if (int64_t(high->y) - low->y > kMaxPolygonHeight)
        throw cGraphicsException();
    QPolygon polygon;
    for (const cPoint& p : points)
        polygon << QPoint(p.x, p.y);
    // Odd-even filling leaves out parts that a self-crossing outline winds around twice.
    cRegion region;
    *region.region_ = QRegion(polygon, Qt::OddEvenFill);
    return region;
}

cRegion::cRegion(const cRegion& other) : region_(std::make_unique<QRegion>(*other.region_)) {}

cRegion& cRegion::operator=(const cRegion& other)
{
    *region_ = *other.region_;
    return *this;
}

cRegion::~cRegion() = default;

cRegion& cRegion::Combine(const cRegion& other)
{
    *region_ = region_->united(*other.region_);
    return *this;
}

bool cRegion::Intersects(const cRect& rect) const
{
    return region_->intersects(qt::ToQRect(rect));
}

bool cRegion::Contains(cPoint point) const
{
    return region_->contains(QPoint(point.x, point.y));
}

bool cRegion::IsEmpty() const
{
    return region_->isEmpty();
}

cRect cRegion::GetBounds() const
{
    return qt::FromQRect(region_->boundingRect());
}
