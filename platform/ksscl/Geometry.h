// Points and rectangles in signed 32-bit logical pixels, x to the right and
// y down. A rectangle's right and bottom edges lie outside it, so its width
// is right - left and an empty rectangle has no pixel.
#pragma once

#include <algorithm>
#include <cstdint>

struct cPoint {
    int32_t x = 0;
    int32_t y = 0;

    bool operator==(const cPoint&) const = default;
};

struct cRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    static cRect FromSize(int32_t left, int32_t top, int32_t width, int32_t height)
    {
        return {left, top, left + width, top + height};
    }

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    cPoint TopLeft() const { return {left, top}; }
    bool Contains(cPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

    cRect Offset(int32_t dx, int32_t dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    // Grows by dx on the left and right and dy on the top and bottom (shrinks
    // for negative values).
    cRect Inflate(int32_t dx, int32_t dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
    // Empty (all zero) when they do not meet.
    cRect Intersect(const cRect& other) const
    {
        const cRect r{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                      std::min(bottom, other.bottom)};
        return r.IsEmpty() ? cRect{} : r;
    }
    // The smallest rectangle holding both; an empty one adds nothing.
    cRect Union(const cRect& other) const
    {
        if (IsEmpty())
            return other;
        if (other.IsEmpty())
            return *this;
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }

    bool operator==(const cRect&) const = default;
};
