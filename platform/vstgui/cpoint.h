/*
 * A 2D point or offset with value arithmetic. The mutating offset and compound operators return
 * *this so calls chain, e.g. CPoint(1, 2).offset(3, 4) gives (4, 6). Equality compares coordinates
 * exactly, without tolerance.
 */
#pragma once

#include "vstgui/vstguibase.h"

namespace VSTGUI
{

struct CPoint
{
    CCoord x = 0;
    CCoord y = 0;

    constexpr CPoint() = default;
    constexpr CPoint(CCoord px, CCoord py) : x(px), y(py) {}

    CPoint& offset(CCoord dx, CCoord dy)
    {
        x += dx;
        y += dy;
        return *this;
    }
    CPoint& offset(const CPoint& d) { return offset(d.x, d.y); }
    CPoint& operator+=(const CPoint& o) { return offset(o.x, o.y); }
    CPoint& operator-=(const CPoint& o) { return offset(-o.x, -o.y); }
    CPoint operator+(const CPoint& o) const { return {x + o.x, y + o.y}; }
    CPoint operator-(const CPoint& o) const { return {x - o.x, y - o.y}; }
    CPoint operator-() const { return {-x, -y}; }
    bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const CPoint& o) const { return !(*this == o); }
};

} // namespace VSTGUI
