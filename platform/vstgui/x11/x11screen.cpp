/*
 * Finds the primary monitor's rectangle in root coordinates through RandR, falling back to the
 * whole root window when RandR is missing or any step fails.
 */
#include "x11screen.h"
#include "xcbreply.h"

#include <xcb/randr.h>

namespace VSTGUI
{
namespace X11
{

PixelRect primaryScreen(xcb_connection_t* conn, const xcb_screen_t* screen)
{
    PixelRect whole{0, 0, screen->width_in_pixels, screen->height_in_pixels};
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(conn, &xcb_randr_id);
    if (!randr || !randr->present) return whole;
    Reply<xcb_randr_get_output_primary_reply_t> primary(xcb_randr_get_output_primary_reply(
        conn, xcb_randr_get_output_primary(conn, screen->root), nullptr));
    // An unset primary output, or an output driven by no CRTC (switched off), also falls back.
    if (!primary || primary->output == XCB_NONE) return whole;
    Reply<xcb_randr_get_output_info_reply_t> output(xcb_randr_get_output_info_reply(
        conn, xcb_randr_get_output_info(conn, primary->output, XCB_CURRENT_TIME), nullptr));
    if (!output || output->crtc == XCB_NONE) return whole;
    Reply<xcb_randr_get_crtc_info_reply_t> crtc(xcb_randr_get_crtc_info_reply(
        conn, xcb_randr_get_crtc_info(conn, output->crtc, XCB_CURRENT_TIME), nullptr));
    if (!crtc || crtc->width == 0 || crtc->height == 0) return whole;
    // Right and bottom are position plus size: a CRTC at (1920, 0) showing 1280x1024 gives {1920,
    // 0, 3200, 1024}.
    return {crtc->x, crtc->y, crtc->x + crtc->width, crtc->y + crtc->height};
}

} // namespace X11
} // namespace VSTGUI
