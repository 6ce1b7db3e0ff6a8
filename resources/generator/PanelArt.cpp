/*
 * Paints the fixed panels: a gradient base with faint hairlines and edge lines, rounded side
 * strips, dark plot glass with a bezel, and screws. The analyser background places its recesses at
 * fixed coordinates, matching where its controls sit. Smaller plates and the dial reuse the same
 * pieces at canvas-relative positions.
 */
#include "SkinArt.h"

#include <cmath>
#include <initializer_list>

namespace
{
// Brushed look without noise: very faint horizontal hairlines.
void panelTexture(cairo_t* cr, double width, double height)
{
    // Hairlines run every 2 units at 1.2% white and are stroked in a single call.
    cairo_set_line_width(cr, 0.5);
    for (double y = 1.25; y < height; y += 2.0)
    {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, width, y);
    }
    setColor(cr, Rgba{1, 1, 1, 1}, 0.012);
    cairo_stroke(cr);
}

void panelBase(cairo_t* cr, double width, double height)
{
    cairo_rectangle(cr, 0, 0, width, height);
    verticalGradient(cr, 0, height, palette::panelTop, palette::panelBottom);
    cairo_fill(cr);
    panelTexture(cr, width, height);
    // Edge of the panel: a light top line, a dark bottom line.
    cairo_set_line_width(cr, 0.5);
    // The 0.25 offset centres each half-unit line inside the panel edge rather than half outside
    // it.
    cairo_move_to(cr, 0, 0.25);
    cairo_line_to(cr, width, 0.25);
    setColor(cr, Rgba{1, 1, 1, 1}, 0.08);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, height - 0.25);
    cairo_line_to(cr, width, height - 0.25);
    setColor(cr, Rgba{0, 0, 0, 1}, 0.6);
    cairo_stroke(cr);
}

void sideStrip(cairo_t* cr, double x0, double y0, double x1, double y1)
{
    roundedRect(cr, x0, y0, x1, y1, 5);
    verticalGradient(cr, y0, y1, palette::strip, Rgba{0.110, 0.118, 0.129, 1});
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.5);
    // The outline is inset by half its line width so it stays within the filled shape.
    roundedRect(cr, x0 + 0.25, y0 + 0.25, x1 - 0.25, y1 - 0.25, 5);
    setColor(cr, palette::stripEdgeLight, 0.7);
    cairo_stroke(cr);
}

void plotArea(cairo_t* cr, double x0, double y0, double x1, double y1)
{
    // A thin bezel around the plot, then the plain dark glass.
    roundedRect(cr, x0 - 1.5, y0 - 1.5, x1 + 1.5, y1 + 1.5, 2.5);
    setColor(cr, Rgba{0.020, 0.024, 0.027, 1});
    cairo_fill(cr);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    setColor(cr, palette::plot);
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.5);
    // The half-unit edge is grown by a quarter unit on every side so it sits on the glass border
    // rather than covering the plot.
    cairo_rectangle(cr, x0 - 0.25, y0 - 0.25, x1 - x0 + 0.5, y1 - y0 + 0.5);
    setColor(cr, palette::plotEdge);
    cairo_stroke(cr);
}

void screw(cairo_t* cr, double cx, double cy)
{
    cairo_arc(cr, cx, cy, 2.2, 0, 2 * M_PI);
    verticalGradient(cr, cy - 2.2, cy + 2.2, Rgba{0.30, 0.31, 0.33, 1}, Rgba{0.12, 0.13, 0.14, 1});
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.5);
    cairo_move_to(cr, cx - 1.4, cy - 0.6);
    cairo_line_to(cr, cx + 1.4, cy + 0.6);
    setColor(cr, Rgba{0.05, 0.05, 0.06, 1});
    cairo_stroke(cr);
}
} // namespace

void paintAnalyzerBackground(SkinCanvas& canvas)
{
    cairo_t* cr = canvas.cr;
    panelBase(cr, canvas.width, canvas.height);

    // Left strip: PeakHold, Peak and RMS selectors.
    sideStrip(cr, 4, 8, 86, 223);
    // One recessed socket for each of the three selectors down the left strip.
    for (double cy : {50.0, 115.0, 180.0})
        recessedCircle(cr, 55, cy, 17.5);

    // Right strip: 0dB Ref knob, Range selector, IN button.
    sideStrip(cr, 692, 8, 774, 223);
    recessedCircle(cr, 722.75, 50.5, 13.5);
    recessedCircle(cr, 723, 115, 17.5);
    recessedRect(cr, 701.5, 169.833, 743.5, 191.833, 4);

    screw(cr, 10, 14);
    screw(cr, 10, 217);
    screw(cr, 768, 14);
    screw(cr, 768, 217);

    plotArea(cr, 89, 13.5, 689, 213.5);

    // Title above the plot, centred on the title area (341..433).
    cairo_save(cr);
    centredText(cr, "Qor Kestrin", 387, 11.2, 8.5, true, palette::text);
    cairo_restore(cr);
    cairo_set_line_width(cr, 0.5);
    // Short accent rules 18 units long, centred at 352 and 422, flank the title.
    for (double x : {352.0, 422.0})
    {
        cairo_move_to(cr, x - 9, 8.25);
        cairo_line_to(cr, x + 9, 8.25);
    }
    setColor(cr, palette::accent, 0.5);
    cairo_stroke(cr);

    // The Channel switch sits in a slot cut into the plot's lower edge.
    recessedRect(cr, 332, 207.5, 451, 227.5, 4);
}

void paintWidePanel(SkinCanvas& canvas)
{
    cairo_t* cr = canvas.cr;
    panelBase(cr, canvas.width, canvas.height);
    sideStrip(cr, 4, 8, canvas.width - 4, canvas.height - 8);
    plotArea(cr, 24, 28, canvas.width - 24, canvas.height - 28);
}

void paintInfoPlate(SkinCanvas& canvas)
{
    cairo_t* cr = canvas.cr;
    sideStrip(cr, 1, 1, canvas.width - 1, canvas.height - 1);
    plotArea(cr, 8, 8, canvas.width - 8, canvas.height - 20);
    cairo_set_line_width(cr, 0.5);
    // Five accent bars, 2.5 wide and 3.5 apart starting at x = 12, run along the strip below the
    // plot.
    for (int i = 0; i < 5; ++i)
    {
        const double x = 12 + i * 3.5;
        cairo_rectangle(cr, x, canvas.height - 14, 2.5, 6);
    }
    setColor(cr, palette::accent, 0.8);
    cairo_fill(cr);
}

void paintDialPlate(SkinCanvas& canvas)
{
    cairo_t* cr = canvas.cr;
    const double c = canvas.width / 2;
    recessedCircle(cr, c, c, c - 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Draws 31 ticks every 9 degrees from -135 to +135, with the extra -90 converting from up to
    // cairo's zero. Every fifth tick (i = 0, 5, … 30, seven in all) starts 8 units further in, is
    // thicker and uses the brighter text colour.
    for (int i = 0; i <= 30; ++i)
    {
        const double a = (-135.0 + 9.0 * i - 90.0) * M_PI / 180.0;
        const double r0 = i % 5 == 0 ? c - 34 : c - 26;
        cairo_set_line_width(cr, i % 5 == 0 ? 2.0 : 1.0);
        cairo_move_to(cr, c + r0 * std::cos(a), c + r0 * std::sin(a));
        cairo_line_to(cr, c + (c - 18) * std::cos(a), c + (c - 18) * std::sin(a));
        setColor(cr, i % 5 == 0 ? palette::text : palette::textDim);
        cairo_stroke(cr);
    }
    knobCap(cr, c, c, c * 0.55);
}
