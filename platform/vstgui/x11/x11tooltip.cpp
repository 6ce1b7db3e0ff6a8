/*
 * Shows a hover hint in a borderless window that stays on screen near a point. show measures the
 * text with Pango on a 1×1 scratch image and sizes the window to the text plus padding, capped by
 * the work area under the point. It then places the window below and right of the point, creating
 * the window and its cairo surface on the first call and reusing them afterwards. After resizing
 * and mapping it, show paints. paint must run again on every expose, and hide only unmaps.
 */
#include "x11tooltip.h"

#include "x11workarea.h"

#include "vstgui/vstguibase.h"

#include <algorithm>
#include <cairo-xcb.h>
#include <pango/pangocairo.h>

namespace VSTGUI
{
namespace X11
{

namespace
{

// Space between the border and the text on each side; paint starts the text at this same offset.
constexpr int kPadding = 4;
constexpr int kOffsetX = 12;
constexpr int kOffsetY = 18;
constexpr const char* kFont = "Liberation Sans 9";

// Measuring and drawing both go through this, so the measured size matches what is drawn; the
// caller must g_object_unref the layout.
PangoLayout* makeLayout(cairo_t* cr, const std::string& text)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string(kFont);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, sanitizeUTF8(text.c_str()).c_str(), -1);
    return layout;
}

} // namespace

X11Tooltip::X11Tooltip(xcb_connection_t* c, const xcb_screen_t* s, xcb_visualtype_t* v)
    : conn(c), screen(s), visual(v)
{
}

X11Tooltip::~X11Tooltip()
{
    // Finishing the surface first sends whatever drawing it still holds while the window exists.
    if (surface)
    {
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
    }
    if (window && !xcb_connection_has_error(conn))
    {
        xcb_destroy_window(conn, window);
        xcb_flush(conn);
    }
}

void X11Tooltip::show(int screenX, int screenY, const std::string& newText)
{
    text = newText;

    // Measure on a scratch surface: the window's size follows the text.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    PangoLayout* layout = makeLayout(cr, text);
    int textW = 0, textH = 0;
    pango_layout_get_pixel_size(layout, &textW, &textH);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);

    // Kept on the monitor under the point, clear of the desktop's panels, wherever the
    // editor's window ends.
    const PixelRect area = workAreaAt(conn, screen, screenX, screenY);
    // Capped at the work area's size so the window can fit; kept at least 1 because X refuses a
    // zero size. Text 100 pixels wide gives 108.
    w = std::max(1, std::min(textW + 2 * kPadding, area.width()));
    h = std::max(1, std::min(textH + 2 * kPadding, area.height()));
    int x = screenX + kOffsetX;
    int y = screenY + kOffsetY;
    // With the point at x 1900, area.right 1920 and w 108, x starts at 1912 and is moved back to
    // 1812.
    if (x + w > area.right) x = area.right - w;
    if (y + h > area.bottom) y = screenY - h - 2; // flip above the point
    // Applied last, so the left and top edges win. A tip flipped above a point near the top is
    // pushed back down and may then cover the point.
    x = std::max(x, area.left);
    y = std::max(y, area.top);

    // Override-redirect (the 1) keeps window managers from framing it. Only exposures are
    // selected, so the owner learns when to call paint.
    if (!window)
    {
        window = xcb_generate_id(conn);
        // Values follow the bit order of the mask below: background, border, override-redirect,
        // event mask.
        const uint32_t values[] = {screen->white_pixel, screen->black_pixel, 1,
                                   XCB_EVENT_MASK_EXPOSURE};
        xcb_create_window(conn, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_OVERRIDE_REDIRECT |
                              XCB_CW_EVENT_MASK,
                          values);
        // Made at 1×1; set_size below gives it the real size.
        surface = cairo_xcb_surface_create(conn, window, visual, 1, 1);
    }
    const uint32_t geometry[] = {static_cast<uint32_t>(x), static_cast<uint32_t>(y),
                                 static_cast<uint32_t>(std::max(w, 1)),
                                 static_cast<uint32_t>(std::max(h, 1)), XCB_STACK_MODE_ABOVE};
    xcb_configure_window(conn, window,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT | XCB_CONFIG_WINDOW_STACK_MODE,
                         geometry);
    // The surface must follow the window's size, or cairo keeps drawing at the old size.
    cairo_xcb_surface_set_size(surface, std::max(w, 1), std::max(h, 1));
    xcb_map_window(conn, window);
    shown = true;
    paint();
}

void X11Tooltip::hide()
{
    // The window is kept for the next show; the flush makes it vanish without waiting for other
    // requests.
    if (window && shown)
    {
        xcb_unmap_window(conn, window);
        xcb_flush(conn);
    }
    shown = false;
}

void X11Tooltip::paint()
{
    // Before the first show or after hide nothing is drawn.
    if (!shown || !surface) return;
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1.0, 1.0, 0.88);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
    cairo_set_line_width(cr, 1.0);
    // Half-pixel offsets put the 1-pixel border on whole pixels, just inside the window edge.
    cairo_rectangle(cr, 0.5, 0.5, w - 1.0, h - 1.0);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    cairo_move_to(cr, kPadding, kPadding);
    PangoLayout* layout = makeLayout(cr, text);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    cairo_destroy(cr);
    // Cairo's queued drawing is pushed first, then the connection, so the tip appears without
    // waiting for other traffic.
    cairo_surface_flush(surface);
    xcb_flush(conn);
}

} // namespace X11
} // namespace VSTGUI
