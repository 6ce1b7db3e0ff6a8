#pragma once

#include "xvfbserver.h"

#include <cstddef>
#include <cstdint>
#include <vector>
#include <xcb/xcb.h>

// A test's view of the X server: a host-like top-level window to embed into, screenshots
// and synthetic input sent to a window the way the server would deliver it.
class XTestDisplay
{
public:
    explicit XTestDisplay(const XvfbServer& server);
    ~XTestDisplay();
    XTestDisplay(const XTestDisplay&) = delete;
    XTestDisplay& operator=(const XTestDisplay&) = delete;

    bool ok() const { return conn != nullptr; }
    xcb_connection_t* connection() const { return conn; }
    const xcb_screen_t* screen() const { return scr; }

    // A mapped top-level window, as a host would open for an editor.
    xcb_window_t createHostWindow(int width, int height);

    // 0x00RRGGBB pixels of an area of a window, row by row; empty on failure.
    std::vector<uint32_t> screenshot(xcb_window_t window, int x, int y, int width, int height);
    // How many different colours that area shows: a painted editor shows many, a blank one few.
    size_t distinctColours(xcb_window_t window, int x, int y, int width, int height);
    // The first child of a window (an editor embedded in a host's window), or 0.
    xcb_window_t firstChild(xcb_window_t window);

    void sendButton(xcb_window_t window, bool press, uint8_t button, int x, int y, uint16_t state,
                    uint32_t time);
    void sendMotion(xcb_window_t window, int x, int y, uint16_t state);
    // A crossing as the pointer moves (mode normal), or as a grab starts or ends.
    void sendCrossing(xcb_window_t window, bool enter, int x, int y,
                      uint8_t mode = XCB_NOTIFY_MODE_NORMAL, uint16_t state = 0);
    // Round trip: everything sent before has reached the server.
    void sync();

private:
    xcb_connection_t* conn = nullptr;
    const xcb_screen_t* scr = nullptr;
    std::vector<xcb_window_t> made;
};
