#pragma once

#include "CQorBitmapWrapper.h"

// The holder of one process-wide skin bitmap; deleting it deletes the wrapper.
class QorBitmapAutoReleaseHandler
{
public:
    explicit QorBitmapAutoReleaseHandler(Brelvik::CQorBitmapWrapper* wrapper) : wrapper(wrapper) {}
    virtual ~QorBitmapAutoReleaseHandler();
    QorBitmapAutoReleaseHandler(const QorBitmapAutoReleaseHandler&) = delete;
    QorBitmapAutoReleaseHandler& operator=(const QorBitmapAutoReleaseHandler&) = delete;

    // Read directly by the users, who never delete it.
    Brelvik::CQorBitmapWrapper* wrapper;
};

// The skin bitmaps the editor panels draw, made at load (nothing decoded yet)
// and destroyed at unload: the eight designer pictures and the five images of
// the analyzer editor.
constexpr int SkinBitmapCount = 13;
extern const int SkinBitmapIds[SkinBitmapCount];
extern QorBitmapAutoReleaseHandler SkinBitmaps[SkinBitmapCount];

// The skin bitmap of an image id, or null when it is not one of them.
QorBitmap* findSkinBitmap(int imageId);
