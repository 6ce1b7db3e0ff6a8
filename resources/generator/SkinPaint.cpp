/*
 * Painting helpers shared by every skin image: colour setters, rounded-rectangle paths, vertical
 * gradients, sunken wells, knob caps and centred labels on a cairo context. SkinCanvas owns an
 * ARGB32 surface and a context scaled by 2, so callers draw in logical units. roundedRect only
 * builds a path for the caller to fill or stroke, while the other shape helpers set their own
 * sources and consume the paths they build.
 */
#include "SkinPaint.h"

#include <cmath>

void setColor(cairo_t* cr, const Rgba& c)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void setColor(cairo_t* cr, const Rgba& c, double alpha)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void roundedRect(cairo_t* cr, double x0, double y0, double x1, double y1, double radius)
{
    // The radius is clamped to half the shorter side. For example, a 20 by 8 rectangle asked for
    // radius 6 gets r = 4, so its short ends become full semicircles.
    const double r = std::fmin(radius, std::fmin(x1 - x0, y1 - y0) / 2);
    // A new sub-path stops cairo from joining the first arc to any current point with a straight
    // line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1 - r, y0 + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x1 - r, y1 - r, r, 0, M_PI / 2);
    cairo_arc(cr, x0 + r, y1 - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x0 + r, y0 + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void verticalGradient(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    // The context keeps its own reference to the pattern, so dropping ours here leaves the source
    // in use.
    cairo_pattern_destroy(p);
}

void recessedRect(cairo_t* cr, double x0, double y0, double x1, double y1, double radius)
{
    cairo_set_line_width(cr, 0.5);
    // The light edge is stroked first, shifted down by 0.5 overall. The fill then covers all of it
    // except the sliver along the bottom, which reads as a lit lower lip.
    roundedRect(cr, x0 + 0.25, y0 + 0.75, x1 - 0.25, y1 + 0.25, radius);
    setColor(cr, palette::stripEdgeLight, 0.55);
    cairo_stroke(cr);
    roundedRect(cr, x0, y0, x1, y1, radius);
    verticalGradient(cr, y0, y1, Rgba{0.035, 0.039, 0.047, 1}, palette::recess);
    cairo_fill(cr);
    // The path is inset by 0.25 so that the 0.5-wide stroke lies inside the well's outline rather
    // than spilling outside it.
    roundedRect(cr, x0 + 0.25, y0 + 0.25, x1 - 0.25, y1 - 0.25, radius);
    setColor(cr, Rgba{0, 0, 0, 1}, 0.6);
    cairo_stroke(cr);
}

void recessedCircle(cairo_t* cr, double cx, double cy, double radius)
{
    cairo_set_line_width(cr, 0.5);
    // This uses the same trick as recessedRect: a ring offset down 0.5, most of which the fill
    // then hides.
    cairo_arc(cr, cx, cy + 0.5, radius, 0, 2 * M_PI);
    setColor(cr, palette::stripEdgeLight, 0.55);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    verticalGradient(cr, cy - radius, cy + radius, Rgba{0.030, 0.034, 0.040, 1}, palette::recess);
    cairo_fill(cr);
}

void knobCap(cairo_t* cr, double cx, double cy, double radius)
{
    // Soft drop shadow under the cap.
    cairo_pattern_t* shadow =
        cairo_pattern_create_radial(cx, cy + 0.8, radius * 0.8, cx, cy + 0.8, radius + 1.6);
    cairo_pattern_add_color_stop_rgba(shadow, 0, 0, 0, 0, 0.55);
    cairo_pattern_add_color_stop_rgba(shadow, 1, 0, 0, 0, 0);
    cairo_set_source(cr, shadow);
    cairo_arc(cr, cx, cy + 0.8, radius + 1.6, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(shadow);

    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    setColor(cr, palette::capRim);
    cairo_fill(cr);
    // The body is 0.6 smaller than the rim disc drawn before it, which leaves a 0.6-wide dark
    // ring.
    cairo_arc(cr, cx, cy, radius - 0.6, 0, 2 * M_PI);
    verticalGradient(cr, cy - radius, cy + radius, palette::capTop, palette::capBottom);
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.5);
    // In cairo's y-down angles, 1.1π to 1.9π runs across the upper half, so the highlight sits on
    // the cap's top edge.
    cairo_arc(cr, cx, cy, radius - 0.85, M_PI * 1.1, M_PI * 1.9);
    setColor(cr, Rgba{1, 1, 1, 1}, 0.16);
    cairo_stroke(cr);
}

void centredText(cairo_t* cr, const char* text, double cx, double baseline, double size, bool bold,
                 const Rgba& color)
{
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text, &ext);
    // The text is centred on its advance width, not its ink extents, so the pen travel is halved
    // around cx.
    cairo_move_to(cr, cx - ext.x_advance / 2, baseline);
    setColor(cr, color);
    cairo_show_text(cr, text);
    // This clears the current point that cairo_show_text leaves behind, so the next arc does not
    // draw a line from the text's end.
    cairo_new_path(cr);
}

// Logical size is half the pixel size. A 1556 by 920 surface, for example, gives a 778 by 460
// canvas.
SkinCanvas::SkinCanvas(int pixelWidth, int pixelHeight)
    : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight)),
      cr(cairo_create(surface)), width(pixelWidth / 2.0), height(pixelHeight / 2.0)
{
    cairo_scale(cr, 2, 2);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    // With hinting and metric hinting off, glyph positions scale linearly and are not snapped to
    // the pixel grid, so centring from the extents stays exact at scale 2.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

SkinCanvas::~SkinCanvas()
{
    // The context holds the surface, so the context is destroyed before the surface.
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
