#pragma once

#include "pixelrect.h"

#include <xcb/xcb.h>

namespace VSTGUI
{
namespace X11
{

// The monitor the desktop calls primary, in root coordinates. A root window spans every
// monitor, so its size alone would let a zoomed editor outgrow the screen it is on. Falls
// back to the whole root when the server names no primary monitor.
PixelRect primaryScreen(xcb_connection_t* conn, const xcb_screen_t* screen);

} // namespace X11
} // namespace VSTGUI
