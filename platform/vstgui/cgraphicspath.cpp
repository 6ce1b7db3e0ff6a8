#include "vstgui/cgraphicspath.h"
#include "vstgui/cairomatrix.h"

#include <cairo.h>

#include <cmath>

namespace VSTGUI
{

namespace
{

constexpr double kDegToRad = M_PI / 180.;
constexpr double kMaxDeviceRadius = 8388608.; // 2^23 device pixels

void appendEllipticArc(cairo_t* cr, const CRect& r, double startDeg, double endDeg, bool clockwise)
{
    const double w = r.getWidth() / 2.;
    const double h = r.getHeight() / 2.;
    if (!(w > 0.) || !(h > 0.) || !std::isfinite(startDeg) || !std::isfinite(endDeg)) return;
    double sweep = endDeg - startDeg;
    if (!std::isfinite(sweep)) return;
    // cairo traces up to 65536 turns of an arc that sweeps that far; two turns look the same
    // as four, stroked or filled by either rule, so whole pairs of turns beyond two are dropped.
    if (std::fabs(sweep) > 720.)
        sweep = std::copysign(720. + std::fmod(std::fabs(sweep), 720.), sweep);
    startDeg = std::fmod(startDeg, 360.);
    endDeg = startDeg + sweep;
    cairo_matrix_t saved;
    cairo_get_matrix(cr, &saved);
    cairo_matrix_t unitCircle = saved;
    cairo_matrix_translate(&unitCircle, r.left + w, r.top + h);
    cairo_matrix_scale(&unitCircle, w, h);
    if (!cairoAcceptsMatrix(unitCircle)) return; // an endless or lost ellipse has no outline
    // cairo cuts an arc into more pieces the larger it is on the device; one beyond the range of
    // cairo's fixed-point coordinates would keep it busy practically for ever, and its points
    // could not be placed anyway.
    if (std::hypot(unitCircle.xx, unitCircle.yx) > kMaxDeviceRadius ||
        std::hypot(unitCircle.xy, unitCircle.yy) > kMaxDeviceRadius)
        return;
    cairo_set_matrix(cr, &unitCircle);
    // On a y-down screen, growing angles run clockwise, as cairo_arc draws.
    if (clockwise)
        cairo_arc(cr, 0., 0., 1., startDeg * kDegToRad, endDeg * kDegToRad);
    else
        cairo_arc_negative(cr, 0., 0., 1., startDeg * kDegToRad, endDeg * kDegToRad);
    cairo_set_matrix(cr, &saved);
}

// cairo keeps device coordinates in fixed point of about +-8.4 million pixels; a shape placed
// beyond that cannot be drawn as given, and curves through such points take cairo ages to split.
constexpr double kMaxCoordinate = 1e7;

bool finite(const CPoint& p)
{
    return std::fabs(p.x) <= kMaxCoordinate && std::fabs(p.y) <= kMaxCoordinate; // false for NaN
}

bool finite(const CGraphicsPath::Element& e)
{
    switch (e.type)
    {
    case CGraphicsPath::Element::kArc:
    case CGraphicsPath::Element::kEllipse:
    case CGraphicsPath::Element::kRect:
        return finite(e.rect.getTopLeft()) && finite(e.rect.getBottomRight());
    case CGraphicsPath::Element::kBezierCurve:
        return finite(e.control1) && finite(e.control2) && finite(e.point);
    case CGraphicsPath::Element::kLine:
    case CGraphicsPath::Element::kBeginSubpath:
        return finite(e.point);
    case CGraphicsPath::Element::kCloseSubpath:
        break;
    }
    return true;
}

// A scratch context for measuring paths outside any drawing.
cairo_t* scratchContext()
{
    static cairo_t* cr = []
    {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
        cairo_t* c = cairo_create(s);
        cairo_surface_destroy(s);
        return c;
    }();
    return cr;
}

} // namespace

void CGraphicsPath::addArc(const CRect& rect, double startAngle, double endAngle, bool clockwise)
{
    Element e;
    e.type = Element::kArc;
    e.rect = rect;
    e.startAngle = startAngle;
    e.endAngle = endAngle;
    e.clockwise = clockwise;
    elements.push_back(e);
}

void CGraphicsPath::addEllipse(const CRect& rect)
{
    Element e;
    e.type = Element::kEllipse;
    e.rect = rect;
    elements.push_back(e);
}

void CGraphicsPath::addRect(const CRect& rect)
{
    Element e;
    e.type = Element::kRect;
    e.rect = rect;
    elements.push_back(e);
}

void CGraphicsPath::addLine(const CPoint& to)
{
    Element e;
    e.type = Element::kLine;
    e.point = to;
    elements.push_back(e);
}

void CGraphicsPath::addBezierCurve(const CPoint& c1, const CPoint& c2, const CPoint& end)
{
    Element e;
    e.type = Element::kBezierCurve;
    e.control1 = c1;
    e.control2 = c2;
    e.point = end;
    elements.push_back(e);
}

void CGraphicsPath::beginSubpath(const CPoint& start)
{
    Element e;
    e.type = Element::kBeginSubpath;
    e.point = start;
    elements.push_back(e);
}

void CGraphicsPath::closeSubpath()
{
    Element e;
    e.type = Element::kCloseSubpath;
    elements.push_back(e);
}

void CGraphicsPath::addRoundRect(const CRect& source, CCoord radius)
{
    CRect r(source);
    r.normalize();
    if (!(radius > 0.))
    {
        addRect(r);
        return;
    }
    const double d = radius * 2.;
    beginSubpath(CPoint(r.right - radius, r.top));
    addArc(CRect(r.right - d, r.top, r.right, r.top + d), 270., 360., true);
    addArc(CRect(r.right - d, r.bottom - d, r.right, r.bottom), 0., 90., true);
    addArc(CRect(r.left, r.bottom - d, r.left + d, r.bottom), 90., 180., true);
    addArc(CRect(r.left, r.top, r.left + d, r.top + d), 180., 270., true);
    closeSubpath();
}

void CGraphicsPath::addPath(const CGraphicsPath& other, const CGraphicsTransform* transform)
{
    // Copy first: other may be this path.
    const ElementList copy = other.elements;
    if (!transform || transform->isInvariant())
    {
        elements.insert(elements.end(), copy.begin(), copy.end());
        return;
    }
    for (Element e : copy)
    {
        transform->transform(e.point);
        transform->transform(e.control1);
        transform->transform(e.control2);
        if (e.type == Element::kRect && !transform->isOnlyTranslateOrScale())
        {
            // A rotated rectangle is no longer one: keep it as four lines.
            CPoint p[4] = {{e.rect.left, e.rect.top},
                           {e.rect.right, e.rect.top},
                           {e.rect.right, e.rect.bottom},
                           {e.rect.left, e.rect.bottom}};
            for (auto& q : p)
                transform->transform(q);
            beginSubpath(p[0]);
            addLine(p[1]);
            addLine(p[2]);
            addLine(p[3]);
            closeSubpath();
            continue;
        }
        transform->transform(e.rect);
        elements.push_back(e);
    }
}

void CGraphicsPath::appendTo(cairo_t* cr, const CGraphicsTransform* transform) const
{
    cairo_matrix_t saved;
    if (transform)
    {
        cairo_get_matrix(cr, &saved);
        cairo_matrix_t m;
        cairo_matrix_init(&m, transform->m11, transform->m21, transform->m12, transform->m22,
                          transform->dx, transform->dy);
        cairo_matrix_t full;
        cairo_matrix_multiply(&full, &m, &saved);
        // Through a transform that collapses or loses it, the path covers nothing.
        if (!cairoAcceptsMatrix(full)) return;
        cairo_set_matrix(cr, &full);
    }
    for (const Element& e : elements)
    {
        // Geometry that is not a number, or lies beyond what cairo can place, is left out;
        // cairo would split a curve through it without end.
        if (!finite(e)) continue;
        switch (e.type)
        {
        case Element::kArc:
            appendEllipticArc(cr, e.rect, e.startAngle, e.endAngle, e.clockwise);
            break;
        case Element::kEllipse:
            cairo_new_sub_path(cr);
            appendEllipticArc(cr, e.rect, 0., 360., true);
            cairo_close_path(cr);
            break;
        case Element::kRect:
            cairo_rectangle(cr, e.rect.left, e.rect.top, e.rect.getWidth(), e.rect.getHeight());
            break;
        case Element::kLine:
            cairo_line_to(cr, e.point.x, e.point.y);
            break;
        case Element::kBezierCurve:
            if (!cairo_has_current_point(cr)) cairo_move_to(cr, e.control1.x, e.control1.y);
            cairo_curve_to(cr, e.control1.x, e.control1.y, e.control2.x, e.control2.y, e.point.x,
                           e.point.y);
            break;
        case Element::kBeginSubpath:
            cairo_move_to(cr, e.point.x, e.point.y);
            break;
        case Element::kCloseSubpath:
            cairo_close_path(cr);
            break;
        }
    }
    if (transform) cairo_set_matrix(cr, &saved);
}

bool CGraphicsPath::hitTest(const CPoint& p, bool evenOddFilled,
                            const CGraphicsTransform* transform) const
{
    cairo_t* cr = scratchContext();
    cairo_new_path(cr);
    appendTo(cr, transform);
    cairo_set_fill_rule(cr, evenOddFilled ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    const bool inside = cairo_in_fill(cr, p.x, p.y);
    cairo_new_path(cr);
    return inside;
}

CPoint CGraphicsPath::getCurrentPosition() const
{
    cairo_t* cr = scratchContext();
    cairo_new_path(cr);
    appendTo(cr);
    CPoint p;
    if (cairo_has_current_point(cr)) cairo_get_current_point(cr, &p.x, &p.y);
    cairo_new_path(cr);
    return p;
}

CRect CGraphicsPath::getBoundingBox() const
{
    cairo_t* cr = scratchContext();
    cairo_new_path(cr);
    appendTo(cr);
    CRect r;
    cairo_path_extents(cr, &r.left, &r.top, &r.right, &r.bottom);
    cairo_new_path(cr);
    return r;
}

} // namespace VSTGUI
