/*
 * Tests how knobs, switches, on/off, kick, text-kick and link controls answer mouse buttons, drags
 * and the wheel. Spy derives from each control and logs its edit-cycle calls as letters, so a test
 * can compare the whole order, such as "bve" for a reset. take clears the log between checks.
 * KnobModeGuard sets the global KnobMouseMode for one test and puts back 0 when it leaves scope,
 * even after a failed assertion, so other tests keep linear dragging.
 */
#include "QorAnimKnob.h"
#include "QorButtons.h"
#include "QorHorizontalSwitch.h"
#include "QorTextControls.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
// Logs the edit cycle: b(eginEdit), v(alueChanged), e(ndEdit).
template <class Control> class Spy : public Control
{
public:
    using Control::Control;
    void beginEdit() override
    {
        log += 'b';
        Control::beginEdit();
    }
    void valueChanged() override
    {
        log += 'v';
        Control::valueChanged();
    }
    void endEdit() override
    {
        log += 'e';
        Control::endEdit();
    }
    // Returns and clears the log, so each check sees only the calls since the previous take.
    std::string take()
    {
        std::string s = log;
        log.clear();
        return s;
    }
    std::string log;
};

using Knob = Spy<QorAnimKnob>;
using Switch = Spy<QorHorizontalSwitch>;
using OnOff = Spy<QorOnOffButton>;
using Kick = Spy<QorKickButton>;

constexpr QorButtonState L = QorLeftButton;

struct KnobModeGuard
{
    explicit KnobModeGuard(int mode) { KnobMouseMode = mode; }
    ~KnobModeGuard() { KnobMouseMode = 0; }
};
} // namespace

// Alt or double-click resets the control to its default in a single begin, value, end cycle and
// ends the mouse sequence. The switch's default is 0.0 and the on/off button's is 1.0.
TEST(ControlMouse, ResetToDefaultWithAltOrDoubleClick)
{
    for (QorButtonState modifier : {QorAlt, QorDoubleClick})
    {
        Knob knob({0, 0, 40, 40}, 4, nullptr, 31, 1);
        knob.setValue(0.9);
        EXPECT_EQ(knob.onMouseDown({5, 5}, L | modifier), QorMouseHandledNoMoreEvents);
        EXPECT_EQ(knob.getValue(), knob.getDefaultValue());
        EXPECT_EQ(knob.take(), "bve");

        Switch sw({0, 0, 90, 20}, 9, nullptr, 3);
        sw.setValue(1.0);
        EXPECT_EQ(sw.onMouseDown({5, 5}, L | modifier), QorMouseHandledNoMoreEvents);
        EXPECT_EQ(sw.getValue(), 0.0);
        EXPECT_EQ(sw.take(), "bve");

        OnOff onOff({0, 0, 20, 20}, nullptr);
        onOff.setValue(0.0);
        EXPECT_EQ(onOff.onMouseDown({5, 5}, L | modifier), QorMouseHandledNoMoreEvents);
        EXPECT_EQ(onOff.getValue(), 1.0); // the default of IN
        EXPECT_EQ(onOff.take(), "bve");
    }
}

TEST(ControlMouse, OtherButtonsAreLeftAlone)
{
    Knob knob({0, 0, 40, 40}, 4, nullptr, 31, 1);
    Switch sw({0, 0, 90, 20}, 5, nullptr, 3);
    OnOff onOff({0, 0, 20, 20}, nullptr);
    Kick kick({0, 0, 20, 20}, 100);
    const double before = knob.getValue();
    EXPECT_EQ(knob.onMouseDown({5, 5}, QorRightButton), QorMouseNotHandled);
    EXPECT_EQ(sw.onMouseDown({5, 5}, QorRightButton), QorMouseNotHandled);
    EXPECT_EQ(onOff.onMouseDown({5, 5}, QorRightButton), QorMouseNotHandled);
    // Of the four, only the kick button claims the right button, and it still changes nothing and
    // logs nothing.
    EXPECT_EQ(kick.onMouseDown({5, 5}, QorRightButton), QorMouseHandledNoMoreEvents);
    EXPECT_EQ(knob.getValue(), before);
    EXPECT_EQ(knob.take() + sw.take() + onOff.take() + kick.take(), "");
}

TEST(ControlMouse, OnOffTogglesAndKickSendsOnce)
{
    OnOff onOff({0, 0, 20, 20}, nullptr);
    // 0.49 counts as off, so one click turns it to 1.0. Toggling logs only a value change, with no
    // begin or end.
    onOff.setValue(0.49);
    EXPECT_EQ(onOff.onMouseDown({1, 1}, L), QorMouseHandledNoMoreEvents);
    EXPECT_EQ(onOff.getValue(), 1.0);
    EXPECT_EQ(onOff.take(), "v");
    onOff.onMouseDown({1, 1}, L);
    EXPECT_EQ(onOff.getValue(), 0.0);

    Kick kick({0, 0, 20, 20}, 100);
    // The kick sends one value change and ends back at 0, not pressed.
    EXPECT_EQ(kick.onMouseDown({1, 1}, L), QorMouseHandledNoMoreEvents);
    EXPECT_EQ(kick.take(), "v");
    EXPECT_EQ(kick.getValue(), 0.0);
    EXPECT_FALSE(kick.isPressed());
}

TEST(ControlMouse, LinearKnobDrag)
{
    Knob knob({0, 0, 40, 40}, 4, nullptr, 31, 1);
    knob.setValue(0.0);
    // The full range is 300 pixels. Moving up 150 from y 400 gives 0.5, up 300 gives 1.0, and
    // further moves stay clamped at 1.0.
    EXPECT_EQ(knob.onMouseDown({20, 400}, L), QorMouseHandled);
    EXPECT_TRUE(knob.isEditing());
    knob.onMouseMoved({20, 250}, L);
    EXPECT_NEAR(knob.getValue(), 0.5, 1e-12);
    knob.onMouseMoved({20, 100}, L);
    EXPECT_NEAR(knob.getValue(), 1.0, 1e-12);
    knob.onMouseMoved({20, 50}, L);
    EXPECT_EQ(knob.getValue(), 1.0);
    knob.onMouseUp({20, 50}, L);
    EXPECT_FALSE(knob.isEditing());
    EXPECT_EQ(knob.take().front(), 'b');

    // Right and up both raise it; Shift from the start takes 1500 pixels.
    knob.setValue(0.0);
    knob.onMouseDown({0, 0}, L | QorShift);
    // Horizontal and vertical travel add up. 750 right gives 750 / 1500 = 0.5, and 750 more up
    // reaches 1.0.
    knob.onMouseMoved({750, 0}, L | QorShift);
    EXPECT_NEAR(knob.getValue(), 0.5, 1e-12);
    knob.onMouseMoved({750, -750}, L | QorShift);
    EXPECT_NEAR(knob.getValue(), 1.0, 1e-12);
    knob.onMouseUp({0, 0}, L);

    // Shift pressed halfway changes the rate without a jump.
    knob.setValue(0.0);
    knob.onMouseDown({0, 0}, L);
    knob.onMouseMoved({0, -150}, L);
    EXPECT_NEAR(knob.getValue(), 0.5, 1e-12);
    // Pressing Shift in place keeps 0.5. The next 150 up under Shift adds 150 / 1500 = 0.1, giving
    // 0.6. Releasing it keeps 0.6, and 30 more up adds 30 / 300 = 0.1, giving 0.7.
    knob.onMouseMoved({0, -150}, L | QorShift);
    EXPECT_NEAR(knob.getValue(), 0.5, 1e-12);
    knob.onMouseMoved({0, -300}, L | QorShift);
    EXPECT_NEAR(knob.getValue(), 0.6, 1e-12);
    knob.onMouseMoved({0, -300}, L);
    knob.onMouseMoved({0, -330}, L);
    EXPECT_NEAR(knob.getValue(), 0.7, 1e-12);
}

TEST(ControlMouse, CircularKnobStopsAtTheEndsAcrossTheGap)
{
    KnobModeGuard circular(1);
    // 46 x 46 at (100, 100): centre (123, 123), radius for the angle 20.
    Knob knob({100, 100, 146, 146}, 4, nullptr, 31, 1);
    // Straight up is 0.5 and a quarter turn right is 5/6, so each 90 degrees adds 1/3 and the arc
    // spans 270 degrees with the gap at the bottom.
    knob.onMouseDown({123, 100}, L); // straight up
    EXPECT_NEAR(knob.getValue(), 0.5, 1e-9);
    knob.onMouseMoved({146, 123}, L); // right: three quarters of the arc
    EXPECT_NEAR(knob.getValue(), 5.0 / 6.0, 1e-9);
    knob.onMouseMoved({140, 140}, L); // lower right end
    EXPECT_NEAR(knob.getValue(), 1.0, 1e-9);
    knob.onMouseMoved({106, 140}, L); // across the gap to the lower left
    EXPECT_EQ(knob.getValue(), 1.0);
    knob.onMouseMoved({100, 123}, L); // still far from where it left
    EXPECT_EQ(knob.getValue(), 1.0);
    knob.onMouseMoved({146, 123}, L); // back within half the range
    EXPECT_NEAR(knob.getValue(), 5.0 / 6.0, 1e-9);
    knob.onMouseUp({146, 123}, L);
}

TEST(ControlMouse, Wheel)
{
    struct Case
    {
        int tag;
        float distance;
        double step;
    } cases[] = {{4, 1.0f, 0.0005}, {2, 1.0f, 0.25}, {0, 0.05f, 0.025}, {4, -1.0f, -0.0005}};
    for (const Case& c : cases)
    {
        Knob knob({0, 0, 40, 40}, c.tag, nullptr, 31, 1);
        knob.setValue(0.5);
        EXPECT_TRUE(knob.onWheel({1, 1}, c.distance, 0));
        EXPECT_NEAR(knob.getValue(), 0.5 + c.step, 1e-6) << c.tag;
        EXPECT_EQ(knob.take(), "bve");
    }

    Switch sw({0, 0, 90, 20}, 5, nullptr, 3);
    sw.setValue(0.5);
    sw.onWheel({1, 1}, 1.0f, 0);
    // Any wheel movement moves the switch one position. From 0.4, even a distance of 0.05 lands on
    // 0.5.
    EXPECT_EQ(sw.getValue(), 1.0);
    sw.setValue(0.5);
    sw.onWheel({1, 1}, -1.0f, 0);
    EXPECT_EQ(sw.getValue(), 0.0);
    sw.setValue(0.4);
    sw.onWheel({1, 1}, 0.05f, 0);
    EXPECT_EQ(sw.getValue(), 0.5);

    OnOff onOff({0, 0, 20, 20}, nullptr);
    onOff.setValue(1.0);
    // By default, a negative wheel leaves the button on and a positive one turns it off;
    // setWheelDirection(true) reverses this.
    onOff.onWheel({1, 1}, -1.0f, 0);
    EXPECT_EQ(onOff.getValue(), 1.0);
    onOff.onWheel({1, 1}, 1.0f, 0);
    EXPECT_EQ(onOff.getValue(), 0.0);
    onOff.setWheelDirection(true);
    onOff.onWheel({1, 1}, 1.0f, 0);
    EXPECT_EQ(onOff.getValue(), 1.0);
}

TEST(ControlMouse, SwitchPicksThePositionUnderThePointer)
{
    Switch sw({10, 0, 100, 20}, 5, nullptr, 3);
    // The 90-pixel width starting at x 10 splits into three positions: x 55 picks 0.5, x 99 picks
    // 1.0, and positions past either end clamp.
    EXPECT_EQ(sw.onMouseDown({55, 5}, L), QorMouseHandled);
    EXPECT_EQ(sw.getValue(), 0.5);
    sw.onMouseMoved({99, 5}, L);
    EXPECT_EQ(sw.getValue(), 1.0);
    sw.onMouseMoved({500, 5}, L);
    EXPECT_EQ(sw.getValue(), 1.0);
    sw.onMouseMoved({-50, 5}, L);
    EXPECT_EQ(sw.getValue(), 0.0);
    EXPECT_EQ(sw.onMouseMoved({20, 5}, 0), QorMouseNotHandled);
    sw.onMouseUp({20, 5}, L);
    // The down and each of the three moves with the button held log a value change, including the
    // move to 500 that leaves 1.0 unchanged. The move without a button is not handled and logs
    // nothing.
    EXPECT_EQ(sw.take(), "bvvvve");
}

TEST(ControlMouse, TextKickAndLink)
{
    Spy<QorTextLabelKick> label({0, 0, 50, 20});
    // The right button is claimed but changes nothing. The left button sends one value change and
    // leaves the value at 0.
    EXPECT_EQ(label.onMouseDown({1, 1}, QorRightButton), QorMouseHandled);
    EXPECT_EQ(label.onMouseDown({1, 1}, L), QorMouseHandledNoMoreEvents);
    EXPECT_EQ(label.take(), "v");
    EXPECT_EQ(label.getValue(), 0.0);

    // A right click opens nothing (an empty address would be the maker's site).
    Spy<QorWebsiteLinkButton> link({0, 0, 50, 20});
    // The link claims a right click and ends the sequence. A drag is not handled, and neither logs
    // an edit call.
    EXPECT_EQ(link.onMouseDown({1, 1}, QorRightButton), QorMouseHandledNoMoreEvents);
    EXPECT_EQ(link.onMouseMoved({1, 1}, L), QorMouseNotHandled);
    EXPECT_EQ(link.take(), "");
}
