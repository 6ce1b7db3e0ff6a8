/*
 * Drives a popup option menu through a ControlStage editor with simulated mouse events. The tests
 * check where the list is placed and how large it is, how hovering and clicking pick entries and
 * notify, how outside clicks close it, how values map to entries, and how the list is painted.
 * MenuStage builds an opener holding a 16-entry menu, and tests click the opener to show the list
 * before using it.
 */
#include "ControlStage.h"
#include "QorCustomizableOptionMenu.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <string>

namespace
{
// An opener 60 x 28 at (400, 10) with a list of 16 entries, in an editor
// large enough for the whole list.
struct MenuStage : ControlStage
{
    MenuStage() : ControlStage(800, 600)
    {
        opener = new QorCustomizableOptionMenuPackageHandler({400, 10, 460, 38});
        root()->addView(opener);
        menu = opener->getMenu();
        for (int i = 0; i < 16; ++i)
            menu->addEntry(("Entry " + std::to_string(i)).c_str(), i);
    }
    void clickOpener()
    {
        editor.mouse = {410, 20};
        down(410, 20);
        up(410, 20);
    }
    // The list counts as shown when the root container holds any view besides the opener.
    bool shown() const { return editor.root->getContainer()->getNbViews() > 1; }
    // The centre of entry i on screen, once the list is placed.
    VSTGUI::CPoint entry(int i) const
    {
        const QorRect& p = opener->getMenuRect();
        // Rows are taken as 20 high below a top margin of 4. Entry 5's centre is thus 4 + 100 + 10
        // = 114 below the list's top, and 100 in from its left.
        return VSTGUI::CPoint(p.left + 100, p.top + 4 + 20 * i + 10);
    }

    QorCustomizableOptionMenuPackageHandler* opener;
    QorCustomizableOptionMenu* menu;
};
} // namespace

TEST(PopupMenu, OpensBelowTheOpenerWithTheListSizedToItsEntries)
{
    MenuStage stage;
    EXPECT_FALSE(stage.opener->isOpen());
    stage.clickOpener();
    ASSERT_TRUE(stage.opener->isOpen());
    EXPECT_TRUE(stage.shown());
    const QorRect list = stage.menu->getViewSize();
    // Checked in the list's own coordinates. Sixteen rows of 20 plus 4 above and 4 below reach
    // 328, and the width reaches 200.
    EXPECT_EQ(list.right, 200);
    EXPECT_EQ(list.bottom, 328);
    const QorRect& placed = stage.opener->getMenuRect();
    // The list's 200 width ends at the opener's right edge (460 - 200 = 260), and its top sits one
    // below the opener (38 + 1 = 39).
    EXPECT_EQ(placed.left, 260);
    EXPECT_EQ(placed.top, 39);

    // A click on the opener closes it again.
    stage.clickOpener();
    EXPECT_FALSE(stage.opener->isOpen());
    EXPECT_FALSE(stage.shown());
}

TEST(PopupMenu, ChoosingAnEntryClosesAndNotifiesOnce)
{
    MenuStage stage;
    stage.clickOpener();
    stage.editor.changes.clear();
    const VSTGUI::CPoint at = stage.entry(5);
    stage.move(at.x, at.y, 0);
    EXPECT_EQ(stage.menu->getHoverIndex(), 5);
    stage.down(at.x, at.y);
    stage.up(at.x, at.y);
    EXPECT_FALSE(stage.opener->isOpen());
    EXPECT_EQ(stage.menu->getSelectedIndex(), 5);
    ASSERT_EQ(stage.editor.changes.size(), 1u);
    EXPECT_EQ(stage.editor.changes[0].first, 107);
    // The index is spread over the 15 steps between 16 entries, so entry 5 sends 5/15 under tag
    // 107.
    EXPECT_FLOAT_EQ(stage.editor.changes[0].second, 5.0f / 15.0f);
    EXPECT_EQ(stage.menu->getHoverIndex(), -1);
}

TEST(PopupMenu, ClicksBesideTheEntriesCloseWithTheValueUnchanged)
{
    MenuStage stage;
    stage.menu->setValue(5.0 / 15.0);
    stage.clickOpener();
    stage.editor.changes.clear();
    // Between the last entry and the list's bottom margin.
    const QorRect& p = stage.opener->getMenuRect();
    // The last row ends at 4 + 16 * 20 = 324, so 326 is still inside the list's 328 height but on
    // no entry.
    stage.down(p.left + 100, p.top + 326);
    EXPECT_FALSE(stage.opener->isOpen());
    // Closing without a pick still reports exactly one change, while the selection stays at entry
    // 5.
    ASSERT_EQ(stage.editor.changes.size(), 1u);
    EXPECT_EQ(stage.menu->getSelectedIndex(), 5);

    // Outside the list, over a catcher: the point lies over where an entry
    // would be in the list's own coordinates, yet nothing is picked.
    for (const VSTGUI::CPoint& outside : {VSTGUI::CPoint(100, 100), VSTGUI::CPoint(700, 100),
                                          VSTGUI::CPoint(300, 20), VSTGUI::CPoint(300, 500)})
    {
        stage.clickOpener();
        ASSERT_TRUE(stage.opener->isOpen());
        stage.editor.changes.clear();
        stage.down(outside.x, outside.y);
        stage.up(outside.x, outside.y);
        EXPECT_FALSE(stage.opener->isOpen());
        EXPECT_EQ(stage.menu->getSelectedIndex(), 5);
        EXPECT_EQ(stage.editor.changes.size(), 1u);
    }
}

TEST(PopupMenu, ValueSelectsTheNearestEntryWithinRange)
{
    QorCustomizableOptionMenu menu({0, 0, 200, 340}, 107);
    for (int i = 0; i < 16; ++i)
        menu.addEntry("x", i);
    menu.setValue(0.5);
    // 0.5 times the 15 steps is 7.5, which lands on entry 8.
    EXPECT_EQ(menu.getSelectedIndex(), 8);
    menu.setValue(1.5);
    EXPECT_EQ(menu.getValue(), 1.0);
    // The stored value is clamped to 1.0, while the selection drops to -1.
    EXPECT_EQ(menu.getSelectedIndex(), -1);

    std::string longText(200, 'y');
    menu.addEntry(longText.c_str(), 16);
    // Entry texts are held to 63 characters, so the 200-character text comes back cut.
    EXPECT_EQ(std::string(menu.getEntry(16)->text).size(), 63u);

    menu.setTag(-4);
    // A negative tag is refused on both the menu and the opener, and each keeps 107.
    EXPECT_EQ(menu.getTag(), 107);
    QorCustomizableOptionMenuPackageHandler opener({0, 0, 60, 28});
    opener.setTag(-4);
    EXPECT_EQ(opener.getTag(), 107);
}

TEST(PopupMenu, MenuTagFollowsTheOpener)
{
    MenuStage stage;
    stage.clickOpener();
    stage.opener->setTag(150);
    // Retagging the opener while the list is open passes the new tag to its menu. The final click
    // closes the list again.
    EXPECT_EQ(stage.menu->getTag(), 150);
    stage.clickOpener();
}

TEST(PopupMenu, DrawsTheListWithTheSelectionOverTheEditor)
{
    MenuStage stage;
    stage.menu->setValue(5.0 / 15.0);
    stage.clickOpener();
    const VSTGUI::CPoint hovered = stage.entry(7);
    stage.move(hovered.x, hovered.y, 0);
    stage.window->paintAll();
    cairo_surface_write_to_png(stage.window->getSurface(), QOR_PREVIEW_DIR "/popup_menu.png");
    // The selected row is filled in the selection colour; its neighbours are
    // the list's dark background.
    const VSTGUI::CPoint selected = stage.entry(5);
    // The selection is set to entry 5 while the mouse hovers entry 7, so this checks the selected
    // row, not the hovered one.
    EXPECT_EQ(stage.window->pixel(int(selected.x) + 60, int(selected.y)), 0xff32588du);
    const uint32_t other = stage.window->pixel(int(selected.x) + 60, int(selected.y) + 40);
    // Forty below entry 5's centre is entry 7, the hovered row.
    EXPECT_LT((other >> 16) & 0xff, 40u);
}
