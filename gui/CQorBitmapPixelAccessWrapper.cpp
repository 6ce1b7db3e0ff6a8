#include "CQorBitmapPixelAccessWrapper.h"

namespace Brelvik
{
CQorBitmapPixelAccessWrapper::~CQorBitmapPixelAccessWrapper()
{
    if (access) access->forget();
}

void CQorBitmapPixelAccessWrapper::remember()
{
    if (access) access->remember();
    ++refCount;
}

void CQorBitmapPixelAccessWrapper::forget()
{
    if (refCount == 1)
    {
        delete this;
        return;
    }
    if (access) access->forget();
    --refCount;
}

bool CQorBitmapPixelAccessWrapper::setPosition(unsigned x, unsigned y)
{
    if (!access || x >= access->getBitmapWidth() || y >= access->getBitmapHeight()) return false;
    return access->setPosition(x, y);
}

bool CQorBitmapPixelAccessWrapper::nextPixel()
{
    return access && ++*access;
}

bool CQorBitmapPixelAccessWrapper::previousPixel()
{
    return access && --*access;
}

unsigned CQorBitmapPixelAccessWrapper::getX()
{
    return access ? access->getX() : 0;
}

unsigned CQorBitmapPixelAccessWrapper::getY()
{
    return access ? access->getY() : 0;
}

void CQorBitmapPixelAccessWrapper::getColor(unsigned char* rgba)
{
    if (!access || !rgba) return;
    VSTGUI::CColor c;
    access->getColor(c);
    rgba[0] = c.red;
    rgba[1] = c.green;
    rgba[2] = c.blue;
    rgba[3] = c.alpha;
}

void CQorBitmapPixelAccessWrapper::setColor(const unsigned char* rgba)
{
    if (access && rgba) access->setColor(VSTGUI::CColor(rgba[0], rgba[1], rgba[2], rgba[3]));
}
} // namespace Brelvik
