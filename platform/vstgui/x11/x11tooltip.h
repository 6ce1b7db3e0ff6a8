#pragma once

#include <cairo.h>
#include <string>
#include <xcb/xcb.h>

namespace VSTGUI
{
namespace X11
{

// A hover hint: a small override-redirect window on the screen's root, so no window manager
// decorates or moves it, placed below and right of a point and kept on the screen.
class X11Tooltip
{
public:
    X11Tooltip(xcb_connection_t* conn, const xcb_screen_t* screen, xcb_visualtype_t* visual);
    ~X11Tooltip();
    X11Tooltip(const X11Tooltip&) = delete;
    X11Tooltip& operator=(const X11Tooltip&) = delete;

    // `screenX`, `screenY`: the point in root coordinates. Text may hold line breaks; bytes
    // that are not UTF-8 are replaced rather than stopping the drawing.
    void show(int screenX, int screenY, const std::string& text);
    void hide();
    bool visible() const { return shown; }
    xcb_window_t id() const { return window; }
    int width() const { return w; }
    int height() const { return h; }
    // Draws the text again; called when the server exposes the window.
    void paint();

private:
    xcb_connection_t* conn;
    const xcb_screen_t* screen;
    xcb_visualtype_t* visual;
    xcb_window_t window = 0;
    cairo_surface_t* surface = nullptr;
    std::string text;
    int w = 1;
    int h = 1;
    bool shown = false;
};

} // namespace X11
} // namespace VSTGUI
