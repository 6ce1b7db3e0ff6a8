#include "x11tree.h"

#include "xcbreply.h"

namespace VSTGUI
{
namespace X11
{

namespace
{
// Deeper than any host's nesting; a loop in a broken answer ends here too.
constexpr int kMaxDepth = 64;
} // namespace

bool ancestorsOf(xcb_connection_t* conn, xcb_window_t window, std::vector<xcb_window_t>& out)
{
    out.clear();
    xcb_window_t at = window;
    for (int depth = 0; depth < kMaxDepth; ++depth)
    {
        Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(conn, xcb_query_tree(conn, at), nullptr));
        if (!tree) return false;
        if (tree->parent == XCB_WINDOW_NONE || tree->parent == tree->root) return true;
        at = tree->parent;
        out.push_back(at);
    }
    return false;
}

xcb_window_t topLevelOf(xcb_connection_t* conn, xcb_window_t window)
{
    std::vector<xcb_window_t> chain;
    if (!ancestorsOf(conn, window, chain) || chain.empty()) return window;
    return chain.back();
}

} // namespace X11
} // namespace VSTGUI
