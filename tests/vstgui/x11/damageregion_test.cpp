/*
 * Tests the X11 damage region, which collects window areas that need repainting. Each added
 * rectangle is clipped to the window, and empty results are dropped. Rectangles that overlap or
 * touch are merged into their bounding box, including chains joined by a later rectangle. Past a
 * fixed count, the whole region collapses into one rectangle covering all of it. take hands over
 * the rectangles and empties the region.
 */
#include "vstgui/x11/damageregion.h"

#include <gtest/gtest.h>

using namespace VSTGUI::X11;

namespace
{
// Window bounds as left, top, right, bottom. Every test clips against this 100x50 window.
const PixelRect kWindow{0, 0, 100, 50};
}

TEST(DamageRegion, ClipsToTheWindowAndDropsEmptyAreas)
{
    DamageRegion d;
    // Clipping keeps only the part inside the window: {-10,-10,5,5} becomes {0,0,5,5}.
    d.add({-10, -10, 5, 5}, kWindow);
    d.add({90, 40, 200, 200}, kWindow);
    d.add({20, 20, 20, 30}, kWindow);  // zero width
    d.add({60, 10, 50, 20}, kWindow);  // inverted
    d.add({200, 0, 300, 10}, kWindow); // outside
    EXPECT_EQ(d.rectangles(), (std::vector<PixelRect>{{0, 0, 5, 5}, {90, 40, 100, 50}}));
}

TEST(DamageRegion, MergesChainsOfOverlapsAndKeepsApartWhatIsApart)
{
    DamageRegion d;
    d.add({0, 0, 10, 10}, kWindow);
    d.add({30, 0, 40, 10}, kWindow);
    d.add({80, 30, 90, 40}, kWindow);
    // Bridges the first two: all three pieces become one, the far one stays.
    d.add({10, 5, 30, 8}, kWindow);
    EXPECT_EQ(d.rectangles(), (std::vector<PixelRect>{{80, 30, 90, 40}, {0, 0, 40, 10}}));
    std::vector<PixelRect> taken = d.take();
    EXPECT_EQ(taken.size(), 2u);
    EXPECT_TRUE(d.empty());
}

TEST(DamageRegion, ManySmallAreasCollapseToOneThatCoversThemAll)
{
    DamageRegion d;
    // The loop adds kMaxRects + 1 separate rectangles, one more than the region keeps apart.
    for (int i = 0; i <= static_cast<int>(DamageRegion::kMaxRects); ++i)
        d.add({i * 10, i * 3, i * 10 + 2, i * 3 + 1}, kWindow);
    ASSERT_EQ(d.rectangles().size(), 1u);
    // The expected box ends at the last rectangle added. With i = 8, the right edge is 8*10+2 = 82
    // and the bottom is 8*3+1 = 25.
    EXPECT_EQ(d.rectangles()[0], (PixelRect{0, 0, 82, 25}));
}
