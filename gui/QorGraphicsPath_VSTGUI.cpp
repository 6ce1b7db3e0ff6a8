/*
 * Wraps a VSTGUI graphics path and gradient behind the format-neutral path and gradient
 * interfaces, converting Qor points, rectangles and skin colours with the conversion helpers on
 * the way in and out. Each wrapper holds one reference to its toolkit object. Every method checks
 * that pointer first, so once release has dropped the reference and nulled it, edits do nothing
 * and queries return zeros or false. Destruction goes through release, and a gradient rebuild also
 * releases the old object before making a new one.
 */
#include "QorGraphicsPath_VSTGUI.h"

#include "VstguiConversions.h"

namespace Brelvik
{
using Element = VSTGUI::CGraphicsPath::Element;

QorGraphicsPath_VSTGUI::~QorGraphicsPath_VSTGUI()
{
    // The single held reference is dropped here; release nulls the pointer, so an earlier explicit
    // release is not repeated.
    release();
}

void QorGraphicsPath_VSTGUI::addArc(const QorRect& rect, double startAngle, double endAngle,
                                    bool clockwise)
{
    if (path) path->addArc(toCRect(rect), startAngle, endAngle, clockwise);
}

void QorGraphicsPath_VSTGUI::addEllipse(const QorRect& rect)
{
    if (path) path->addEllipse(toCRect(rect));
}

void QorGraphicsPath_VSTGUI::addRect(const QorRect& rect)
{
    if (path) path->addRect(toCRect(rect));
}

void QorGraphicsPath_VSTGUI::addPath(QorGraphicsPath* other)
{
    // A path from another backend fails the cast and is silently ignored.
    auto* source = dynamic_cast<QorGraphicsPath_VSTGUI*>(other);
    if (!path || !source || !source->path) return;
    // Copy first: appending a path to itself must add its elements once.
    VSTGUI::CGraphicsPath snapshot;
    // Appending a path to itself would otherwise read elements while they are being added.
    snapshot.addPath(*source->path);
    path->addPath(snapshot);
}

void QorGraphicsPath_VSTGUI::addLine(const QorPoint& to)
{
    if (path) path->addLine(toCPoint(to));
}

void QorGraphicsPath_VSTGUI::addBezierCurve(const QorPoint& control1, const QorPoint& control2,
                                            const QorPoint& end)
{
    if (path) path->addBezierCurve(toCPoint(control1), toCPoint(control2), toCPoint(end));
}

void QorGraphicsPath_VSTGUI::beginSubpath(const QorPoint& start)
{
    if (path) path->beginSubpath(toCPoint(start));
}

void QorGraphicsPath_VSTGUI::closeSubpath()
{
    if (path) path->closeSubpath();
}

void QorGraphicsPath_VSTGUI::addRoundRect(const QorRect& rect, double radius)
{
    if (path) path->addRoundRect(toCRect(rect), radius);
}

bool QorGraphicsPath_VSTGUI::hitTest(const QorPoint& point, bool evenOdd, const double* matrix)
{
    if (!path) return false;
    const VSTGUI::CGraphicsTransform transform = toTransform(matrix);
    // Without a matrix the test runs untransformed; the converted transform is only passed when
    // one was given.
    return path->hitTest(toCPoint(point), evenOdd, matrix ? &transform : nullptr);
}

QorPoint QorGraphicsPath_VSTGUI::getCurrentPosition()
{
    if (!path || path->getElements().empty()) return QorPoint{0, 0};
    const Element& last = path->getElements().back();
    // The position is taken from the last element alone. An ellipse ends at its bottom centre
    // (rect 10..30 wide, bottom 50 gives (20, 50)), a rectangle at its top-left corner. Arcs and
    // closed subpaths fall through to (0, 0).
    switch (last.type)
    {
    case Element::kEllipse:
        return QorPoint{last.rect.left + (last.rect.right - last.rect.left) * 0.5,
                        last.rect.bottom};
    case Element::kRect:
        return QorPoint{last.rect.left, last.rect.top};
    case Element::kLine:
    case Element::kBezierCurve:
    case Element::kBeginSubpath:
        return toQorPoint(last.point);
    case Element::kArc:
    case Element::kCloseSubpath:
        break;
    }
    return QorPoint{0, 0};
}

QorRect QorGraphicsPath_VSTGUI::getBoundingBox()
{
    return path ? toQorRect(path->getBoundingBox()) : QorRect{0, 0, 0, 0};
}

void QorGraphicsPath_VSTGUI::release()
{
    // Nulling the pointer makes later calls no-ops and keeps the destructor from forgetting a
    // second time.
    if (path) path->forget();
    path = nullptr;
}

QorGradient_VSTGUI::~QorGradient_VSTGUI()
{
    release();
}

void QorGradient_VSTGUI::addColorStop(double position, const SkinColor* color)
{
    if (!gradient) return;
    // Written so that NaN, which compares false everywhere, lands on 0.
    const double clamped = position > 1.0 ? 1.0 : (position >= 0.0 ? position : 0.0);
    gradient->addColorStop(clamped, toCColor(color));
}

void QorGradient_VSTGUI::release()
{
    if (gradient) gradient->forget();
    gradient = nullptr;
}

void QorGradient_VSTGUI::rebuild(double offset1, double offset2, const SkinColor* color1,
                                 const SkinColor* color2)
{
    // If create returns null, the wrapper stays empty and later color stops are ignored.
    release();
    gradient = VSTGUI::CGradient::create(offset1, offset2, toCColor(color1), toCColor(color2));
}
} // namespace Brelvik
