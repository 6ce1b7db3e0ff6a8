#pragma once

#include "pixelrect.h"
#include "x11input.h"
#include "x11viewability.h"

#include <cairo.h>
#include <cstdint>
#include <deque>
#include <memory>
#include <xcb/xcb.h>

namespace VSTGUI
{
namespace X11
{

// What a window reports while its events are dispatched. Positions are window pixels;
// `buttons` carries the toolkit's button and modifier bits.
class IWindowListener
{
public:
    virtual void windowExposed(const PixelRect& area) = 0;
    virtual void windowMouseDown(int x, int y, int32_t buttons) = 0;
    virtual void windowMouseUp(int x, int y, int32_t buttons) = 0;
    virtual void windowMouseMoved(int x, int y, int32_t buttons) = 0;
    virtual void windowMouseEntered(int x, int y, int32_t buttons) = 0;
    virtual void windowMouseExited(int x, int y, int32_t buttons) = 0;
    virtual void windowWheel(int x, int y, bool horizontal, double distance, int32_t buttons) = 0;
    virtual void windowResized(int width, int height) = 0;
    // Another window of ours on the same connection (a tooltip) needs repainting.
    virtual void otherWindowExposed(xcb_window_t window) = 0;
    // The window became viewable or stopped being so (see `X11Window::viewable`).
    virtual void windowViewableChanged(bool viewable) { (void)viewable; }
    // The server ended the pointer grab while a button is still held: the release of that
    // press will not come here.
    virtual void windowGrabLost() {}
    // Input that another window of ours on the same connection (a pop-up) received: button,
    // motion, key and crossing events. The listener owns nothing of `event`.
    virtual void otherWindowInput(const xcb_generic_event_t& event) { (void)event; }

protected:
    ~IWindowListener() = default;
};

// A child window inside a host's X11 window, on a connection of its own so that each editor
// can be read from its own file descriptor.
class X11Window
{
public:
    // `displayName` null means $DISPLAY. Null when the display or the parent cannot be used.
    static std::unique_ptr<X11Window> create(uint32_t parent, int width, int height,
                                             const char* displayName = nullptr);
    ~X11Window();
    X11Window(const X11Window&) = delete;
    X11Window& operator=(const X11Window&) = delete;

    xcb_connection_t* connection() const { return conn; }
    xcb_window_t id() const { return window; }
    xcb_window_t parentId() const { return parent; }
    const xcb_screen_t* screen() const { return scr; }
    xcb_visualtype_t* visual() const { return visualType; }
    int fileDescriptor() const;
    // False once the server dropped the connection.
    bool alive() const;

    // Reads every event queued on the connection and reports it. Returns false when the
    // connection broke.
    bool dispatchPending(IWindowListener& listener);
    // A request that waits for its reply may read events off the socket into xcb's queue,
    // where a run loop watching the socket never sees them. Called after such requests made
    // outside dispatching: keeps the events for the next dispatch and wakes the run loop.
    void keepQueuedEvents() const;

    bool setBounds(int x, int y, int width, int height);
    // Resizes the host's window that this one lives in, keeping its place.
    bool resizeParent(int width, int height);
    // False while the window or one of its ancestors is unmapped: nothing drawn shows then.
    bool viewable() const { return viewability && viewability->viewable(); }

    int width() const { return w; }
    int height() const { return h; }
    int x() const { return posX; }
    int y() const { return posY; }
    // The window's top-left corner on the screen.
    bool screenPosition(int& x, int& y) const;
    // Pointer position in window pixels and the toolkit's button and modifier bits.
    bool pointer(int& x, int& y, int32_t& buttons) const;

    // A cairo surface that draws straight into the window; it follows the window's size.
    cairo_surface_t* surface() const { return windowSurface; }
    void flush();

    // Whether a press of `button` at a point in window pixels completes a double-click with
    // the press before it; presses that other windows of ours receive on behalf of this one
    // (a pop-up holding the pointer) count here too.
    bool pressIsDoubleClick(uint8_t button, int x, int y, uint32_t timeMs)
    {
        return doubleClicks.press(button, x, y, timeMs);
    }

    // Sends the window an empty message, so that a host run loop that watches only our file
    // descriptor wakes up and lets us paint what was invalidated outside an event.
    void requestWake() const;

private:
    X11Window() = default;
    void translate(xcb_generic_event_t* event, IWindowListener& listener);

    xcb_connection_t* conn = nullptr;
    const xcb_screen_t* scr = nullptr;
    xcb_visualtype_t* visualType = nullptr;
    xcb_window_t parent = 0;
    xcb_window_t window = 0;
    cairo_surface_t* windowSurface = nullptr;
    int posX = 0;
    int posY = 0;
    int w = 0;
    int h = 0;
    DoubleClickDetector doubleClicks;
    std::unique_ptr<ViewabilityWatch> viewability;
    mutable std::deque<xcb_generic_event_t*> kept;
};

// Finds the visual's description on a screen; null when the screen does not list it.
xcb_visualtype_t* findVisual(const xcb_screen_t* screen, xcb_visualid_t id);

} // namespace X11
} // namespace VSTGUI
