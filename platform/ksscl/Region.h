// Regions: areas made of rectangles, rounded rectangles, ellipses and
// polygons, combined by union, and used as clip areas of ports.
#pragma once

#include "platform/ksscl/Geometry.h"

#include <memory>
#include <vector>

class QRegion;

class cRegion {
public:
    cRegion();
    explicit cRegion(const cRect& rect);
    static cRegion Ellipse(const cRect& bounds);
    static cRegion RoundRect(const cRect& bounds, int32_t cornerWidth, int32_t cornerHeight);
    // The tallest shape a region is made of, in pixels: far beyond any page.
    static constexpr int32_t kMaxPolygonHeight = 65536;
    // Throws cGraphicsException for fewer than three points or a polygon
    // (and so an ellipse or rounded rectangle) taller than the limit.
    static cRegion Polygon(const std::vector<cPoint>& points);
    cRegion(const cRegion& other);
    cRegion& operator=(const cRegion& other);
    ~cRegion();

    // Adds the other region to this one.
    cRegion& Combine(const cRegion& other);
    bool Intersects(const cRect& rect) const;
    bool Contains(cPoint point) const;
    bool IsEmpty() const;
    cRect GetBounds() const;

    // For the framework's own use.
    const QRegion& GetQRegion() const { return *region_; }

private:
    std::unique_ptr<QRegion> region_;
};
