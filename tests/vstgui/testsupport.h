#pragma once

#include "vstgui/vstgui.h"

#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace qortest
{

// One line of a probe view's event log, e.g. "inner down 10,5 1": the view's name, what
// happened, where in the view and the buttons held.
inline std::string eventEntry(const char* name, const char* what, const VSTGUI::CPoint& p,
                              int32_t buttons)
{
    char buf[128];
    snprintf(buf, sizeof buf, "%s %s %g,%g %x", name, what, p.x, p.y, unsigned(buttons));
    return buf;
}

// ARGB of one pixel of a bitmap's first representation (premultiplied).
inline uint32_t pixelAt(VSTGUI::CBitmap* bitmap, int x, int y)
{
    cairo_surface_t* s = bitmap->getPlatformBitmap()->getSurface();
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    return *reinterpret_cast<const uint32_t*>(data + size_t(y) * cairo_image_surface_get_stride(s) +
                                              size_t(x) * 4);
}

inline uint8_t alphaAt(VSTGUI::CBitmap* bitmap, int x, int y)
{
    return pixelAt(bitmap, x, y) >> 24;
}

// The smallest rectangle of pixels with alpha above threshold; empty when none.
inline VSTGUI::CRect inkBounds(VSTGUI::CBitmap* bitmap, uint8_t threshold = 0)
{
    cairo_surface_t* s = bitmap->getPlatformBitmap()->getSurface();
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    int l = w, t = h, r = -1, b = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (alphaAt(bitmap, x, y) > threshold)
            {
                l = std::min(l, x);
                t = std::min(t, y);
                r = std::max(r, x);
                b = std::max(b, y);
            }
    if (r < 0) return VSTGUI::CRect();
    return VSTGUI::CRect(l, t, r + 1, b + 1);
}

// PNG bytes of a w x h image whose pixel (x, y) is colour(x, y), opaque.
template <class F> std::vector<unsigned char> makePng(int w, int h, F colour)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            *reinterpret_cast<uint32_t*>(data + y * stride + x * 4) = colour(x, y);
    cairo_surface_mark_dirty(s);
    std::vector<unsigned char> out;
    cairo_surface_write_to_png_stream(
        s,
        [](void* closure, const unsigned char* bytes, unsigned int len)
        {
            auto* v = static_cast<std::vector<unsigned char>*>(closure);
            v->insert(v->end(), bytes, bytes + len);
            return CAIRO_STATUS_SUCCESS;
        },
        &out);
    cairo_surface_destroy(s);
    return out;
}

} // namespace qortest
