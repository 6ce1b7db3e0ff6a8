#pragma once

#include "QorResource.h"

#include "vstgui/cbitmap.h"

namespace Brelvik
{
// A QorBitmap over one toolkit bitmap it holds a reference to: a skin image by
// id, or an image made elsewhere (an offscreen context's). Not reference
// counted: remember and forget do nothing, the owner deletes it.
class CQorBitmapWrapper : public QorBitmap
{
public:
    // Id -1 gives an empty wrapper; any other id a new CQorBitmap.
    explicit CQorBitmapWrapper(int imageId);
    // Takes a reference of its own to `bitmap` (which may be null).
    explicit CQorBitmapWrapper(VSTGUI::CBitmap* bitmap);
    ~CQorBitmapWrapper() override;
    CQorBitmapWrapper(const CQorBitmapWrapper&) = delete;
    CQorBitmapWrapper& operator=(const CQorBitmapWrapper&) = delete;

    void remember() override {}
    void forget() override {}
    double getWidth() override;
    double getHeight() override;
    QorBitmapPixelAcces* createPixelAccess() override;

    VSTGUI::CBitmap* getCBitmap() const { return bitmap; }

private:
    VSTGUI::CBitmap* bitmap;
};
} // namespace Brelvik
