#pragma once

#include "pixelrect.h"

#include <cairo.h>
#include <cstdint>
#include <xcb/xcb.h>

namespace VSTGUI
{
namespace X11
{

// A window of ours above everything else on the screen, for what must not be cut off by the
// editor's own window (an open menu): override-redirect on the root, so no window manager
// decorates, moves or focuses it; marked as a pop-up menu transient for the editor's
// top-level window; holding the pointer and the keyboard while it is shown, so that a press
// anywhere reaches us and closes it. Lives on the editor window's connection, whose events
// carry its input to the frame.
class X11Popup
{
public:
    X11Popup(xcb_connection_t* conn, const xcb_screen_t* screen, xcb_visualtype_t* visual,
             xcb_window_t editorWindow);
    ~X11Popup();
    X11Popup(const X11Popup&) = delete;
    X11Popup& operator=(const X11Popup&) = delete;

    // Shows the window over `screenRect` (root coordinates) and takes the pointer and the
    // keyboard. `time` is the server time of the event that opened it (0: now).
    bool show(const PixelRect& screenRect, uint32_t time);
    void hide();
    bool visible() const { return shown; }
    xcb_window_t id() const { return window; }
    const PixelRect& bounds() const { return rect; }

    // A surface of the window's size to paint into, shown by present().
    cairo_surface_t* canvas();
    void present();

    // Whether a key press's keycode is Escape on the server's keyboard map.
    bool isEscape(uint8_t keycode);

private:
    bool grab(uint32_t time);
    void markAsMenu();

    xcb_connection_t* conn;
    const xcb_screen_t* screen;
    xcb_visualtype_t* visual;
    xcb_window_t editor;
    xcb_window_t window = 0;
    cairo_surface_t* windowSurface = nullptr;
    cairo_surface_t* image = nullptr;
    PixelRect rect;
    bool shown = false;
    bool pointerHeld = false;
    bool keyboardHeld = false;
    uint8_t escapeKeycode = 0;
    bool keymapRead = false;
};

} // namespace X11
} // namespace VSTGUI
