/*
 * Wraps one toolkit bitmap for the engine; without a bitmap, width and height answer 0 and pixel
 * access answers null.
 */
#include "CQorBitmapWrapper.h"

#include "CQorBitmap.h"
#include "CQorBitmapPixelAccessWrapper.h"

namespace Brelvik
{
CQorBitmapWrapper::CQorBitmapWrapper(int imageId)
    : bitmap(imageId == -1 ? nullptr : new CQorBitmap(imageId))
{
}

CQorBitmapWrapper::CQorBitmapWrapper(VSTGUI::CBitmap* b) : bitmap(b)
{
    if (bitmap) bitmap->remember();
}

CQorBitmapWrapper::~CQorBitmapWrapper()
{
    if (bitmap) bitmap->forget();
    bitmap = nullptr;
}

double CQorBitmapWrapper::getWidth()
{
    return bitmap ? bitmap->getWidth() : 0.0;
}

double CQorBitmapWrapper::getHeight()
{
    return bitmap ? bitmap->getHeight() : 0.0;
}

QorBitmapPixelAcces* CQorBitmapWrapper::createPixelAccess()
{
    if (!bitmap) return nullptr;
    // Requests premultiplied alpha; the new wrapper adopts the reference that create returns, even
    // when create returns null.
    return new CQorBitmapPixelAccessWrapper(VSTGUI::CBitmapPixelAccess::create(bitmap, true));
}
} // namespace Brelvik
