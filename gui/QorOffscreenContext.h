#pragma once

#include "QorDrawContext.h"

// A draw context on a bitmap of its own, reference counted. Drawing can be
// shifted by an origin; copyTo draws the bitmap into a control's context.
class QorOffscreenContext : public QorDrawContext
{
public:
    virtual void remember() = 0;
    virtual void forget() = 0;
    virtual void setOrigin(const QorPoint& origin) = 0;
    virtual void copyTo(QorDrawContext* target, const QorRect& rect) = 0;
    // A new bitmap over the context's image, owned by the caller; null when the
    // context has no image.
    virtual QorBitmap* getBitmap() = 0;
};
