/*
 * Tests the base control, film-strip frame choice for knobs, buttons and switches, and controls
 * placed in engine views on a ControlStage. SizedBitmap supplies only a size. OffsetRecorder keeps
 * the source offset of each drawBitmap call, so frame choice can be checked without pixels.
 * ProbeControl counts its destruction and answers mouse-downs with a chosen result. The tests
 * cover initial values, clamping and edit gating, zoom, mapping of mouse results, view and
 * container ownership, click reporting only for the AAX build, wheel and hover, and offscreen
 * contexts with and without an open editor.
 */
#include "CQorBaseControlWrapper.h"
#include "ControlStage.h"
#include "DrawContextOnVSTGUI.h"
#include "FactoryPresets.h"
#include "GuiDeliverable.h"
#include "ParameterTable.h"
#include "QorAnimKnob.h"
#include "QorButtons.h"
#include "QorEngineView.h"
#include "QorHorizontalSwitch.h"
#include "QorOffscreenContext.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
// A bitmap of a given size without an image.
class SizedBitmap : public QorBitmap
{
public:
    // remember and forget do nothing, so instances on the stack can be handed to controls without
    // being freed.
    SizedBitmap(double w, double h) : w(w), h(h) {}
    void remember() override {}
    void forget() override {}
    double getWidth() override { return w; }
    double getHeight() override { return h; }
    QorBitmapPixelAcces* createPixelAccess() override { return nullptr; }

private:
    double w, h;
};

// Records the source offset of every bitmap drawn; draws nothing.
class OffsetRecorder : public Brelvik::DrawContextOnVSTGUI<QorDrawContext>
{
public:
    // target returns null and drawBitmap is overridden, so bitmap draws only record their offset.
    OffsetRecorder() : DrawContextOnVSTGUI(QorPoint{0, 0}) {}
    void drawBitmap(QorBitmap*, const QorRect&, const QorPoint& offset, float) override
    {
        offsets.push_back(offset);
    }
    // Gives (-1, -1) while nothing has been drawn, so a check expecting offset 0 fails if the draw
    // never happened.
    QorPoint last() const { return offsets.empty() ? QorPoint{-1, -1} : offsets.back(); }
    std::vector<QorPoint> offsets;

protected:
    VSTGUI::CDrawContext* target() const override { return nullptr; }
};

// Counts its own destruction and answers mouse-downs with a chosen result.
class ProbeControl : public QorBaseControl
{
public:
    // A null deaths pointer means destruction is not counted.
    ProbeControl(const QorRect& r, int tag, int* deaths = nullptr)
        : QorBaseControl(r, tag, nullptr, ControlTypeCustom), deaths(deaths)
    {
    }
    ~ProbeControl() override
    {
        if (deaths) ++*deaths;
    }
    // Every mouse-down also sets the value to 0.25 and notifies, so the listener gets a change to
    // check.
    int onMouseDown(const QorPoint&, QorButtonState buttons) override
    {
        seenButtons = buttons;
        setValueAndNotify(0.25);
        return answer;
    }
    int* deaths;
    int answer = QorMouseHandled;
    QorButtonState seenButtons = 0;
};

// Reads all of factory preset 0; index must be below kFactoryValueCount.
double factoryValue(int index)
{
    double values[kFactoryValueCount] = {};
    getFactoryPreset(0, values, nullptr, nullptr);
    return values[index];
}
} // namespace

TEST(BaseControl, InitialValuesComeFromFactoryPresetZeroOrTheTable)
{
    EXPECT_DOUBLE_EQ(QorBaseControl({0, 0, 1, 1}, 2, nullptr, 5).getValue(), factoryValue(2));
    EXPECT_DOUBLE_EQ(QorBaseControl({0, 0, 1, 1}, 9, nullptr, 5).getValue(), 0.0);
    EXPECT_DOUBLE_EQ(QorBaseControl({0, 0, 1, 1}, 58, nullptr, 5).getValue(), 0.5);
    // A negative tag is not an index of the preset.
    EXPECT_DOUBLE_EQ(QorBaseControl({0, 0, 1, 1}, -3, nullptr, 5).getValue(),
                     getParameterDefault(-3));
}

// setValue clamps to 0..1 and turns NaN into 0, and the linked control copies the result. Between
// beginEdit and endEdit the control keeps its value, but the linked control is still set to that
// kept value, so linked's 0.7 becomes 0.0.
TEST(BaseControl, SetValueClampsAndWaitsWhileEditingButLinkedControlFollows)
{
    QorBaseControl control({0, 0, 10, 10}, 40, nullptr, 5);
    QorBaseControl linked({0, 0, 10, 10}, 41, nullptr, 5);
    control.setLinkedControl(&linked);
    control.setValue(1.7);
    EXPECT_EQ(control.getValue(), 1.0);
    EXPECT_EQ(linked.getValue(), 1.0);
    control.setValue(-0.2);
    EXPECT_EQ(control.getValue(), 0.0);
    control.setValue(std::nan(""));
    EXPECT_EQ(control.getValue(), 0.0);

    control.beginEdit();
    linked.setValue(0.7);
    control.setValue(0.3);
    EXPECT_EQ(control.getValue(), 0.0);
    EXPECT_EQ(linked.getValue(), 0.0); // takes this control's unchanged value
    control.endEdit();
    control.setValue(0.3);
    EXPECT_EQ(control.getValue(), 0.3);
}

// The negative tag is ignored and 7 stays. Zoom scales the control's original 30 x 10 size, not
// the 5 x 1 set just before, from the new top-left. So 50 + 30 * 2 = 110 and 60 + 10 * 2 = 80, and
// the mouseable area follows.
TEST(BaseControl, NegativeTagIgnoredAndZoomKeepsTopLeft)
{
    QorBaseControl control({10, 20, 40, 30}, 7, nullptr, 5);
    control.setTag(-1);
    EXPECT_EQ(control.getTag(), 7);
    control.setViewSize({50, 60, 55, 61});
    control.setZoom(2.0);
    const QorRect r = control.getViewSize();
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.top, 60);
    EXPECT_EQ(r.right, 110);
    EXPECT_EQ(r.bottom, 80);
    EXPECT_EQ(control.getMouseableArea().right, 110);
}

TEST(FilmStrip, FramesFollowTheValue)
{
    OffsetRecorder rec;
    // Two frames of 20 x 20 stacked vertically: 0.49 shows frame 0 and 0.5 shows frame 1 at y 20.
    SizedBitmap twoFrames(20, 40);
    QorOnOffButton onOff({0, 0, 20, 20}, &twoFrames);
    onOff.setValue(0.49);
    onOff.draw(&rec);
    EXPECT_EQ(rec.last().y, 0);
    onOff.setValue(0.5);
    onOff.draw(&rec);
    EXPECT_EQ(rec.last().y, 20);

    // 31 frames in two columns of 16 rows, 30 x 30 each.
    SizedBitmap strip(60, 480);
    QorAnimKnob knob({0, 0, 30, 30}, 4, &strip, 31, 2);
    struct Case
    {
        double value, x, y;
    } cases[] = {{0.0, 0, 0}, {0.5, 0, 450}, {16.0 / 30, 30, 0}, {1.0, 30, 420}};
    for (const Case& c : cases)
    {
        knob.setValue(c.value);
        knob.draw(&rec);
        EXPECT_EQ(rec.last().x, c.x) << c.value;
        EXPECT_EQ(rec.last().y, c.y) << c.value;
    }

    SizedBitmap positions(90, 60);
    // Three positions of 90 x 20 stacked: 0.5 picks the middle one at y 20, and 1.0 the last at y
    // 40.
    QorHorizontalSwitch sw({0, 0, 90, 20}, 5, &positions, 3);
    sw.setValue(0.5);
    sw.draw(&rec);
    EXPECT_EQ(rec.last().y, 20);
    sw.setValue(1.0);
    sw.draw(&rec);
    EXPECT_EQ(rec.last().y, 40);

    // Without a bitmap nothing is drawn.
    const size_t before = rec.offsets.size();
    // The kick button is built without a bitmap and the bare switch is given null; neither draw
    // call may reach the context.
    QorKickButton kick({0, 0, 10, 10}, 100);
    kick.draw(&rec);
    QorHorizontalSwitch bare({0, 0, 90, 20}, 5, nullptr, 3);
    bare.draw(&rec);
    EXPECT_EQ(rec.offsets.size(), before);
}

TEST(FilmStrip, KickButtonShowsHoverAndPress)
{
    OffsetRecorder rec;
    // 36 pixels high holds three 12-pixel frames; hovering moves from the first frame to the
    // second, at y 12.
    SizedBitmap frames(20, 36);
    QorKickButton kick({0, 0, 20, 12}, 100);
    kick.setBitmap(&frames);
    kick.draw(&rec);
    EXPECT_EQ(rec.last().y, 0);
    kick.onMouseEntered({1, 1}, 0);
    kick.draw(&rec);
    EXPECT_EQ(rec.last().y, 12);
}

TEST(ControlView, MouseResultsAndOwnership)
{
    int deaths = 0;
    {
        ControlStage stage;
        auto* probe = new ProbeControl({10, 10, 50, 50}, 33, &deaths);
        ASSERT_TRUE(stage.root()->addView(probe));
        ASSERT_NE(probe->getView(), nullptr);

        struct Case
        {
            int answer, expected;
        } cases[] = {{1, 1}, {3, 3}, {0, 2}, {7, 2}, {2, 2}};
        for (const Case& c : cases)
        {
            probe->answer = c.answer;
            EXPECT_EQ(stage.down(20, 20), c.expected) << c.answer;
            // Each down is followed by an up so the next down starts a fresh click.
            stage.up(20, 20);
        }
        // The listener heard the value through the view.
        ASSERT_FALSE(stage.editor.changes.empty());
        EXPECT_EQ(stage.editor.changes.back().first, 33);
        EXPECT_FLOAT_EQ(stage.editor.changes.back().second, 0.25f);

        // Button bits outside the mask never reach a control.
        stage.down(20, 20, QorRightButton | QorApple | QorButton5 | 0x800 | 0x1);
        EXPECT_EQ(probe->seenButtons, QorRightButton | QorApple | QorButton5);

        // Taking the view out destroys nothing; adding it again reuses it.
        QorEngineView* view = probe->getView();
        EXPECT_TRUE(stage.root()->removeView(probe));
        EXPECT_EQ(probe->getContainer(), nullptr);
        EXPECT_EQ(stage.root()->getViewAt({20, 20}, false), -1);
        EXPECT_EQ(deaths, 0);
        EXPECT_TRUE(stage.root()->addView(probe));
        EXPECT_EQ(probe->getView(), view);
        EXPECT_EQ(stage.root()->getViewAt({20, 20}, false), 33);
        EXPECT_EQ(deaths, 0);

        // Negative tags reach neither the control nor the listener.
        const int tagChanges = stage.editor.tagChanges;
        // A negative tag reaches neither the control nor the listener; a valid one reaches the
        // view.
        probe->setTag(-5);
        EXPECT_EQ(stage.editor.tagChanges, tagChanges);
        probe->setTag(34);
        EXPECT_EQ(view->getTag(), 34);
    }
    // The control went with its view.
    EXPECT_EQ(deaths, 1);
}

TEST(ControlView, ChildContainersComeAndGoWithoutBeingDestroyed)
{
    int deaths = 0;
    ControlStage stage;
    // The child sits at (100, 100), so the probe at (10, 10, 20, 20) covers (115, 115) in root
    // coordinates. (150, 150) is inside the child but on no control, giving -1.
    QorViewContainer* child = stage.editor.createViewContainer({100, 100, 200, 200});
    auto* probe = new ProbeControl({10, 10, 20, 20}, 12, &deaths);
    child->addView(probe);
    EXPECT_TRUE(stage.root()->addContainer(child));
    EXPECT_EQ(stage.root()->getViewAt({115, 115}, true), 12);
    EXPECT_EQ(stage.root()->getViewAt({150, 150}, true), -1);
    // Only the deep search, with true, finds a control inside a child container.
    EXPECT_TRUE(stage.root()->isChildView(probe, true));
    EXPECT_FALSE(stage.root()->isChildView(probe, false));
    EXPECT_TRUE(stage.root()->removeContainer(child));
    EXPECT_FALSE(stage.root()->isChildContainer(child, true));
    EXPECT_EQ(deaths, 0);
    EXPECT_TRUE(stage.root()->addContainer(child));
    EXPECT_EQ(stage.down(115, 115), QorMouseHandled);
    EXPECT_EQ(stage.editor.changes.back().first, 12);
    stage.root()->removeContainer(child);
    // Removing the child leaves it alive; only deleting it destroys the probe inside.
    delete child;
    EXPECT_EQ(deaths, 1);
}

TEST(ControlView, OnlyTheAaxBuildReportsClicksToTheEngine)
{
    // The build type is a global. Each test part sets it to AAX only around its mouse-down and
    // puts VST back, so later tests run as VST.
    ControlStage stage;
    auto* knob = new QorAnimKnob({0, 0, 40, 40}, 4, nullptr, 31, 1);
    auto* hidden = new ProbeControl({50, 0, 90, 40}, 77);
    hidden->setHostClickFlag(false);
    stage.root()->addView(knob);
    stage.root()->addView(hidden);

    stage.down(20, 10);
    stage.up(20, 10);
    EXPECT_TRUE(stage.editor.controlClicks.empty());

    setGuiDeliverable(GuiDeliverable::Aax);
    stage.editor.changes.clear();
    // Alt-click resets the knob, which sends one value change, and reports one click with tag 4
    // and the full button state.
    stage.down(20, 10, QorLeftButton | QorAlt);
    setGuiDeliverable(GuiDeliverable::Vst);
    // The knob had the click (reset, value sent) before the engine heard of it.
    ASSERT_EQ(stage.editor.controlClicks.size(), 1u);
    EXPECT_EQ(stage.editor.controlClicks[0].first, 4);
    EXPECT_EQ(stage.editor.controlClicks[0].second, QorLeftButton | QorAlt);
    EXPECT_EQ(stage.editor.changes.size(), 1u);

    setGuiDeliverable(GuiDeliverable::Aax);
    // The hidden probe had its host-click flag cleared, so even the AAX build reports nothing for
    // it.
    stage.down(60, 10);
    setGuiDeliverable(GuiDeliverable::Vst);
    EXPECT_EQ(stage.editor.controlClicks.size(), 1u);
}

TEST(ControlView, OffscreenContextWithoutAFrameDrawsNothing)
{
    // The view gets null where the test name speaks of a frame. The offscreen context it makes
    // then has no bitmap, and drawing into it must be harmless.
    QorBaseControl* control = new QorBaseControl({0, 0, 10, 10}, 40, nullptr, 5);
    auto* view = new Brelvik::CQorBaseControlWrapper(control, nullptr);
    control->setView(view);
    QorOffscreenContext* offscreen = view->createOffscreenContext(20, 20, 1.0);
    ASSERT_NE(offscreen, nullptr);
    EXPECT_EQ(offscreen->getBitmap(), nullptr);
    offscreen->drawRect({0, 0, 5, 5}, QorDrawFilled);
    offscreen->forget();
    view->forget();
}

TEST(ControlView, WheelOnEitherAxisAndHoverReachTheControl)
{
    ControlStage stage;
    // Tag 2 moves 0.25 per wheel unit. The X-axis wheel raises 0.5 to 0.75, the Y-axis wheel
    // lowers it back, and each sends one change.
    auto* knob = new QorAnimKnob({0, 0, 40, 40}, 2, nullptr, 31, 1);
    auto* kick = new QorKickButton({100, 0, 140, 40}, 100);
    stage.root()->addView(knob);
    stage.root()->addView(kick);
    knob->setValue(0.5);
    EXPECT_TRUE(stage.wheel(20, 20, 1.0f, 0, VSTGUI::kMouseWheelAxisX));
    EXPECT_DOUBLE_EQ(knob->getValue(), 0.75);
    EXPECT_TRUE(stage.wheel(20, 20, -1.0f));
    EXPECT_DOUBLE_EQ(knob->getValue(), 0.5);
    EXPECT_EQ(stage.editor.changes.size(), 2u);

    // A move over the kick button sets its hover, and a move far outside clears it.
    stage.move(120, 20, 0);
    EXPECT_TRUE(kick->isKickHovered());
    stage.move(300, 200, 0);
    EXPECT_FALSE(kick->isKickHovered());
}

TEST(ControlView, OffscreenContextOfAnOpenEditorDrawsIntoItsBitmap)
{
    ControlStage stage;
    auto* probe = new ProbeControl({0, 0, 10, 10}, 33);
    stage.root()->addView(probe);
    // The bitmap keeps the requested 20 x 10 logical size at scale 2. The test deletes the bitmap
    // itself and forgets the context.
    QorOffscreenContext* offscreen = probe->getView()->createOffscreenContext(20, 10, 2.0);
    ASSERT_NE(offscreen, nullptr);
    QorBitmap* bitmap = offscreen->getBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->getWidth(), 20);
    EXPECT_EQ(bitmap->getHeight(), 10);
    delete bitmap;
    offscreen->forget();
}
