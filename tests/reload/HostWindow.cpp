// What the hosts in this folder do with a host window: wait for the editor to
// paint it, have it paint again, look for the editor's own window inside it.

#include "ReloadHost.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace QorReloadHost
{

bool waitUntilPainted(XTestDisplay& display, xcb_window_t window, int width, int height,
                      const std::function<void()>& turn)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end)
    {
        turn();
        display.sync();
        if (display.distinctColours(window, 0, 0, width, height) > 16) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

bool repaintAfterCover(XTestDisplay& display, xcb_window_t window,
                       const std::function<void()>& turn)
{
    xcb_connection_t* connection = display.connection();
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (!geometry) return false;
    const int width = geometry->width;
    const int height = geometry->height;
    std::free(geometry);
    // Made last, it lies above the editor's window; plain black until it goes,
    // so what shows afterwards is the editor's painting alone.
    const xcb_window_t cover = xcb_generate_id(connection);
    const uint32_t background[] = {display.screen()->black_pixel};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, cover, window, 0, 0,
                      static_cast<uint16_t>(width), static_cast<uint16_t>(height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, display.screen()->root_visual,
                      XCB_CW_BACK_PIXEL, background);
    xcb_map_window(connection, cover);
    display.sync();
    xcb_destroy_window(connection, cover);
    display.sync();
    return waitUntilPainted(display, window, width, height, turn);
}

bool hasChildWindow(XTestDisplay& display, xcb_window_t window)
{
    return display.firstChild(window) != 0;
}

} // namespace QorReloadHost
