#include "SkinBitmaps.h"

#include "CQorBitmap.h"

QorBitmapAutoReleaseHandler::~QorBitmapAutoReleaseHandler()
{
    delete wrapper;
    wrapper = nullptr;
}

int QorBitmapAutoReleaseHandler::imageId() const
{
    // A handler's wrapper always holds the CQorBitmap made for its id.
    const auto* bitmap = wrapper ? static_cast<const CQorBitmap*>(wrapper->getCBitmap()) : nullptr;
    return bitmap ? bitmap->getImageId() : -1;
}

QorBitmapAutoReleaseHandler SkinBitmaps[SkinBitmapCount] = {
    90001, 91001, 90014, 90015, 90029, 90032, 90063, 90064, // designer credits
    12140, 12175, 19910, 19925, 19928,                      // analyzer editor
};

QorBitmap* findSkinBitmap(int imageId)
{
    for (const QorBitmapAutoReleaseHandler& handler : SkinBitmaps)
        if (handler.imageId() == imageId) return handler.wrapper;
    return nullptr;
}
