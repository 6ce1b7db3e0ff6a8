#pragma once

#include "vstgui/cdrawcontext.h"

namespace VSTGUI
{

class CFrame;

// A draw context on a bitmap of its own. The bitmap holds width x height
// logical units at the scale factor, so drawing stays sharp at any zoom.
class COffscreenContext : public CDrawContext
{
public:
    // frame may be null; null result when the size is not drawable.
    static SharedPointer<COffscreenContext> create(CFrame* frame, CCoord width, CCoord height,
                                                   double scaleFactor = 1.);
    ~COffscreenContext() override;

    CBitmap* getBitmap() const { return bitmap; }
    CCoord getWidth() const { return bitmap->getWidth(); }
    CCoord getHeight() const { return bitmap->getHeight(); }

private:
    COffscreenContext(cairo_t* cr, CBitmap* bitmap, const CRect& rect, double scaleFactor);
    CBitmap* bitmap;
};

} // namespace VSTGUI
