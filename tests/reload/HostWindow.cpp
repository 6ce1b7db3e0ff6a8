// What the hosts in this folder do with a host window: wait for the editor to
// paint it, look for the editor's own window inside it.

#include "ReloadHost.h"

#include <chrono>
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

bool hasChildWindow(XTestDisplay& display, xcb_window_t window)
{
    return display.firstChild(window) != 0;
}

} // namespace QorReloadHost
