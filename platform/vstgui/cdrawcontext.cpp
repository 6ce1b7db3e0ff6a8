#include "vstgui/cdrawcontext.h"
#include "vstgui/cairomatrix.h"
#include "vstgui/platformfont.h"
#include "vstgui/scaledbitmapcopies.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace VSTGUI
{

struct CairoState
{
    cairo_matrix_t initialMatrix;
    // The current transform cannot be drawn through: everything is clipped away until it goes.
    bool degenerate = false;
};

namespace
{

cairo_matrix_t toCairo(const CGraphicsTransform& t)
{
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.m11, t.m21, t.m12, t.m22, t.dx, t.dy);
    return m;
}

bool finite(const CRect& r)
{
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) &&
           std::isfinite(r.bottom);
}

bool finite(const CPoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool wholeScale(double s)
{
    const double a = std::fabs(s);
    return a >= 1. && std::fabs(a - std::round(a)) < 1e-9;
}

double nearestEdge(double d)
{
    return std::floor(d + 0.5);
}

// A length in whole pixels, one at least. Lengths of one size reach here as differences of
// places, a little off either way; half a pixel always rounds up, so they round alike.
double wholePixels(double length)
{
    return std::max(1., std::floor(length + 0.5 + 1e-6));
}

// A line's span across its length, in device pixels, moved onto whole pixels: its width
// rounded (one pixel at least) and its middle kept as near as that allows, so lines of one
// width stay alike wherever they fall.
void snapAcross(double& lo, double& hi)
{
    const double width = wholePixels(hi - lo);
    lo = nearestEdge((lo + hi) / 2. - width / 2.);
    hi = lo + width;
}

// Its span along its length. A line longer than it is wide puts each end on the nearest pixel
// edge, so that it meets what it reaches. A shorter one is a mark whose length shows: it
// starts where it was asked to and keeps its length rounded, so marks of one length stay alike.
void snapAlong(double& lo, double& hi, double thickness, bool startsAtLo)
{
    if (hi - lo < thickness)
    {
        const double length = wholePixels(hi - lo);
        if (startsAtLo)
        {
            lo = nearestEdge(lo);
            hi = lo + length;
        }
        else
        {
            hi = nearestEdge(hi);
            lo = hi - length;
        }
        return;
    }
    const double middle = (lo + hi) / 2.;
    lo = nearestEdge(lo);
    hi = nearestEdge(hi);
    if (hi <= lo)
    {
        lo = std::floor(middle);
        hi = lo + 1.;
    }
}

} // namespace

CDrawContext::CDrawContext(cairo_t* c, const CRect& surface, double scale)
    : cr(cairo_reference(c)), surfaceRect(surface), scaleFactor(scale > 0. ? scale : 1.)
{
    native = new CairoState;
    cairo_get_matrix(cr, &native->initialMatrix);
    baseTransform = CGraphicsTransform().scale(scaleFactor, scaleFactor);
    currentTransform = CGraphicsTransform();
    // The level below every clip change: restoring to it brings back the
    // caller's own clip (the window's damage).
    cairo_save(cr);
    state.clipRect = surfaceRect;
    baseTransform.transform(state.clipRect);
    applyClip();
}

CDrawContext::~CDrawContext()
{
    cairo_restore(cr);
    cairo_set_matrix(cr, &native->initialMatrix);
    cairo_destroy(cr);
    setFontRef(nullptr);
    for (auto& s : stateStack)
        if (s.font) s.font->forget();
    delete native;
}

void CDrawContext::endDraw()
{
    cairo_surface_flush(cairo_get_target(cr));
}

void CDrawContext::applyTransform()
{
    cairo_matrix_t m = toCairo(baseTransform * currentTransform);
    cairo_matrix_t full;
    cairo_matrix_multiply(&full, &m, &native->initialMatrix);
    if (!cairoAcceptsMatrix(full))
    {
        // A scale of zero or a transform that is not a number: nothing can show.
        native->degenerate = true;
        cairo_set_matrix(cr, &native->initialMatrix);
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 0, 0, 0);
        cairo_clip(cr);
        return;
    }
    if (native->degenerate)
    {
        // The empty clip goes with the transform that needed it.
        native->degenerate = false;
        applyClip();
        return;
    }
    cairo_set_matrix(cr, &full);
}

bool CDrawContext::getDeviceTransform(CGraphicsTransform& t) const
{
    if (native->degenerate) return false;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    t = CGraphicsTransform(m.xx, m.xy, m.yx, m.yy, m.x0, m.y0);
    return true;
}

// The clip as cairo is given it: widened to the whole pixels of the surface that it touches.
// Drawing that meets a clip edge inside a pixel cannot take cairo's quick paths (a region clip,
// rectangles filled row by row) and is traced as a polygon against the clip instead, at several
// times the cost; under a zoom that is not a whole multiple almost every view edge falls inside
// a pixel. What a view draws into the pixels its edges pass through shows whole there, as if the
// view reached the pixel's edge. The frame repaints whole pixels, and every view that touches
// them draws again, in the same order, so a pixel two views share looks the same after any
// partial redraw.
CRect CDrawContext::surfaceClip() const
{
    const cairo_matrix_t& m = native->initialMatrix;
    CRect c = state.clipRect;
    if (m.xy != 0. || m.yx != 0. || m.xx == 0. || m.yy == 0.) return c;
    // To the surface's pixels and back.
    CRect s(m.xx * c.left + m.x0, m.yy * c.top + m.y0, m.xx * c.right + m.x0,
            m.yy * c.bottom + m.y0);
    s.normalize();
    if (s.isEmpty()) return c;
    s = CRect(std::floor(s.left), std::floor(s.top), std::ceil(s.right), std::ceil(s.bottom));
    CRect back((s.left - m.x0) / m.xx, (s.top - m.y0) / m.yy, (s.right - m.x0) / m.xx,
               (s.bottom - m.y0) / m.yy);
    back.normalize();
    return finite(back) ? back : c;
}

void CDrawContext::applyClip()
{
    cairo_restore(cr);
    cairo_save(cr);
    cairo_set_matrix(cr, &native->initialMatrix);
    const CRect c = surfaceClip();
    cairo_rectangle(cr, c.left, c.top, std::max(0., c.getWidth()), std::max(0., c.getHeight()));
    cairo_clip(cr);
    applyTransform();
}

void CDrawContext::setLineWidth(CCoord width)
{
    if (std::isfinite(width) && width >= 0.) state.lineWidth = width;
}

void CDrawContext::setLineStyle(const CLineStyle& style)
{
    state.lineStyle = style;
}

void CDrawContext::setDrawMode(CDrawMode mode)
{
    state.drawMode = mode;
}

void CDrawContext::setGlobalAlpha(float alpha)
{
    if (std::isfinite(alpha)) state.globalAlpha = std::clamp(alpha, 0.f, 1.f);
}

void CDrawContext::setFontRef(CFontRef font)
{
    if (font == state.font) return;
    if (font) font->remember();
    if (state.font) state.font->forget();
    state.font = font;
}

void CDrawContext::setFont(const CFontRef font, const CCoord& size, const int32_t& style)
{
    if (!font) return;
    if (size > 0. || style >= 0)
    {
        auto* derived = new CFontDesc(*font);
        if (size > 0.) derived->setSize(size);
        if (style >= 0) derived->setStyle(style);
        setFontRef(derived);
        derived->forget();
        return;
    }
    setFontRef(font);
}

void CDrawContext::setClipRect(const CRect& clip)
{
    if (!finite(clip)) return;
    CRect device(clip);
    device.normalize();
    (baseTransform * currentTransform).transform(device);
    state.clipRect = device;
    applyClip();
}

CRect& CDrawContext::getClipRect(CRect& clip) const
{
    clip = state.clipRect;
    (baseTransform * currentTransform).inverse().transform(clip);
    clip.normalize();
    return clip;
}

void CDrawContext::resetClipRect()
{
    state.clipRect = surfaceRect;
    baseTransform.transform(state.clipRect);
    applyClip();
}

void CDrawContext::saveGlobalState()
{
    stateStack.push_back(state);
    if (state.font) state.font->remember();
    stateStack.back().transformDepth = transformStack.size();
}

void CDrawContext::restoreGlobalState()
{
    if (stateStack.empty()) return;
    State saved = stateStack.back();
    stateStack.pop_back();
    // The saved copy carries its own reference to its font.
    if (state.font) state.font->forget();
    const bool clipChanged = saved.clipRect != state.clipRect;
    state = saved;
    if (clipChanged) applyClip();
}

void CDrawContext::pushTransform(const CGraphicsTransform& t)
{
    transformStack.push_back(currentTransform);
    currentTransform = currentTransform * t;
    applyTransform();
}

void CDrawContext::popTransform()
{
    if (transformStack.empty()) return;
    currentTransform = transformStack.back();
    transformStack.pop_back();
    applyTransform();
}

CDrawContext::Transform::Transform(CDrawContext& c, const CGraphicsTransform& t)
    : context(c), pushed(!t.isInvariant())
{
    if (pushed) context.pushTransform(t);
}

CDrawContext::Transform::~Transform()
{
    if (pushed) context.popTransform();
}

bool CDrawContext::deviceAligned() const
{
    return state.drawMode.integralMode();
}

// Integral mode snaps coordinates to device pixels; strokes of an odd device
// width sit on pixel centres so they stay crisp.
CPoint CDrawContext::pixelAlign(const CPoint& p, bool forStroke) const
{
    const CGraphicsTransform t = baseTransform * currentTransform;
    CPoint d(p);
    t.transform(d);
    d.x = std::round(d.x);
    d.y = std::round(d.y);
    if (forStroke)
    {
        const double w = std::round(state.lineWidth * std::sqrt(std::fabs(t.m11 * t.m22)));
        if (std::fmod(std::max(w, 1.), 2.) == 1.)
        {
            d.x += 0.5;
            d.y += 0.5;
        }
    }
    return t.inverse().transform(d);
}

CRect CDrawContext::pixelAlign(const CRect& r, bool forStroke) const
{
    CPoint a = pixelAlign(r.getTopLeft(), forStroke);
    CPoint b = pixelAlign(r.getBottomRight(), forStroke);
    if (forStroke)
    {
        // The stroke of a rectangle stays inside its right and bottom edges.
        const CGraphicsTransform t = baseTransform * currentTransform;
        CPoint one(1., 1.);
        CPoint zero;
        t.inverse().transform(one);
        t.inverse().transform(zero);
        b.x -= one.x - zero.x;
        b.y -= one.y - zero.y;
    }
    return CRect(a.x, a.y, b.x, b.y);
}

void CDrawContext::applyLineSettings()
{
    cairo_set_line_width(cr, state.lineWidth);
    const CLineStyle& ls = state.lineStyle;
    cairo_set_line_cap(cr, ls.getLineCap() == CLineStyle::kLineCapRound    ? CAIRO_LINE_CAP_ROUND
                           : ls.getLineCap() == CLineStyle::kLineCapSquare ? CAIRO_LINE_CAP_SQUARE
                                                                           : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, ls.getLineJoin() == CLineStyle::kLineJoinRound ? CAIRO_LINE_JOIN_ROUND
                            : ls.getLineJoin() == CLineStyle::kLineJoinBevel
                                ? CAIRO_LINE_JOIN_BEVEL
                                : CAIRO_LINE_JOIN_MITER);
    const auto& dashes = ls.getDashLengths();
    if (dashes.empty())
    {
        cairo_set_dash(cr, nullptr, 0, 0.);
    }
    else
    {
        // Dash lengths are in line widths.
        double scaled[16];
        const size_t n = std::min<size_t>(dashes.size(), 16);
        bool positive = false;
        for (size_t i = 0; i < n; ++i)
        {
            scaled[i] = std::max(0., dashes[i]) * state.lineWidth;
            positive = positive || scaled[i] > 0.;
        }
        if (positive)
            cairo_set_dash(cr, scaled, static_cast<int>(n), ls.getDashPhase() * state.lineWidth);
        else
            cairo_set_dash(cr, nullptr, 0, 0.);
    }
    cairo_set_antialias(cr, state.drawMode.antiAliasing() ? CAIRO_ANTIALIAS_DEFAULT
                                                          : CAIRO_ANTIALIAS_NONE);
}

void CDrawContext::applySource(const CColor& c)
{
    cairo_set_source_rgba(cr, c.red / 255., c.green / 255., c.blue / 255.,
                          (c.alpha / 255.) * state.globalAlpha);
}

void CDrawContext::finishShape(const CDrawStyle drawStyle)
{
    applyLineSettings();
    if (drawStyle == kDrawFilled || drawStyle == kDrawFilledAndStroked)
    {
        applySource(state.fillColor);
        if (drawStyle == kDrawFilledAndStroked)
            cairo_fill_preserve(cr);
        else
            cairo_fill(cr);
    }
    if (drawStyle == kDrawStroked || drawStyle == kDrawFilledAndStroked)
    {
        applySource(state.frameColor);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
}

void CDrawContext::drawLine(const CPoint& start, const CPoint& end)
{
    if (!finite(start) || !finite(end)) return;
    CPoint a(start), b(end);
    if (deviceAligned())
    {
        a = pixelAlign(a, true);
        b = pixelAlign(b, true);
    }
    // A level or upright line with flat ends covers exactly a rectangle; filling that is the
    // same coverage for less work than stroking (meters and grids are made of such lines).
    const CLineStyle& ls = state.lineStyle;
    const bool plainEnds = ls.getLineCap() != CLineStyle::kLineCapRound &&
                           ls.getDashLengths().empty() && state.lineWidth > 0.;
    if (plainEnds && (a.x == b.x || a.y == b.y) && !(a == b))
    {
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        if (m.xy == 0. && m.yx == 0.)
        {
            const double half = state.lineWidth / 2.;
            const double extend = ls.getLineCap() == CLineStyle::kLineCapSquare ? half : 0.;
            CRect r(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                    std::max(a.y, b.y));
            if (a.x == b.x)
                r = CRect(r.left - half, r.top - extend, r.right + half, r.bottom + extend);
            else
                r = CRect(r.left - extend, r.top - half, r.right + extend, r.bottom + half);
            cairo_new_path(cr);
            if (!wholeScale(m.xx) || !wholeScale(m.yy))
            {
                // Under a zoom that is not a whole multiple the edges fall inside device
                // pixels, and every line would be two partly covered rows or columns, filled
                // through a coverage mask at several times the cost of whole pixels. On the
                // device's pixels instead, as the line would be drawn at a whole zoom.
                CRect d(m.xx * r.left + m.x0, m.yy * r.top + m.y0, m.xx * r.right + m.x0,
                        m.yy * r.bottom + m.y0);
                d.normalize();
                const bool upright = a.x == b.x;
                const double thickness = upright ? d.getWidth() : d.getHeight();
                // Whether the line starts at the lesser device coordinate along its length.
                const bool startsAtLo = upright ? (m.yy > 0.) == (a.y < b.y)
                                                : (m.xx > 0.) == (a.x < b.x);
                if (!wholeScale(m.xx))
                {
                    if (upright)
                        snapAcross(d.left, d.right);
                    else
                        snapAlong(d.left, d.right, thickness, startsAtLo);
                }
                if (!wholeScale(m.yy))
                {
                    if (upright)
                        snapAlong(d.top, d.bottom, thickness, startsAtLo);
                    else
                        snapAcross(d.top, d.bottom);
                }
                cairo_identity_matrix(cr);
                cairo_rectangle(cr, d.left, d.top, d.getWidth(), d.getHeight());
                cairo_set_matrix(cr, &m);
            }
            else
            {
                cairo_rectangle(cr, r.left, r.top, r.getWidth(), r.getHeight());
            }
            cairo_set_antialias(cr, state.drawMode.antiAliasing() ? CAIRO_ANTIALIAS_DEFAULT
                                                                  : CAIRO_ANTIALIAS_NONE);
            applySource(state.frameColor);
            cairo_fill(cr);
            return;
        }
    }
    cairo_new_path(cr);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    finishShape(kDrawStroked);
}

void CDrawContext::drawLines(const PointList& pairs)
{
    for (size_t i = 0; i + 1 < pairs.size(); i += 2)
        drawLine(pairs[i], pairs[i + 1]);
}

void CDrawContext::drawPolygon(const PointList& polygon, const CDrawStyle drawStyle)
{
    if (polygon.empty() || drawStyle < kDrawStroked || drawStyle > kDrawFilledAndStroked) return;
    cairo_new_path(cr);
    for (const CPoint& source : polygon)
    {
        if (!finite(source))
        {
            cairo_new_path(cr);
            return;
        }
        const CPoint p = deviceAligned() ? pixelAlign(source, drawStyle != kDrawFilled) : source;
        cairo_line_to(cr, p.x, p.y);
    }
    finishShape(drawStyle);
}

void CDrawContext::drawRect(const CRect& source, const CDrawStyle drawStyle)
{
    if (!finite(source) || drawStyle < kDrawStroked || drawStyle > kDrawFilledAndStroked) return;
    CRect r(source);
    r.normalize();
    cairo_new_path(cr);
    if (drawStyle == kDrawFilledAndStroked)
    {
        const CRect f = deviceAligned() ? pixelAlign(r, false) : r;
        cairo_rectangle(cr, f.left, f.top, f.getWidth(), f.getHeight());
        applySource(state.fillColor);
        cairo_fill(cr);
        const CRect s = deviceAligned() ? pixelAlign(r, true) : r;
        cairo_rectangle(cr, s.left, s.top, s.getWidth(), s.getHeight());
        finishShape(kDrawStroked);
        return;
    }
    const CRect a = deviceAligned() ? pixelAlign(r, drawStyle == kDrawStroked) : r;
    cairo_rectangle(cr, a.left, a.top, a.getWidth(), a.getHeight());
    finishShape(drawStyle);
}

void CDrawContext::drawArc(const CRect& source, const float startAngle, const float endAngle,
                           const CDrawStyle drawStyle)
{
    if (!finite(source) || !std::isfinite(startAngle) || !std::isfinite(endAngle) ||
        drawStyle < kDrawStroked || drawStyle > kDrawFilledAndStroked)
        return;
    CRect r(source);
    r.normalize();
    CGraphicsPath path;
    path.addArc(r, startAngle, endAngle, true);
    cairo_new_path(cr);
    path.appendTo(cr);
    finishShape(drawStyle);
}

void CDrawContext::drawEllipse(const CRect& source, const CDrawStyle drawStyle)
{
    if (!finite(source) || drawStyle < kDrawStroked || drawStyle > kDrawFilledAndStroked) return;
    CRect r(source);
    r.normalize();
    CGraphicsPath path;
    path.addEllipse(r);
    cairo_new_path(cr);
    path.appendTo(cr);
    finishShape(drawStyle);
}

void CDrawContext::drawPoint(const CPoint& point, const CColor& color)
{
    if (!finite(point)) return;
    const CPoint p = deviceAligned() ? pixelAlign(point, false) : point;
    cairo_new_path(cr);
    cairo_rectangle(cr, p.x, p.y, 1., 1.);
    applySource(color);
    cairo_fill(cr);
}

void CDrawContext::clearRect(const CRect& source)
{
    if (!finite(source)) return;
    CRect r(source);
    r.normalize();
    const CRect a = deviceAligned() ? pixelAlign(r, false) : r;
    cairo_new_path(cr);
    cairo_rectangle(cr, a.left, a.top, a.getWidth(), a.getHeight());
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void CDrawContext::drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset, float alpha)
{
    if (!bitmap || !finite(dest) || !finite(offset) || !std::isfinite(alpha)) return;
    if (native->degenerate) return; // nothing can show through this transform
    const CGraphicsTransform t = baseTransform * currentTransform;
    const double deviceScale = std::sqrt(std::fabs(t.m11 * t.m22 - t.m12 * t.m21));
    PlatformBitmap* pb = bitmap->getBestPlatformBitmapForScaleFactor(deviceScale);
    if (!pb) return;
    const double s = pb->getScaleFactor();
    const CPoint pixels = pb->getSize();
    // Only the part of dest that the bitmap covers is drawn.
    CRect area(dest);
    area.normalize();
    const CPoint origin(area.left - offset.x, area.top - offset.y);
    area.bound(CRect(origin, CPoint(pixels.x / s, pixels.y / s)));
    if (area.isEmpty()) return;

    // Pixels that land exactly on device pixels need no filtering; anything
    // else is resampled smoothly (downsampling averages whole source areas).
    // Images that do not change are resampled once per zoom and position.
    const double ratio = deviceScale / s;
    const bool exact =
        t.isOnlyTranslateOrScale() && std::fabs(ratio - std::round(ratio)) < 1e-9 && ratio >= 1.;
    const double a = std::clamp(double(alpha), 0., 1.) * state.globalAlpha;
    if (drawFromScaledCopy(cr, *pb, area, origin, a, !exact)) return;

    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(pb->getSurface());
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, s, s);
    cairo_matrix_translate(&m, -origin.x, -origin.y);
    cairo_pattern_set_matrix(pattern, &m);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, exact ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);

    cairo_new_path(cr);
    cairo_rectangle(cr, area.left, area.top, area.getWidth(), area.getHeight());
    cairo_set_source(cr, pattern);
    if (a >= 1.)
    {
        cairo_fill(cr);
    }
    else
    {
        cairo_save(cr);
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, a);
        cairo_restore(cr);
    }
    cairo_pattern_destroy(pattern);
}

bool CDrawContext::prepareText(UTF8StringPtr string)
{
    if (!string || !*string || !state.font) return false;
    sanitizeUTF8(string, scratchText);
    return state.font->getPlatformFont() != nullptr;
}

bool CDrawContext::textFitsDevice() const
{
    // FreeType refuses glyphs far larger than any screen, squashed flatter than a hundredth of
    // a pixel or stretched far more one way than the other, and cairo then stops drawing for
    // good; none of them could be read anyway. The matrix's singular values give the
    // glyphs' largest and smallest device extent whatever the turn or shear.
    constexpr double kMaxDevicePixels = 2000.;
    constexpr double kMinDevicePixels = 0.01;
    constexpr double kMaxStretch = 32.;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const double squares = m.xx * m.xx + m.yx * m.yx + m.xy * m.xy + m.yy * m.yy;
    const double det = std::fabs(m.xx * m.yy - m.yx * m.xy);
    const double spread = std::sqrt(std::max(0., squares * squares - 4. * det * det));
    const double major = std::sqrt((squares + spread) / 2.);
    const double minor = major > 0. ? det / major : 0.;
    const double size = state.font->getSize();
    return std::isfinite(major) && major * size <= kMaxDevicePixels &&
           minor * size >= kMinDevicePixels && major <= minor * kMaxStretch;
}

CCoord CDrawContext::getStringWidth(UTF8StringPtr string)
{
    if (!state.font || !state.font->getPlatformFont()) return -1.;
    if (!prepareText(string)) return 0.;
    return shapeText(*state.font->getPlatformFont(), scratchText).width;
}

bool CDrawContext::uniformDeviceScale(double& scale) const
{
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xy != 0. || m.yx != 0. || !(m.xx > 0.) || m.xx != m.yy || !std::isfinite(m.xx))
        return false;
    scale = m.xx;
    return true;
}

void CDrawContext::showShapedText(const ShapedText& shaped, const CPoint& p, bool antialias)
{
    cairo_set_antialias(cr, antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    applySource(state.fontColor);
    cairo_new_path(cr);
    cairo_move_to(cr, p.x, p.y - shaped.baseline);
    pango_cairo_show_layout(cr, shaped.layout);
    cairo_new_path(cr);
}

void CDrawContext::showDeviceText(const ShapedText& shaped, const CPoint& p, bool antialias)
{
    // The baseline and the first glyph on whole device pixels; the glyphs after it are
    // whole pixels apart already.
    double x = p.x, y = p.y;
    cairo_user_to_device(cr, &x, &y);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    showShapedText(shaped, CPoint(std::round(x), std::round(y)), antialias);
    cairo_restore(cr);
}

void CDrawContext::drawString(UTF8StringPtr string, const CPoint& point, bool antialias)
{
    if (!finite(point) || !prepareText(string) || !textFitsDevice()) return;
    double scale = 1.;
    if (uniformDeviceScale(scale))
    {
        const ShapedText shaped = shapeText(*state.font->getPlatformFont(), scratchText, scale);
        if (shaped.layout) showDeviceText(shaped, point, antialias);
        return;
    }
    const ShapedText shaped = shapeText(*state.font->getPlatformFont(), scratchText);
    if (!shaped.layout) return;
    CPoint p = point;
    if (deviceAligned()) p = pixelAlign(p, false);
    showShapedText(shaped, p, antialias);
}

void CDrawContext::drawString(UTF8StringPtr string, const CRect& source, const CHoriTxtAlign hAlign,
                              bool antialias)
{
    if (!finite(source) || !prepareText(string) || !textFitsDevice()) return;
    const PlatformFont* pf = state.font->getPlatformFont();
    double scale = 1.;
    const bool onDevice = uniformDeviceScale(scale);
    const ShapedText shaped = shapeText(*pf, scratchText, onDevice ? scale : 1.);
    if (!shaped.layout) return;
    // The width the text takes where it is drawn, in local units.
    const double width = shaped.width / (onDevice ? scale : 1.);
    CRect r(source);
    r.normalize();
    double x = r.left;
    if (hAlign == kRightText)
        x = r.right - width;
    else if (hAlign != kLeftText)
        x = r.left + (r.getWidth() - width) / 2.;
    const double baselineY = r.top + r.getHeight() / 2. + pf->capHeight / 2.;
    CPoint p(x, baselineY);

    // Text wider or taller than the rectangle is not cut: only the clip
    // rectangle limits drawing.
    if (onDevice)
    {
        showDeviceText(shaped, p, antialias);
        return;
    }
    if (deviceAligned()) p = pixelAlign(p, false);
    showShapedText(shaped, p, antialias);
}

CGraphicsPath* CDrawContext::createGraphicsPath()
{
    return new CGraphicsPath();
}

void CDrawContext::finishPath(PathDrawMode mode)
{
    applyLineSettings();
    if (mode == kPathStroked)
    {
        applySource(state.frameColor);
        cairo_stroke(cr);
    }
    else
    {
        cairo_set_fill_rule(cr, mode == kPathFilledEvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                           : CAIRO_FILL_RULE_WINDING);
        applySource(state.fillColor);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
}

void CDrawContext::drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode,
                                    CGraphicsTransform* transformation)
{
    if (!path) return;
    cairo_new_path(cr);
    path->appendTo(cr, transformation);
    finishPath(mode);
}

namespace
{

void addStops(cairo_pattern_t* pattern, const CGradient& gradient, float globalAlpha)
{
    for (const auto& stop : gradient.getColorStops())
    {
        const CColor& c = stop.second;
        cairo_pattern_add_color_stop_rgba(pattern, stop.first, c.red / 255., c.green / 255.,
                                          c.blue / 255., (c.alpha / 255.) * globalAlpha);
    }
}

} // namespace

void CDrawContext::fillLinearGradient(CGraphicsPath* path, const CGradient& gradient,
                                      const CPoint& startPoint, const CPoint& endPoint,
                                      bool evenOdd, CGraphicsTransform* transformation)
{
    if (!path || !finite(startPoint) || !finite(endPoint)) return;
    Transform guard(*this, transformation ? *transformation : CGraphicsTransform());
    cairo_new_path(cr);
    path->appendTo(cr);
    cairo_pattern_t* pattern =
        cairo_pattern_create_linear(startPoint.x, startPoint.y, endPoint.x, endPoint.y);
    addStops(pattern, gradient, state.globalAlpha);
    cairo_set_source(cr, pattern);
    cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_set_antialias(cr, state.drawMode.antiAliasing() ? CAIRO_ANTIALIAS_DEFAULT
                                                          : CAIRO_ANTIALIAS_NONE);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

void CDrawContext::fillRadialGradient(CGraphicsPath* path, const CGradient& gradient,
                                      const CPoint& center, CCoord radius,
                                      const CPoint& originOffset, bool evenOdd,
                                      CGraphicsTransform* transformation)
{
    if (!path || !finite(center) || !finite(originOffset) || !std::isfinite(radius) || radius < 0.)
        return;
    Transform guard(*this, transformation ? *transformation : CGraphicsTransform());
    cairo_new_path(cr);
    path->appendTo(cr);
    cairo_pattern_t* pattern = cairo_pattern_create_radial(
        center.x + originOffset.x, center.y + originOffset.y, 0., center.x, center.y, radius);
    addStops(pattern, gradient, state.globalAlpha);
    cairo_set_source(cr, pattern);
    cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_set_antialias(cr, state.drawMode.antiAliasing() ? CAIRO_ANTIALIAS_DEFAULT
                                                          : CAIRO_ANTIALIAS_NONE);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

} // namespace VSTGUI
