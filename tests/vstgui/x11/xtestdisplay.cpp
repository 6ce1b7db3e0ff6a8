/*
 * Implements the test display: one xcb connection to the Xvfb server and its first screen. The
 * connection is left null when the server is unavailable or connecting fails. Host windows it
 * creates are remembered and destroyed before disconnecting. Synthetic input is built as zeroed
 * core events and sent with xcb_send_event, each followed by sync() so the server has taken it
 * before the call returns. screenshot reads pixels with GetImage, and distinctColours counts them.
 */
#include "xtestdisplay.h"

#include <cstdlib>
#include <cstring>
#include <set>

XTestDisplay::XTestDisplay(const XvfbServer& server)
{
    if (!server.available()) return;
    xcb_connection_t* c = xcb_connect(server.displayName().c_str(), nullptr);
    // xcb_connect always returns an object, even on failure, and that object must still be
    // disconnected to free it.
    if (xcb_connection_has_error(c))
    {
        xcb_disconnect(c);
        return;
    }
    conn = c;
    // Xvfb is started with one screen, so the first root is the only one.
    scr = xcb_setup_roots_iterator(xcb_get_setup(conn)).data;
}

XTestDisplay::~XTestDisplay()
{
    // A failed constructor leaves nothing to destroy.
    if (!conn) return;
    for (xcb_window_t w : made)
        xcb_destroy_window(conn, w);
    // Sends the queued destroy requests before the connection closes.
    xcb_flush(conn);
    xcb_disconnect(conn);
}

xcb_window_t XTestDisplay::createHostWindow(int width, int height)
{
    xcb_window_t w = xcb_generate_id(conn);
    const uint32_t values[] = {scr->black_pixel};
    xcb_create_window(conn, XCB_COPY_FROM_PARENT, w, scr->root, 0, 0, static_cast<uint16_t>(width),
                      static_cast<uint16_t>(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      scr->root_visual, XCB_CW_BACK_PIXEL, values);
    xcb_map_window(conn, w);
    made.push_back(w);
    // Returns only once the window exists and is mapped, so other connections can use its id right
    // away.
    sync();
    return w;
}

std::vector<uint32_t> XTestDisplay::screenshot(xcb_window_t window, int x, int y, int width,
                                               int height)
{
    std::vector<uint32_t> pixels;
    xcb_get_image_reply_t* r = xcb_get_image_reply(
        conn,
        xcb_get_image(conn, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<int16_t>(x),
                      static_cast<int16_t>(y), static_cast<uint16_t>(width),
                      static_cast<uint16_t>(height), ~0u),
        nullptr);
    // A failed request gives an empty vector.
    if (!r) return pixels;
    // Xvfb's 24-bit screens store 32 bits a pixel, little-endian BGRX.
    int length = xcb_get_image_data_length(r);
    // Anything other than the expected layout also gives an empty result. A 120 x 80 area needs at
    // least 38400 bytes.
    if (r->depth == 24 && length >= width * height * 4)
    {
        pixels.resize(static_cast<std::size_t>(width) * height);
        std::memcpy(pixels.data(), xcb_get_image_data(r), pixels.size() * 4);
        for (uint32_t& p : pixels)
            p &= 0xFFFFFF;
    }
    std::free(r);
    return pixels;
}

size_t XTestDisplay::distinctColours(xcb_window_t window, int x, int y, int width, int height)
{
    std::set<uint32_t> seen;
    // An empty screenshot counts as 0 colours.
    for (uint32_t p : screenshot(window, x, y, width, height))
        seen.insert(p);
    return seen.size();
}

xcb_window_t XTestDisplay::firstChild(xcb_window_t window)
{
    xcb_window_t child = 0;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(conn, xcb_query_tree(conn, window), nullptr);
    // The server lists children from bottom to top of the stacking order.
    if (tree && xcb_query_tree_children_length(tree) > 0) child = xcb_query_tree_children(tree)[0];
    std::free(tree);
    return child;
}

void XTestDisplay::sendButton(xcb_window_t window, bool press, uint8_t button, int x, int y,
                              uint16_t state, uint32_t time)
{
    xcb_button_press_event_t e;
    // Zeroing leaves every field not set below, such as the child and root coordinates, at 0.
    std::memset(&e, 0, sizeof(e));
    e.response_type = press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE;
    e.detail = button;
    e.time = time;
    e.root = scr->root;
    e.event = window;
    e.event_x = static_cast<int16_t>(x);
    e.event_y = static_cast<int16_t>(y);
    e.state = state;
    e.same_screen = 1;
    // With propagate off, the server delivers the event only to clients that selected this mask on
    // this window.
    xcb_send_event(conn, 0, window,
                   press ? XCB_EVENT_MASK_BUTTON_PRESS : XCB_EVENT_MASK_BUTTON_RELEASE,
                   reinterpret_cast<const char*>(&e));
    sync();
}

void XTestDisplay::sendMotion(xcb_window_t window, int x, int y, uint16_t state)
{
    xcb_motion_notify_event_t e;
    std::memset(&e, 0, sizeof(e));
    e.response_type = XCB_MOTION_NOTIFY;
    e.root = scr->root;
    e.event = window;
    e.event_x = static_cast<int16_t>(x);
    e.event_y = static_cast<int16_t>(y);
    e.state = state;
    e.same_screen = 1;
    xcb_send_event(conn, 0, window, XCB_EVENT_MASK_POINTER_MOTION,
                   reinterpret_cast<const char*>(&e));
    sync();
}

void XTestDisplay::sendCrossing(xcb_window_t window, bool enter, int x, int y, uint8_t mode,
                                uint16_t state)
{
    xcb_enter_notify_event_t e;
    std::memset(&e, 0, sizeof(e));
    e.response_type = enter ? XCB_ENTER_NOTIFY : XCB_LEAVE_NOTIFY;
    e.root = scr->root;
    e.event = window;
    e.event_x = static_cast<int16_t>(x);
    e.event_y = static_cast<int16_t>(y);
    // The pointer is treated as crossing from or to an ancestor of the window.
    e.detail = XCB_NOTIFY_DETAIL_ANCESTOR;
    e.mode = mode;
    e.state = state;
    e.same_screen_focus = 1;
    xcb_send_event(conn, 0, window,
                   enter ? XCB_EVENT_MASK_ENTER_WINDOW : XCB_EVENT_MASK_LEAVE_WINDOW,
                   reinterpret_cast<const char*>(&e));
    sync();
}

void XTestDisplay::sync()
{
    std::free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr));
}
