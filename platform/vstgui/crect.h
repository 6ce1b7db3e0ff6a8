/*
 * An axis-aligned rectangle stored as four edges, with the right and bottom edges exclusive, as
 * pointInside shows. Mutators work in place and return *this for chaining. Queries read the edges
 * as they stand and never normalize, so a flipped rectangle stays flipped until normalize is
 * called.
 */
#pragma once

#include "vstgui/cpoint.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI
{

struct CRect
{
    CCoord left = 0;
    CCoord top = 0;
    CCoord right = 0;
    CCoord bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(CCoord l, CCoord t, CCoord r, CCoord b) : left(l), top(t), right(r), bottom(b)
    {
    }
    // Size is added to the origin: origin (10, 20) with size (30, 40) gives edges 10, 20, 40, 60.
    constexpr CRect(const CPoint& origin, const CPoint& size)
        : left(origin.x), top(origin.y), right(origin.x + size.x), bottom(origin.y + size.y)
    {
    }

    CCoord getWidth() const { return right - left; }
    CCoord getHeight() const { return bottom - top; }
    CRect& setWidth(CCoord w)
    {
        right = left + w;
        return *this;
    }
    CRect& setHeight(CCoord h)
    {
        bottom = top + h;
        return *this;
    }
    CPoint getTopLeft() const { return {left, top}; }
    CPoint getBottomRight() const { return {right, bottom}; }
    CPoint getSize() const { return {getWidth(), getHeight()}; }
    CPoint getCenter() const { return {left + getWidth() / 2., top + getHeight() / 2.}; }

    // A rectangle whose right lies left of its left (or bottom above top)
    // is empty.
    bool isEmpty() const { return right <= left || bottom <= top; }

    // Swaps flipped edges: (10, 0, 0, 5) becomes (0, 0, 10, 5).
    CRect& normalize()
    {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
        return *this;
    }
    CRect& offset(CCoord dx, CCoord dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
        return *this;
    }
    CRect& offset(const CPoint& d) { return offset(d.x, d.y); }
    // Shifts by the difference to p, so width and height stay unchanged.
    CRect& moveTo(const CPoint& p) { return offset(p.x - left, p.y - top); }
    CRect& moveTo(CCoord x, CCoord y) { return moveTo(CPoint(x, y)); }
    // Each edge moves inward, so width shrinks by 2 * dx: (0, 0, 10, 10).inset(2, 3) gives (2, 3,
    // 8, 7). Negative values grow the rectangle, which extend relies on.
    CRect& inset(CCoord dx, CCoord dy)
    {
        left += dx;
        right -= dx;
        top += dy;
        bottom -= dy;
        return *this;
    }
    CRect& extend(CCoord dx, CCoord dy) { return inset(-dx, -dy); }
    CRect& extend(const CPoint& d) { return inset(-d.x, -d.y); }

    // Intersection with r; an empty result keeps its collapsed edges.
    CRect& bound(const CRect& r)
    {
        // Example: (0, 0, 10, 10) bounded by (20, 0, 30, 10) gets left 20 and right 10, then right
        // is raised to 20, giving zero width at x 20.
        left = std::max(left, r.left);
        top = std::max(top, r.top);
        right = std::min(right, r.right);
        bottom = std::min(bottom, r.bottom);
        if (right < left) right = left;
        if (bottom < top) bottom = top;
        return *this;
    }
    CRect& unite(const CRect& r)
    {
        // An empty operand adds nothing, and uniting into an empty rectangle copies r whole.
        if (r.isEmpty()) return *this;
        if (isEmpty()) return *this = r;
        left = std::min(left, r.left);
        top = std::min(top, r.top);
        right = std::max(right, r.right);
        bottom = std::max(bottom, r.bottom);
        return *this;
    }
    bool pointInside(const CPoint& p) const
    {
        // A point on the right or bottom edge is outside: (10, 5) is not in (0, 0, 10, 10).
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    bool rectOverlap(const CRect& r) const
    {
        // The comparisons are strict, so rectangles that only share an edge do not overlap, and an
        // empty rectangle overlaps nothing.
        return !isEmpty() && !r.isEmpty() && r.left < right && r.right > left && r.top < bottom &&
               r.bottom > top;
    }
    // Grows the rectangle outwards to whole pixels.
    CRect& makeIntegral()
    {
        // (0.5, 0.5, 9.2, 9.2) becomes (0, 0, 10, 10).
        left = std::floor(left);
        top = std::floor(top);
        right = std::ceil(right);
        bottom = std::ceil(bottom);
        return *this;
    }
    bool operator==(const CRect& r) const
    {
        return left == r.left && top == r.top && right == r.right && bottom == r.bottom;
    }
    bool operator!=(const CRect& r) const { return !(*this == r); }
};

} // namespace VSTGUI
