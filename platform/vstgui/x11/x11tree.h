#pragma once

#include <vector>
#include <xcb/xcb.h>

namespace VSTGUI
{
namespace X11
{

// The windows that hold `window`, its parent first, up to the top-level window (a child of
// the root); the root is left out. True when the walk reached the top-level; false when the
// tree could not be read (a window gone meanwhile) or is deeper than any host nests, with
// the windows found up to there.
bool ancestorsOf(xcb_connection_t* conn, xcb_window_t window, std::vector<xcb_window_t>& out);

// The top-level window (a child of the root) that holds `window`; `window` itself when it is
// one or when the tree cannot be read.
xcb_window_t topLevelOf(xcb_connection_t* conn, xcb_window_t window);

} // namespace X11
} // namespace VSTGUI
