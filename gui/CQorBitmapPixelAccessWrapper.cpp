/*
 * Passes pixel walking and colour reads and writes to a held toolkit pixel access, converting
 * colours to and from four bytes in RGBA order. The wrapper deletes itself when forget reports
 * that its last reference is gone.
 */
#include "CQorBitmapPixelAccessWrapper.h"

namespace Brelvik
{
void CQorBitmapPixelAccessWrapper::remember()
{
    held.remember();
}

void CQorBitmapPixelAccessWrapper::forget()
{
    if (held.forget()) delete this;
}

bool CQorBitmapPixelAccessWrapper::setPosition(unsigned x, unsigned y)
{
    // The bounds are checked before the toolkit sees the position; an x equal to the width is
    // already out of range.
    if (!pixels() || x >= pixels()->getBitmapWidth() || y >= pixels()->getBitmapHeight())
        return false;
    return pixels()->setPosition(x, y);
}

bool CQorBitmapPixelAccessWrapper::nextPixel()
{
    // A null access answers false without moving; otherwise the result is whether the toolkit
    // could step.
    return pixels() && ++*pixels();
}

bool CQorBitmapPixelAccessWrapper::previousPixel()
{
    return pixels() && --*pixels();
}

unsigned CQorBitmapPixelAccessWrapper::getX()
{
    return pixels() ? pixels()->getX() : 0;
}

unsigned CQorBitmapPixelAccessWrapper::getY()
{
    return pixels() ? pixels()->getY() : 0;
}

void CQorBitmapPixelAccessWrapper::getColor(unsigned char* rgba)
{
    if (!pixels() || !rgba) return;
    VSTGUI::CColor c;
    pixels()->getColor(c);
    // The bytes are written red, green, blue, alpha, the same order that setColor reads.
    rgba[0] = c.red;
    rgba[1] = c.green;
    rgba[2] = c.blue;
    rgba[3] = c.alpha;
}

void CQorBitmapPixelAccessWrapper::setColor(const unsigned char* rgba)
{
    if (pixels() && rgba) pixels()->setColor(VSTGUI::CColor(rgba[0], rgba[1], rgba[2], rgba[3]));
}
} // namespace Brelvik
