/*
 * Tests that a QorFrame opened in an offscreen window records mouse-over state and the button and
 * modifier flags of moves, downs and ups, and clears both on exit. It also tests that a wheel
 * event is reported once through takeWheel, that key hooks return -1, and that setZoom sets an
 * equal scale on both transform axes while the view size stays 200×100. Each test builds a fresh
 * OpenFrame, so no state carries between tests. Within the zoom test the cases run on one frame,
 * so a refused zero leaves the 0.7 scale set by the case before it.
 */
#include "QorFrame.h"

#include "vstgui/offscreenframe.h"

#include <gtest/gtest.h>

using namespace VSTGUI;

namespace
{
struct OpenFrame
{
    OpenFrame()
    {
        frame = new Brelvik::QorFrame(CRect(0, 0, 200, 100), nullptr);
        window = openOffscreen(frame);
    }
    // Closing through the frame ends each test's window, so the next test opens its own.
    ~OpenFrame() { frame->close(); }
    Brelvik::QorFrame* frame;
    OffscreenPlatformFrame* window;
};
} // namespace

TEST(QorFrame, RecordsMouseStateAndLeavesEventsToTheViews)
{
    OpenFrame f;
    ASSERT_NE(f.window, nullptr);
    EXPECT_FALSE(f.frame->isMouseOver());

    f.window->mouseMoved(CPoint(10, 10), kShift);
    EXPECT_TRUE(f.frame->isMouseOver());
    EXPECT_EQ(f.frame->getRecordedButtons(), kShift);

    f.window->mouseDown(CPoint(10, 10), kLButton | kControl);
    EXPECT_EQ(f.frame->getRecordedButtons(), kLButton | kControl);

    // Up clears the buttons but the mouse is still over the window.
    f.window->mouseUp(CPoint(10, 10), kLButton);
    EXPECT_EQ(f.frame->getRecordedButtons(), 0);
    EXPECT_TRUE(f.frame->isMouseOver());

    // The right button is held on this move, yet after the exit the recorded buttons are still
    // expected to be 0.
    f.window->mouseMoved(CPoint(12, 10), kRButton);
    f.window->mouseExited();
    EXPECT_EQ(f.frame->getRecordedButtons(), 0);
    EXPECT_FALSE(f.frame->isMouseOver());
}

TEST(QorFrame, WheelIsReportedOnceAndKeysAreNeverTaken)
{
    OpenFrame f;
    EXPECT_FALSE(f.frame->takeWheel());
    f.window->wheel(CPoint(5, 5), 1.f);
    EXPECT_TRUE(f.frame->takeWheel());
    EXPECT_FALSE(f.frame->takeWheel());

    VstKeyCode key{};
    key.character = 'a';
    EXPECT_EQ(f.frame->hookKeyDown(key), -1);
    EXPECT_EQ(f.frame->hookKeyUp(key), -1);
    EXPECT_EQ(f.window->keyDown(key), -1);
}

TEST(QorFrame, ZoomFollowsTheZoomRuleAndRefusesZero)
{
    OpenFrame f;
    // The table expects 0.005 to give a scale of 1.0, 5.0 to give 4.0 and 0.5 to give 0.7. Zero is
    // refused and keeps the 0.7 of the case before it.
    const struct
    {
        double factor;
        bool accepted;
        double scale;
    } cases[] = {{1.5, true, 1.5},
                 {0.005, true, 1.0},
                 {5.0, true, 4.0},
                 {0.5, true, 0.7},
                 {0.0, false, 0.7}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(f.frame->setZoom(c.factor), c.accepted) << c.factor;
        EXPECT_DOUBLE_EQ(f.frame->getTransform().m11, c.scale) << c.factor;
        EXPECT_DOUBLE_EQ(f.frame->getTransform().m22, c.scale) << c.factor;
        EXPECT_TRUE(f.frame->getAutosizingEnabled());
    }
    // The window keeps its size: the editor wrapper sizes it.
    EXPECT_EQ(f.frame->getViewSize(), CRect(0, 0, 200, 100));
}
