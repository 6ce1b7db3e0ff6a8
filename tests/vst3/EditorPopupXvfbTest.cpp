// The editor's zoom menu and zoom button in a real X window, driven by real input: XTEST makes
// the server move the pointer and press buttons and keys as a user would, so the menu's own
// window, its hold on the pointer and keyboard and the double-click timing all take part.
// Skips without Xvfb or without the XTEST extension.

#include "EditorOnXFixture.h"

#include <xcb/xtest.h>

#include <cstring>

namespace QorTestHost
{
namespace
{
struct ScreenRect
{
    int x = 0, y = 0, w = 0, h = 0;
    int bottom() const { return y + h; }
};

template <typename T> struct Freed
{
    T* p;
    explicit Freed(T* reply) : p(reply) {}
    ~Freed() { std::free(p); }
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

class ZoomMenuOnX : public EditorOnX
{
protected:
    void SetUp() override
    {
        EditorOnX::SetUp();
        if (setUpFailed()) return;
        conn = display->connection();
        const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(conn, &xcb_test_id);
        if (!xtest || !xtest->present) GTEST_SKIP() << "the X server has no XTEST";
        view = instance->controller->createView(ViewType::kEditor);
        ASSERT_NE(view, nullptr);
        view->setFrame(plugFrame);
        ASSERT_EQ(view->attached(parent(), kPlatformTypeX11EmbedWindowID), kResultOk);
        ASSERT_TRUE(plugFrame->turnUntil([&] { return colours(0, 28, 778, 231) > 16; }));
        editor = editorWindow();
        ASSERT_NE(editor, 0u);
    }
    void TearDown() override
    {
        // A delayed fake release still waiting in the server dies with our connection and
        // leaves the button held down for the next test: let every one be carried out.
        if (conn) display->sync();
        if (view)
        {
            view->removed();
            view->release();
        }
        EditorOnX::TearDown();
    }

    xcb_atom_t atom(const char* name)
    {
        Freed<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(
            conn, xcb_intern_atom(conn, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr));
        return r ? r->atom : 0;
    }

    ScreenRect editorRect()
    {
        ScreenRect r;
        Freed<xcb_translate_coordinates_reply_t> at(xcb_translate_coordinates_reply(
            conn, xcb_translate_coordinates(conn, editor, display->screen()->root, 0, 0),
            nullptr));
        Freed<xcb_get_geometry_reply_t> g(
            xcb_get_geometry_reply(conn, xcb_get_geometry(conn, editor), nullptr));
        if (at && g) r = {at->dst_x, at->dst_y, g->width, g->height};
        return r;
    }
    double zoom() { return editorRect().w / 778.0; }

    // The open menu's window: a mapped override-redirect window marked as a pop-up menu.
    bool menuWindow(ScreenRect& where, xcb_window_t* id = nullptr)
    {
        const xcb_atom_t type = atom("_NET_WM_WINDOW_TYPE");
        const xcb_atom_t menu = atom("_NET_WM_WINDOW_TYPE_POPUP_MENU");
        Freed<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(
            conn, xcb_query_tree(conn, display->screen()->root), nullptr));
        if (!tree) return false;
        const xcb_window_t* kids = xcb_query_tree_children(tree.p);
        for (int i = 0; i < xcb_query_tree_children_length(tree.p); ++i)
        {
            Freed<xcb_get_window_attributes_reply_t> a(xcb_get_window_attributes_reply(
                conn, xcb_get_window_attributes(conn, kids[i]), nullptr));
            if (!a || !a->override_redirect || a->map_state != XCB_MAP_STATE_VIEWABLE) continue;
            Freed<xcb_get_property_reply_t> p(xcb_get_property_reply(
                conn, xcb_get_property(conn, 0, kids[i], type, XCB_ATOM_ATOM, 0, 1), nullptr));
            if (!p || xcb_get_property_value_length(p.p) < 4 ||
                *static_cast<xcb_atom_t*>(xcb_get_property_value(p.p)) != menu)
                continue;
            Freed<xcb_get_geometry_reply_t> g(
                xcb_get_geometry_reply(conn, xcb_get_geometry(conn, kids[i]), nullptr));
            if (!g) continue;
            where = {g->x, g->y, g->width, g->height};
            if (id) *id = kids[i];
            return true;
        }
        return false;
    }
    bool menuOpen()
    {
        ScreenRect r;
        return menuWindow(r);
    }

    uint8_t keycodeOf(xcb_keysym_t sym)
    {
        const xcb_setup_t* setup = xcb_get_setup(conn);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        Freed<xcb_get_keyboard_mapping_reply_t> map(xcb_get_keyboard_mapping_reply(
            conn, xcb_get_keyboard_mapping(conn, setup->min_keycode, static_cast<uint8_t>(count)),
            nullptr));
        if (!map || map->keysyms_per_keycode == 0) return 0;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.p);
        for (int i = 0; i < xcb_get_keyboard_mapping_keysyms_length(map.p); ++i)
            if (syms[i] == sym)
                return static_cast<uint8_t>(setup->min_keycode + i / map->keysyms_per_keycode);
        return 0;
    }

    // Real input; `delay` makes the server wait that many milliseconds before carrying it out.
    void fake(uint8_t type, uint8_t detail, uint32_t delay = 0, int x = 0, int y = 0)
    {
        xcb_test_fake_input(conn, type, detail, delay, display->screen()->root,
                            static_cast<int16_t>(x), static_cast<int16_t>(y), 0);
        xcb_flush(conn);
    }
    void moveTo(int x, int y) { fake(XCB_MOTION_NOTIFY, 0, 0, x, y); }
    void clickAt(int x, int y)
    {
        moveTo(x, y);
        fake(XCB_BUTTON_PRESS, 1);
        fake(XCB_BUTTON_RELEASE, 1, 10);
    }
    // The zoom button, in the bar's top-left corner. Two clicks there in quick succession
    // would be a double-click: a single one waits for the last to be long enough ago.
    void clickZoomButton()
    {
        while (std::chrono::steady_clock::now() - lastZoomClick < std::chrono::milliseconds(600))
            plugFrame->turn();
        lastZoomClick = std::chrono::steady_clock::now();
        const ScreenRect e = editorRect();
        const double z = e.w / 778.0;
        clickAt(e.x + static_cast<int>(25 * z), e.y + static_cast<int>(13 * z));
    }
    // The middle of a menu entry: rows of 20 below a margin of 4, scaled by the zoom.
    void entryCentre(const ScreenRect& menu, int index, int& x, int& y)
    {
        const double z = zoom();
        x = menu.x + static_cast<int>(30 * z);
        y = menu.y + static_cast<int>((4 + 20 * index + 10) * z);
    }
    void openMenu(ScreenRect& menu)
    {
        ASSERT_FALSE(menuOpen());
        clickZoomButton();
        ASSERT_TRUE(plugFrame->turnUntil([&] { return menuWindow(menu); }));
    }
    void pickEntry(int index)
    {
        ScreenRect menu;
        openMenu(menu);
        int x = 0, y = 0;
        entryCentre(menu, index, x, y);
        clickAt(x, y);
        ASSERT_TRUE(plugFrame->turnUntil([&] { return !menuOpen(); }));
    }
    bool editedParameter(int id)
    {
        for (const auto& e : instance->handler.edits)
            if (e.kind == 'p' && e.id == static_cast<ParamID>(id)) return true;
        return false;
    }
    // A few turns of the loop for what might still follow an action.
    void settle()
    {
        for (int i = 0; i < 5; ++i)
            plugFrame->turn();
    }

    xcb_connection_t* conn = nullptr;
    std::chrono::steady_clock::time_point lastZoomClick;
    IPlugView* view = nullptr;
    xcb_window_t editor = 0;
};

constexpr int kEntries = 11;
// The longest interval between two presses that the toolkit takes for a double-click.
constexpr long kDoubleClickMs = 400;
constexpr int kEntry100 = 2;
} // namespace

TEST_F(ZoomMenuOnX, TheMenuReachesBeyondTheEditorAndItsLastEntryIsReachable)
{
    // Start at 100 % by the menu itself.
    pickEntry(kEntry100);
    ASSERT_TRUE(plugFrame->turnUntil([&] { return editorRect().w == 778; }));
    settle();

    ScreenRect menu;
    xcb_window_t menuId = 0;
    openMenu(menu);
    ASSERT_TRUE(menuWindow(menu, &menuId));
    const ScreenRect e = editorRect();
    EXPECT_GT(menu.bottom(), e.bottom()) << "the menu ends inside the editor's window";
    EXPECT_GE(menu.h, kEntries * 20 + 8);

    // The last entry lies below the editor, and is drawn there.
    int x = 0, y = 0;
    entryCentre(menu, kEntries - 1, x, y);
    EXPECT_GT(y, e.bottom());
    const int rowTop = y - 10 - menu.y;
    auto row = [&] { return display->screenshot(menuId, 0, rowTop, menu.w, 20); };
    const std::vector<uint32_t> plain = row();
    ASSERT_FALSE(plain.empty());
    EXPECT_GT(std::set<uint32_t>(plain.begin(), plain.end()).size(), 2u) << "no text in the row";

    // Hovering outlines it; clicking it ("Close") closes the menu and changes nothing.
    moveTo(x, y);
    EXPECT_TRUE(plugFrame->turnUntil([&] { return row() != plain; })) << "no hover outline";
    const size_t resizes = plugFrame->resizes.size();
    fake(XCB_BUTTON_PRESS, 1);
    fake(XCB_BUTTON_RELEASE, 1, 10);
    ASSERT_TRUE(plugFrame->turnUntil([&] { return !menuOpen(); }));
    settle();
    EXPECT_EQ(plugFrame->resizes.size(), resizes);
    EXPECT_EQ(editorRect().w, 778);

    // An entry is picked through the menu's window: "Decrease 5%" gives 95 %.
    pickEntry(kEntries - 2);
    EXPECT_TRUE(plugFrame->turnUntil([&] { return editorRect().w == 739; }));
}

TEST_F(ZoomMenuOnX, EscapeOrAPressOutsideClosesTheMenuAndDoesNothingElse)
{
    pickEntry(kEntry100);
    ASSERT_TRUE(plugFrame->turnUntil([&] { return editorRect().w == 778; }));
    settle();
    const size_t resizes = plugFrame->resizes.size();

    ScreenRect menu;
    openMenu(menu);
    const uint8_t escape = keycodeOf(0xff1b);
    ASSERT_NE(escape, 0);
    fake(XCB_KEY_PRESS, escape);
    fake(XCB_KEY_RELEASE, escape, 10);
    ASSERT_TRUE(plugFrame->turnUntil([&] { return !menuOpen(); }));

    // A press on the IN switch while the menu is open only closes the menu; the next one
    // switches.
    openMenu(menu);
    instance->handler.edits.clear();
    const ScreenRect e = editorRect();
    clickAt(e.x + 722, e.y + 209);
    ASSERT_TRUE(plugFrame->turnUntil([&] { return !menuOpen(); }));
    settle();
    EXPECT_FALSE(editedParameter(0));
    clickAt(e.x + 722, e.y + 209);
    EXPECT_TRUE(plugFrame->turnUntil([&] { return editedParameter(0); }));
    EXPECT_EQ(plugFrame->resizes.size(), resizes);
}

TEST_F(ZoomMenuOnX, ADoubleClickOnTheZoomButtonGivesFullSize)
{
    const ScreenRect e = editorRect();
    for (uint32_t gap : {30u, 90u})
    {
        SCOPED_TRACE(gap);
        // Away from 100 % with the wheel.
        while (std::chrono::steady_clock::now() - lastZoomClick < std::chrono::milliseconds(600))
            plugFrame->turn();
        moveTo(e.x + 25, e.y + 13);
        fake(XCB_BUTTON_PRESS, 4);
        fake(XCB_BUTTON_RELEASE, 4, 10);
        ASSERT_TRUE(plugFrame->turnUntil([&] { return editorRect().w > 778; }));
        settle();

        // Two presses `gap` apart: the first opens the menu, the second resets the zoom. With
        // the longer gap the menu's window is open and holds the pointer when the second
        // press comes; with the shorter one the second may reach the editor's window first.
        // A machine too busy to open the menu well within the double-click
        // interval makes the two presses two clicks: the menu is closed and
        // the pair tried again.
        const ScreenRect now = editorRect();
        const double z = now.w / 778.0;
        uint32_t wait = gap - 10;
        for (int attempt = 0;; ++attempt)
        {
            ASSERT_LT(attempt, 10) << "the menu never opened within the double-click interval";
            while (std::chrono::steady_clock::now() - lastZoomClick <
                   std::chrono::milliseconds(600))
                plugFrame->turn();
            moveTo(now.x + static_cast<int>(25 * z), now.y + static_cast<int>(13 * z));
            const auto first = std::chrono::steady_clock::now();
            fake(XCB_BUTTON_PRESS, 1);
            fake(XCB_BUTTON_RELEASE, 1, 10);
            if (gap <= 30) break;
            ASSERT_TRUE(plugFrame->turnUntil([&] { return menuOpen(); }));
            const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now() - first)
                                   .count();
            if (spent < kDoubleClickMs / 2)
            {
                wait = spent + 10 < gap ? static_cast<uint32_t>(gap - spent) : 0;
                break;
            }
            const uint8_t escape = keycodeOf(0xff1b);
            ASSERT_NE(escape, 0);
            fake(XCB_KEY_PRESS, escape);
            fake(XCB_KEY_RELEASE, escape, 10);
            ASSERT_TRUE(plugFrame->turnUntil([&] { return !menuOpen(); }));
            lastZoomClick = std::chrono::steady_clock::now();
            settle();
        }
        fake(XCB_BUTTON_PRESS, 1, wait);
        fake(XCB_BUTTON_RELEASE, 1, 10);
        EXPECT_TRUE(plugFrame->turnUntil([&] { return editorRect().w == 778 && !menuOpen(); }));
        lastZoomClick = std::chrono::steady_clock::now();
        settle();
        EXPECT_FALSE(menuOpen());
    }
}
} // namespace QorTestHost
