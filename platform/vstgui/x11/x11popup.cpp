/*
 * Runs a pop-up window on the editor's connection: show() creates the override-redirect window on
 * the root once, then moves and maps it over the given rectangle and takes both grabs each time it
 * is called, while hide() releases the grabs and unmaps the window but keeps it for reuse.
 * Painting goes through canvas(), an image surface kept at the rectangle's size, and present(),
 * which copies that image onto the window's cairo surface. isEscape() reads the server's keyboard
 * map on its first call and caches the Escape keycode.
 */
#include "x11popup.h"
#include "x11tree.h"
#include "xcbreply.h"

#include <algorithm>
#include <cairo-xcb.h>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace VSTGUI
{
namespace X11
{

namespace
{
constexpr uint32_t kEscapeKeysym = 0xff1b;

constexpr uint32_t kPopupEvents = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS |
                                  XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
                                  XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE;
// The pointer grab's mask is a 16-bit field and takes pointer events only; key events arrive
// through the separate keyboard grab.
constexpr uint16_t kGrabbedPointerEvents =
    XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION;

xcb_atom_t atom(xcb_connection_t* conn, const char* name)
{
    // Blocking round trip. With only_if_exists 0 the server creates the name if it is missing. A
    // failed reply yields XCB_ATOM_NONE, which markAsMenu checks before using the atom.
    Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(
        conn, xcb_intern_atom(conn, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

uint16_t toSize(int v)
{
    // X window sizes must be nonzero and fit the protocol's 16-bit fields, so a width of 0 becomes
    // 1 and 40000 becomes 32767.
    return static_cast<uint16_t>(std::clamp(v, 1, 32767));
}
} // namespace

X11Popup::X11Popup(xcb_connection_t* c, const xcb_screen_t* s, xcb_visualtype_t* v,
                   xcb_window_t editorWindow)
    : conn(c), screen(s), visual(v), editor(editorWindow)
{
}

X11Popup::~X11Popup()
{
    // Releases any grabs and unmaps the window before the surfaces and the window go away.
    hide();
    if (image) cairo_surface_destroy(image);
    if (windowSurface)
    {
        // Finishing makes cairo complete its work on the window before the window is destroyed
        // below.
        cairo_surface_finish(windowSurface);
        cairo_surface_destroy(windowSurface);
    }
    if (window && !xcb_connection_has_error(conn))
    {
        xcb_destroy_window(conn, window);
        xcb_flush(conn);
    }
}

void X11Popup::markAsMenu()
{
    const xcb_window_t owner = topLevelOf(conn, editor);
    xcb_change_property(conn, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_TRANSIENT_FOR,
                        XCB_ATOM_WINDOW, 32, 1, &owner);
    const xcb_atom_t type = atom(conn, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t menu = atom(conn, "_NET_WM_WINDOW_TYPE_POPUP_MENU");
    // When either atom could not be interned, only the transient-for hint is set.
    if (type != XCB_ATOM_NONE && menu != XCB_ATOM_NONE)
        xcb_change_property(conn, XCB_PROP_MODE_REPLACE, window, type, XCB_ATOM_ATOM, 32, 1,
                            &menu);
}

bool X11Popup::show(const PixelRect& screenRect, uint32_t time)
{
    if (xcb_connection_has_error(conn) || screenRect.empty()) return false;
    rect = screenRect;
    // The window is created on the first call at 1x1 and is only moved and resized on later calls.
    if (!window)
    {
        window = xcb_generate_id(conn);
        // XCB takes value lists in ascending order of their mask bits: background pixel, border
        // pixel, override-redirect, event mask.
        const uint32_t values[] = {screen->black_pixel, screen->black_pixel, 1, kPopupEvents};
        xcb_create_window(conn, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_OVERRIDE_REDIRECT |
                              XCB_CW_EVENT_MASK,
                          values);
        markAsMenu();
        windowSurface = cairo_xcb_surface_create(conn, window, visual, 1, 1);
    }
    // Same ordering rule: x, y, width, height, stack mode. Stacking above raises the popup over
    // the root's other children on every show.
    const uint32_t geometry[] = {static_cast<uint32_t>(rect.left), static_cast<uint32_t>(rect.top),
                                 toSize(rect.width()), toSize(rect.height()),
                                 XCB_STACK_MODE_ABOVE};
    xcb_configure_window(conn, window,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT | XCB_CONFIG_WINDOW_STACK_MODE,
                         geometry);
    // The cairo surface does not follow the window's size by itself; without this it would keep
    // clipping to the previous, or the initial 1x1, size.
    cairo_xcb_surface_set_size(windowSurface, toSize(rect.width()), toSize(rect.height()));
    xcb_map_window(conn, window);
    shown = true;
    grab(time);
    xcb_flush(conn);
    return true;
}

bool X11Popup::grab(uint32_t time)
{
    // A window must be viewable to take the pointer: the map above has to reach the server
    // first, which the round trips below make sure of.
    if (!pointerHeld)
    {
        Reply<xcb_grab_pointer_reply_t> r(xcb_grab_pointer_reply(
            conn,
            xcb_grab_pointer(conn, 0, window, kGrabbedPointerEvents, XCB_GRAB_MODE_ASYNC,
                             XCB_GRAB_MODE_ASYNC, XCB_WINDOW_NONE, XCB_CURSOR_NONE,
                             time ? time : XCB_CURRENT_TIME),
            nullptr));
        // A failed grab leaves its flag false, so the next show() tries again. With owner_events
        // 0, every grabbed event is reported to the popup window, presses outside it included.
        pointerHeld = r && r->status == XCB_GRAB_STATUS_SUCCESS;
    }
    if (!keyboardHeld)
    {
        Reply<xcb_grab_keyboard_reply_t> r(xcb_grab_keyboard_reply(
            conn,
            xcb_grab_keyboard(conn, 0, window, time ? time : XCB_CURRENT_TIME,
                              XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
            nullptr));
        keyboardHeld = r && r->status == XCB_GRAB_STATUS_SUCCESS;
    }
    return pointerHeld && keyboardHeld;
}

void X11Popup::hide()
{
    if (!shown) return;
    // Cleared before the error check so the popup reads as hidden even on a failed connection,
    // where no request can be sent.
    shown = false;
    if (xcb_connection_has_error(conn)) return;
    if (pointerHeld) xcb_ungrab_pointer(conn, XCB_CURRENT_TIME);
    if (keyboardHeld) xcb_ungrab_keyboard(conn, XCB_CURRENT_TIME);
    pointerHeld = keyboardHeld = false;
    xcb_unmap_window(conn, window);
    xcb_flush(conn);
}

cairo_surface_t* X11Popup::canvas()
{
    const int w = toSize(rect.width()), h = toSize(rect.height());
    // For example, an image made for 200x100 is dropped and made again once rect becomes 300x100,
    // while an unchanged size reuses the old image and its pixels.
    if (image && (cairo_image_surface_get_width(image) != w ||
                  cairo_image_surface_get_height(image) != h))
    {
        cairo_surface_destroy(image);
        image = nullptr;
    }
    if (!image) image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    // On failure cairo returns an error surface rather than null; callers get nullptr instead.
    return cairo_surface_status(image) == CAIRO_STATUS_SUCCESS ? image : nullptr;
}

void X11Popup::present()
{
    if (!shown || !image || !windowSurface) return;
    // Pending drawing must land in the image's pixels before they are read.
    cairo_surface_flush(image);
    cairo_t* cr = cairo_create(windowSurface);
    // SOURCE replaces the window's pixels instead of blending over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(windowSurface);
    xcb_flush(conn);
}

bool X11Popup::isEscape(uint8_t keycode)
{
    if (!keymapRead)
    {
        // Set before the query so the map is read only once; if the read fails or has no Escape,
        // escapeKeycode stays 0 and no keycode ever matches.
        keymapRead = true;
        const xcb_setup_t* setup = xcb_get_setup(conn);
        const uint8_t first = setup->min_keycode;
        const int count = setup->max_keycode - setup->min_keycode + 1;
        Reply<xcb_get_keyboard_mapping_reply_t> map(xcb_get_keyboard_mapping_reply(
            conn, xcb_get_keyboard_mapping(conn, first, static_cast<uint8_t>(count)), nullptr));
        if (map && map->keysyms_per_keycode > 0)
        {
            const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
            const int length = xcb_get_keyboard_mapping_keysyms_length(map.get());
            for (int i = 0; i < length; ++i)
                if (syms[i] == kEscapeKeysym)
                {
                    // The reply lists keysyms_per_keycode entries for each keycode, starting at
                    // min_keycode. With 4 per keycode, min 8 and a match at index 36, the keycode
                    // is 8 + 36 / 4 = 17.
                    escapeKeycode = static_cast<uint8_t>(first + i / map->keysyms_per_keycode);
                    break;
                }
        }
    }
    return escapeKeycode != 0 && keycode == escapeKeycode;
}

} // namespace X11
} // namespace VSTGUI
