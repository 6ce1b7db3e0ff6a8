#pragma once

#include "QorGuiTypes.h"

#include "vstgui/ccolor.h"
#include "vstgui/cgraphicstransform.h"
#include "vstgui/crect.h"

// The one place where the GUI interfaces' plain values become the toolkit's.
namespace Brelvik
{
inline VSTGUI::CRect toCRect(const QorRect& r)
{
    return VSTGUI::CRect(r.left, r.top, r.right, r.bottom);
}

inline QorRect toQorRect(const VSTGUI::CRect& r)
{
    return QorRect{r.left, r.top, r.right, r.bottom};
}

inline VSTGUI::CPoint toCPoint(const QorPoint& p)
{
    return VSTGUI::CPoint(p.x, p.y);
}

inline QorPoint toQorPoint(const VSTGUI::CPoint& p)
{
    return QorPoint{p.x, p.y};
}

inline VSTGUI::CColor toCColor(const SkinColor* c)
{
    return c ? VSTGUI::CColor(c->red, c->green, c->blue, c->alpha) : VSTGUI::CColor(0, 0, 0, 0);
}

// Six doubles m11, m12, m21, m22, dx, dy; identity for null.
inline VSTGUI::CGraphicsTransform toTransform(const double* m)
{
    return m ? VSTGUI::CGraphicsTransform(m[0], m[1], m[2], m[3], m[4], m[5])
             : VSTGUI::CGraphicsTransform();
}

inline QorRect offsetRect(const QorRect& r, const QorPoint& by)
{
    return QorRect{r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

inline QorPoint offsetPoint(const QorPoint& p, const QorPoint& by)
{
    return QorPoint{p.x + by.x, p.y + by.y};
}
} // namespace Brelvik
