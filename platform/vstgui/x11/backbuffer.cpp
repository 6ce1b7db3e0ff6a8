/*
 * Keeps one off-screen RGB24 cairo image per window and copies the damaged areas of it onto the
 * X11 window. prepare reuses the image while the size stays the same; otherwise it releases it and
 * tries a segment shared with the server through the SHM extension, falling back to a plain image
 * surface. present sends shm put-image requests and then queues a get-input-focus request, whose
 * reply shows the server has read the memory; without a segment it paints the areas onto the
 * window's own cairo surface. waitForServer blocks on that reply, and prepare and release call it
 * before the memory is drawn into again or freed.
 */
#include "backbuffer.h"

#include "x11window.h"

#include <algorithm>
#include <cstdlib>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace VSTGUI
{
namespace X11
{

namespace
{

// Read only when a buffer makes a new surface; a buffer that already holds a segment keeps it.
bool sharedMemoryAllowed = true;

// The server must store a 24-bit pixel as the 32-bit little-endian word that cairo's RGB24
// writes, or the shared pixels would mean something else to it.
bool serverTakesCairoPixels(xcb_connection_t* conn, const xcb_screen_t* screen)
{
    // Needs both a 24-bit root depth and least-significant-byte-first image order. After that, the
    // first pixmap format listed for depth 24 decides: 32 bits per pixel passes and anything else
    // fails. A server with no depth-24 format fails too.
    const xcb_setup_t* setup = xcb_get_setup(conn);
    if (screen->root_depth != 24 || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return false;
    for (xcb_format_iterator_t f = xcb_setup_pixmap_formats_iterator(setup); f.rem;
         xcb_format_next(&f))
        if (f.data->depth == 24) return f.data->bits_per_pixel == 32;
    return false;
}

} // namespace

void BackBuffer::allowSharedMemory(bool allow)
{
    sharedMemoryAllowed = allow;
}

BackBuffer::BackBuffer(X11Window& w) : window(w) {}

BackBuffer::~BackBuffer()
{
    release();
    // The graphics context exists only if present took the shared path, and it is freed only while
    // the window's connection is still alive.
    if (gc && window.alive()) xcb_free_gc(window.connection(), gc);
}

void BackBuffer::waitForServer()
{
    if (!readPending) return;
    readPending = false;
    // Only the arrival of the reply matters, not its content: the server answers in order, so
    // every earlier put-image has been carried out by then.
    std::free(xcb_get_input_focus_reply(window.connection(), readDone, nullptr));
    window.keepQueuedEvents();
}

void BackBuffer::release()
{
    if (segment)
    {
        // The server may still be reading the segment, so wait before detaching it.
        waitForServer();
        if (window.alive()) xcb_shm_detach(window.connection(), segment);
        segment = 0;
    }
    // The cairo surface points into the shared memory, so it is destroyed before shmdt unmaps that
    // memory.
    if (surface) cairo_surface_destroy(surface);
    surface = nullptr;
    if (memory) shmdt(memory);
    memory = nullptr;
}

bool BackBuffer::makeShared(int width, int height)
{
    xcb_connection_t* conn = window.connection();
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(conn, &xcb_shm_id);
    if (!ext || !ext->present || !serverTakesCairoPixels(conn, window.screen())) return false;
    // The server steps exactly width*4 bytes between rows, so any other stride gives up; a width
    // of 300 needs a stride of 1200.
    stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
    if (stride != width * 4) return false;
    // For example, 300 by 200 pixels needs 1200 * 200 = 240000 bytes.
    int id = shmget(IPC_PRIVATE, static_cast<size_t>(stride) * static_cast<size_t>(height),
                    IPC_CREAT | 0600);
    if (id < 0) return false;
    memory = shmat(id, nullptr, 0);
    // shmat signals failure with (void*)-1. The segment is removed at once so it does not linger.
    if (memory == reinterpret_cast<void*>(-1))
    {
        memory = nullptr;
        shmctl(id, IPC_RMID, nullptr);
        return false;
    }
    segment = xcb_generate_id(conn);
    xcb_void_cookie_t attached =
        xcb_shm_attach_checked(conn, segment, static_cast<uint32_t>(id), 1);
    // The checked attach plus request_check is a full round trip, and it reports whether the
    // server could attach the segment.
    xcb_generic_error_t* error = xcb_request_check(conn, attached);
    window.keepQueuedEvents();
    // Marked for removal at once: the system frees it when the last of us lets go, even
    // after a crash.
    shmctl(id, IPC_RMID, nullptr);
    if (error)
    {
        // A server on another machine cannot see our memory.
        std::free(error);
        segment = 0;
        shmdt(memory);
        memory = nullptr;
        return false;
    }
    // The surface writes straight into the shared memory. This surface must go before the memory
    // is detached, which release keeps.
    surface = cairo_image_surface_create_for_data(static_cast<unsigned char*>(memory),
                                                  CAIRO_FORMAT_RGB24, width, height, stride);
    return true;
}

cairo_surface_t* BackBuffer::prepare(int width, int height)
{
    // Drawing must not overwrite pixels that the server is still copying from the previous
    // present.
    waitForServer();
    // When the surface is reused, the previous frame stays in it, so only the damaged areas need
    // new paint.
    if (surface && cairo_image_surface_get_width(surface) == width &&
        cairo_image_surface_get_height(surface) == height)
        return surface;
    release();
    // sharedFailed makes a failure permanent for this buffer, while the allow switch is checked
    // every time.
    if (!sharedFailed && sharedMemoryAllowed && !makeShared(width, height)) sharedFailed = true;
    // makeShared leaves surface null when it fails, so the plain image surface takes over.
    if (!surface) surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    // A size that cairo cannot make yields an error surface; it is dropped and null is returned,
    // so the caller skips painting.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(surface);
        surface = nullptr;
    }
    return surface;
}

void BackBuffer::present(const std::vector<PixelRect>& areas)
{
    if (!surface || !window.alive()) return;
    // Pending cairo writes must reach the pixel memory before the server or another surface reads
    // it.
    cairo_surface_flush(surface);
    xcb_connection_t* conn = window.connection();
    if (segment)
    {
        // The graphics context is made lazily, without attributes, and only on the shared path.
        if (!gc)
        {
            gc = xcb_generate_id(conn);
            xcb_create_gc(conn, gc, window.id(), 0, nullptr);
        }
        int w = cairo_image_surface_get_width(surface);
        int h = cairo_image_surface_get_height(surface);
        for (PixelRect a : areas)
        {
            // The server refuses a source area outside the image.
            a = {std::max(a.left, 0), std::max(a.top, 0), std::min(a.right, w),
                 std::min(a.bottom, h)};
            if (a.empty()) continue;
            // Each area is copied from the same offset in the image to the same place in the
            // window, with depth 24, Z-pixmap format and offset 0 into the segment. The protocol
            // fields are 16 bits wide.
            xcb_shm_put_image(conn, window.id(), gc, static_cast<uint16_t>(w),
                              static_cast<uint16_t>(h), static_cast<uint16_t>(a.left),
                              static_cast<uint16_t>(a.top), static_cast<uint16_t>(a.width()),
                              static_cast<uint16_t>(a.height()), static_cast<int16_t>(a.left),
                              static_cast<int16_t>(a.top), 24, XCB_IMAGE_FORMAT_Z_PIXMAP, 0,
                              segment, 0);
        }
        // The server reads the memory later; the reply to this tells us it is done.
        readDone = xcb_get_input_focus(conn);
        // The next prepare or release waits for this reply.
        readPending = true;
        xcb_flush(conn);
        return;
    }
    // Without shared memory, the SOURCE operator replaces the window's pixels instead of blending
    // them. All areas form one path that is filled once.
    cairo_t* out = cairo_create(window.surface());
    cairo_set_operator(out, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(out, surface, 0, 0);
    for (const PixelRect& a : areas)
        cairo_rectangle(out, a.left, a.top, a.width(), a.height());
    cairo_fill(out);
    cairo_destroy(out);
    window.flush();
}

} // namespace X11
} // namespace VSTGUI
