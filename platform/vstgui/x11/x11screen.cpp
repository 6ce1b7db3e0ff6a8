#include "x11screen.h"

#include <xcb/xcb.h>

namespace VSTGUI {
namespace X11 {

bool primaryScreenSize(int& width, int& height, const char* displayName)
{
    int screenNumber = 0;
    xcb_connection_t* conn = xcb_connect(displayName, &screenNumber);
    bool found = false;
    if (!xcb_connection_has_error(conn))
    {
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(conn));
        for (int i = 0; it.rem && i < screenNumber; ++i)
            xcb_screen_next(&it);
        if (it.rem)
        {
            width = it.data->width_in_pixels;
            height = it.data->height_in_pixels;
            found = true;
        }
    }
    xcb_disconnect(conn);
    return found;
}

} // namespace X11
} // namespace VSTGUI
