/*
 * Creates a draw context whose target is a new platform bitmap, sized in pixels as the logical
 * size times the scale factor. The bitmap is released when the context is destroyed.
 */
#include "vstgui/coffscreencontext.h"

#include <cairo.h>

#include <cmath>

namespace VSTGUI
{

SharedPointer<COffscreenContext> COffscreenContext::create(CFrame* frame, CCoord width,
                                                           CCoord height, double scaleFactor)
{
    (void)frame;
    // Rejects zero, negative, NaN and infinite factors.
    if (!(scaleFactor > 0.) || !std::isfinite(scaleFactor)) return {};
    // A width of 100 and height of 50 at factor 2 asks for 200 by 100 pixels.
    auto pb = getPlatformFactory().createBitmap(CPoint(width * scaleFactor, height * scaleFactor));
    if (!pb) return {};
    pb->setScaleFactor(scaleFactor);
    auto* bitmap = new CBitmap(pb);
    cairo_t* cr = cairo_create(pb->getSurface());
    auto* context = new COffscreenContext(cr, bitmap, CRect(0, 0, width, height), scaleFactor);
    // This drops only this function's own reference from cairo_create.
    cairo_destroy(cr);
    return owned(context);
}

COffscreenContext::COffscreenContext(cairo_t* cr, CBitmap* b, const CRect& rect, double scale)
    : CDrawContext(cr, rect, scale), bitmap(b)
{
}

COffscreenContext::~COffscreenContext()
{
    bitmap->forget();
}

} // namespace VSTGUI
