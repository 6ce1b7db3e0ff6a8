/*
 * Composes, inverts and applies the affine map. translate, scale and rotate each put the new step
 * after the existing map, and both rotate forms depend on that order.
 */
#include "vstgui/cgraphicstransform.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI
{

CGraphicsTransform CGraphicsTransform::operator*(const CGraphicsTransform& b) const
{
    // This is a matrix product: b's shift goes through this map's linear part, and then this map's
    // own shift is added.
    return CGraphicsTransform(m11 * b.m11 + m12 * b.m21, m11 * b.m12 + m12 * b.m22,
                              m21 * b.m11 + m22 * b.m21, m21 * b.m12 + m22 * b.m22,
                              m11 * b.dx + m12 * b.dy + dx, m21 * b.dx + m22 * b.dy + dy);
}

CGraphicsTransform& CGraphicsTransform::translate(double tx, double ty)
{
    dx += tx;
    dy += ty;
    return *this;
}

// Putting the scale in front also scales the existing shift, so translate(10, 0) then scale(2, 2)
// sends (0, 0) to (20, 0).
CGraphicsTransform& CGraphicsTransform::scale(double sx, double sy)
{
    *this = CGraphicsTransform(sx, 0, 0, sy, 0, 0) * *this;
    return *this;
}

// At 90 degrees, (1, 0) goes to about (0, 1), which points downward on a y-down screen.
CGraphicsTransform& CGraphicsTransform::rotate(double angleDegrees)
{
    const double r = angleDegrees * M_PI / 180.;
    const double c = std::cos(r);
    const double s = std::sin(r);
    *this = CGraphicsTransform(c, -s, s, c, 0, 0) * *this;
    return *this;
}

CGraphicsTransform& CGraphicsTransform::rotate(double angleDegrees, const CPoint& center)
{
    translate(-center.x, -center.y);
    rotate(angleDegrees);
    return translate(center.x, center.y);
}

CPoint& CGraphicsTransform::transform(CPoint& p) const
{
    const double x = m11 * p.x + m12 * p.y + dx;
    const double y = m21 * p.x + m22 * p.y + dy;
    p.x = x;
    p.y = y;
    return p;
}

CRect& CGraphicsTransform::transform(CRect& r) const
{
    CPoint a(r.left, r.top), b(r.right, r.top), c(r.left, r.bottom), d(r.right, r.bottom);
    transform(a);
    transform(b);
    transform(c);
    transform(d);
    // All four corners are needed because rotation or mirroring can swap edges: scale(-1, 1) turns
    // left 0, right 10 into left -10, right 0.
    r.left = std::min({a.x, b.x, c.x, d.x});
    r.right = std::max({a.x, b.x, c.x, d.x});
    r.top = std::min({a.y, b.y, c.y, d.y});
    r.bottom = std::max({a.y, b.y, c.y, d.y});
    return r;
}

CGraphicsTransform CGraphicsTransform::inverse() const
{
    const double det = m11 * m22 - m12 * m21;
    // A flat or non-finite map returns the identity.
    if (det == 0. || !std::isfinite(det)) return CGraphicsTransform();
    const double i11 = m22 / det;
    const double i12 = -m12 / det;
    const double i21 = -m21 / det;
    const double i22 = m11 / det;
    return CGraphicsTransform(i11, i12, i21, i22, -(i11 * dx + i12 * dy), -(i21 * dx + i22 * dy));
}

} // namespace VSTGUI
