#pragma once

#include "pixelrect.h"

#include <cstdint>
#include <vector>
#include <xcb/xcb.h>

namespace VSTGUI
{
namespace X11
{

// Where windows of ours that float above the editor (pop-up menus, hints) may go: the monitor
// under a point, less the panels the desktop reserves. Monitors come from RandR; the reserved
// parts from the window manager's _NET_WORKAREA where it publishes one; without either the
// whole screen counts.
PixelRect workAreaAt(xcb_connection_t* conn, const xcb_screen_t* screen, int x, int y);

// The pure part of the above: the monitor that holds the point (else the one nearest to it,
// else `screen`), cut down to `desktopArea` when that leaves something of it.
PixelRect chooseWorkArea(const std::vector<PixelRect>& monitors, const PixelRect& desktopArea,
                         const PixelRect& screen, int x, int y);

// Moves a window of `size` wanted at `wanted` into `area`: as little as it takes, up and left
// before down and right, so that a window larger than the area shows its top-left part.
PixelRect placeInside(const PixelRect& wanted, const PixelRect& area);

} // namespace X11
} // namespace VSTGUI
