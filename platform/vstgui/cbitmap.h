#pragma once

#include "vstgui/ccolor.h"
#include "vstgui/crect.h"
#include "vstgui/vstguibase.h"

#include <memory>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace VSTGUI
{

class CDrawContext;
class ScaledBitmapCopies;

class CResourceDescription
{
public:
    enum Type
    {
        kUnknownType,
        kIntegerType,
        kStringType
    };
    CResourceDescription() = default;
    explicit CResourceDescription(int32_t id) : type(kIntegerType), intId(id) {}
    explicit CResourceDescription(UTF8StringPtr name) : type(kStringType), name(name) {}

    Type type = kUnknownType;
    int32_t intId = 0;
    UTF8String name;
};

// Pixels in memory: a premultiplied ARGB32 cairo image surface. It is never
// tied to a window or display connection, so it may outlive VSTGUI::exit.
class PlatformBitmap : public ReferenceCounted
{
public:
    // Adopts the surface reference.
    explicit PlatformBitmap(cairo_surface_t* surface);
    ~PlatformBitmap() override;

    CPoint getSize() const; // in pixels
    double getScaleFactor() const { return scaleFactor; }
    void setScaleFactor(double f) { scaleFactor = f > 0. ? f : 1.; }
    cairo_surface_t* getSurface() const { return surface; }

    // Decoded images never change unless written through a pixel access; only they keep
    // resampled copies for drawing (surfaces that others draw into never do).
    bool keepsScaledCopies() const { return keepsCopies; }
    void setKeepsScaledCopies(bool keep);
    ScaledBitmapCopies& scaledCopies();
    // The pixels were written: copies made from the old ones go.
    void pixelsChanged();
    // Every pixel fully opaque, as far as is known (decoded images are looked at once).
    bool isOpaque() const { return opaque; }
    void setOpaque(bool o) { opaque = o; }

private:
    cairo_surface_t* surface;
    double scaleFactor = 1.;
    bool keepsCopies = false;
    bool opaque = false;
    std::unique_ptr<ScaledBitmapCopies> copies;
};

using PlatformBitmapPtr = SharedPointer<PlatformBitmap>;

class PlatformFactory
{
public:
    // A fully transparent bitmap; null for sizes below 1 or absurdly large.
    PlatformBitmapPtr createBitmap(const CPoint& pixelSize) const;
    // Decodes PNG bytes; null when they are not a PNG cairo can read.
    PlatformBitmapPtr createBitmapFromMemory(const void* data, uint32_t size) const;
};

const PlatformFactory& getPlatformFactory();

class CBitmap : public CBaseObject
{
public:
    CBitmap() = default;
    explicit CBitmap(const CResourceDescription& desc) : resourceDesc(desc) {}
    // A blank bitmap of the given logical size at the given scale.
    CBitmap(CCoord width, CCoord height, double scaleFactor = 1.);
    explicit CBitmap(const PlatformBitmapPtr& platformBitmap);
    ~CBitmap() override = default;

    // Draws the part of the bitmap that starts at offset (logical units)
    // into rect, clipped to rect.
    virtual void draw(CDrawContext* context, const CRect& rect, const CPoint& offset = CPoint(),
                      float alpha = 1.f);
    // Logical size: pixels of the first platform bitmap divided by its scale.
    virtual CCoord getWidth() const;
    virtual CCoord getHeight() const;
    CPoint getSize() const { return {getWidth(), getHeight()}; }

    PlatformBitmap* getPlatformBitmap() const;
    // The platform bitmap that best serves a context of the given scale.
    PlatformBitmap* getBestPlatformBitmapForScaleFactor(double scaleFactor) const;
    bool addBitmap(const PlatformBitmapPtr& platformBitmap);
    size_t getNumPlatformBitmaps() const { return bitmaps.size(); }

    const CResourceDescription& getResourceDescription() const { return resourceDesc; }

private:
    CResourceDescription resourceDesc;
    std::vector<PlatformBitmapPtr> bitmaps;
};

// Walks the pixels of a bitmap's first platform bitmap, row by row.
class CBitmapPixelAccess : public ReferenceCounted
{
public:
    // Null when the bitmap has no pixels yet.
    static CBitmapPixelAccess* create(CBitmap* bitmap, bool alphaPremultiplied = true);
    ~CBitmapPixelAccess() override;

    bool setPosition(uint32_t x, uint32_t y);
    // Next column, wrapping to the next row; false at the last pixel.
    bool operator++();
    // Previous column, wrapping to the previous row; false at (0, 0).
    bool operator--();
    void getColor(CColor& color) const;
    void setColor(const CColor& color);
    uint32_t getX() const { return x; }
    uint32_t getY() const { return y; }
    uint32_t getBitmapWidth() const { return width; }
    uint32_t getBitmapHeight() const { return height; }

private:
    CBitmapPixelAccess(CBitmap* bitmap, PlatformBitmap* pb, bool premultiplied);
    uint32_t* pixel() const;

    SharedPointer<CBitmap> bitmap;
    PlatformBitmapPtr platformBitmap;
    unsigned char* data = nullptr;
    int stride = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t x = 0;
    uint32_t y = 0;
    bool premultiplied;
};

} // namespace VSTGUI
