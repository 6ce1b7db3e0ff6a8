/*
 * Implements the DrawOperations functions as guarded calls on a VSTGUI CDrawContext. Each checks
 * the context first and maps or checks any value that must fit a toolkit enumeration: a style
 * outside the three toolkit styles draws nothing, an unknown cap or join falls back to butt or
 * miter, and an unknown alignment centres. Bitmaps, fonts, paths and gradients are downcast to
 * their VSTGUI wrappers, and one of another kind, or one with no toolkit object inside, makes the
 * call do nothing. drawDot, drawStringRotated and the matrix fills undo their temporary state
 * changes before returning.
 */
#include "DrawOperations.h"

#include "CQorBitmapWrapper.h"
#include "CQorFontWrapper.h"
#include "QorGraphicsPath_VSTGUI.h"
#include "SafeText.h"
#include "VstguiConversions.h"

#include "vstgui/cdrawcontext.h"

#include <algorithm>

namespace Brelvik::DrawOperations
{
namespace
{
// The int is cast to CDrawStyle only after it passes this check, so the cast only ever sees one of
// these three values.
bool validStyle(int style)
{
    return style == VSTGUI::kDrawStroked || style == VSTGUI::kDrawFilled ||
           style == VSTGUI::kDrawFilledAndStroked;
}

VSTGUI::CHoriTxtAlign toAlignment(int alignment)
{
    // Any other value, including one out of range, centres the text.
    switch (alignment)
    {
    case QorAlignLeft:
        return VSTGUI::kLeftText;
    case QorAlignRight:
        return VSTGUI::kRightText;
    default:
        return VSTGUI::kCenterText;
    }
}

// Pushes a transform only when it is not the identity, and pops it again.
class OptionalTransform
{
public:
    // toTransform turns the six doubles, or null, into a toolkit transform; isInvariant is the
    // identity test, and pushed records whether a push happened so the destructor pops exactly
    // that.
    OptionalTransform(CDrawContext* context, const double* matrix)
        : context(context), transform(toTransform(matrix)), pushed(!transform.isInvariant())
    {
        if (pushed) context->pushTransform(transform);
    }
    // Popping on scope exit keeps the fill under it transformed and leaves the context's transform
    // stack as it was.
    ~OptionalTransform()
    {
        if (pushed) context->popTransform();
    }
    // Not copyable, because a copy would pop a second time.
    OptionalTransform(const OptionalTransform&) = delete;
    OptionalTransform& operator=(const OptionalTransform&) = delete;

private:
    CDrawContext* context;
    VSTGUI::CGraphicsTransform transform;
    bool pushed;
};

// The toolkit path and gradient unwrapped from the interface objects; they are set only when
// fillInputs succeeds.
struct FillInputs
{
    VSTGUI::CGraphicsPath* path;
    VSTGUI::CGradient* gradient;
};

bool fillInputs(CDrawContext* context, QorGraphicsPath* path, QorGradient* gradient,
                FillInputs& out)
{
    auto* p = dynamic_cast<QorGraphicsPath_VSTGUI*>(path);
    auto* g = dynamic_cast<QorGradient_VSTGUI*>(gradient);
    // A null context, a wrapper of another implementation, or a wrapper with no toolkit object
    // fails, and the fill is skipped.
    if (!context || !p || !g || !p->getCGraphicsPath() || !g->getCGradient()) return false;
    out = FillInputs{p->getCGraphicsPath(), g->getCGradient()};
    return true;
}
} // namespace

void setLineWidth(CDrawContext* context, double width)
{
    if (context) context->setLineWidth(width);
}

void setLineStyle(CDrawContext* context, int lineCap, int lineJoin, double dashPhase,
                  unsigned dashCount, const double* dashLengths)
{
    if (!context) return;
    using VSTGUI::CLineStyle;
    // Values 0 to 2 are cast straight to the toolkit enumerations, which use the same numbering;
    // for example, lineCap 7 becomes butt and lineJoin -1 becomes miter.
    const auto cap =
        lineCap >= 0 && lineCap <= 2 ? CLineStyle::LineCap(lineCap) : CLineStyle::kLineCapButt;
    const auto join = lineJoin >= 0 && lineJoin <= 2 ? CLineStyle::LineJoin(lineJoin)
                                                     : CLineStyle::kLineJoinMiter;
    // Dashes only when a positive count and an array are both given; a zero count or a null array
    // draws a solid line.
    const bool dashed = dashCount > 0 && dashLengths;
    context->setLineStyle(
        CLineStyle(cap, join, dashPhase, dashed ? dashCount : 0, dashed ? dashLengths : nullptr));
}

void setSolidLineStyle(CDrawContext* context)
{
    // A style of its own, not the toolkit's kLineSolid: that is a static object,
    // and a host may have an open editor paint after the module's statics are gone.
    if (context) context->setLineStyle(VSTGUI::CLineStyle());
}

void drawLine(CDrawContext* context, const QorPoint& from, const QorPoint& to)
{
    if (context) context->drawLine(toCPoint(from), toCPoint(to));
}

void drawRect(CDrawContext* context, const QorRect& rect, int style)
{
    if (context && validStyle(style)) context->drawRect(toCRect(rect), VSTGUI::CDrawStyle(style));
}

void drawArc(CDrawContext* context, const QorRect& rect, float startAngle, float endAngle,
             int style)
{
    if (context && validStyle(style))
        context->drawArc(toCRect(rect), startAngle, endAngle, VSTGUI::CDrawStyle(style));
}

void drawEllipse(CDrawContext* context, const QorRect& rect, int style)
{
    if (context && validStyle(style))
        context->drawEllipse(toCRect(rect), VSTGUI::CDrawStyle(style));
}

void drawPoint(CDrawContext* context, const QorPoint& point, const SkinColor* color)
{
    if (context) context->drawPoint(toCPoint(point), toCColor(color));
}

void drawDot(CDrawContext* context, const QorPoint& point, const SkinColor* color)
{
    if (!context) return;
    // Fills a 0.5 by 0.5 square centred on the point: (10,10) fills (9.75,9.75) to (10.25,10.25).
    // The save and restore keep the caller's line width and fill color.
    context->saveGlobalState();
    context->setLineWidth(0.5);
    context->setFillColor(toCColor(color));
    context->drawRect(VSTGUI::CRect(point.x - 0.25, point.y - 0.25, point.x + 0.25, point.y + 0.25),
                      VSTGUI::kDrawFilled);
    context->restoreGlobalState();
}

void drawPolygon(CDrawContext* context, const QorPoint* points, int count, int style)
{
    if (!context || !validStyle(style)) return;
    // A null array or a non-positive count still calls the toolkit, with an empty list.
    CDrawContext::PointList list;
    if (points && count > 0)
    {
        list.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            list.push_back(toCPoint(points[i]));
    }
    context->drawPolygon(list, VSTGUI::CDrawStyle(style));
}

void drawBitmap(CDrawContext* context, QorBitmap* bitmap, const QorRect& dest,
                const QorPoint& offset, float alpha)
{
    auto* wrapper = dynamic_cast<CQorBitmapWrapper*>(bitmap);
    if (!context || !wrapper || !wrapper->getCBitmap()) return;
    wrapper->getCBitmap()->draw(context, toCRect(dest), toCPoint(offset), alpha);
}

void drawString(CDrawContext* context, const char* text, const QorPoint& point)
{
    // The final true asks the toolkit for antialiased text.
    if (context) context->drawString(SafeText(text).get(), toCPoint(point), true);
}

void drawString(CDrawContext* context, const char* text, const QorRect& rect, int alignment)
{
    if (context)
        context->drawString(SafeText(text).get(), toCRect(rect), toAlignment(alignment), true);
}

void setFont(CDrawContext* context, QorFont* font)
{
    auto* wrapper = dynamic_cast<CQorFontWrapper*>(font);
    if (!context || !wrapper || !wrapper->getFontDesc()) return;
    // Fonts are compared as objects, so setting the current font again does no work.
    if (context->getFont() != wrapper->getFontDesc()) context->setFont(wrapper->getFontDesc());
}

void clearRect(CDrawContext* context, const QorRect& rect)
{
    if (context) context->clearRect(toCRect(rect));
}

void drawStringRotated(CDrawContext* context, const char* text, const QorPoint& point, double angle,
                       double size, const SkinColor* background, RotatedBox box)
{
    if (!context) return;
    // Cleaned once, so the text that is measured is the same text that is drawn.
    const SafeText safe(text);
    // A text that cannot be measured still gets an empty, well-formed box.
    const double width = std::max(getStringWidth(context, safe.get()), 0.0);
    // The negated test also catches NaN. A zero, negative or NaN size takes the current font's
    // size, or 12 when there is no font.
    if (!(size > 0.0)) size = context->getFont() ? context->getFont()->getSize() : 12.0;

    context->saveGlobalState();
    {
        VSTGUI::CGraphicsTransform transform;
        transform.translate(point.x, point.y).rotate(angle, VSTGUI::CPoint(point.x, point.y));
        // The scoped Transform holds the rotation until the inner block ends, which is before
        // restoreGlobalState runs.
        CDrawContext::Transform rotated(*context, transform);
        // In the rotated frame the box runs from 0 to the text width and from -size to 0. For
        // width 40 and size 12 it is (0,-12,40,0), widened to right 44 when it is filled with
        // WidenedWhenVisible.
        VSTGUI::CRect textBox(0, -size, width, 0);
        // AlwaysExact fills even when the background is null or transparent; WidenedWhenVisible
        // fills only for a background whose alpha is not zero.
        const bool fill = box == RotatedBox::AlwaysExact || (background && background->alpha != 0);
        if (fill)
        {
            if (box == RotatedBox::WidenedWhenVisible) textBox.right = width + 4;
            context->setFillColor(toCColor(background));
            context->drawRect(textBox, VSTGUI::kDrawFilled);
        }
        // The text is centred in the box, so the widening adds 2 on each side of it.
        context->drawString(safe.get(), textBox, VSTGUI::kCenterText, true);
    }
    context->restoreGlobalState();
}

void setFillColor(CDrawContext* context, const SkinColor* color)
{
    if (context) context->setFillColor(toCColor(color));
}

void setFrameColor(CDrawContext* context, const SkinColor* color)
{
    if (context) context->setFrameColor(toCColor(color));
}

void setFontColor(CDrawContext* context, const SkinColor* color)
{
    if (context) context->setFontColor(toCColor(color));
}

void setClipRect(CDrawContext* context, const QorRect& rect)
{
    if (context) context->setClipRect(toCRect(rect));
}

QorRect getClipRect(CDrawContext* context)
{
    if (!context) return QorRect{0, 0, 0, 0};
    VSTGUI::CRect clip;
    context->getClipRect(clip);
    // Swaps inverted edges, so callers never receive a negative width or height.
    clip.normalize();
    return toQorRect(clip);
}

void resetClipRect(CDrawContext* context)
{
    if (context) context->resetClipRect();
}

void beginDraw(CDrawContext* context)
{
    if (context) context->beginDraw();
}

void endDraw(CDrawContext* context)
{
    if (context) context->endDraw();
}

void setDrawMode(CDrawContext* context, unsigned mode)
{
    if (context) context->setDrawMode(VSTGUI::CDrawMode(mode));
}

double getStringWidth(CDrawContext* context, const char* text)
{
    if (!context) return 0.0;
    const VSTGUI::CFontRef font = context->getFont();
    // Without a font or its platform font nothing can be measured; -1 keeps that apart from the 0
    // of an empty text.
    if (!font || !font->getPlatformFont()) return -1.0;
    return context->getStringWidth(SafeText(text).get());
}

QorGradient* createGradient(double offset1, double offset2, const SkinColor* color1,
                            const SkinColor* color2)
{
    // Made without any context; it returns a new wrapper around the toolkit gradient, or null when
    // the toolkit makes none.
    VSTGUI::CGradient* gradient =
        VSTGUI::CGradient::create(offset1, offset2, toCColor(color1), toCColor(color2));
    return gradient ? new QorGradient_VSTGUI(gradient) : nullptr;
}

QorGraphicsPath* createGraphicsPath(CDrawContext* context)
{
    VSTGUI::CGraphicsPath* path = context ? context->createGraphicsPath() : nullptr;
    return path ? new QorGraphicsPath_VSTGUI(path) : nullptr;
}

void drawGraphicsPath(CDrawContext* context, QorGraphicsPath* path, int mode)
{
    auto* p = dynamic_cast<QorGraphicsPath_VSTGUI*>(path);
    if (!context || !p || !p->getCGraphicsPath()) return;
    // Any other mode value strokes the path.
    const auto drawMode = mode == QorPathFilled          ? CDrawContext::kPathFilled
                          : mode == QorPathFilledEvenOdd ? CDrawContext::kPathFilledEvenOdd
                                                         : CDrawContext::kPathStroked;
    context->drawGraphicsPath(p->getCGraphicsPath(), drawMode);
}

void fillLinearGradient(CDrawContext* context, QorGraphicsPath* path, QorGradient* gradient,
                        const QorPoint& start, const QorPoint& end, bool evenOdd,
                        const double* matrix)
{
    // Value-initialised, so both members are null until fillInputs fills them.
    FillInputs in{};
    if (!fillInputs(context, path, gradient, in)) return;
    // Made after the checks, so a failed input pushes nothing; it pops when the function returns,
    // after the fill.
    OptionalTransform transform(context, matrix);
    context->fillLinearGradient(in.path, *in.gradient, toCPoint(start), toCPoint(end), evenOdd);
}

void fillRadialGradient(CDrawContext* context, QorGraphicsPath* path, QorGradient* gradient,
                        const QorPoint& center, double radius, const QorPoint& originOffset,
                        bool evenOdd, const double* matrix)
{
    FillInputs in{};
    if (!fillInputs(context, path, gradient, in)) return;
    OptionalTransform transform(context, matrix);
    context->fillRadialGradient(in.path, *in.gradient, toCPoint(center), radius,
                                toCPoint(originOffset), evenOdd);
}
} // namespace Brelvik::DrawOperations
