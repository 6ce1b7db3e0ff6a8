#pragma once

#include "pixelrect.h"

#include <cairo.h>
#include <vector>
#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace VSTGUI
{
namespace X11
{

class X11Window;

// Where a window's frame is drawn before it is shown. On a local server it lives in shared
// memory that the server copies from directly; elsewhere (a remote display, an unusual pixel
// layout) the pixels go over the connection through cairo.
class BackBuffer
{
public:
    explicit BackBuffer(X11Window& window);
    ~BackBuffer();
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;

    // A surface of the window's size to draw into; the server has finished reading the
    // previous frame from it. Null when no surface can be made.
    cairo_surface_t* prepare(int width, int height);
    // Copies the areas to the window.
    void present(const std::vector<PixelRect>& areas);

    bool usesSharedMemory() const { return segment != 0; }
    // Tests reach the path that remote displays take.
    static void allowSharedMemory(bool allow);

private:
    bool makeShared(int width, int height);
    void release();
    void waitForServer();

    X11Window& window;
    cairo_surface_t* surface = nullptr;
    xcb_shm_seg_t segment = 0;
    void* memory = nullptr;
    xcb_gcontext_t gc = 0;
    int stride = 0;
    bool sharedFailed = false;
    bool readPending = false;
    xcb_get_input_focus_cookie_t readDone{};
};

} // namespace X11
} // namespace VSTGUI
