/*
 * Keeps bitmaps as cairo ARGB32 image surfaces, made blank or decoded from PNG bytes by
 * PlatformFactory after size limits are checked. A CBitmap holds representations of one logical
 * size at different scales; its size comes from the first, and getBestPlatformBitmapForScaleFactor
 * picks one for a given device scale. CBitmapPixelAccess reads and writes the first
 * representation's pixels in place, converting to or from straight colour on request. Writes go
 * through pixelsChanged, which drops cached scaled copies and the opaque mark.
 */
#include "vstgui/cbitmap.h"
#include "vstgui/cdrawcontext.h"
#include "vstgui/scaledbitmapcopies.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace VSTGUI
{

PlatformBitmap::PlatformBitmap(cairo_surface_t* s) : surface(s) {}

PlatformBitmap::~PlatformBitmap()
{
    copies.reset();
    if (surface) cairo_surface_destroy(surface);
}

void PlatformBitmap::setKeepsScaledCopies(bool keep)
{
    keepsCopies = keep;
    // Turning caching off drops any copies already made, and the opaque mark with them.
    if (!keep) pixelsChanged();
}

ScaledBitmapCopies& PlatformBitmap::scaledCopies()
{
    if (!copies) copies = std::make_unique<ScaledBitmapCopies>();
    return *copies;
}

void PlatformBitmap::pixelsChanged()
{
    if (copies) copies->clear();
    // Written pixels may no longer be opaque, so the mark is dropped rather than rechecked.
    opaque = false;
}

CPoint PlatformBitmap::getSize() const
{
    return CPoint(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
}

namespace
{

// Far beyond any skin image or zoomed window, small enough that a hostile
// size cannot ask for more than 128 MB of pixels.
constexpr double kMaxBitmapSide = 8192.;
// 32 Mi pixels at 4 bytes each is the 128 MB ceiling; the side limit alone allows 8192 x 8192 = 64
// Mi, so near-square sizes hit the area check first.
constexpr double kMaxBitmapArea = 32. * 1024. * 1024.;

bool sizeAcceptable(double w, double h)
{
    // Sizes stay doubles so huge or negative values are refused before any cast to int; NaN fails
    // every comparison and is refused too.
    return w >= 1. && h >= 1. && w <= kMaxBitmapSide && h <= kMaxBitmapSide &&
           w * h <= kMaxBitmapArea;
}

struct MemoryReader
{
    const unsigned char* data;
    uint32_t size;
    uint32_t pos;
};

cairo_status_t readFromMemory(void* closure, unsigned char* out, unsigned int length)
{
    auto* r = static_cast<MemoryReader*>(closure);
    // pos never passes size, so size - pos cannot wrap; a request past the end fails the read
    // instead of copying beyond the buffer.
    if (length > r->size - r->pos) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, r->data + r->pos, length);
    r->pos += length;
    return CAIRO_STATUS_SUCCESS;
}

bool everyPixelOpaque(cairo_surface_t* s)
{
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    if (!data) return false;
    for (int y = 0; y < h; ++y)
    {
        // Rows are addressed by stride, which may exceed width * 4; alpha is the top byte of each
        // native ARGB32 word.
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < w; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}

bool pngHeaderSizeAcceptable(const unsigned char* data, uint32_t size)
{
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Width and height sit big-endian at offsets 16 and 20, after the signature and the IHDR chunk
    // type at 12, so fewer than 24 bytes are refused.
    if (size < 24 || std::memcmp(data, signature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0)
        return false;
    auto be32 = [](const unsigned char* p)
    { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; };
    const uint32_t w = be32(data + 16);
    const uint32_t h = be32(data + 20);
    // Decided from the header alone, before cairo decodes anything: e.g. 100000 x 1 fails the side
    // limit, 6000 x 6000 (36 Mi pixels) the area limit.
    return sizeAcceptable(w, h);
}

} // namespace

PlatformBitmapPtr PlatformFactory::createBitmap(const CPoint& pixelSize) const
{
    // Fractional sizes round up so the surface covers the request, e.g. 100.2 x 50 gives 101 x 50.
    const double w = std::ceil(pixelSize.x);
    const double h = std::ceil(pixelSize.y);
    if (!sizeAcceptable(w, h)) return {};
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w), static_cast<int>(h));
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(s);
        return {};
    }
    return owned(new PlatformBitmap(s));
}

PlatformBitmapPtr PlatformFactory::createBitmapFromMemory(const void* data, uint32_t size) const
{
    if (!data || !pngHeaderSizeAcceptable(static_cast<const unsigned char*>(data), size)) return {};
    MemoryReader reader{static_cast<const unsigned char*>(data), size, 0};
    // readFromMemory refuses reads past the end, so a truncated PNG ends as an error status.
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readFromMemory, &reader);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(s);
        return {};
    }
    // Everything downstream works on premultiplied ARGB32.
    if (cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32)
    {
        // PNGs without alpha may decode to another format; painting with SOURCE copies them
        // unchanged into a new ARGB32 surface.
        const int w = cairo_image_surface_get_width(s);
        const int h = cairo_image_surface_get_height(s);
        cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(argb);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(s);
        s = argb;
    }
    auto bitmap = owned(new PlatformBitmap(s));
    // The opacity scan runs once here, since decoded pixels only change through a pixel access.
    bitmap->setKeepsScaledCopies(true);
    bitmap->setOpaque(everyPixelOpaque(s));
    return bitmap;
}

const PlatformFactory& getPlatformFactory()
{
    static const PlatformFactory factory;
    return factory;
}

CBitmap::CBitmap(CCoord width, CCoord height, double scaleFactor)
{
    // A zero, negative or NaN scale falls back to 1; pixels are logical size times scale, e.g. 100
    // x 40 at 2 gives 200 x 80.
    if (!(scaleFactor > 0.)) scaleFactor = 1.;
    if (auto pb =
            getPlatformFactory().createBitmap(CPoint(width * scaleFactor, height * scaleFactor)))
    {
        pb->setScaleFactor(scaleFactor);
        bitmaps.push_back(pb);
    }
}

CBitmap::CBitmap(const PlatformBitmapPtr& platformBitmap)
{
    if (platformBitmap) bitmaps.push_back(platformBitmap);
}

bool CBitmap::addBitmap(const PlatformBitmapPtr& platformBitmap)
{
    if (!platformBitmap) return false;
    // All representations must show the same logical size.
    if (!bitmaps.empty())
    {
        const CPoint a = bitmaps.front()->getSize();
        const CPoint b = platformBitmap->getSize();
        const double sa = bitmaps.front()->getScaleFactor();
        const double sb = platformBitmap->getScaleFactor();
        // Logical sizes must agree within half a unit: 200 x 80 at scale 2 and 100 x 40 at scale 1
        // both give 100 x 40.
        if (std::fabs(a.x / sa - b.x / sb) > 0.5 || std::fabs(a.y / sa - b.y / sb) > 0.5)
            return false;
    }
    bitmaps.push_back(platformBitmap);
    return true;
}

PlatformBitmap* CBitmap::getPlatformBitmap() const
{
    return bitmaps.empty() ? nullptr : bitmaps.front().get();
}

PlatformBitmap* CBitmap::getBestPlatformBitmapForScaleFactor(double scaleFactor) const
{
    PlatformBitmap* best = nullptr;
    for (const auto& b : bitmaps)
    {
        if (!best)
        {
            best = b.get();
            continue;
        }
        const double bs = best->getScaleFactor();
        const double s = b->getScaleFactor();
        // Prefer the smallest scale that is at least the device's; else the
        // largest there is.
        const bool bestEnough = bs >= scaleFactor;
        const bool enough = s >= scaleFactor;
        // E.g. scales 1, 2 and 3 for a device at 1.5: 2 replaces 1 as enough, and 3 is enough but
        // larger so 2 stays; for a device at 4 none is enough and 3, the largest, wins.
        if ((enough && (!bestEnough || s < bs)) || (!enough && !bestEnough && s > bs))
            best = b.get();
    }
    return best;
}

CCoord CBitmap::getWidth() const
{
    const PlatformBitmap* pb = getPlatformBitmap();
    return pb ? pb->getSize().x / pb->getScaleFactor() : 0.;
}

CCoord CBitmap::getHeight() const
{
    const PlatformBitmap* pb = getPlatformBitmap();
    return pb ? pb->getSize().y / pb->getScaleFactor() : 0.;
}

void CBitmap::draw(CDrawContext* context, const CRect& rect, const CPoint& offset, float alpha)
{
    if (!context) return;
    CRect clipped(rect);
    CRect clip;
    context->getClipRect(clip);
    // Only the visible part decides whether to draw; the context still gets the unclipped rect.
    clipped.bound(clip);
    if (clipped.isEmpty()) return;
    context->drawBitmap(this, rect, offset, alpha);
}

CBitmapPixelAccess* CBitmapPixelAccess::create(CBitmap* bitmap, bool alphaPremultiplied)
{
    PlatformBitmap* pb = bitmap ? bitmap->getPlatformBitmap() : nullptr;
    if (!pb) return nullptr;
    return new CBitmapPixelAccess(bitmap, pb, alphaPremultiplied);
}

CBitmapPixelAccess::CBitmapPixelAccess(CBitmap* b, PlatformBitmap* pb, bool pre)
    : bitmap(b), platformBitmap(pb), premultiplied(pre)
{
    cairo_surface_t* s = pb->getSurface();
    cairo_surface_flush(s);
    data = cairo_image_surface_get_data(s);
    stride = cairo_image_surface_get_stride(s);
    width = static_cast<uint32_t>(cairo_image_surface_get_width(s));
    height = static_cast<uint32_t>(cairo_image_surface_get_height(s));
}

CBitmapPixelAccess::~CBitmapPixelAccess()
{
    // Tells cairo its memory was changed directly; this runs even when nothing was written.
    cairo_surface_mark_dirty(platformBitmap->getSurface());
    platformBitmap->pixelsChanged();
}

uint32_t* CBitmapPixelAccess::pixel() const
{
    return reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride)) + x;
}

bool CBitmapPixelAccess::setPosition(uint32_t px, uint32_t py)
{
    if (px >= width || py >= height) return false;
    x = px;
    y = py;
    return true;
}

bool CBitmapPixelAccess::operator++()
{
    if (x + 1 < width)
    {
        ++x;
        return true;
    }
    if (y + 1 < height)
    {
        x = 0;
        ++y;
        return true;
    }
    return false;
}

bool CBitmapPixelAccess::operator--()
{
    if (x > 0)
    {
        --x;
        return true;
    }
    if (y > 0)
    {
        x = width - 1;
        --y;
        return true;
    }
    return false;
}

void CBitmapPixelAccess::getColor(CColor& c) const
{
    if (!data) return;
    const uint32_t p = *pixel();
    c.alpha = uint8_t(p >> 24);
    c.red = uint8_t(p >> 16);
    c.green = uint8_t(p >> 8);
    c.blue = uint8_t(p);
    // Straight colour is recovered by dividing by alpha with rounding, e.g. premultiplied red 64
    // at alpha 128 gives (64 * 255 + 64) / 128 = 128; alpha 0 and 255 keep the stored values.
    if (!premultiplied && c.alpha != 0 && c.alpha != 255)
    {
        c.red = uint8_t(std::min(255, (c.red * 255 + c.alpha / 2) / c.alpha));
        c.green = uint8_t(std::min(255, (c.green * 255 + c.alpha / 2) / c.alpha));
        c.blue = uint8_t(std::min(255, (c.blue * 255 + c.alpha / 2) / c.alpha));
    }
}

void CBitmapPixelAccess::setColor(const CColor& c)
{
    if (!data) return;
    platformBitmap->pixelsChanged();
    uint32_t r = c.red, g = c.green, b = c.blue;
    if (premultiplied)
    {
        // Premultiplied channels cannot exceed alpha.
        r = std::min<uint32_t>(r, c.alpha);
        g = std::min<uint32_t>(g, c.alpha);
        b = std::min<uint32_t>(b, c.alpha);
    }
    else
    {
        // Straight colour is scaled by alpha with rounding, e.g. red 200 at alpha 128 gives (25600
        // + 127) / 255 = 100.
        r = (r * c.alpha + 127) / 255;
        g = (g * c.alpha + 127) / 255;
        b = (b * c.alpha + 127) / 255;
    }
    *pixel() = (uint32_t(c.alpha) << 24) | (r << 16) | (g << 8) | b;
}

} // namespace VSTGUI
