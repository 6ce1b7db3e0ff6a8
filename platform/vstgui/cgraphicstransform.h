#pragma once

#include "vstgui/crect.h"

namespace VSTGUI
{

// Affine map x' = m11 x + m12 y + dx, y' = m21 x + m22 y + dy.
struct CGraphicsTransform
{
    double m11 = 1.;
    double m12 = 0.;
    double m21 = 0.;
    double m22 = 1.;
    double dx = 0.;
    double dy = 0.;

    constexpr CGraphicsTransform() = default;
    constexpr CGraphicsTransform(double a11, double a12, double a21, double a22, double tx,
                                 double ty)
        : m11(a11), m12(a12), m21(a21), m22(a22), dx(tx), dy(ty)
    {
    }

    bool isInvariant() const { return *this == CGraphicsTransform(); }
    bool isOnlyTranslateOrScale() const { return m12 == 0. && m21 == 0.; }

    // Each of these applies the new step after the existing map.
    CGraphicsTransform& translate(double tx, double ty);
    CGraphicsTransform& translate(const CPoint& p) { return translate(p.x, p.y); }
    CGraphicsTransform& scale(double sx, double sy);
    CGraphicsTransform& rotate(double angleDegrees);
    CGraphicsTransform& rotate(double angleDegrees, const CPoint& center);

    CPoint& transform(CPoint& p) const;
    // The bounding box of the transformed corners.
    CRect& transform(CRect& r) const;
    CGraphicsTransform inverse() const;

    // (a * b) maps a point through b first, then through a.
    CGraphicsTransform operator*(const CGraphicsTransform& b) const;

    bool operator==(const CGraphicsTransform& o) const
    {
        return m11 == o.m11 && m12 == o.m12 && m21 == o.m21 && m22 == o.m22 && dx == o.dx &&
               dy == o.dy;
    }
    bool operator!=(const CGraphicsTransform& o) const { return !(*this == o); }
};

} // namespace VSTGUI
