/*
 * Finds the rectangle that a pop-up near a point should stay inside. RandR supplies the monitors:
 * the 1.5 monitor list, else the active CRTCs. The window manager's _NET_WORKAREA supplies the
 * current desktop's area. chooseWorkArea takes the monitor holding or nearest the point and cuts
 * it to that area, falling back to the whole root screen. placeInside shifts a rectangle into such
 * an area. Each workAreaAt call costs several round trips.
 */
#include "x11workarea.h"
#include "xcbreply.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/randr.h>

namespace VSTGUI
{
namespace X11
{

namespace
{
bool contains(const PixelRect& r, int x, int y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Distance to the nearest pixel inside r; right and bottom are exclusive. For left 0, right 1920
// and x 1925, dx is 1925 − 1920 + 1 = 6, measured from pixel 1919.
long distanceSquared(const PixelRect& r, int x, int y)
{
    const long dx = x < r.left ? r.left - x : (x >= r.right ? x - r.right + 1 : 0);
    const long dy = y < r.top ? r.top - y : (y >= r.bottom ? y - r.bottom + 1 : 0);
    return dx * dx + dy * dy;
}

// Disjoint rectangles give an inverted result, which callers detect with empty().
PixelRect intersection(const PixelRect& a, const PixelRect& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// only_if_exists is 1, so a name no client has interned yields NONE instead of creating the atom.
xcb_atom_t atom(xcb_connection_t* conn, const char* name)
{
    Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(
        conn, xcb_intern_atom(conn, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The active monitors, in root coordinates: RandR 1.5's monitor list, else the CRTCs.
std::vector<PixelRect> monitors(xcb_connection_t* conn, const xcb_screen_t* screen)
{
    std::vector<PixelRect> found;
    // Without RandR the list stays empty, and chooseWorkArea then uses the whole screen.
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(conn, &xcb_randr_id);
    if (!randr || !randr->present) return found;
    Reply<xcb_randr_get_monitors_reply_t> list(xcb_randr_get_monitors_reply(
        conn, xcb_randr_get_monitors(conn, screen->root, 1), nullptr));
    if (list)
    {
        for (xcb_randr_monitor_info_iterator_t it =
                 xcb_randr_get_monitors_monitors_iterator(list.get());
             it.rem; xcb_randr_monitor_info_next(&it))
            if (it.data->width > 0 && it.data->height > 0)
                found.push_back({it.data->x, it.data->y, it.data->x + it.data->width,
                                 it.data->y + it.data->height});
        // An empty monitor list falls through to the CRTCs.
        if (!found.empty()) return found;
    }
    Reply<xcb_randr_get_screen_resources_current_reply_t> resources(
        xcb_randr_get_screen_resources_current_reply(
            conn, xcb_randr_get_screen_resources_current(conn, screen->root), nullptr));
    if (!resources) return found;
    const xcb_randr_crtc_t* crtcs =
        xcb_randr_get_screen_resources_current_crtcs(resources.get());
    const int count = xcb_randr_get_screen_resources_current_crtcs_length(resources.get());
    for (int i = 0; i < count; ++i)
    {
        // One round trip per CRTC; a CRTC with zero width or height is skipped.
        Reply<xcb_randr_get_crtc_info_reply_t> crtc(xcb_randr_get_crtc_info_reply(
            conn, xcb_randr_get_crtc_info(conn, crtcs[i], resources->config_timestamp), nullptr));
        if (crtc && crtc->width > 0 && crtc->height > 0)
            found.push_back({crtc->x, crtc->y, crtc->x + crtc->width, crtc->y + crtc->height});
    }
    return found;
}

// The current desktop's work area as the window manager publishes it; empty without one.
PixelRect desktopWorkArea(xcb_connection_t* conn, const xcb_screen_t* screen)
{
    const xcb_atom_t workArea = atom(conn, "_NET_WORKAREA");
    if (workArea == XCB_ATOM_NONE) return {};
    uint32_t desktop = 0;
    const xcb_atom_t current = atom(conn, "_NET_CURRENT_DESKTOP");
    if (current != XCB_ATOM_NONE)
    {
        Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
            conn, xcb_get_property(conn, 0, screen->root, current, XCB_ATOM_CARDINAL, 0, 1),
            nullptr));
        if (r && r->format == 32 && xcb_get_property_value_length(r.get()) >= 4)
            desktop = *static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
    }
    // A desktop index above 64 is read as desktop 0.
    if (desktop > 64) desktop = 0;
    // The property holds four CARDINALs per desktop: x, y, width, height. Offset and length count
    // 32-bit units, so desktop 2 reads from offset 8.
    Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
        conn,
        xcb_get_property(conn, 0, screen->root, workArea, XCB_ATOM_CARDINAL, desktop * 4, 4),
        nullptr));
    // Fewer than 16 bytes means this desktop has no entry.
    if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) < 16) return {};
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
    // Summed in long, so a large width cannot wrap before the range check.
    const long right = static_cast<long>(v[0]) + v[2];
    const long bottom = static_cast<long>(v[1]) + v[3];
    if (v[0] > 32767 || v[1] > 32767 || right > 65535 || bottom > 65535) return {};
    return {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(right),
            static_cast<int>(bottom)};
}
} // namespace

// A monitor holding the point scores 0; otherwise the nearest wins, and ties keep the first listed
// because of the strict <. With no usable monitor, screen is used. Monitor {1920,0,3840,1080} cut
// by work area {0,0,3840,1050} gives {1920,0,3840,1050}. When the cut is empty, the whole monitor
// is returned.
PixelRect chooseWorkArea(const std::vector<PixelRect>& monitors, const PixelRect& desktopArea,
                         const PixelRect& screen, int x, int y)
{
    PixelRect monitor = screen;
    long best = -1;
    for (const PixelRect& m : monitors)
    {
        if (m.empty()) continue;
        const long d = contains(m, x, y) ? 0 : distanceSquared(m, x, y);
        if (best < 0 || d < best)
        {
            best = d;
            monitor = m;
        }
    }
    if (!desktopArea.empty())
    {
        const PixelRect cut = intersection(monitor, desktopArea);
        if (!cut.empty()) return cut;
    }
    return monitor;
}

PixelRect placeInside(const PixelRect& wanted, const PixelRect& area)
{
    PixelRect r = wanted;
    // The right-edge shift comes first, and the left-edge term then wins when both apply. For area
    // 0..1920 and r 1800..2000, max(−80, −1800) = −80, giving 1720..1920. For r −100..2100,
    // max(−180, 100) = 100, giving 0..2200, aligned left.
    const int dx = std::max(std::min(0, area.right - r.right), area.left - r.left);
    const int dy = std::max(std::min(0, area.bottom - r.bottom), area.top - r.top);
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
    return r;
}

PixelRect workAreaAt(xcb_connection_t* conn, const xcb_screen_t* screen, int x, int y)
{
    // The whole root screen, used when no monitor can be read.
    const PixelRect whole{0, 0, screen->width_in_pixels, screen->height_in_pixels};
    return chooseWorkArea(monitors(conn, screen), desktopWorkArea(conn, screen), whole, x, y);
}

} // namespace X11
} // namespace VSTGUI
