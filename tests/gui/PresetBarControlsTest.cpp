// The preset bar's buttons and zoom controls, and the drawing they share.

#include "PresetBarButtons.h"
#include "PresetBarDrawing.h"
#include "PresetBarFakes.h"
#include "SkinColors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace barfakes;

namespace
{
// fitTextToWidth edits the string in place, so the text is copied into a zeroed 64-byte buffer
// first. Texts of 64 or more characters are cut to 63 before fitting.
std::string fitted(const char* text, double width)
{
    char buffer[64] = {};
    std::strncpy(buffer, text, sizeof buffer - 1);
    fitTextToWidth(buffer, width);
    return buffer;
}

bool sameColour(const SkinColor& a, const SkinColor& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}
} // namespace

TEST(PresetBarDrawing, GlyphWidthsFollowTheBarFont)
{
    // Every case is a plain char, so a byte above 127 arrives negative. '\0' measures 0, and 'J',
    // '{' and that negative byte all come out at 7.
    const struct
    {
        signed char c;
        int width;
    } cases[] = {{'\0', 0}, {'i', 3},  {' ', 4},  {'r', 5},  {'*', 6},
                 {'7', 8},  {'a', 9},  {'R', 10}, {'w', 11}, {'M', 12},
                 {'W', 14}, {'@', 15}, {'J', 7},  {'{', 7},  {static_cast<signed char>(0xC3), 7}};
    for (const auto& c : cases)
        EXPECT_EQ(glyphWidth(c.c), c.width) << int(c.c);
}

TEST(PresetBarDrawing, FitTextKeepsTheEndAndCutsTheHead)
{
    // Widths follow the glyph table above. Fourteen W at 14 each make 196, which fits 208. Nine W
    // make 126, which fits 130, while ten (140) do not. Five M at 12 each fill 60 exactly.
    const struct
    {
        const char* text;
        double width;
        const char* expected;
    } cases[] = {
        // Fourteen of the widest glyph still fit the name box.
        {"WWWWWWWWWWWWWW", 208, "WWWWWWWWWWWWWW"},
        {"ABCDEFGHIJKLMNOPQRSTUVW", 208, "ABCDEFGHIJ...OPQRSTUVW"},
        // Too wide by the widest glyph, yet its head never reaches the room.
        {"Deep Room Mix Bass 1", 208, "Deep Room Mix Bass 1"},
        // A cut at the very start leaves the tail alone, without dots.
        {"WWWWWWWWWWWWWWWWWWWW", 130, "WWWWWWWWW"},
        // A tail wider than the whole room leaves the text as it is.
        {"WWWWWWWWWWWWWWWWWWWW", 100, "WWWWWWWWWWWWWWWWWWWW"},
        // Short texts keep half of themselves at the end.
        {"MMMMMMMM", 60, "MMMMM"},
        {"", 0, ""},
    };
    // Each case is fitted in its own copy made by fitted(), so cases cannot affect one another.
    for (const auto& c : cases)
        EXPECT_EQ(fitted(c.text, c.width), c.expected) << c.text;
}

TEST(PresetBarDrawing, FitTextStaysInsideItsBuffer)
{
    // Longer than anything the bar keeps: only the first 63 characters count.
    std::string longText(200, 'W');
    // This buffer does not go through the 64-byte copy in fitted(), so the cut to 63 has to come
    // from fitTextToWidth itself.
    std::vector<char> buffer(longText.begin(), longText.end());
    buffer.push_back('\0');
    fitTextToWidth(buffer.data(), 208);
    EXPECT_LE(std::strlen(buffer.data()), 63u);
    EXPECT_EQ(std::string(buffer.data()).substr(std::strlen(buffer.data()) - 9), "WWWWWWWWW");
    // A null text has to be accepted, and the test passes if the call returns.
    fitTextToWidth(nullptr, 10);
}

TEST(PresetBarDrawing, RoundRectIsOneClosedPolygonThroughTheSideMidpoints)
{
    RecordingContext context;
    // With radius 4 on a 100 x 40 rectangle, each corner contributes ten points. The corners are
    // walked top-left, bottom-left, bottom-right, top-right, and point 40 repeats point 0 to close
    // the shape: 4 x 10 + 1 = 41.
    drawRoundRect(QorRect{10, 20, 110, 60}, QorDrawFilledAndStroked, &context, 4.0);
    ASSERT_EQ(context.polygons.size(), 1u);
    const auto& p = context.polygons[0];
    ASSERT_EQ(p.size(), 41u);
    EXPECT_EQ(context.polygonStyles[0], QorDrawFilledAndStroked);
    const struct
    {
        int index;
        double x, y;
    } expected[] = {{0, 14, 20},   {8, 10, 24},   {9, 10, 24},   {10, 10, 56},  {19, 14, 60},
                    {20, 106, 60}, {29, 110, 56}, {30, 110, 24}, {39, 106, 20}, {40, 14, 20}};
    for (const auto& e : expected)
    {
        EXPECT_NEAR(p[e.index].x, e.x, 1e-9) << e.index;
        EXPECT_NEAR(p[e.index].y, e.y, 1e-9) << e.index;
    }
    // Every arc point lies on its corner's circle, inside the rectangle.
    for (const QorPoint& q : p)
    {
        EXPECT_GE(q.x, 10 - 1e-9);
        EXPECT_LE(q.x, 110 + 1e-9);
        EXPECT_GE(q.y, 20 - 1e-9);
        EXPECT_LE(q.y, 60 + 1e-9);
    }
    // A null context has to be tolerated here.
    drawRoundRect(QorRect{0, 0, 1, 1}, QorDrawFilled, nullptr, 4.0);
}

TEST(PresetBarBasicControl, ClickHoverAndFlashCountdown)
{
    Viewed<PresetBarBasicControl> control(QorRect{372, 0, 432, 28}, 83);
    EXPECT_DOUBLE_EQ(control->getValue(), 0.5);
    EXPECT_DOUBLE_EQ(control->getDefaultValue(), 0.5);
    EXPECT_DOUBLE_EQ(control->getCornerRadius(), 4.0);
    // The inner rect is the frame shrunk by 4 on each side: 372 + 4 = 376 and 28 - 4 = 24.
    EXPECT_DOUBLE_EQ(control->getInnerRect().left, 376);
    EXPECT_DOUBLE_EQ(control->getInnerRect().bottom, 24);

    // A right click is consumed but sends no notification. Only the left button presses the
    // control and starts the 30-tick flash.
    EXPECT_EQ(control->onMouseDown(QorPoint{380, 10}, QorRightButton), QorMouseHandled);
    EXPECT_EQ(control.view->notifications, 0);
    EXPECT_EQ(control->onMouseDown(QorPoint{380, 10}, QorLeftButton), QorMouseHandled);
    EXPECT_EQ(control.view->notifications, 1);
    EXPECT_TRUE(control->isPressed());
    EXPECT_EQ(control->getFlashCounter(), 30);

    // The look stays while the mouse rests on it, and ends after 30 ticks.
    control->onMouseMoved(QorPoint{380, 10}, 0);
    EXPECT_TRUE(control->isHighlighted());
    // After 29 ticks the highlight is still on. The 30th tick brings the counter to 0 and clears
    // both highlight and press.
    for (int tick = 0; tick < 29; ++tick)
        control->countDownFlash();
    EXPECT_TRUE(control->isHighlighted());
    control->countDownFlash();
    EXPECT_FALSE(control->isHighlighted());
    EXPECT_FALSE(control->isPressed());
    EXPECT_EQ(control->getFlashCounter(), 0);
    // Moving on it again brings the highlight back.
    control->onMouseMoved(QorPoint{381, 10}, 0);
    EXPECT_TRUE(control->isHighlighted());

    // Entering does not start the flash. Leaving drops the highlight and starts a fresh 30-tick
    // count.
    control->onMouseEntered(QorPoint{380, 10}, 0);
    EXPECT_EQ(control->getFlashCounter(), 0);
    control->onMouseExited(QorPoint{300, 10}, 0);
    EXPECT_FALSE(control->isHighlighted());
    EXPECT_EQ(control->getFlashCounter(), 30);
    EXPECT_TRUE(control->onWheel(QorPoint{380, 10}, 1.0f, 0));

    // A flat rectangle has no negative inner area.
    PresetBarBasicControl flat(QorRect{10, 10, 12, 10}, 83);
    EXPECT_LE(flat.getInnerRect().left, flat.getInnerRect().right);
    EXPECT_LE(flat.getInnerRect().top, flat.getInnerRect().bottom);
}

TEST(PresetBarLabelButton, ToggleClickAndLabelColours)
{
    Viewed<PresetBarLabelButton> save(QorRect{372, 0, 432, 28}, 83, "Save");
    save->onMouseDown(QorPoint{380, 10}, QorLeftButton);
    EXPECT_DOUBLE_EQ(save->getValue(), 0.0); // 0.5 rounds to 1, which toggles to 0
    save->onMouseDown(QorPoint{380, 10}, QorLeftButton);
    EXPECT_DOUBLE_EQ(save->getValue(), 1.0);
    // Only the two left clicks notified. The right click below is handled without adding a third.
    EXPECT_EQ(save.view->notifications, 2);
    EXPECT_EQ(save->onMouseDown(QorPoint{380, 10}, QorRightButton), QorMouseHandled);
    EXPECT_EQ(save.view->notifications, 2);

    const struct
    {
        bool hover, press;
        const SkinColor& colour;
    } looks[] = {{false, false, SkinColorGrey},
                 {true, false, SkinColorLightGrey},
                 {true, true, SkinColorNearWhite}};
    // Each look uses a fresh button so hover and press cannot carry over. In every look the label
    // is drawn with its rect top at -1, and the rounded outline polygon appears only while
    // hovered.
    for (const auto& look : looks)
    {
        Viewed<PresetBarLabelButton> button(QorRect{372, 0, 432, 28}, 83, "Save");
        if (look.hover) button->onMouseEntered(QorPoint{380, 10}, 0);
        if (look.press) button->onMouseDown(QorPoint{380, 10}, QorLeftButton);
        RecordingContext context;
        button->draw(&context);
        ASSERT_EQ(context.texts.size(), 1u);
        EXPECT_EQ(context.texts[0].text, "Save");
        EXPECT_DOUBLE_EQ(context.texts[0].rect.top, -1.0);
        EXPECT_TRUE(sameColour(context.texts[0].colour, look.colour));
        EXPECT_EQ(context.polygons.size(), look.hover ? 1u : 0u);
    }
}

TEST(PresetBarNudgeControl, ArrowsAroundTheCentre)
{
    // The 60 x 28 box centres on (92, 13). The left arrow's first point is 17 left of centre at
    // 75, and the right arrow's points 0 and 7 are 17 right of it at 109.
    Viewed<PresetBarNudgeControl> nudge(QorRect{62, -1, 122, 27}, 79);
    EXPECT_DOUBLE_EQ(nudge->getLeftArrow()[0].x, 75);
    EXPECT_DOUBLE_EQ(nudge->getLeftArrow()[0].y, 13);
    EXPECT_DOUBLE_EQ(nudge->getRightArrow()[0].x, 109);
    EXPECT_DOUBLE_EQ(nudge->getRightArrow()[7].x, 109);

    const struct
    {
        QorPoint where;
        QorButtonState buttons;
        double value;
        int notifications;
    } clicks[] = {
        {{64, 1}, QorLeftButton, 0.5, 1},   // outside both arrows: previous value
        {{80, 13}, QorLeftButton, 0.0, 1},  // left arrow
        {{92, 13}, QorLeftButton, 1.0, 1},  // the shared line counts as right
        {{100, 5}, QorDoubleClick, 1.0, 1}, // a double-click alone is a click
        {{80, 13}, QorRightButton, 0.5, 0},
    };
    // A fresh control per click starts every case at 0.5 with no notifications. The arrows split
    // at x = 92, and x = 92 itself goes to the right arrow. A point outside both arrows keeps 0.5
    // yet still notifies.
    for (const auto& c : clicks)
    {
        Viewed<PresetBarNudgeControl> fresh(QorRect{62, -1, 122, 27}, 79);
        EXPECT_EQ(fresh->onMouseDown(c.where, c.buttons), QorMouseHandled);
        EXPECT_DOUBLE_EQ(fresh->getValue(), c.value) << c.where.x;
        EXPECT_EQ(fresh.view->notifications, c.notifications) << c.where.x;
    }

    // Hovering tracks which half the mouse is over. Leaving starts the same 30-tick flash as the
    // basic control.
    nudge->onMouseEntered(QorPoint{80, 13}, 0);
    EXPECT_TRUE(nudge->isLeftHovered());
    EXPECT_FALSE(nudge->isRightHovered());
    nudge->onMouseMoved(QorPoint{100, 13}, 0);
    EXPECT_TRUE(nudge->isRightHovered());
    EXPECT_FALSE(nudge->isLeftHovered());
    nudge->onMouseExited(QorPoint{130, 13}, 0);
    EXPECT_FALSE(nudge->isRightHovered());
    EXPECT_EQ(nudge->getFlashCounter(), 30);

    // A new place moves the arrows with it.
    nudge->setViewSize(QorRect{162, -1, 222, 27});
    EXPECT_DOUBLE_EQ(nudge->getLeftArrow()[0].x, 175);
}

TEST(PresetBarButtons, RightClicksAreIgnored)
{
    // Every control gets the same right click at (580, 14). The two AB controls report it as not
    // handled, the rest swallow it and stop further events, and none notify or leave 0.5.
    const QorRect r{556, 0, 616, 28};
    Viewed<ABCompPresetBarControl> abSwitch(r, 129);
    Viewed<ABCopyPresetBarControl> abCopy(r, 130);
    Viewed<PresetBarNameControl> name(QorRect{128, 3, 366, 23}, 77);
    Viewed<PresetBarConfigMenuButton> config(r, 110);
    Viewed<QorConfigMenuExitButton> exit(r, 110);
    const struct
    {
        QorBaseControl* control;
        FakeView* view;
        int result;
    } cases[] = {{abSwitch.control, abSwitch.view.get(), QorMouseNotHandled},
                 {abCopy.control, abCopy.view.get(), QorMouseNotHandled},
                 {name.control, name.view.get(), QorMouseHandledNoMoreEvents},
                 {config.control, config.view.get(), QorMouseHandledNoMoreEvents},
                 {exit.control, exit.view.get(), QorMouseHandledNoMoreEvents}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.control->onMouseDown(QorPoint{580, 14}, QorRightButton), c.result);
        EXPECT_EQ(c.view->notifications, 0);
        EXPECT_DOUBLE_EQ(c.control->getValue(), 0.5);
    }
}

TEST(PresetBarButtons, LeftClicksToggleOrKick)
{
    const QorRect r{556, 0, 616, 28};
    Viewed<ABCompPresetBarControl> abSwitch(r, 129);
    // From 0.5 the AB switch goes to 0, like the label button's first click.
    EXPECT_EQ(abSwitch->onMouseDown(QorPoint{580, 14}, QorLeftButton), QorMouseHandled);
    EXPECT_DOUBLE_EQ(abSwitch->getValue(), 0.0);
    Viewed<PresetBarNameControl> name(QorRect{128, 3, 366, 23}, 77);
    // The name control also goes from 0.5 to 0, but it returns no-more-events and is not left
    // pressed.
    EXPECT_EQ(name->onMouseDown(QorPoint{200, 14}, QorLeftButton), QorMouseHandledNoMoreEvents);
    EXPECT_DOUBLE_EQ(name->getValue(), 0.0);
    EXPECT_FALSE(name->isPressed());
    Viewed<PresetBarConfigMenuButton> config(QorRect{749, -1, 779, 27}, 110);
    // The config button keeps 0.5. It notifies once and starts the flash without staying pressed.
    config->onMouseDown(QorPoint{760, 14}, QorLeftButton);
    EXPECT_DOUBLE_EQ(config->getValue(), 0.5);
    EXPECT_EQ(config.view->notifications, 1);
    EXPECT_FALSE(config->isPressed());
    EXPECT_EQ(config->getFlashCounter(), 30);
    Viewed<PresetBarUndoRedoControl> undoRedo(QorRect{682, 0, 742, 28}, 128);
    // The undo/redo control picks by side: 690 gives 0, 735 gives 1, and 712, the exact centre of
    // 682..742, leaves the value at 1.
    undoRedo->onMouseDown(QorPoint{690, 14}, QorLeftButton);
    EXPECT_DOUBLE_EQ(undoRedo->getValue(), 0.0);
    undoRedo->onMouseDown(QorPoint{735, 14}, QorLeftButton);
    EXPECT_DOUBLE_EQ(undoRedo->getValue(), 1.0);
    undoRedo->onMouseDown(QorPoint{712, 14}, QorLeftButton);
    EXPECT_DOUBLE_EQ(undoRedo->getValue(), 1.0);
}

TEST(PresetBarNameControl, TriangleFollowsTheValueAndLongNamesShrink)
{
    Viewed<PresetBarNameControl> name(QorRect{128, 3, 366, 23}, 77);
    EXPECT_STREQ(name->getName(), "Default");
    RecordingContext before;
    // Polygon 1 is the triangle, and its third point is the tip. The tip is 6 below the top at
    // value 0.5 and 14 below once the value is 0.
    name->draw(&before);
    // Value 0.5 before the first toggle: the up triangle (its tip at the top).
    ASSERT_EQ(before.polygons.size(), 2u); // box, triangle
    EXPECT_DOUBLE_EQ(before.polygons[1][2].y, 3 + 6);
    name->setValue(0.0);
    RecordingContext closed;
    name->draw(&closed);
    EXPECT_DOUBLE_EQ(closed.polygons[1][2].y, 3 + 14);

    // After drawing, the stored name itself comes back shortened, matching the fitting case with
    // the same text. The modified flag changes the text colour, and hovering adds a third, white
    // triangle polygon.
    name->setName("ABCDEFGHIJKLMNOPQRSTUVW");
    name->setModified(true);
    name->onMouseEntered(QorPoint{200, 10}, 0);
    RecordingContext shortened;
    name->draw(&shortened);
    EXPECT_STREQ(name->getName(), "ABCDEFGHIJ...OPQRSTUVW");
    ASSERT_EQ(shortened.texts.size(), 1u);
    EXPECT_TRUE(sameColour(shortened.texts[0].colour, makeSkinColor(100, 60, 60, 255)));
    EXPECT_EQ(shortened.polygons.size(), 3u); // the hovered triangle again, in white
    EXPECT_TRUE(sameColour(shortened.polygonFills[2], makeSkinColor(255, 255, 255, 255)));
}

TEST(PresetBarUndoRedoControl, ArrowsLeaveAGapOnTheHeadSide)
{
    RecordingContext context;
    context.clip = QorRect{0, 0, 800, 28};
    const QorRect box{697, 4, 749, 24}; // centre (723, 14)
    // The arrow is drawn through clips. clips[0] starts at y 17, 3 below the centre, and clips[1]
    // keeps one half of the box, leaving a gap on the head side. The last clip restores the
    // context's 0..800 rectangle. The head polygon starts 7 past the centre, at 730 for redo and
    // 716 for undo.
    drawUndoRedoArrow(&context, box, true);
    ASSERT_EQ(context.clips.size(), 4u);
    EXPECT_DOUBLE_EQ(context.clips[0].top, 17);
    EXPECT_DOUBLE_EQ(context.clips[1].left, 697); // redo: the gap is on the right
    EXPECT_DOUBLE_EQ(context.clips[1].right, 723);
    EXPECT_DOUBLE_EQ(context.clips[3].right, 800); // restored
    ASSERT_EQ(context.polygons.size(), 1u);
    EXPECT_DOUBLE_EQ(context.polygons[0][0].x, 730);

    RecordingContext undo;
    drawUndoRedoArrow(&undo, box, false);
    EXPECT_DOUBLE_EQ(undo.clips[1].left, 723);
    EXPECT_DOUBLE_EQ(undo.polygons[0][0].x, 716);
    EXPECT_EQ(undo.ellipses.size(), 3u);
    // A null context has to be tolerated here as well.
    drawUndoRedoArrow(nullptr, box, false);
}

TEST(ABCopyPresetBarControl, LettersShowTheDirection)
{
    // A new copy control runs A to B and draws the letters A then B. Clearing the direction swaps
    // their order.
    Viewed<ABCopyPresetBarControl> copy(QorRect{618, 0, 678, 28}, 130);
    EXPECT_TRUE(copy->isDirectionAToB());
    RecordingContext aToB;
    copy->draw(&aToB);
    ASSERT_EQ(aToB.texts.size(), 2u);
    EXPECT_EQ(aToB.texts[0].text + aToB.texts[1].text, "AB");
    copy->setDirectionAToB(false);
    RecordingContext bToA;
    copy->draw(&bToA);
    EXPECT_EQ(bToA.texts[0].text + bToA.texts[1].text, "BA");
}

TEST(ABCompPresetBarControl, ActiveLetterIsDrawnBright)
{
    Viewed<ABCompPresetBarControl> ab(QorRect{556, 0, 616, 28}, 129);
    ab->setValue(1.0);
    RecordingContext context;
    ab->draw(&context);
    // Value 1.0 selects B. The fourth of the four strings is B, and only it is checked for the
    // bright colour.
    ASSERT_EQ(context.texts.size(), 4u);
    EXPECT_EQ(context.texts[3].text, "B");
    EXPECT_TRUE(sameColour(context.texts[3].colour, SkinColorNearWhite));
}
