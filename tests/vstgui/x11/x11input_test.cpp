/*
 * Tests the X11 input helpers without a display. X state masks become modifier and button bits,
 * and button details become wheel steps. A double-click detector accepts a second press only for
 * the same button, within an interval and a distance of the first.
 */
#include "vstgui/x11/x11input.h"

#include <gtest/gtest.h>

using namespace VSTGUI::X11;

TEST(X11Input, StateMaskTranslatesToButtonsAndModifiers)
{
    // Shift, Lock, Control, Mod1 (Alt), Mod2 (NumLock), Mod4 (Super), Button1..3
    EXPECT_EQ(modifiersFromState(0x1 | 0x2 | 0x10), kBitShift); // Lock and NumLock ignored
    EXPECT_EQ(modifiersFromState(0x4 | 0x8 | 0x40), kBitControl | kBitAlt | kBitSuper);
    EXPECT_EQ(buttonsFromState(0x100 | 0x400), kBitLeft | kBitRight);
    // Shift (0x1) is a modifier, not a button, so only the middle button remains.
    EXPECT_EQ(buttonsFromState(0x200 | 0x1), kBitMiddle);
    EXPECT_EQ(buttonFromDetail(1), kBitLeft);
    EXPECT_EQ(buttonFromDetail(2), kBitMiddle);
    EXPECT_EQ(buttonFromDetail(3), kBitRight);
    EXPECT_EQ(buttonFromDetail(4), 0);
    EXPECT_EQ(buttonFromDetail(8), 0);
}

TEST(X11Input, WheelButtons)
{
    struct Case
    {
        uint8_t detail;
        bool isWheel, horizontal;
        double distance;
    };
    // Details 4 and 6 step +1, and 5 and 7 step -1; 6 and 7 are horizontal. Any other detail is no
    // wheel, with distance 0.
    const Case cases[] = {{4, true, false, 1.0}, {5, true, false, -1.0}, {6, true, true, 1.0},
                          {7, true, true, -1.0}, {1, false, false, 0.0}, {8, false, false, 0.0}};
    for (const Case& c : cases)
    {
        WheelStep w = wheelFromDetail(c.detail);
        EXPECT_EQ(w.isWheel, c.isWheel) << int(c.detail);
        EXPECT_EQ(w.horizontal, c.horizontal) << int(c.detail);
        EXPECT_EQ(w.distance, c.distance) << int(c.detail);
    }
}

TEST(X11Input, DoubleClickNeedsSameButtonNearInTimeAndPlace)
{
    struct Case
    {
        const char* name;
        uint8_t button2;
        int x2, y2;
        uint32_t t2;
        bool isDouble;
    };
    const Case cases[] = {
        {"quick and close", 1, 11, 12, 1300, true},
        {"at the interval", 1, 10, 10, 1000 + DoubleClickDetector::kMaxIntervalMs, true},
        {"too slow", 1, 10, 10, 1001 + DoubleClickDetector::kMaxIntervalMs, false},
        {"moved away", 1, 10 + DoubleClickDetector::kMaxDistance + 1, 10, 1100, false},
        {"other button", 3, 10, 10, 1100, false},
    };
    for (const Case& c : cases)
    {
        DoubleClickDetector d;
        EXPECT_FALSE(d.press(1, 10, 10, 1000)) << c.name;
        EXPECT_EQ(d.press(c.button2, c.x2, c.y2, c.t2), c.isDouble) << c.name;
    }
}

TEST(X11Input, ThirdClickStartsAgainAndClockWrapIsHarmless)
{
    DoubleClickDetector d;
    EXPECT_FALSE(d.press(1, 0, 0, 0xFFFFFF00u));
    EXPECT_TRUE(d.press(1, 0, 0, 0x00000010u)); // 0x110 ms later across the wrap
    // A press that completed a double is not the first of another, so the third starts a new pair
    // and the fourth completes it.
    EXPECT_FALSE(d.press(1, 0, 0, 0x00000020u));
    EXPECT_TRUE(d.press(1, 0, 0, 0x00000030u));
    d.reset();
    EXPECT_FALSE(d.press(1, 0, 0, 0x00000040u));
}
