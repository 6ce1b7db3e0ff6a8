#pragma once

#include "CQorBitmapWrapper.h"

// The holder of one process-wide skin bitmap. Deleting it drops the module's
// reference to the wrapper: the controls that draw it hold one each, so an
// editor a host closes only after the module's static objects are gone (from
// its exit handler) still finds it; the last reference deletes it.
class QorBitmapAutoReleaseHandler
{
public:
    // Makes the bitmap of the skin image; nothing is decoded yet.
    QorBitmapAutoReleaseHandler(int imageId);
    virtual ~QorBitmapAutoReleaseHandler();
    QorBitmapAutoReleaseHandler(const QorBitmapAutoReleaseHandler&) = delete;
    QorBitmapAutoReleaseHandler& operator=(const QorBitmapAutoReleaseHandler&) = delete;

    int imageId() const;

    // Read directly by the users, who never delete it.
    Brelvik::CQorBitmapWrapper* wrapper;
};

// The skin bitmaps the editor panels draw, made at load and destroyed at
// unload: the eight designer pictures and the five images of the analyzer
// editor.
constexpr int SkinBitmapCount = 13;
extern QorBitmapAutoReleaseHandler SkinBitmaps[SkinBitmapCount];

// The skin bitmap of an image id, or null when it is not one of them.
QorBitmap* findSkinBitmap(int imageId);
