/*
 * Paints the abstract credit pictures on a 120 by 120 canvas. Each id picks a tint from a fixed
 * cycle and gets a tinted radial background. A few listed ids then get a fixed pattern. Every
 * other id gets a pattern chosen by id % 6, with its parameters taken from further remainders of
 * the id.
 */
#include "SkinArt.h"

#include <cmath>

// The credit pictures are abstract: monograms and geometric patterns, each
// picked and tinted by its id, never a likeness of anybody.
namespace
{
Rgba tint(std::uint32_t id)
{
    static const Rgba tints[] = {
        {0.965, 0.620, 0.157, 1}, {0.345, 0.659, 0.749, 1}, {0.604, 0.741, 0.416, 1},
        {0.808, 0.424, 0.373, 1}, {0.643, 0.553, 0.804, 1}, {0.851, 0.765, 0.455, 1},
    };
    // The id modulo the six entries picks the tint. The fallback pattern is also chosen by id % 6,
    // so those ids always pair a given pattern with the same tint.
    return tints[id % (sizeof tints / sizeof tints[0])];
}

void background(cairo_t* cr, const Rgba& t)
{
    cairo_rectangle(cr, 0, 0, 120, 120);
    cairo_pattern_t* p = cairo_pattern_create_radial(60, 48, 10, 60, 60, 90);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.11 + t.r * 0.08, 0.12 + t.g * 0.08, 0.13 + t.b * 0.08);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.055, 0.062, 0.071);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Draws count concentric rings out to radius 50. The outer rings are more opaque: alpha runs from
// 0.25 + 0.6/count up to 0.85.
void rings(cairo_t* cr, const Rgba& t, int count)
{
    cairo_set_line_width(cr, 1.5);
    for (int i = 1; i <= count; ++i)
    {
        cairo_arc(cr, 60, 60, 50.0 * i / count, 0, 2 * M_PI);
        setColor(cr, t, 0.25 + 0.6 * i / count);
        cairo_stroke(cr);
    }
}

// Each ray is a wedge covering half of its 2π/rays sector. All wedges are filled in one call. A
// panel-coloured disc then covers the crowded centre.
void sunburst(cairo_t* cr, const Rgba& t, int rays)
{
    for (int i = 0; i < rays; ++i)
    {
        const double a0 = 2 * M_PI * i / rays;
        const double a1 = a0 + M_PI / rays;
        cairo_move_to(cr, 60, 60);
        cairo_arc(cr, 60, 60, 52, a0, a1);
        cairo_close_path(cr);
    }
    setColor(cr, t, 0.55);
    cairo_fill(cr);
    cairo_arc(cr, 60, 60, 14, 0, 2 * M_PI);
    setColor(cr, palette::panelBottom);
    cairo_fill(cr);
}

// Rows step by half a hexagon height. Odd rows shift right by 1.5·size to interlock. Starting at
// -1 and running to 130, past the 120 edge, leaves no uncovered border. The whole grid is stroked
// in one call.
void hexGrid(cairo_t* cr, const Rgba& t, double size)
{
    cairo_set_line_width(cr, 1.0);
    const double h = size * std::sqrt(3.0);
    for (int row = -1; row * h * 0.5 < 130; ++row)
        for (int col = -1; col * size * 3 < 130; ++col)
        {
            const double cx = col * size * 3 + (row % 2 ? size * 1.5 : 0);
            const double cy = row * h * 0.5;
            for (int k = 0; k <= 6; ++k)
            {
                const double a = M_PI / 3 * k;
                const double x = cx + size * std::cos(a), y = cy + size * std::sin(a);
                if (k == 0)
                    cairo_move_to(cr, x, y);
                else
                    cairo_line_to(cr, x, y);
            }
        }
    setColor(cr, t, 0.6);
    cairo_stroke(cr);
}

// Line centres are spread evenly from 14 to 106. Nine lines, for example, are 11.5 apart. Each
// line's sine is phase-shifted by 0.6 radians per line.
void waves(cairo_t* cr, const Rgba& t, int lines, double frequency)
{
    cairo_set_line_width(cr, 1.4);
    for (int i = 0; i < lines; ++i)
    {
        const double base = 14 + 92.0 * i / (lines - 1);
        for (double x = 0; x <= 120; x += 1)
        {
            const double y = base + 5 * std::sin(x / 120 * 2 * M_PI * frequency + i * 0.6);
            if (x == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        setColor(cr, t, 0.3 + 0.6 * i / lines);
        cairo_stroke(cr);
    }
}

// save and restore wrap only the path, so each square is built rotated about the centre while the
// stroke uses the untransformed line width. Squares shrink from 48 units, and each is turned a
// further π/4/count.
void squares(cairo_t* cr, const Rgba& t, int count)
{
    cairo_set_line_width(cr, 1.5);
    for (int i = 0; i < count; ++i)
    {
        cairo_save(cr);
        cairo_translate(cr, 60, 60);
        cairo_rotate(cr, M_PI / 4 * i / count);
        const double s = 48.0 * (count - i) / count;
        cairo_rectangle(cr, -s, -s, 2 * s, 2 * s);
        cairo_restore(cr);
        setColor(cr, t, 0.35 + 0.55 * i / count);
        cairo_stroke(cr);
    }
}

// The letter is centred from its ink extents rather than its advance. The path is cleared
// afterwards so the text leaves nothing behind for the next drawing call.
void monogram(cairo_t* cr, const Rgba& t, const char* letter)
{
    cairo_arc(cr, 60, 60, 46, 0, 2 * M_PI);
    cairo_set_line_width(cr, 3);
    setColor(cr, t);
    cairo_stroke(cr);
    cairo_arc(cr, 60, 60, 40, 0, 2 * M_PI);
    cairo_set_line_width(cr, 0.75);
    setColor(cr, t, 0.5);
    cairo_stroke(cr);
    cairo_select_font_face(cr, "Liberation Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 52);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, letter, &ext);
    cairo_move_to(cr, 60 - ext.x_bearing - ext.width / 2, 60 - ext.y_bearing - ext.height / 2);
    setColor(cr, palette::text);
    cairo_show_text(cr, letter);
    cairo_new_path(cr);
}

// Dot radius shrinks with distance from the grid centre, and dots of 0.3 or less are skipped.
// new_sub_path keeps each circle from joining the previous one.
void dots(cairo_t* cr, const Rgba& t, int grid)
{
    const double step = 120.0 / grid;
    for (int y = 0; y < grid; ++y)
        for (int x = 0; x < grid; ++x)
        {
            const double dx = x - (grid - 1) / 2.0, dy = y - (grid - 1) / 2.0;
            const double r = step * 0.42 * (1.0 - std::sqrt(dx * dx + dy * dy) / grid);
            if (r <= 0.3) continue;
            cairo_new_sub_path(cr);
            cairo_arc(cr, step * (x + 0.5), step * (y + 0.5), r, 0, 2 * M_PI);
        }
    setColor(cr, t, 0.85);
    cairo_fill(cr);
}
} // namespace

// The monogram ids use the accent colour rather than their own tint, although their background is
// still tinted. In the fallback, id 90020 gives 90020 % 6 = 2, so it draws a hex grid of size 7 +
// 90020 % 4 = 7.
void paintCreditPicture(SkinCanvas& canvas, std::uint32_t imageId)
{
    cairo_t* cr = canvas.cr;
    const Rgba t = tint(imageId);
    background(cr, t);
    switch (imageId)
    {
    case 90001: // the maker's own row
    case 91001:
        monogram(cr, palette::accent, "B");
        return;
    case 90014:
        rings(cr, t, 7);
        return;
    case 90063:
        sunburst(cr, t, 12);
        return;
    case 90029:
        hexGrid(cr, t, 9);
        return;
    case 90064:
        waves(cr, t, 9, 2.0);
        return;
    case 90015:
        squares(cr, t, 6);
        return;
    case 90032:
        dots(cr, t, 9);
        return;
    default:
        break;
    }
    switch (imageId % 6)
    {
    case 0:
        rings(cr, t, 3 + imageId % 5);
        break;
    case 1:
        sunburst(cr, t, 8 + 2 * (imageId % 5));
        break;
    case 2:
        hexGrid(cr, t, 7 + imageId % 4);
        break;
    case 3:
        waves(cr, t, 6 + imageId % 4, 1.0 + imageId % 3);
        break;
    case 4:
        squares(cr, t, 4 + imageId % 4);
        break;
    default:
        dots(cr, t, 7 + imageId % 4);
        break;
    }
}
