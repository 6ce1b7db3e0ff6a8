// The zoom button, the zoom grip and the zoom menu.

#include "PresetBarFakes.h"
#include "PresetBarZoomMenu.h"

#include <gtest/gtest.h>

using namespace barfakes;

TEST(PresetBarScaleMenuButton, WheelStepsAndLimits)
{
    const struct
    {
        double start;
        float distance;
        QorButtonState buttons;
        double expected;
    } cases[] = {
        {1.0, 3.0f, 0, 1.05},  {1.0, 3.0f, QorShift, 1.01}, {1.0, 0.08f, 0, 1.004},
        {1.0, -1.0f, 0, 0.95}, {3.98, 1.0f, 0, 4.0},        {0.72, -1.0f, 0, 0.7},
        {1.0, 0.0f, 0, 1.0},
    };
    for (const auto& c : cases)
    {
        Viewed<PresetBarScaleMenuButton> button(QorRect{0, -1, 60, 27});
        button->setZoomFactor(c.start);
        // Even the zero turn in the last case is handled, counts as a user change and notifies
        // once.
        EXPECT_TRUE(button->onWheel(QorPoint{10, 10}, c.distance, c.buttons));
        EXPECT_NEAR(button->getZoom(), c.expected, 1e-9) << c.start << " " << c.distance;
        EXPECT_TRUE(button->hasUserChange());
        EXPECT_EQ(button.view->notifications, 1);
    }
}

// A value of 0.0 is the closed state; the plain click in the reset test sets it to 1.0. The label
// rounds to whole percent, so 1.237 shows "124%", and setZoomFactor alone is no user change.
TEST(PresetBarScaleMenuButton, StartsClosedAtOneHundredPercent)
{
    PresetBarScaleMenuButton button(QorRect{0, -1, 60, 27});
    EXPECT_EQ(button.getTag(), 107);
    EXPECT_DOUBLE_EQ(button.getValue(), 0.0);
    EXPECT_STREQ(button.getLabel(), "100%");
    button.setZoomFactor(1.237);
    EXPECT_STREQ(button.getLabel(), "124%");
    EXPECT_FALSE(button.hasUserChange());
    // The rectangle zoom every control has stays apart from the zoom shown.
    static_cast<QorBaseControl&>(button).setZoom(2.0);
    // The 60-wide rectangle doubled ends at 120, while getZoom still reports 1.237.
    EXPECT_DOUBLE_EQ(button.getViewSize().right, 120);
    EXPECT_DOUBLE_EQ(button.getZoom(), 1.237);

    // Values too small to be a zoom (0.0 and 0.01) go back to 1.0 rather than to the 0.7 floor,
    // and 5.0 stops at the 4.0 ceiling.
    const struct
    {
        double zoom, expected;
    } clamps[] = {{0.0, 1.0}, {0.01, 1.0}, {0.5, 0.7}, {5.0, 4.0}, {2.0, 2.0}};
    for (const auto& c : clamps)
    {
        button.setZoomValue(c.zoom);
        button.clampZoom();
        EXPECT_DOUBLE_EQ(button.getZoom(), c.expected);
    }
}

TEST(PresetBarScaleMenuButton, ResetClicksGiveOneHundredPercentAndCloseTheMenu)
{
    // Double-click, Control and Alt each reset; the first plain click opens the menu, so the reset
    // can be seen closing it.
    for (QorButtonState modifier : {QorDoubleClick, QorControl, QorAlt})
    {
        Viewed<PresetBarScaleMenuButton> button(QorRect{0, -1, 60, 27});
        PresetBarScaleOptionMenuHandler handler(QorRect{61, -1, 62, 27}, button.control, nullptr);
        handler.addZoomMenuItems();
        button->setMenuHandler(&handler);
        button->setZoomFactor(2.5);
        button->onMouseDown(QorPoint{10, 10}, QorLeftButton); // opens the menu
        EXPECT_DOUBLE_EQ(button->getValue(), 1.0);

        // The reset click returns 4, snaps to 100%, marks a user change, puts the value back to
        // 0.0 and leaves no entry selected.
        EXPECT_EQ(button->onMouseDown(QorPoint{10, 10}, QorLeftButton | modifier), 4);
        EXPECT_DOUBLE_EQ(button->getZoom(), 1.0);
        EXPECT_TRUE(button->hasUserChange());
        EXPECT_DOUBLE_EQ(button->getValue(), 0.0);
        EXPECT_EQ(handler.getMenu()->getSelectedIndex(), -1);
    }
}

// The grip takes every mouse and wheel event, yet keeps zoom 1.0 and sends no notification.
TEST(PresetBarScaleCornerControl, KeepsTheMouseButChangesNothing)
{
    Viewed<PresetBarScaleCornerControl> corner(QorRect{758, 211, 778, 231});
    EXPECT_EQ(corner->onMouseDown(QorPoint{770, 220}, QorLeftButton), QorMouseHandled);
    EXPECT_EQ(corner->onMouseMoved(QorPoint{775, 225}, QorLeftButton), QorMouseHandled);
    EXPECT_EQ(corner->onMouseUp(QorPoint{775, 225}, 0), QorMouseHandled);
    EXPECT_TRUE(corner->onWheel(QorPoint{775, 225}, 3.0f, 0));
    EXPECT_DOUBLE_EQ(corner->getZoom(), 1.0);
    EXPECT_EQ(corner.view->notifications, 0);
}

TEST(PresetBarZoomMenu, PickedPercentagesAreCappedByTheScreen)
{
    const double W = 778, H = 231;
    const struct
    {
        double pick, sw, sh, allowance, expected;
    } cases[] = {
        {2.5, 1920, 1080, 154, 2.46},  {2.5, 1920, 1080, 52, 2.46},   {2.0, 1366, 768, 154, 1.75},
        {2.5, 2560, 1440, 154, 2.5},   {2.5, 2560, 1000, 154, 2.44},  {2.5, 2560, 1000, 52, 2.5},
        {0.85, 1920, 1080, 154, 0.85}, {1.25, 1920, 1080, 154, 1.25},
    };
    // A 1920-wide screen fits the 778-wide editor at most 1920/778 ≈ 2.47 times, and 2.46 is
    // expected there with either allowance. On 2560x1000 the allowance decides: 2.44 with 154, the
    // uncapped 2.5 with 52. Picks that fit, such as 0.85 and 1.25, pass unchanged.
    for (const auto& c : cases)
        EXPECT_NEAR(capZoomToScreen(c.pick, c.sw, c.sh, W, H, c.allowance), c.expected, 1e-12)
            << c.pick << " on " << c.sw << "x" << c.sh;
    // Without a known editor size nothing caps the pick.
    EXPECT_DOUBLE_EQ(capZoomToScreen(2.5, 1920, 1080, 0, 0, 154), 2.5);
}

namespace
{
// A zoom button with its menu, as the bar links them.
struct ZoomMenuFixture
{
    // The handler gets the button's control and the button gets the handler, so menu picks reach
    // the button and the button's clicks open the menu.
    ZoomMenuFixture()
        : button(QorRect{0, -1, 60, 27}), handler(QorRect{61, -1, 62, 27}, button.control, nullptr)
    {
        handler.addZoomMenuItems();
        button->setMenuHandler(&handler);
    }
    // A click on the entry, or below the entries for an index out of range.
    void pick(int index)
    {
        QorCustomizableOptionMenu* menu = handler.getMenu();
        const QorCustomizableOptionMenu::Entry* entry = menu->getEntry(index);
        // An out-of-range index has no entry; (60, 1000) lies below every entry, so the click hits
        // none.
        const QorPoint where = entry ? QorPoint{(entry->rect.left + entry->rect.right) / 2,
                                                (entry->rect.top + entry->rect.bottom) / 2}
                                     : QorPoint{60, 1000};
        menu->onMouseDown(where, QorLeftButton);
    }
    // Declared before handler, so it is built first; the handler's initializer reads
    // button.control.
    Viewed<PresetBarScaleMenuButton> button;
    PresetBarScaleOptionMenuHandler handler;
};
} // namespace

TEST(PresetBarZoomMenu, EntriesApplyThroughTheButton)
{
    // The indices used below depend on exactly eleven entries; entry 10, with tag 0, is "Close".
    ASSERT_EQ(kZoomMenuItemCount, 11);
    EXPECT_STREQ(ZoomMenuItems[8].text, "Increase 5%");
    EXPECT_EQ(ZoomMenuItems[10].tag, 0);

    // Entry 8 adds 5% but stops at 4.0, and entry 9 from 0.72 stops at the 0.7 floor. "Close" and
    // the misses at -1 and 11 change nothing and notify no one.
    const struct
    {
        double start;
        int entry;
        double expected;
        int notifications;
    } cases[] = {
        {1.0, 7, 2.5, 2}, // 250%: set, then the wheel of nothing tells again
        {1.0, 0, 0.7, 2},  {4.0, 8, 4.0, 2},  {0.72, 9, 0.7, 2},
        {1.0, 8, 1.05, 2}, {1.3, 10, 1.3, 0}, // "Close"
        {1.3, -1, 1.3, 0}, {1.3, 11, 1.3, 0},
    };
    for (const auto& c : cases)
    {
        ZoomMenuFixture f;
        f.button->setZoomFactor(c.start);
        // 1.0 is the open state a first click sets; every pick, a miss included, must leave the
        // value at 0.0 with nothing selected.
        f.button->setValue(1.0);
        f.pick(c.entry);
        EXPECT_NEAR(f.button->getZoom(), c.expected, 1e-9) << c.entry;
        EXPECT_EQ(f.button.view->notifications, c.notifications) << c.entry;
        // The user-change flag is set exactly for the picks that notified.
        EXPECT_EQ(f.button->hasUserChange(), c.notifications > 0) << c.entry;
        EXPECT_DOUBLE_EQ(f.button->getValue(), 0.0);
        EXPECT_EQ(f.handler.getMenu()->getSelectedIndex(), -1);
    }
}

TEST(PresetBarZoomMenu, MenuDrawsSeparatorsAboveTheStepsAndClose)
{
    ZoomMenuFixture f;
    auto* menu = f.handler.getMenu();
    // The menu is the handler's own PresetBarScaleOptionMenu, with the button's tag 107 and a
    // width of 120, although the handler's rectangle is one pixel wide and the handler draws no
    // shapes or text.
    EXPECT_NE(dynamic_cast<PresetBarScaleOptionMenu*>(menu), nullptr);
    EXPECT_EQ(menu->getTag(), 107);
    EXPECT_DOUBLE_EQ(menu->getViewSize().right, 120);
    RecordingContext handlerContext;
    f.handler.draw(&handlerContext);
    EXPECT_TRUE(handlerContext.polygons.empty() && handlerContext.texts.empty());

    RecordingContext context;
    menu->draw(&context);
    // There are two separators, at the tops of "Increase 5%" (entry 8) and "Close" (entry 10),
    // each spanning the menu's full width.
    ASSERT_EQ(context.lines.size(), 2u);
    EXPECT_DOUBLE_EQ(context.lines[0].top, menu->getEntry(8)->rect.top);
    EXPECT_DOUBLE_EQ(context.lines[1].top, menu->getEntry(10)->rect.top);
    EXPECT_DOUBLE_EQ(context.lines[0].left, menu->getViewSize().left);
    EXPECT_DOUBLE_EQ(context.lines[0].right, menu->getViewSize().right);
}
