// Where floating windows (menus, hints) may go: the monitor under the point less the desktop's
// panels, and the least move that keeps a window inside.
#include "vstgui/x11/x11workarea.h"

#include <gtest/gtest.h>

using VSTGUI::X11::chooseWorkArea;
using VSTGUI::X11::PixelRect;
using VSTGUI::X11::placeInside;

TEST(WorkArea, TheMonitorUnderThePointLessThePanels)
{
    const PixelRect screen{0, 0, 3840, 1080};
    const std::vector<PixelRect> twoMonitors{{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}};
    const PixelRect panels{0, 30, 3840, 1080}; // a 30-pixel bar along the top
    struct Case
    {
        std::vector<PixelRect> monitors;
        PixelRect desktop;
        int x, y;
        PixelRect expected;
    } cases[] = {
        {twoMonitors, panels, 100, 500, {0, 30, 1920, 1080}},
        {twoMonitors, panels, 2000, 500, {1920, 30, 3840, 1080}},
        {twoMonitors, {}, 2000, 500, {1920, 0, 3840, 1080}},
        // Off every monitor: the nearest one.
        {twoMonitors, {}, 5000, 500, {1920, 0, 3840, 1080}},
        // No monitors known: the whole screen; a work area elsewhere is ignored.
        {{}, {}, 10, 10, screen},
        {{{0, 0, 1920, 1080}}, {4000, 0, 5000, 100}, 10, 10, {0, 0, 1920, 1080}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseWorkArea(c.monitors, c.desktop, screen, c.x, c.y), c.expected);
}

TEST(WorkArea, AWindowMovesAsLittleAsItTakesToFit)
{
    const PixelRect area{0, 30, 1920, 1080};
    struct Case
    {
        PixelRect wanted, expected;
    } cases[] = {
        {{100, 100, 220, 440}, {100, 100, 220, 440}},       // fits
        {{100, 900, 220, 1240}, {100, 740, 220, 1080}},     // below the bottom: up
        {{1850, 100, 1970, 440}, {1800, 100, 1920, 440}},   // past the right: left
        {{-50, 0, 70, 340}, {0, 30, 120, 370}},             // above and left: down and right
        {{100, 100, 220, 1500}, {100, 30, 220, 1430}},      // taller than the area: its top shows
    };
    for (const Case& c : cases)
        EXPECT_EQ(placeInside(c.wanted, area), c.expected);
}
