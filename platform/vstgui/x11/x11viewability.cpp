#include "x11viewability.h"

#include "x11tree.h"
#include "xcbreply.h"

#include <algorithm>

namespace VSTGUI
{
namespace X11
{

ViewabilityWatch::ViewabilityWatch(xcb_connection_t* connection, xcb_window_t w)
    : conn(connection), window(w)
{
}

void ViewabilityWatch::start()
{
    watchAncestors();
    set(askServer());
}

bool ViewabilityWatch::inChain(xcb_window_t w) const
{
    return w == window || std::find(ancestors.begin(), ancestors.end(), w) != ancestors.end();
}

void ViewabilityWatch::watchAncestors()
{
    // A chain cut short (a window gone meanwhile) is still watched as far as it was read.
    ancestorsOf(conn, window, ancestors);
    // Our selection on a host window is ours alone, but it replaces what this connection
    // selected there before: keep that. Asked for all first, so one wait covers them.
    std::vector<xcb_get_window_attributes_cookie_t> asked;
    asked.reserve(ancestors.size());
    for (xcb_window_t w : ancestors)
        asked.push_back(xcb_get_window_attributes(conn, w));
    for (size_t i = 0; i < ancestors.size(); ++i)
    {
        Reply<xcb_get_window_attributes_reply_t> a(
            xcb_get_window_attributes_reply(conn, asked[i], nullptr));
        if (!a) continue; // gone meanwhile: its children went with it
        const uint32_t mask = a->your_event_mask | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        if (mask != a->your_event_mask)
            xcb_change_window_attributes(conn, ancestors[i], XCB_CW_EVENT_MASK, &mask);
    }
}

bool ViewabilityWatch::askServer() const
{
    // Asked after the selections above, so a change that comes later still sends its event.
    Reply<xcb_get_window_attributes_reply_t> a(
        xcb_get_window_attributes_reply(conn, xcb_get_window_attributes(conn, window), nullptr));
    // A window the server no longer knows shows nothing.
    return a && a->map_state == XCB_MAP_STATE_VIEWABLE;
}

bool ViewabilityWatch::set(bool now)
{
    if (now == isViewable) return false;
    isViewable = now;
    return true;
}

bool ViewabilityWatch::onEvent(const xcb_generic_event_t& event)
{
    switch (event.response_type & 0x7f)
    {
    case XCB_UNMAP_NOTIFY:
    {
        const auto& e = reinterpret_cast<const xcb_unmap_notify_event_t&>(event);
        return inChain(e.window) && set(false);
    }
    case XCB_MAP_NOTIFY:
    {
        // Another ancestor may still be unmapped.
        const auto& e = reinterpret_cast<const xcb_map_notify_event_t&>(event);
        return inChain(e.window) && set(askServer());
    }
    case XCB_REPARENT_NOTIFY:
    {
        const auto& e = reinterpret_cast<const xcb_reparent_notify_event_t&>(event);
        if (!inChain(e.window)) return false;
        watchAncestors();
        return set(askServer());
    }
    case XCB_VISIBILITY_NOTIFY:
    {
        // Sent only to a viewable window, whether obscured or not.
        const auto& e = reinterpret_cast<const xcb_visibility_notify_event_t&>(event);
        return e.window == window && set(true);
    }
    default:
        return false;
    }
}

} // namespace X11
} // namespace VSTGUI
