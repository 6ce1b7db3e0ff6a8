#include "x11window.h"
#include "xcbreply.h"

#include <cairo-xcb.h>
#include <cstdlib>

namespace VSTGUI
{
namespace X11
{

namespace
{
const xcb_screen_t* screenOfRoot(xcb_connection_t* conn, xcb_window_t root)
{
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(conn)); it.rem;
         xcb_screen_next(&it))
        if (it.data->root == root) return it.data;
    return nullptr;
}

constexpr uint32_t kEventMask = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS |
                                XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
                                XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW |
                                XCB_EVENT_MASK_STRUCTURE_NOTIFY |
                                XCB_EVENT_MASK_VISIBILITY_CHANGE;

int clampToWindowSize(int v)
{
    // The core protocol carries window sizes in 16 bits and refuses 0.
    return v < 1 ? 1 : (v > 32767 ? 32767 : v);
}

int clampToPosition(int v)
{
    return v < -32768 ? -32768 : (v > 32767 ? 32767 : v);
}

} // namespace

xcb_visualtype_t* findVisual(const xcb_screen_t* screen, xcb_visualid_t id)
{
    for (xcb_depth_iterator_t d = xcb_screen_allowed_depths_iterator(screen); d.rem;
         xcb_depth_next(&d))
        for (xcb_visualtype_iterator_t v = xcb_depth_visuals_iterator(d.data); v.rem;
             xcb_visualtype_next(&v))
            if (v.data->visual_id == id) return v.data;
    return nullptr;
}

std::unique_ptr<X11Window> X11Window::create(uint32_t parent, int width, int height,
                                             const char* displayName)
{
    std::unique_ptr<X11Window> win(new X11Window);
    win->conn = xcb_connect(displayName, nullptr);
    if (xcb_connection_has_error(win->conn) || parent == 0) return nullptr;

    // The parent decides the screen; a window id the server does not know ends here.
    Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(win->conn, xcb_get_geometry(win->conn, parent), nullptr));
    if (!geometry) return nullptr;
    win->scr = screenOfRoot(win->conn, geometry->root);
    win->visualType = win->scr ? findVisual(win->scr, win->scr->root_visual) : nullptr;
    if (!win->visualType) return nullptr;

    win->parent = parent;
    win->w = clampToWindowSize(width);
    win->h = clampToWindowSize(height);
    win->window = xcb_generate_id(win->conn);
    // Root visual with its own colormap, so a parent of another depth does not matter; no
    // background, so the server never clears what we painted before the expose arrives.
    const uint32_t values[] = {XCB_BACK_PIXMAP_NONE, 0, XCB_GRAVITY_NORTH_WEST, kEventMask,
                               win->scr->default_colormap};
    xcb_void_cookie_t made = xcb_create_window_checked(
        win->conn, win->scr->root_depth, win->window, parent, 0, 0, static_cast<uint16_t>(win->w),
        static_cast<uint16_t>(win->h), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, win->scr->root_visual,
        XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL | XCB_CW_BIT_GRAVITY | XCB_CW_EVENT_MASK |
            XCB_CW_COLORMAP,
        values);
    if (xcb_generic_error_t* error = xcb_request_check(win->conn, made))
    {
        std::free(error);
        win->window = 0;
        return nullptr;
    }
    // Hosts that embed through XEmbed (a GtkSocket) read this to know we want to be shown.
    const char name[] = "_XEMBED_INFO";
    Reply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        win->conn, xcb_intern_atom(win->conn, 0, sizeof(name) - 1, name), nullptr));
    if (atom)
    {
        const uint32_t info[] = {0 /* protocol version */, 1 /* mapped */};
        xcb_change_property(win->conn, XCB_PROP_MODE_REPLACE, win->window, atom->atom, atom->atom,
                            32, 2, info);
    }
    xcb_map_window(win->conn, win->window);
    win->viewability = std::make_unique<ViewabilityWatch>(win->conn, win->window);
    win->viewability->start();
    win->windowSurface =
        cairo_xcb_surface_create(win->conn, win->window, win->visualType, win->w, win->h);
    xcb_flush(win->conn);
    // The first expose comes after the map, so the run loop will find it on the socket; what
    // the round trips above already read is kept for the same dispatch.
    win->keepQueuedEvents();
    return win;
}

X11Window::~X11Window()
{
    for (xcb_generic_event_t* event : kept)
        std::free(event);
    if (windowSurface)
    {
        // Cairo keeps a device per connection; a later connection at the same address must
        // not find this one's screens.
        cairo_device_t* device = cairo_device_reference(cairo_surface_get_device(windowSurface));
        cairo_surface_finish(windowSurface);
        cairo_surface_destroy(windowSurface);
        if (device)
        {
            cairo_device_finish(device);
            cairo_device_destroy(device);
        }
    }
    if (conn)
    {
        if (window && !xcb_connection_has_error(conn))
        {
            xcb_destroy_window(conn, window);
            xcb_flush(conn);
        }
        xcb_disconnect(conn);
    }
}

int X11Window::fileDescriptor() const
{
    return xcb_get_file_descriptor(conn);
}

bool X11Window::alive() const
{
    return xcb_connection_has_error(conn) == 0;
}

void X11Window::keepQueuedEvents() const
{
    bool any = false;
    while (xcb_generic_event_t* event = xcb_poll_for_queued_event(conn))
    {
        kept.push_back(event);
        any = true;
    }
    if (any) requestWake();
}

bool X11Window::dispatchPending(IWindowListener& listener)
{
    // A listener's own requests may keep more events while we dispatch: take those first.
    for (;;)
    {
        xcb_generic_event_t* event = nullptr;
        if (!kept.empty())
        {
            event = kept.front();
            kept.pop_front();
        }
        else
            event = xcb_poll_for_event(conn);
        if (!event) break;
        translate(event, listener);
        std::free(event);
    }
    return alive();
}

namespace
{
// The window an input event was reported to, or 0 for events that are not input. Button,
// motion, key and crossing events share the layout of their first fields.
xcb_window_t inputEventWindow(const xcb_generic_event_t* event)
{
    switch (event->response_type & 0x7f)
    {
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE:
    case XCB_MOTION_NOTIFY:
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE:
        return reinterpret_cast<const xcb_button_press_event_t*>(event)->event;
    case XCB_ENTER_NOTIFY:
    case XCB_LEAVE_NOTIFY:
        return reinterpret_cast<const xcb_enter_notify_event_t*>(event)->event;
    default:
        return 0;
    }
}
} // namespace

void X11Window::translate(xcb_generic_event_t* event, IWindowListener& listener)
{
    if (viewability && viewability->onEvent(*event))
        listener.windowViewableChanged(viewability->viewable());
    const xcb_window_t target = inputEventWindow(event);
    if (target != 0 && target != window)
    {
        listener.otherWindowInput(*event);
        return;
    }
    switch (event->response_type & 0x7f)
    {
    case XCB_EXPOSE:
    {
        auto* e = reinterpret_cast<xcb_expose_event_t*>(event);
        if (e->window != window)
        {
            listener.otherWindowExposed(e->window);
            break;
        }
        listener.windowExposed({e->x, e->y, e->x + e->width, e->y + e->height});
        break;
    }
    case XCB_BUTTON_PRESS:
    {
        auto* e = reinterpret_cast<xcb_button_press_event_t*>(event);
        if (e->event != window) break;
        int32_t modifiers = modifiersFromState(e->state);
        WheelStep wheel = wheelFromDetail(e->detail);
        if (wheel.isWheel)
        {
            listener.windowWheel(e->event_x, e->event_y, wheel.horizontal, wheel.distance,
                                 modifiers | buttonsFromState(e->state));
            break;
        }
        int32_t button = buttonFromDetail(e->detail);
        if (!button) break;
        if (doubleClicks.press(e->detail, e->event_x, e->event_y, e->time))
            button |= kBitDoubleClick;
        listener.windowMouseDown(e->event_x, e->event_y, button | modifiers);
        break;
    }
    case XCB_BUTTON_RELEASE:
    {
        auto* e = reinterpret_cast<xcb_button_release_event_t*>(event);
        int32_t button = buttonFromDetail(e->detail);
        if (e->event == window && button)
            listener.windowMouseUp(e->event_x, e->event_y, button | modifiersFromState(e->state));
        break;
    }
    case XCB_MOTION_NOTIFY:
    {
        auto* e = reinterpret_cast<xcb_motion_notify_event_t*>(event);
        if (e->event == window)
            listener.windowMouseMoved(e->event_x, e->event_y,
                                      buttonsFromState(e->state) | modifiersFromState(e->state));
        break;
    }
    case XCB_ENTER_NOTIFY:
    case XCB_LEAVE_NOTIFY:
    {
        auto* e = reinterpret_cast<xcb_enter_notify_event_t*>(event);
        // Crossings into and out of our own child windows are not the mouse leaving us.
        if (e->event != window || e->detail == XCB_NOTIFY_DETAIL_INFERIOR) break;
        if (e->mode == XCB_NOTIFY_MODE_UNGRAB && buttonsFromState(e->state) != 0)
            listener.windowGrabLost();
        int32_t buttons = buttonsFromState(e->state) | modifiersFromState(e->state);
        if ((event->response_type & 0x7f) == XCB_ENTER_NOTIFY)
            listener.windowMouseEntered(e->event_x, e->event_y, buttons);
        else
        {
            // A grab moves the pointer's events elsewhere without the pointer moving: a window
            // manager's click-to-focus grab around every press, or our own pop-up taking the
            // pointer. Only a real departure ends a double-click.
            if (e->mode == XCB_NOTIFY_MODE_NORMAL) doubleClicks.reset();
            listener.windowMouseExited(e->event_x, e->event_y, buttons);
        }
        break;
    }
    case XCB_CONFIGURE_NOTIFY:
    {
        auto* e = reinterpret_cast<xcb_configure_notify_event_t*>(event);
        if (e->window != window) break;
        posX = e->x;
        posY = e->y;
        if (e->width != w || e->height != h)
        {
            w = e->width;
            h = e->height;
            cairo_xcb_surface_set_size(windowSurface, w, h);
            listener.windowResized(w, h);
        }
        break;
    }
    default:
        break;
    }
}

bool X11Window::setBounds(int x, int y, int width, int height)
{
    if (!alive()) return false;
    x = clampToPosition(x);
    y = clampToPosition(y);
    const uint32_t values[] = {static_cast<uint32_t>(x), static_cast<uint32_t>(y),
                               static_cast<uint32_t>(clampToWindowSize(width)),
                               static_cast<uint32_t>(clampToWindowSize(height))};
    xcb_configure_window(conn, window,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    // Take the new size at once: the draw that follows must not wait for the server's echo.
    posX = x;
    posY = y;
    w = clampToWindowSize(width);
    h = clampToWindowSize(height);
    cairo_xcb_surface_set_size(windowSurface, w, h);
    xcb_flush(conn);
    return true;
}

bool X11Window::resizeParent(int width, int height)
{
    if (!alive() || parent == 0) return false;
    const uint32_t values[] = {static_cast<uint32_t>(clampToWindowSize(width)),
                               static_cast<uint32_t>(clampToWindowSize(height))};
    xcb_configure_window(conn, parent, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    xcb_flush(conn);
    return true;
}

bool X11Window::screenPosition(int& x, int& y) const
{
    Reply<xcb_translate_coordinates_reply_t> r(xcb_translate_coordinates_reply(
        conn, xcb_translate_coordinates(conn, window, scr->root, 0, 0), nullptr));
    keepQueuedEvents();
    if (!r) return false;
    x = r->dst_x;
    y = r->dst_y;
    return true;
}

bool X11Window::pointer(int& x, int& y, int32_t& buttons) const
{
    Reply<xcb_query_pointer_reply_t> r(
        xcb_query_pointer_reply(conn, xcb_query_pointer(conn, window), nullptr));
    keepQueuedEvents();
    if (!r || !r->same_screen) return false;
    x = r->win_x;
    y = r->win_y;
    buttons = buttonsFromState(r->mask) | modifiersFromState(r->mask);
    return true;
}

void X11Window::flush()
{
    if (windowSurface) cairo_surface_flush(windowSurface);
    xcb_flush(conn);
}

void X11Window::requestWake() const
{
    if (!alive()) return;
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = window;
    e.type = XCB_ATOM_NONE;
    xcb_send_event(conn, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
    xcb_flush(conn);
}

} // namespace X11
} // namespace VSTGUI
