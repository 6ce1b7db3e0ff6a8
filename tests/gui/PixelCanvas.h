/*
 * Gives pixel tests a cairo ARGB32 image surface with a toolkit draw context over it, plus helpers
 * that read pixels back. The helpers also find the box of inked pixels and compare two canvases.
 * Drawing goes through context, and every pixel read flushes the surface first so that pending
 * cairo work reaches memory.
 */
#pragma once

#include "vstgui/cdrawcontext.h"

#include <cairo.h>
#include <cstdint>

// A small transparent surface with a toolkit draw context on it, at scale 1,
// whose pixels the tests read back.
struct Rgba8
{
    int r, g, b, a;
};

inline Rgba8 pixelOf(cairo_surface_t* surface, int x, int y)
{
    cairo_surface_flush(surface);
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    // ARGB32 pixels are native-endian 32-bit words with alpha in the top byte, so channels are
    // taken by shifting rather than by byte offset. The values are premultiplied by alpha, as
    // cairo stores them. x and y must lie inside the surface.
    const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
    return Rgba8{int(p >> 16 & 0xff), int(p >> 8 & 0xff), int(p & 0xff), int(p >> 24)};
}

class PixelCanvas
{
public:
    PixelCanvas(int width, int height)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
          cr(cairo_create(surface)),
          context(new VSTGUI::CDrawContext(cr, VSTGUI::CRect(0, 0, width, height)))
    {
    }
    ~PixelCanvas()
    {
        // Releases the context before destroying the cairo objects it was built on.
        context->forget();
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    PixelCanvas(const PixelCanvas&) = delete;
    PixelCanvas& operator=(const PixelCanvas&) = delete;

    Rgba8 at(int x, int y) { return pixelOf(surface, x, y); }
    int alphaAt(int x, int y) { return at(x, y).a; }
    bool inked(int x, int y) { return at(x, y).a > 0; }
    int width() const { return cairo_image_surface_get_width(surface); }
    int height() const { return cairo_image_surface_get_height(surface); }

    // Bounding box of every pixel with some alpha; false when nothing is drawn.
    bool inkBox(int& left, int& top, int& right, int& bottom)
    {
        // Starts with an inverted box so that the first inked pixel sets all four edges. right
        // stays -1 when nothing is inked, which is how the empty case is reported below.
        left = width(), top = height(), right = -1, bottom = -1;
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                if (inked(x, y))
                {
                    left = x < left ? x : left;
                    top = y < top ? y : top;
                    right = x > right ? x : right;
                    bottom = y > bottom ? y : bottom;
                }
        return right >= 0;
    }

    bool blank()
    {
        int l, t, r, b;
        return !inkBox(l, t, r, b);
    }

    // other must be at least as large as this canvas, since its pixels are read at this canvas's
    // coordinates.
    bool samePixels(PixelCanvas& other)
    {
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
            {
                const Rgba8 a = at(x, y), b = other.at(x, y);
                if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) return false;
            }
        return true;
    }

    cairo_surface_t* surface;
    cairo_t* cr;
    VSTGUI::CDrawContext* context;
};
