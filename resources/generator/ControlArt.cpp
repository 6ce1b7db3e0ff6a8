/*
 * Paints the skin's control artwork with cairo. Each function draws every state of one control as
 * frames stacked on a single canvas: selector positions, switch positions, knob angles, or button
 * off and on. Pointer angles are given in degrees clockwise from straight up and converted only at
 * drawing time. Lit states reuse the accent colour and a glowing LED dot.
 */
#include "SkinArt.h"

#include <cmath>

namespace
{
// Cairo's zero angle points along +x and grows clockwise because y runs down. Subtracting 90 makes
// 0 mean up: 0 gives -π/2 (up) and 90 gives 0 (right).
double radians(double degreesFromUp)
{
    return (degreesFromUp - 90.0) * M_PI / 180.0;
}

// Strokes a round-capped radial line from radius r0 out to r1 along the given angle.
void pointerLine(cairo_t* cr, double cx, double cy, double angle, double r0, double r1,
                 double width, const Rgba& color)
{
    const double a = radians(angle);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, cx + r0 * std::cos(a), cy + r0 * std::sin(a));
    cairo_line_to(cr, cx + r1 * std::cos(a), cy + r1 * std::sin(a));
    setColor(cr, color);
    cairo_stroke(cr);
}

// When lit, a radial glow three times the dot's radius fades from 55% alpha to nothing. A small
// pale highlight, offset up and left, is then drawn over the dot.
void ledDot(cairo_t* cr, double cx, double cy, double r, bool lit)
{
    if (lit)
    {
        cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r * 3);
        cairo_pattern_add_color_stop_rgba(glow, 0, palette::accent.r, palette::accent.g,
                                          palette::accent.b, 0.55);
        cairo_pattern_add_color_stop_rgba(glow, 1, palette::accent.r, palette::accent.g,
                                          palette::accent.b, 0);
        cairo_set_source(cr, glow);
        cairo_arc(cr, cx, cy, r * 3, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
    }
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    setColor(cr, lit ? palette::accent : palette::accentDark);
    cairo_fill(cr);
    if (lit)
    {
        cairo_arc(cr, cx - r * 0.3, cy - r * 0.3, r * 0.4, 0, 2 * M_PI);
        setColor(cr, Rgba{1, 0.93, 0.8, 0.8});
        cairo_fill(cr);
    }
}
} // namespace

// Spreads the frames linearly over 270 degrees. Frame 0 gives -135 and the last frame gives +135,
// so the middle frame of an odd count points straight up.
double refKnobAngle(int frame)
{
    return -135.0 + 270.0 * frame / (RefKnobFrames - 1);
}

// Position 0 gives -90 (left), 1 gives 0 (up) and 2 gives 90 (right).
double selectorAngle(int position)
{
    return -90.0 + 90.0 * position;
}

// Draws three 32-unit-tall frames, one per position, each centred 16 units from its left and top.
// All three index dots are drawn in every frame, and only the current one is lit.
void paintThreeWaySelector(SkinCanvas& canvas)
{
    cairo_t* cr = canvas.cr;
    for (int position = 0; position < 3; ++position)
    {
        const double cx = 16, cy = 16 + 32 * position;
        // Three small index dots around the cap mark where it can point.
        for (int p = 0; p < 3; ++p)
        {
            const double a = radians(selectorAngle(p));
            cairo_arc(cr, cx + 13.4 * std::cos(a), cy + 13.4 * std::sin(a), 0.85, 0, 2 * M_PI);
            setColor(cr, p == position ? palette::accent : palette::textDim);
            cairo_fill(cr);
        }
        knobCap(cr, cx, cy, 10.5);
        pointerLine(cr, cx, cy, selectorAngle(position), 2.8, 8.8, 1.6, palette::accent);
    }
}

// Draws three 32-unit frames. The 11-wide thumb starts at x = 8 + 12.5·position, which gives 8,
// 20.5 and 33 for left, centre and right.
void paintSlideSwitch(SkinCanvas& canvas)
{
    cairo_t* cr = canvas.cr;
    for (int position = 0; position < 3; ++position)
    {
        const double top = 32.0 * position;
        recessedRect(cr, 6, top + 12, 39, top + 20, 4);
        const double x = 8 + 12.5 * position;
        roundedRect(cr, x, top + 9, x + 4.0 + 7, top + 23, 2);
        verticalGradient(cr, top + 9, top + 23, palette::capTop, palette::capBottom);
        cairo_fill(cr);
        cairo_rectangle(cr, x + 5, top + 11, 1, 10);
        setColor(cr, palette::accent);
        cairo_fill(cr);
    }
}

void paintRefKnobStrip(SkinCanvas& canvas)
{
    cairo_t* cr = canvas.cr;
    const double cell = 21.0; // logical size of one 42 x 42 pixel frame
    for (int frame = 0; frame < RefKnobFrames; ++frame)
    {
        // frame / RefKnobColumns picks the horizontal cell and frame % RefKnobColumns the vertical
        // one. Consecutive frames therefore run down a column, RefKnobColumns cells tall, before
        // moving right.
        const double cx = cell * (frame / RefKnobColumns) + cell / 2;
        const double cy = cell * (frame % RefKnobColumns) + cell / 2;
        const double angle = refKnobAngle(frame);

        // Value arc behind the cap: dim track, lit part up to the pointer.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_width(cr, 1.2);
        cairo_arc(cr, cx, cy, 9.6, radians(-135), radians(135));
        setColor(cr, palette::recess);
        cairo_stroke(cr);
        // The first frame sits exactly at -135, where the lit arc would be empty, so it is
        // skipped.
        if (angle > -135.0)
        {
            cairo_arc(cr, cx, cy, 9.6, radians(-135), radians(angle));
            setColor(cr, palette::accent, 0.85);
            cairo_stroke(cr);
        }
        knobCap(cr, cx, cy, 7.6);
        pointerLine(cr, cx, cy, angle, 2.4, 6.4, 1.3, palette::text);
    }
}

// Draws five 17-unit frames, one per selected channel. Each frame is split into five 23-unit
// cells; the selected cell gets the amber highlight and bold dark text, the others dim text.
void paintChannelSwitch(SkinCanvas& canvas)
{
    static const char* const names[5] = {"Mid", "Left", "L+R", "Right", "Side"};
    cairo_t* cr = canvas.cr;
    const double cellWidth = 115.0 / 5;
    for (int selected = 0; selected < 5; ++selected)
    {
        const double top = 17.0 * selected;
        roundedRect(cr, 0.5, top + 1, 114.5, top + 16, 3);
        verticalGradient(cr, top + 1, top + 16, Rgba{0.102, 0.110, 0.122, 1},
                         Rgba{0.067, 0.071, 0.078, 1});
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 0.5);
        setColor(cr, palette::plotEdge);
        cairo_stroke(cr);
        for (int item = 1; item < 5; ++item)
        {
            cairo_move_to(cr, cellWidth * item, top + 4);
            cairo_line_to(cr, cellWidth * item, top + 13);
            setColor(cr, palette::plotEdge, 0.7);
            cairo_stroke(cr);
        }
        const double x0 = cellWidth * selected;
        roundedRect(cr, x0 + 1.5, top + 2.5, x0 + cellWidth - 1.5, top + 14.5, 2);
        verticalGradient(cr, top + 2.5, top + 14.5, Rgba{0.988, 0.690, 0.259, 1}, palette::accent);
        cairo_fill(cr);
        for (int item = 0; item < 5; ++item)
            centredText(cr, names[item], cellWidth * (item + 0.5), top + 11.6, 8.0,
                        item == selected,
                        item == selected ? Rgba{0.10, 0.07, 0.03, 1} : palette::textDim);
    }
}

// Draws two 19-unit frames, off then on. The on frame has a lighter cap top, a lit LED and
// full-brightness text.
void paintInButton(SkinCanvas& canvas)
{
    cairo_t* cr = canvas.cr;
    for (int on = 0; on < 2; ++on)
    {
        const double top = 19.0 * on;
        roundedRect(cr, 1, top + 1, 38, top + 18, 3);
        setColor(cr, palette::capRim);
        cairo_fill(cr);
        roundedRect(cr, 1.6, top + 1.6, 37.4, top + 17.4, 2.5);
        verticalGradient(cr, top + 1.6, top + 17.4,
                         on ? Rgba{0.204, 0.216, 0.235, 1} : palette::capTop, palette::capBottom);
        cairo_fill(cr);
        ledDot(cr, 9.5, top + 9.5, 2.1, on != 0);
        centredText(cr, "IN", 24.5, top + 13.1, 9.0, true, on ? palette::text : palette::textDim);
    }
}

// A single frame: a recessed track with the thumb resting at its top.
void paintScrollTrack(SkinCanvas& canvas)
{
    cairo_t* cr = canvas.cr;
    recessedRect(cr, 4, 2, 12, 154, 4);
    roundedRect(cr, 5, 6, 11, 40, 3);
    verticalGradient(cr, 6, 40, palette::capTop, palette::capBottom);
    cairo_fill(cr);
}

// The canvas height is shared equally among the frames. Frame 0 draws its glyph dim. With more
// than one frame, the last is the active one: its gradient is reversed and its glyph uses the
// accent colour. Any frames in between use normal text colour. The glyph size s is 22% of the
// smaller frame side, so a 40 by 30 frame gives s = 6.6.
void paintPushButtonFrames(SkinCanvas& canvas, int frames, int glyph)
{
    cairo_t* cr = canvas.cr;
    const double frameHeight = canvas.height / frames;
    for (int f = 0; f < frames; ++f)
    {
        const double top = frameHeight * f;
        const double inset = 2;
        const bool active = f == frames - 1 && frames > 1;
        roundedRect(cr, inset, top + inset, canvas.width - inset, top + frameHeight - inset, 4);
        verticalGradient(cr, top, top + frameHeight, active ? palette::capBottom : palette::capTop,
                         active ? palette::capTop : palette::capBottom);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 0.5);
        setColor(cr, palette::capRim);
        cairo_stroke(cr);
        const double cx = canvas.width / 2, cy = top + frameHeight / 2;
        const double s = std::fmin(canvas.width, frameHeight) * 0.22;
        setColor(cr, f == 0 ? palette::textDim : (active ? palette::accent : palette::text));
        cairo_set_line_width(cr, 1.2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        switch (glyph)
        {
        case 0: // play-like triangle
            cairo_move_to(cr, cx - s * 0.7, cy - s);
            cairo_line_to(cr, cx + s, cy);
            cairo_line_to(cr, cx - s * 0.7, cy + s);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case 1: // plus
            cairo_move_to(cr, cx - s, cy);
            cairo_line_to(cr, cx + s, cy);
            cairo_move_to(cr, cx, cy - s);
            cairo_line_to(cr, cx, cy + s);
            cairo_stroke(cr);
            break;
        case 2: // minus
            cairo_move_to(cr, cx - s, cy);
            cairo_line_to(cr, cx + s, cy);
            cairo_stroke(cr);
            break;
        default: // ring
            cairo_arc(cr, cx, cy, s, 0, 2 * M_PI);
            cairo_stroke(cr);
            break;
        }
    }
}

// Only one state is drawn: the knob on the left and the LED unlit.
void paintSmallToggle(SkinCanvas& canvas)
{
    cairo_t* cr = canvas.cr;
    recessedRect(cr, 2, 4, 34, 16, 6);
    cairo_arc(cr, 10, 10, 5, 0, 2 * M_PI);
    verticalGradient(cr, 5, 15, palette::capTop, palette::capBottom);
    cairo_fill(cr);
    ledDot(cr, 26, 10, 1.6, false);
}
