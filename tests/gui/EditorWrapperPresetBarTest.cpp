// The preset bar inside a real editor window: built with the window, drawn
// above the product editor, reached by the toolkit's own mouse events, and
// zooming the window.

#include "EditorWrapperFixture.h"

#include "ControlTypeCode.h"
#include "PresetBarButtons.h"
#include "QorBaseControl.h"
#include "PresetBarZoomMenu.h"
#include "QorFrame.h"
#include "QorVSTGUIEditorWrapperV4_PresetBar.h"
#include "QorViewContainer.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

using namespace VSTGUI;
using qortest::OffscreenWindows;

namespace
{
// A control that only counts the clicks that reach it.
class ClickCounter : public QorBaseControl
{
public:
    explicit ClickCounter(const QorRect& rect)
        : QorBaseControl(rect, 900, nullptr, ControlTypeCustom)
    {
    }
    int onMouseDown(const QorPoint&, QorButtonState) override
    {
        ++clicks;
        return QorMouseHandledNoMoreEvents;
    }
    int clicks = 0;
};

class BarWindowEditor : public Brelvik::QorVSTGUIEditorWrapperV4_PresetBar
{
public:
    void markStateDirty() override {}
};

class PresetBarWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qortest::setNextProductEditorLog(&log);
        editor = new BarWindowEditor;
        ASSERT_TRUE(editor->open(nullptr));
        window = OffscreenWindows::last();
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override
    {
        editor->close();
        editor->release();
        qortest::setNextProductEditorLog(nullptr);
        EXPECT_EQ(qortest::liveProductEditors(), 0);
    }
    void clickAt(double x, double y)
    {
        window->mouseDown(CPoint(x, y), CButtonState(kLButton));
        window->mouseUp(CPoint(x, y), CButtonState(kLButton));
    }
    int red(int x, int y) { return int(window->pixel(x, y) >> 16 & 0xff); }

    OffscreenWindows windows;
    qortest::ProductEditorLog log;
    BarWindowEditor* editor = nullptr;
    OffscreenPlatformFrame* window = nullptr;
};
} // namespace

TEST_F(PresetBarWindow, TheBarIsBuiltAboveTheProductEditorAndDrawn)
{
    ASSERT_TRUE(editor->isBuilt());
    ASSERT_NE(editor->getNameBox(), nullptr);
    EXPECT_STREQ(editor->getNameBox()->getName(), "Current"); // no model bound
    window->paintAll();
    EXPECT_EQ(red(140, 13), 223); // the name box
    EXPECT_EQ(red(5, 2), 30);     // the strip's own background
    const std::string path = std::string(QOR_PREVIEW_DIR) + "/editor-with-preset-bar.png";
    EXPECT_EQ(cairo_surface_write_to_png(window->getSurface(), path.c_str()), CAIRO_STATUS_SUCCESS);

    // A second open builds the bar anew.
    editor->close();
    EXPECT_FALSE(editor->isBuilt());
    ASSERT_TRUE(editor->open(nullptr));
    window = OffscreenWindows::last();
    EXPECT_TRUE(editor->isBuilt());
}

TEST_F(PresetBarWindow, ClicksReachTheBarThroughTheToolkit)
{
    clickAt(200, 13); // the name box
    EXPECT_TRUE(editor->isBrowserOpen());
    EXPECT_TRUE(editor->getBrowserOverlay()->isVisible());
    clickAt(778 - 14, 13); // the settings button
    EXPECT_FALSE(editor->isBrowserOpen());
    EXPECT_TRUE(editor->isConfigPanelOpen());
    clickAt(778 - 14, 13);
    EXPECT_FALSE(editor->isConfigPanelOpen());
    // The product editor hears the bar's tags too, after the bar.
    ASSERT_FALSE(log.controls.empty());
    EXPECT_EQ(log.controls.back().first, 110);
}

TEST_F(PresetBarWindow, TheWheelOnTheZoomButtonZoomsTheWindow)
{
    editor->idle();
    ASSERT_TRUE(window->wheel(CPoint(30, 13), 1.0f));
    EXPECT_NEAR(editor->getRequestedZoom(), 1.05, 1e-9);
    EXPECT_NEAR(editor->getZoom(), 1.05, 0.01);
    EXPECT_NEAR(editor->getZoomButton()->getZoom(), 1.05, 1e-9);
    EXPECT_EQ(int(editor->getFrame()->getViewSize().getWidth()), int(778 * 1.05));
}

TEST_F(PresetBarWindow, EveryNotchUnderARestingPointerIsOneZoomStep)
{
    editor->idle();
    for (int notch = 0; notch < 10; ++notch)
        ASSERT_TRUE(window->wheel(CPoint(30, 13), 1.0f));
    ASSERT_NEAR(editor->getRequestedZoom(), 1.5, 1e-9);
    // Pixel (50, 20) lies on the 60 x 27 zoom button at 150 %, and beside it
    // below 84 %: the button shrinks away from under the resting pointer.
    for (int notch = 0; notch < 16; ++notch)
    {
        window->wheel(CPoint(50, 20), -1.0f);
        editor->idle();
    }
    EXPECT_NEAR(editor->getRequestedZoom(), 0.7, 1e-9);
    EXPECT_EQ(int(editor->getFrame()->getViewSize().getWidth()), int(778 * 0.7));
    // Once the pointer moves, the wheel goes to what lies under it.
    window->mouseMoved(CPoint(50, 20), CButtonState(0));
    window->wheel(CPoint(50, 20), 1.0f);
    EXPECT_NEAR(editor->getRequestedZoom(), 0.7, 1e-9);
}

TEST_F(PresetBarWindow, AZoomPickedInTheMenuFitsTheWindowsScreen)
{
    editor->idle();
    window->setScreenSize(CRect(0, 0, 1366, 768));
    QorCustomizableOptionMenu* menu = editor->getZoomMenuHandler()->getMenu();
    const QorRect& r = menu->getEntry(6)->rect; // 200%
    menu->onMouseDown(QorPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, QorLeftButton);
    // 1366 / 778 is the smaller term.
    EXPECT_NEAR(editor->getRequestedZoom(), 1.75, 1e-9);
}

TEST_F(PresetBarWindow, AContainerHandedToAnOpenEditorJoinsTheBar)
{
    // Between the undo arrows and the settings button, where the bar draws
    // nothing of its own.
    QorViewContainer* extra = editor->createViewContainer(QorRect{743, 2, 748, 26});
    ASSERT_NE(extra, nullptr);
    const SkinColor fill{200, 0, 0, 255, 200, 0, 0};
    extra->setBackgroundColor(&fill);
    auto* counter = new ClickCounter(QorRect{0, 0, 5, 24});
    extra->addView(counter);

    editor->addPresetBarContainer(extra);
    EXPECT_EQ(editor->getExtraBarContainer(), extra);
    EXPECT_TRUE(editor->getBarContainer()->isChildContainer(extra, false));
    window->paintAll();
    EXPECT_EQ(red(745, 13), 200);
    clickAt(745, 13);
    EXPECT_EQ(counter->clicks, 1);

    // Only the first one is taken while the bar stands.
    QorViewContainer* second = editor->createViewContainer(QorRect{123, 2, 127, 26});
    editor->addPresetBarContainer(second);
    EXPECT_EQ(editor->getExtraBarContainer(), extra);
    EXPECT_FALSE(editor->getBarContainer()->isChildContainer(second, false));

    editor->close();
    delete second;
    delete extra;
    ASSERT_TRUE(editor->open(nullptr));
}
