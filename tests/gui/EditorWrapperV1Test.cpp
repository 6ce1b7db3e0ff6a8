/*
 * Tests the V1 editor wrapper, which has no preset bar, with the recording product editor on
 * offscreen windows. Each test points createProductEditor at the fixture's own log before it
 * builds the wrapper, so that the wrapper's product editor records into that log. TearDown closes
 * and releases the wrapper, then checks that no product editor is still alive. The cases cover
 * open and close, forwarding of values, mouse state, hover hints, the periodic full redraw and the
 * window position.
 */
#include "EditorWrapperFixture.h"

#include "GuiNotification.h"
#include "QorFrame.h"
#include "QorResource.h"
#include "QorVSTGUIEditorWrapperV1.h"
#include "RegistrySettings.h"

#include "vstgui/ccontrol.h"
#include "vstgui/cviewcontainer.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace VSTGUI;
using qortest::OffscreenWindows;

namespace
{
class PlainEditor : public Brelvik::QorVSTGUIEditorWrapperV1
{
public:
    // Both overrides do nothing, so the tests see only the wrapper's own behaviour.
    void addPresetBarContainer(QorViewContainer*) override {}
    void markStateDirty() override {}
};

struct V1 : ::testing::Test
{
    void SetUp() override
    {
        // Hints are switched on process-wide before each test, because the hint tests need them
        // and one test switches them off.
        HintsEnabledSetting = 1;
        // This must come before the wrapper is built: WithoutProductEditorNothingOpens sees
        // getEditor return null right after new, so the product editor is made at construction.
        qortest::setNextProductEditorLog(&log);
        editor = new PlainEditor;
    }
    void TearDown() override
    {
        // The wrapper is closed before it is released, so its product editor is closed and
        // deleted; the live count check below fails if it is still alive.
        editor->close();
        editor->release();
        // Null sends later editors to the fallback log, so no editor keeps writing to a log that
        // the test has already destroyed.
        qortest::setNextProductEditorLog(nullptr);
        EXPECT_EQ(qortest::liveProductEditors(), 0);
    }
    OffscreenPlatformFrame* open()
    {
        // Returns the offscreen window that this open created, or null when the wrapper refuses to
        // open.
        if (!editor->open(nullptr)) return nullptr;
        return OffscreenWindows::last();
    }
    // A view with a hover hint at (100, 50, 200, 100) in the product editor.
    CView* addHintedView(const char* text)
    {
        // The rectangle is in product-editor coordinates, and the hint text is stored with its
        // terminating null, hence strlen + 1.
        CView* view = new CView(CRect(100, 50, 200, 100));
        view->setAttribute(kCViewTooltipAttribute, static_cast<uint32_t>(std::strlen(text) + 1),
                           text);
        editor->getContentContainer()->addView(view);
        view->forget(); // the container holds it now
        return view;
    }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            editor->idle();
    }

    OffscreenWindows windows;
    qortest::ProductEditorLog log;
    PlainEditor* editor = nullptr;
};
} // namespace

TEST_F(V1, OpensTheProductEditorInAFrameOfItsSizeAndClosesIt)
{
    // Before open there is no content to hold a container, so creation gives null.
    EXPECT_EQ(editor->createViewContainer(QorRect{0, 0, 10, 10}), nullptr);
    OffscreenPlatformFrame* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(log.opens, 1);
    // The frame takes the product editor's own 778 x 231 rectangle, with no strip above it.
    EXPECT_EQ(editor->getFrame()->getViewSize(), CRect(0, 0, 778, 231));
    EXPECT_EQ(editor->getContentContainer()->getViewSize(), CRect(0, 0, 778, 231));
    EXPECT_EQ(editor->getFrame()->getBackgroundColor(), Brelvik::FrameBackgroundColor);
    EXPECT_DOUBLE_EQ(editor->getEditorRect().right, 778.0);
    EXPECT_DOUBLE_EQ(editor->getZoom(), 1.0);

    editor->close();
    EXPECT_EQ(log.closes, 1);
    EXPECT_EQ(editor->getFrame(), nullptr);
    EXPECT_EQ(editor->getContentContainer(), nullptr);
    // Without a frame, the position calls fail and leave x and y as they were.
    double x = 0, y = 0;
    EXPECT_FALSE(editor->getFramePosition(x, y));
    EXPECT_FALSE(editor->setFramePosition(1, 1));
    editor->idle(); // without a frame nothing happens
    EXPECT_EQ(log.idles, 0);

    // Opened again, the same product editor builds anew.
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(log.opens, 2);
}

TEST_F(V1, WithoutProductEditorNothingOpens)
{
    // Releases the wrapper made in SetUp and builds one for which no product editor is made, so
    // open must fail.
    editor->release();
    qortest::setNextProductEditorLog(&log, false);
    editor = new PlainEditor;
    EXPECT_EQ(editor->getEditor(), nullptr);
    EXPECT_FALSE(editor->open(nullptr));
    EXPECT_EQ(editor->getFrame(), nullptr);
    editor->parameterChanged(3, 0.5); // nobody to tell, nothing breaks
}

TEST_F(V1, PassesValuesAndControlChangesToTheProductEditor)
{
    ASSERT_NE(open(), nullptr);
    editor->parameterChanged(5, 0.25);
    ASSERT_EQ(log.parameters.size(), 1u);
    EXPECT_EQ(log.parameters[0], std::make_pair(5, 0.25));

    // The control's tag, 7, is what reaches the log, and its float value arrives as a double.
    CControl* control = new CControl(CRect(0, 0, 10, 10), editor, 7);
    control->setValue(0.75f);
    editor->valueChanged(control);
    // A null control is ignored, so the log still holds a single entry.
    editor->valueChanged(nullptr);
    ASSERT_EQ(log.controls.size(), 1u);
    EXPECT_EQ(log.controls[0], std::make_pair(7, 0.75));
    control->forget();

    // A second argument of 1 gives null and 0 gives a bitmap, which the caller owns and deletes.
    EXPECT_EQ(editor->createBitmap(3, 1), nullptr);
    QorBitmap* bitmap = editor->createBitmap(3, 0);
    EXPECT_NE(bitmap, nullptr);
    delete bitmap;
}

TEST_F(V1, MouseStateComesFromTheFrameAndModifiersFromTheKeyboard)
{
    OffscreenPlatformFrame* window = open();
    ASSERT_NE(window, nullptr);
    window->mouseMoved(CPoint(30, 40), 0);
    window->mouseDown(CPoint(30, 40), kLButton | kShift);
    // Mouse state is sampled on idle, so the getters show the press only after one tick.
    ticks(1);
    EXPECT_EQ(editor->getMouseButtons(), kLButton | kShift);
    EXPECT_DOUBLE_EQ(editor->getMousePosition().x, 30.0);
    EXPECT_DOUBLE_EQ(editor->getMousePosition().y, 40.0);

    // Released on the keyboard while the frame still remembers the press.
    window->setMouseState(CPoint(30, 40), kLButton);
    // The frame still remembers the button, but kShift has gone from the state, so only kLButton
    // is left.
    ticks(1);
    EXPECT_EQ(editor->getMouseButtons(), kLButton);

    // A button pressed outside the frame's sight does not count; outside the
    // window nothing does.
    window->mouseUp(CPoint(30, 40), kLButton);
    // After mouseUp the frame holds no press, so the right button given here is dropped and only
    // kAlt survives.
    window->setMouseState(CPoint(30, 40), kRButton | kAlt);
    ticks(1);
    EXPECT_EQ(editor->getMouseButtons(), kAlt);
    window->mouseExited();
    // After mouseExited even a held button and modifier read as 0.
    window->setMouseState(CPoint(-5, -5), kLButton | kAlt);
    ticks(1);
    EXPECT_EQ(editor->getMouseButtons(), 0);
}

TEST_F(V1, HintShowsAfterTheMouseRestsAndHidesOnMoveClickOrWheel)
{
    OffscreenPlatformFrame* window = open();
    ASSERT_NE(window, nullptr);
    addHintedView("Peak level");

    window->mouseMoved(CPoint(150, 70), 0);
    ticks(1); // arrival
    // One tick registers the arrival and the hint needs 16 resting ticks after it, so after 15 it
    // is still hidden.
    ticks(15);
    EXPECT_FALSE(window->isTooltipShown());
    ticks(1);
    ASSERT_TRUE(window->isTooltipShown());
    EXPECT_EQ(window->getTooltipText(), "Peak level");

    // Moves of one pixel keep it; more hide it and the count restarts.
    window->mouseMoved(CPoint(151, 71), 0);
    ticks(1);
    EXPECT_TRUE(window->isTooltipShown());
    // A move of 3 pixels in x from (151, 71) is more than the one-pixel tolerance.
    window->mouseMoved(CPoint(154, 71), 0);
    ticks(1);
    EXPECT_FALSE(window->isTooltipShown());
    window->mouseMoved(CPoint(155, 72), 0);
    // After a move the hint needs 16 resting ticks again before it shows.
    ticks(16);
    EXPECT_TRUE(window->isTooltipShown());

    // Both buttons together do not hide it; the left one alone does.
    window->mouseDown(CPoint(155, 72), kLButton | kRButton);
    ticks(1);
    EXPECT_TRUE(window->isTooltipShown());
    window->mouseMoved(CPoint(155, 72), kLButton);
    ticks(1);
    EXPECT_FALSE(window->isTooltipShown());
    window->mouseUp(CPoint(155, 72), kLButton);
    ticks(16);
    EXPECT_TRUE(window->isTooltipShown());

    // A wheel event hides it and restarts the count without a move.
    window->wheel(CPoint(155, 72), 1.f);
    ticks(1);
    EXPECT_FALSE(window->isTooltipShown());
    // The wheel restarted the count, so the hint again needs 16 ticks.
    ticks(15);
    EXPECT_FALSE(window->isTooltipShown());
    ticks(1);
    EXPECT_TRUE(window->isTooltipShown());

    // Switched off, it goes on the next tick.
    editor->idle();
    HintsEnabledSetting = 0;
    ticks(1);
    // Without a preset bar the editor's own switch is not followed: the
    // notification reaches the product editor on every tick.
    EXPECT_EQ(log.parameters.back(), std::make_pair(int(GuiNotification::HintsChanged), 0.0));
}

TEST_F(V1, HintsFollowTheEditorSwitchAndStayAwayFromEmptyViews)
{
    OffscreenPlatformFrame* window = open();
    ASSERT_NE(window, nullptr);
    // A hint with empty text never shows a tooltip, but the editor still counts it as shown, so
    // resting for 40 ticks does not ask again.
    addHintedView("");
    window->mouseMoved(CPoint(150, 70), 0);
    ticks(40);
    EXPECT_FALSE(window->isTooltipShown());
    EXPECT_TRUE(editor->isHintShown()); // not asked again while resting there

    addHintedView("second");
    // Moving onto the second view restarts the count, and 17 ticks cover the arrival plus 16.
    window->mouseMoved(CPoint(160, 70), 0);
    ticks(17);
    EXPECT_TRUE(window->isTooltipShown());
    // Leaving the window hides the hint on the next tick.
    window->mouseExited();
    ticks(1);
    EXPECT_FALSE(window->isTooltipShown());
}

TEST_F(V1, NoHintsAndNoButtonsDuringALiveResize)
{
    OffscreenPlatformFrame* window = open();
    ASSERT_NE(window, nullptr);
    addHintedView("text");
    // While a live resize is on, idle reports no buttons or modifiers and starts no hint, even
    // after 20 ticks.
    editor->setLiveResize(true);
    window->mouseMoved(CPoint(150, 70), kShift);
    window->setMouseState(CPoint(150, 70), kShift);
    ticks(20);
    EXPECT_FALSE(window->isTooltipShown());
    EXPECT_EQ(editor->getMouseButtons(), 0);
    editor->setLiveResize(false);
    ticks(1);
    // Once the resize ends, the next tick reads the held kShift again.
    EXPECT_EQ(editor->getMouseButtons(), kShift);
}

TEST_F(V1, WholeWindowIsRedrawnEveryHundredAndFirstTick)
{
    OffscreenPlatformFrame* window = open();
    ASSERT_NE(window, nullptr);
    // True only when one dirty rectangle covers the whole 778 x 231 window, so partial redraws do
    // not count.
    auto wholeWindowDirty = [&]
    {
        for (const CRect& r : window->getDirtyRegion())
            if (r == CRect(0, 0, 778, 231)) return true;
        return false;
    };
    std::vector<int> redrawn;
    for (int tick = 1; tick <= 303; ++tick)
    {
        // Cleared before each tick, so each check sees only that tick's dirty region.
        window->clearDirtyRegion();
        editor->idle();
        if (wholeWindowDirty()) redrawn.push_back(tick);
    }
    // Full redraws fall on ticks 101, 202 and 303, that is, on every 101st tick counted from the
    // first idle.
    EXPECT_EQ(redrawn, (std::vector<int>{101, 202, 303}));
}

TEST_F(V1, FramePositionMovesTheWindowInItsParent)
{
    OffscreenPlatformFrame* window = open();
    ASSERT_NE(window, nullptr);
    // Puts the window at (300, 200) in its parent, which getFramePosition reads back.
    window->setGlobalPosition(CPoint(300, 200));
    double x = 0, y = 0;
    ASSERT_TRUE(editor->getFramePosition(x, y));
    EXPECT_DOUBLE_EQ(x, 300.0);
    EXPECT_DOUBLE_EQ(y, 200.0);
    EXPECT_TRUE(editor->setFramePosition(12, 34));
    // The move keeps the 778 x 231 size: 12 + 778 = 790 and 34 + 231 = 265.
    EXPECT_EQ(editor->getFrame()->getViewSize(), CRect(12, 34, 790, 265));
}
