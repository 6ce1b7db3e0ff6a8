#pragma once

#include <cairo.h>

// Shared colours and shapes of the skin, so that every image speaks the same
// visual language: a calm, dark graphite panel with one warm amber accent that
// matches the display's meter colour.
struct Rgba
{
    double r, g, b, a;
};

namespace palette
{
constexpr Rgba panelTop{0.125, 0.137, 0.153, 1.0};
constexpr Rgba panelBottom{0.086, 0.094, 0.106, 1.0};
constexpr Rgba strip{0.141, 0.153, 0.169, 1.0};
constexpr Rgba stripEdgeLight{0.220, 0.235, 0.255, 1.0};
constexpr Rgba recess{0.055, 0.062, 0.071, 1.0};
constexpr Rgba plot{0.039, 0.047, 0.055, 1.0};
constexpr Rgba plotEdge{0.231, 0.255, 0.282, 1.0};
constexpr Rgba capTop{0.235, 0.251, 0.275, 1.0};
constexpr Rgba capBottom{0.125, 0.137, 0.153, 1.0};
constexpr Rgba capRim{0.020, 0.024, 0.027, 1.0};
constexpr Rgba text{0.847, 0.824, 0.792, 1.0};
constexpr Rgba textDim{0.490, 0.506, 0.529, 1.0};
constexpr Rgba accent{0.965, 0.620, 0.157, 1.0};
constexpr Rgba accentDark{0.431, 0.275, 0.086, 1.0};
} // namespace palette

void setColor(cairo_t* cr, const Rgba& c);
void setColor(cairo_t* cr, const Rgba& c, double alpha);
void roundedRect(cairo_t* cr, double x0, double y0, double x1, double y1, double radius);
void verticalGradient(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom);

// A sunken well with a soft inner shadow and a light lower edge.
void recessedRect(cairo_t* cr, double x0, double y0, double x1, double y1, double radius);
void recessedCircle(cairo_t* cr, double cx, double cy, double radius);

// A round control cap: graphite body, dark rim, light top edge.
void knobCap(cairo_t* cr, double cx, double cy, double radius);

// Centred single-line text in Liberation Sans (the fonts the system installs).
void centredText(cairo_t* cr, const char* text, double cx, double baseline, double size, bool bold,
                 const Rgba& color);

// A surface of `pixelWidth` x `pixelHeight` whose context draws in logical
// units (half the pixels): every image is shown at scale factor 2.
struct SkinCanvas
{
    SkinCanvas(int pixelWidth, int pixelHeight);
    ~SkinCanvas();
    SkinCanvas(const SkinCanvas&) = delete;
    SkinCanvas& operator=(const SkinCanvas&) = delete;

    cairo_surface_t* surface;
    cairo_t* cr;
    double width;  // logical
    double height; // logical
};
