#include "SkinBitmaps.h"

QorBitmapAutoReleaseHandler::~QorBitmapAutoReleaseHandler()
{
    delete wrapper;
    wrapper = nullptr;
}

const int SkinBitmapIds[SkinBitmapCount] = {90001, 91001, 90014, 90015, 90029, 90032, 90063,
                                            90064, 12140, 12175, 19910, 19925, 19928};

QorBitmapAutoReleaseHandler SkinBitmaps[SkinBitmapCount] = {
    QorBitmapAutoReleaseHandler(new Brelvik::CQorBitmapWrapper(90001)),
    QorBitmapAutoReleaseHandler(new Brelvik::CQorBitmapWrapper(91001)),
    QorBitmapAutoReleaseHandler(new Brelvik::CQorBitmapWrapper(90014)),
    QorBitmapAutoReleaseHandler(new Brelvik::CQorBitmapWrapper(90015)),
    QorBitmapAutoReleaseHandler(new Brelvik::CQorBitmapWrapper(90029)),
    QorBitmapAutoReleaseHandler(new Brelvik::CQorBitmapWrapper(90032)),
    QorBitmapAutoReleaseHandler(new Brelvik::CQorBitmapWrapper(90063)),
    QorBitmapAutoReleaseHandler(new Brelvik::CQorBitmapWrapper(90064)),
    QorBitmapAutoReleaseHandler(new Brelvik::CQorBitmapWrapper(12140)),
    QorBitmapAutoReleaseHandler(new Brelvik::CQorBitmapWrapper(12175)),
    QorBitmapAutoReleaseHandler(new Brelvik::CQorBitmapWrapper(19910)),
    QorBitmapAutoReleaseHandler(new Brelvik::CQorBitmapWrapper(19925)),
    QorBitmapAutoReleaseHandler(new Brelvik::CQorBitmapWrapper(19928)),
};

QorBitmap* findSkinBitmap(int imageId)
{
    for (int i = 0; i < SkinBitmapCount; ++i)
        if (SkinBitmapIds[i] == imageId) return SkinBitmaps[i].wrapper;
    return nullptr;
}
