/*
 * Tests the X11 embedding window against a real X server. Each test creates a window under the
 * fixture's host window or another parent, then drives it with requests and synthetic events sent
 * over the test display's own connection. settle then makes the window's connection round-trip and
 * passes what arrived to a Recorder, so expectations can compare whole sequences. Pixel checks
 * paint through cairo on the window's surface, flush and sync the window's connection, and then
 * read 0x00RRGGBB pixels back over the display connection. The tooltip window and the ancestor
 * helpers ancestorsOf and topLevelOf are tested the same way.
 */
#include "vstgui/x11/x11tooltip.h"
#include "vstgui/x11/x11tree.h"
#include "vstgui/x11/x11window.h"
#include "xdisplaytest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace VSTGUI::X11;

namespace
{

// Turns each listener callback into one text line in log, or into a collected rectangle or window
// id, so one EXPECT_EQ can check a whole run of events in order.
struct Recorder : IWindowListener
{
    std::vector<std::string> log;
    std::vector<PixelRect> exposed;
    std::vector<xcb_window_t> otherExposed;

    // Formats "what x,y buttons"; for example, add("down", 10, 10, 34) logs "down 10,10 34".
    void add(const char* what, int x, int y, int32_t buttons)
    {
        log.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y) + " " +
                      std::to_string(buttons));
    }
    void windowExposed(const PixelRect& r) override { exposed.push_back(r); }
    void windowMouseDown(int x, int y, int32_t b) override { add("down", x, y, b); }
    void windowMouseUp(int x, int y, int32_t b) override { add("up", x, y, b); }
    void windowMouseMoved(int x, int y, int32_t b) override { add("move", x, y, b); }
    void windowMouseEntered(int x, int y, int32_t b) override { add("enter", x, y, b); }
    void windowMouseExited(int x, int y, int32_t b) override { add("exit", x, y, b); }
    void windowWheel(int x, int y, bool horizontal, double d, int32_t b) override
    {
        // Axis and sign pick the label. A delta of exactly 0 counts as negative, so it logs "-".
        add(horizontal ? (d > 0 ? "wheel-x+" : "wheel-x-") : (d > 0 ? "wheel-y+" : "wheel-y-"), x,
            y, b);
    }
    // Reuses the mouse format with width and height in place of x and y and buttons 0, so a 150 x
    // 60 resize logs "size 150,60 0".
    void windowResized(int w, int h) override { add("size", w, h, 0); }
    void otherWindowExposed(xcb_window_t w) override { otherExposed.push_back(w); }
};

// Round trip: the get-input-focus reply can only arrive after the server has handled every earlier
// request on c. The reply is freed straight away because only its arrival matters.
void syncConnection(xcb_connection_t* c)
{
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

class X11WindowTest : public XDisplayTest
{
protected:
    // Passes no display name, so it relies on the DISPLAY variable that the fixture's SetUp points
    // at the private server.
    std::unique_ptr<X11Window> makeWindow(int w = 120, int h = 80)
    {
        return X11Window::create(host, w, h); // on $DISPLAY
    }

    // Syncs first so that events the server has already produced for the window have reached its
    // connection before dispatchPending runs.
    void settle(X11Window& win, Recorder& r)
    {
        syncConnection(win.connection());
        win.dispatchPending(r);
    }
};

} // namespace

TEST_F(X11WindowTest, OpensAsAChildOfTheHostWindowAndPaintsThroughCairo)
{
    std::unique_ptr<X11Window> win = makeWindow();
    ASSERT_TRUE(win);
    EXPECT_EQ(win->parentId(), host);
    xcb_connection_t* c = display->connection();
    // Asks the server over a second connection, which checks the real tree and not only what the
    // window object reports.
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, win->id()), nullptr);
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->parent, host);
    std::free(tree);
    // XEmbed hosts: protocol version 0, mapped.
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, 12, "_XEMBED_INFO"), nullptr);
    ASSERT_TRUE(atom);
    // Reads at most two 32-bit words; 8 bytes means exactly two words came back.
    xcb_get_property_reply_t* info = xcb_get_property_reply(
        c, xcb_get_property(c, 0, win->id(), atom->atom, atom->atom, 0, 2), nullptr);
    // The atom's value is already in the property request, so the atom reply can be freed here.
    std::free(atom);
    ASSERT_TRUE(info);
    ASSERT_EQ(xcb_get_property_value_length(info), 8);
    const uint32_t* words = static_cast<const uint32_t*>(xcb_get_property_value(info));
    EXPECT_EQ(words[0], 0u);
    EXPECT_EQ(words[1], 1u);
    std::free(info);
    Recorder r;
    settle(*win, r);
    ASSERT_FALSE(r.exposed.empty());
    // The first exposure covers the whole 120 x 80 area that makeWindow asks for by default.
    EXPECT_EQ(r.exposed[0], (PixelRect{0, 0, 120, 80}));

    cairo_t* cr = cairo_create(win->surface());
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 1);
    // Paints a blue square covering pixels x 10 to 14 and y 20 to 24 over the red ground.
    cairo_rectangle(cr, 10, 20, 5, 5);
    cairo_fill(cr);
    cairo_destroy(cr);
    win->flush();
    // The screenshot comes over another connection: wait until the server has drawn.
    syncConnection(win->connection());

    // The window sits at the host's origin, so host pixels are window pixels. Pixel (12, 22) is at
    // index 22 * 120 + 12 and lies in the blue square.
    std::vector<uint32_t> shot = display->screenshot(host, 0, 0, 120, 80);
    ASSERT_EQ(shot.size(), 120u * 80u);
    EXPECT_EQ(shot[0], 0xFF0000u);
    EXPECT_EQ(shot[22 * 120 + 12], 0x0000FFu);
    // The far corner, (119, 79), is the last pixel and must still be red.
    EXPECT_EQ(shot[79 * 120 + 119], 0xFF0000u);
}

TEST_F(X11WindowTest, UnknownParentOrDisplayGivesNoWindow)
{
    // Three failing cases: parent 0, an unknown parent id, and a display with no server. Each must
    // give an empty pointer.
    EXPECT_FALSE(X11Window::create(0, 10, 10, server()->displayName().c_str()));
    EXPECT_FALSE(X11Window::create(0x7fffff, 10, 10, server()->displayName().c_str()));
    EXPECT_FALSE(X11Window::create(host, 10, 10, ":9999"));
}

TEST_F(X11WindowTest, InputArrivesTranslated)
{
    std::unique_ptr<X11Window> win = makeWindow();
    ASSERT_TRUE(win);
    Recorder r;
    settle(*win, r);
    // Drops anything logged while the window came up, so that only the events sent below are
    // compared.
    r.log.clear();

    xcb_window_t w = win->id();
    display->sendCrossing(w, true, 5, 6);
    display->sendMotion(w, 7, 8, 0x1 | 0x100);          // shift, left held
    // The two left presses at 1000 and 1200 are 200 time units apart and one pixel apart. Only the
    // second is reported with the double-click bit: 1026 = 2 | 1024.
    display->sendButton(w, true, 1, 10, 10, 0x4, 1000); // control
    display->sendButton(w, false, 1, 10, 10, 0x4 | 0x100, 1050);
    display->sendButton(w, true, 1, 11, 10, 0, 1200); // second click: double
    display->sendButton(w, false, 1, 11, 10, 0x100, 1250);
    display->sendButton(w, true, 3, 11, 10, 0x8, 1300); // right with alt
    // Buttons 4 and 5 are the vertical wheel and 6 and 7 the horizontal one. Only presses are
    // reported.
    display->sendButton(w, true, 4, 3, 4, 0, 1400);
    display->sendButton(w, false, 4, 3, 4, 0, 1401); // wheel release: nothing
    // Shift (0x1) carries over onto the wheel event as 16.
    display->sendButton(w, true, 5, 3, 4, 0x1, 1500);
    display->sendButton(w, true, 6, 3, 4, 0, 1600);
    display->sendButton(w, true, 7, 3, 4, 0, 1700);
    display->sendButton(w, true, 9, 3, 4, 0, 1800); // unknown button: nothing
    // A leave at x = -1 is reported as given, not clamped to the window.
    display->sendCrossing(w, false, -1, 5);
    settle(*win, r);

    EXPECT_EQ(r.log, (std::vector<std::string>{
                         "enter 5,6 0",
                         "move 7,8 18",   // kLButton | kShift
                         "down 10,10 34", // kLButton | kControl
                         "up 10,10 34",
                         "down 11,10 1026", // kLButton | kDoubleClick
                         "up 11,10 2",
                         "down 11,10 72", // kRButton | kAlt
                         "wheel-y+ 3,4 0",
                         "wheel-y- 3,4 16",
                         "wheel-x+ 3,4 0",
                         "wheel-x- 3,4 0",
                         "exit -1,5 0",
                     }));
}

TEST_F(X11WindowTest, BoundsPositionAndResizeNotice)
{
    std::unique_ptr<X11Window> win = makeWindow();
    ASSERT_TRUE(win);
    Recorder r;
    // Arguments are x, y, width, height. The size is readable straight away, before any event is
    // dispatched.
    ASSERT_TRUE(win->setBounds(30, 40, 200, 100));
    EXPECT_EQ(win->width(), 200);
    EXPECT_EQ(win->height(), 100);
    settle(*win, r);
    int x = -1, y = -1;
    ASSERT_TRUE(win->screenPosition(x, y));
    EXPECT_EQ(x, 30); // the host window sits at the root's origin
    EXPECT_EQ(y, 40);

    // A resize from outside (the host) reaches the listener.
    const uint32_t size[] = {150, 60};
    // Sent by the display's connection, so the resize comes from a client other than the window's
    // own.
    xcb_configure_window(display->connection(), win->id(),
                         XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    // Makes sure the server has applied the resize before settle looks for the resulting event.
    display->sync();
    settle(*win, r);
    EXPECT_NE(std::find(r.log.begin(), r.log.end(), "size 150,60 0"), r.log.end());
    EXPECT_EQ(win->width(), 150);

    // Sizes the protocol cannot carry are limited rather than wrapped.
    ASSERT_TRUE(win->setBounds(0, 0, 0, 40000));
    // X windows need a size of at least 1, so width 0 becomes 1.
    EXPECT_EQ(win->width(), 1);
    EXPECT_EQ(win->height(), 32767);
}

TEST_F(X11WindowTest, TooltipIsAnUndecoratedWindowKeptOnTheScreen)
{
    std::unique_ptr<X11Window> win = makeWindow();
    ASSERT_TRUE(win);
    // The tooltip shares the window's connection, screen and visual.
    X11Tooltip tip(win->connection(), win->screen(), win->visual());
    // The text has two line breaks and bytes that are not valid UTF-8; showing it must still
    // succeed.
    tip.show(100, 100, std::string("Range:\nbad \xff\xfe bytes\n"));
    ASSERT_TRUE(tip.visible());
    syncConnection(win->connection());

    xcb_connection_t* c = display->connection();
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, tip.id()), nullptr);
    ASSERT_TRUE(a);
    // override_redirect keeps the window manager from decorating or placing the tooltip.
    EXPECT_TRUE(a->override_redirect);
    EXPECT_EQ(a->map_state, XCB_MAP_STATE_VIEWABLE);
    std::free(a);
    EXPECT_GT(tip.width(), 20);
    EXPECT_GT(tip.height(), 20); // two lines at least

    // Near the bottom-right corner it moves back onto the screen.
    tip.show(795, 595, "corner");
    syncConnection(win->connection());
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, tip.id()), nullptr);
    ASSERT_TRUE(g);
    EXPECT_LE(g->x + g->width, 800);
    EXPECT_LE(g->y + g->height, 600);
    std::free(g);

    // Painted text is dark on a light ground.
    std::vector<uint32_t> shot = display->screenshot(tip.id(), 0, 0, tip.width(), tip.height());
    ASSERT_FALSE(shot.empty());
    bool dark = false, light = false;
    for (uint32_t p : shot)
    {
        // Only the low (blue) byte is tested. At least one pixel must be below 0x40 and one above
        // 0xC0.
        dark = dark || (p & 0xFF) < 0x40;
        light = light || (p & 0xFF) > 0xC0;
    }
    // On failure, prints the first and middle pixels to show what was painted.
    EXPECT_TRUE(dark && light) << std::hex << shot[0] << " " << shot[shot.size() / 2];

    tip.hide();
    EXPECT_FALSE(tip.visible());
}

TEST_F(X11WindowTest, EmbedsInAHostWindowOfAnotherDepth)
{
    // Compositing toolkits often give their windows a 32-bit visual with alpha.
    xcb_connection_t* c = display->connection();
    const xcb_screen_t* s = display->screen();
    xcb_visualid_t argb = 0;
    // Walks the allowed depths and their visuals, stopping at the first TrueColor visual of depth
    // 32.
    for (xcb_depth_iterator_t d = xcb_screen_allowed_depths_iterator(s); d.rem && !argb;
         xcb_depth_next(&d))
        if (d.data->depth == 32)
            for (xcb_visualtype_iterator_t v = xcb_depth_visuals_iterator(d.data); v.rem && !argb;
                 xcb_visualtype_next(&v))
                if (v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR) argb = v.data->visual_id;
    if (!argb) GTEST_SKIP() << "the server offers no 32-bit visual";
    // A window whose visual differs from its parent's needs its own colormap and border pixel, or
    // the server refuses to create it.
    xcb_colormap_t colormap = xcb_generate_id(c);
    xcb_create_colormap(c, XCB_COLORMAP_ALLOC_NONE, colormap, s->root, argb);
    xcb_window_t deep = xcb_generate_id(c);
    // Values follow the mask bits in order: back pixel, border pixel, colormap.
    const uint32_t values[] = {0, 0, colormap};
    xcb_create_window(c, 32, deep, s->root, 0, 0, 200, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, argb,
                      XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_COLORMAP, values);
    xcb_map_window(c, deep);
    display->sync();

    // Created without a display name, so it relies on the DISPLAY variable just as makeWindow
    // does.
    std::unique_ptr<X11Window> win = X11Window::create(deep, 50, 40);
    ASSERT_TRUE(win);
    cairo_t* cr = cairo_create(win->surface());
    cairo_set_source_rgb(cr, 0, 1, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    win->flush();
    syncConnection(win->connection());
    std::vector<uint32_t> shot = display->screenshot(win->id(), 0, 0, 50, 40);
    ASSERT_FALSE(shot.empty());
    // The centre pixel (25, 20) must show the green that was painted.
    EXPECT_EQ(shot[20 * 50 + 25], 0x00FF00u);
    // The embedded window goes first, while its parent and colormap still exist.
    win.reset();
    xcb_destroy_window(c, deep);
    xcb_free_colormap(c, colormap);
    display->sync();
}

// The chain of windows that hold one: what the pop-up names as its owner and what the
// viewability watch listens to.
TEST_F(X11WindowTest, AncestorsRunFromTheParentToTheTopLevel)
{
    if (setUpFailed()) return;
    xcb_connection_t* c = display->connection();
    // Makes an unmapped 50 x 40 child with no attributes.
    auto child = [&](xcb_window_t parent)
    {
        const xcb_window_t w = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, w, parent, 0, 0, 50, 40, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, display->screen()->root_visual, 0,
                          nullptr);
        return w;
    };
    const xcb_window_t middle = child(host);
    const xcb_window_t inner = child(middle);
    display->sync();

    std::vector<xcb_window_t> chain;
    // The chain starts at the parent, ends at the top-level, and leaves out both the window itself
    // and the root.
    EXPECT_TRUE(ancestorsOf(c, inner, chain));
    EXPECT_EQ(chain, (std::vector<xcb_window_t>{middle, host}));
    EXPECT_EQ(topLevelOf(c, inner), host);
    // The chain held {middle, host} before this call and must come back empty, so each call
    // replaces the vector's contents.
    EXPECT_TRUE(ancestorsOf(c, host, chain));
    EXPECT_TRUE(chain.empty());
    EXPECT_EQ(topLevelOf(c, host), host) << "a top-level holds itself";

    // Destroying a window also destroys its subwindows, so inner is gone too.
    xcb_destroy_window(c, middle);
    display->sync();
    EXPECT_FALSE(ancestorsOf(c, inner, chain)) << "a window that is gone has no tree";
    // When the tree cannot be read, topLevelOf gives back the window it was asked about.
    EXPECT_EQ(topLevelOf(c, inner), inner);
}
