/*
 * Draws into a toolkit offscreen bitmap through the shared DrawOperations helpers, shifting
 * rectangle-based calls and the pen by the context's origin. The wrapper keeps its own reference
 * count, starting at one for its maker, and holds one reference to the toolkit context until it is
 * deleted. The drawing leaves through copyTo, which paints the bitmap into a control's context
 * while that control draws, or through getBitmap, which returns a new wrapper around the bitmap.
 */
#include "CQorOffscreenContextWrapper.h"

#include "CQorBitmapWrapper.h"
#include "QorDrawContext_VSTGUI.h"
#include "VstguiConversions.h"

namespace Brelvik
{
namespace ops = DrawOperations;

CQorOffscreenContextWrapper::CQorOffscreenContextWrapper(VSTGUI::COffscreenContext* context)
    : DrawContextOnVSTGUI(QorPoint{0, 0}), offscreen(context)
{
    if (offscreen) offscreen->remember();
}

CQorOffscreenContextWrapper::~CQorOffscreenContextWrapper()
{
    if (offscreen) offscreen->forget();
    offscreen = nullptr;
}

void CQorOffscreenContextWrapper::forget()
{
    // The count starts at one, so a single forget from the maker deletes the wrapper.
    if (--refCount == 0) delete this;
}

void CQorOffscreenContextWrapper::copyTo(QorDrawContext* targetContext, const QorRect& rect)
{
    // Only a control's context during its draw has somewhere to copy to.
    auto* control = dynamic_cast<QorDrawContext_VSTGUI*>(targetContext);
    VSTGUI::CDrawContext* destination = control ? control->getCurrentContext() : nullptr;
    if (!offscreen || !offscreen->getBitmap() || !destination) return;
    // The whole bitmap is drawn from its top-left corner into rect, without the origin shift.
    offscreen->getBitmap()->draw(destination, toCRect(rect), VSTGUI::CPoint(0, 0), 1.0f);
}

QorBitmap* CQorOffscreenContextWrapper::getBitmap()
{
    // Each call returns a new wrapper that the caller must delete, because the bitmap wrapper's
    // remember and forget do nothing; the wrapper takes its own reference to the bitmap.
    return offscreen ? new CQorBitmapWrapper(offscreen->getBitmap()) : nullptr;
}

void CQorOffscreenContextWrapper::setLineWidth(double width)
{
    // The width is halved before it reaches the toolkit: a width of 2 is drawn as 1.
    ops::setLineWidth(offscreen, width / 2);
}

void CQorOffscreenContextWrapper::moveTo(const QorPoint& point)
{
    // moveTo draws nothing; it stores the shifted point where the next lineTo starts.
    pen = offsetPoint(point, origin);
}

void CQorOffscreenContextWrapper::lineTo(const QorPoint& point)
{
    const QorPoint to = offsetPoint(point, origin);
    ops::drawLine(offscreen, pen, to);
    // The pen moves to the end of each line, so successive lineTo calls draw a connected path.
    pen = to;
}

void CQorOffscreenContextWrapper::drawRect(const QorRect& rect, int style)
{
    ops::drawRect(offscreen, offsetRect(rect, origin), style);
}

void CQorOffscreenContextWrapper::drawArc(const QorRect& rect, float startAngle, float endAngle,
                                          int style)
{
    ops::drawArc(offscreen, offsetRect(rect, origin), startAngle, endAngle, style);
}

void CQorOffscreenContextWrapper::drawEllipse(const QorRect& rect, int style)
{
    ops::drawEllipse(offscreen, offsetRect(rect, origin), style);
}

void CQorOffscreenContextWrapper::drawPoint(const QorPoint& point, const SkinColor* color)
{
    ops::drawPoint(offscreen, offsetPoint(point, origin), color);
}

void CQorOffscreenContextWrapper::drawBitmap(QorBitmap* bitmap, const QorRect& dest,
                                             const QorPoint& offset, float alpha)
{
    // Only the destination is doubled, and the doubling happens before the origin shift: with
    // origin (10, 0), a destination of (5, 5, 15, 15) becomes (10, 10, 30, 30) and then (20, 10,
    // 40, 30).
    const QorRect doubled{dest.left * 2, dest.top * 2, dest.right * 2, dest.bottom * 2};
    ops::drawBitmap(offscreen, bitmap, offsetRect(doubled, origin), offset, alpha);
}

void CQorOffscreenContextWrapper::drawString(const char* text, const QorRect& rect, int alignment)
{
    ops::drawString(offscreen, text, offsetRect(rect, origin), alignment);
}

void CQorOffscreenContextWrapper::clearRect(const QorRect& rect)
{
    ops::clearRect(offscreen, offsetRect(rect, origin));
}

void CQorOffscreenContextWrapper::drawStringRotated(const char* text, const QorPoint& point,
                                                    const double& angle, double size,
                                                    const SkinColor* background)
{
    // The point goes through unshifted by the origin, unlike the rectangle that drawString
    // receives.
    ops::drawStringRotated(offscreen, text, point, angle, size, background,
                           ops::RotatedBox::AlwaysExact);
}

void CQorOffscreenContextWrapper::setClipRect(const QorRect& rect)
{
    ops::setClipRect(offscreen, offsetRect(rect, origin));
}

void CQorOffscreenContextWrapper::getClipRect(QorRect& rect)
{
    // Without a context the clip answers as an empty rectangle.
    if (!offscreen)
    {
        rect = QorRect{0, 0, 0, 0};
        return;
    }
    // Subtracting the origin undoes the shift that setClipRect applied: with origin (10, 10), a
    // clip set as (0, 0, 50, 50) is stored as (10, 10, 60, 60) and reads back as (0, 0, 50, 50).
    rect = offsetRect(ops::getClipRect(offscreen), QorPoint{-origin.x, -origin.y});
}
} // namespace Brelvik
