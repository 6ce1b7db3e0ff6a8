#pragma once

#include <vector>
#include <xcb/xcb.h>

namespace VSTGUI
{
namespace X11
{

// Whether a window is viewable: mapped, and every ancestor mapped. A host that hides its
// editor window unmaps one of our ancestors; our own window stays mapped then, and the server
// sends it nothing. So every ancestor up to the root is watched for structure changes (on
// our connection, which leaves the host's own event selection alone), and the server's
// answer (map state IsViewable) is asked once after each change: an unmap anywhere in the
// chain, a map, or a reparent that makes a new chain. Becoming viewable is also reported to
// the window itself (VisibilityNotify), which covers a window manager frame that was mapped
// before we learnt of it. Nothing is asked on the way between changes.
class ViewabilityWatch
{
public:
    // The window must select VisibilityChange and StructureNotify itself.
    ViewabilityWatch(xcb_connection_t* connection, xcb_window_t window);

    // Watches the ancestors and asks the server: a few round trips, at the start and when
    // the chain changes.
    void start();
    // Looks at an event read off the connection; true when viewability changed.
    bool onEvent(const xcb_generic_event_t& event);
    bool viewable() const { return isViewable; }

private:
    bool inChain(xcb_window_t w) const;
    void watchAncestors();
    bool askServer() const;
    bool set(bool now);

    xcb_connection_t* conn;
    xcb_window_t window;
    std::vector<xcb_window_t> ancestors; // parent first, the root left out
    bool isViewable = true;
};

} // namespace X11
} // namespace VSTGUI
