// The analyzer editor's pages, parameter display, meters and idle, on a fake
// engine whose containers keep what they are given.
#include "AnalyzerEditorFakes.h"
#include "ControlHelpText.h"
#include "GuiNotification.h"
#include "PackedBandMeter.h"
#include "QorAnimKnob.h"
#include "QorButtons.h"
#include "QorHorizontalSwitch.h"
#include "QorKestrinEditor.h"
#include "QorPDisplaySelector.h"
#include "QorTextControls.h"
#include "ShellOpen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

namespace
{
// Text colours of the three value labels beside each switch: the lit one marks the current
// position, and the other two are dimmed.
const SkinColor kBright = makeSkinColor(230, 230, 230, 240);
const SkinColor kDim = makeSkinColor(130, 130, 130, 200);

// Two colours match only when all four channels are equal.
bool sameColour(const SkinColor& a, const SkinColor& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

// Opens the editor in its constructor. engine is declared first, so it is built before the editor
// takes its address and destroyed after the editor, which can still reach it while being torn
// down.
struct OpenEditor
{
    OpenEditor() { editor.open(); }
    const AnalyzerPanelControls& c() const { return editor.getControls(); }
    // The cast holds because the fake engine creates only FakeViewContainer objects.
    FakeViewContainer* main() const { return static_cast<FakeViewContainer*>(c().mainContainer); }
    FakeGraphicalEngine engine;
    QorKestrinEditor editor{&engine};
};

// Shared by every test in this file; the web link test clears it before installing recordOpen.
std::vector<std::string> openedUrls;
// Shell-open handler that logs each target, with a null target logged as an empty string, and
// launches nothing.
int recordOpen(const char* target)
{
    openedUrls.push_back(target ? target : "");
    return 42;
}
} // namespace

TEST(AnalyzerHelpText, NameThenHelpOnTheirOwnLines)
{
    // Each text is the control's name and a colon on one line, then its help on the next, both
    // ending in a newline. Tags 6 and 66 have a blank name, which gives a first line of just a
    // space and a colon.
    EXPECT_EQ(std::string(getControlHelpText(5)), "Range:\nSelects the graphs dB range.\n");
    EXPECT_EQ(std::string(getControlHelpText(2)),
              "Peak:\nSelects the peaks display mode.\nIt can be set to off, peak marks or a "
              "line.\n");
    EXPECT_EQ(std::string(getControlHelpText(29)),
              "Display:\nDisplays the equalization curve and the spectrum.\n");
    EXPECT_EQ(std::string(getControlHelpText(6)), " :\n...\n");
    EXPECT_EQ(std::string(getControlHelpText(66)),
              " :\nClick on the label to open the About Box.\n");
    const std::string web = getControlHelpText(68);
    EXPECT_EQ(web.rfind(" :\nClick to open the ", 0), 0u);
    EXPECT_NE(web.find(" site.\n"), std::string::npos);
    EXPECT_EQ(web.find("https://"), std::string::npos); // the address as people read it
}

// Before open there are no controls, and the values checked here are the editor's own defaults
// until the host sends others.
TEST(AnalyzerEditor, CreatedClosedOnTheFrontRect)
{
    FakeGraphicalEngine engine;
    QorBaseEditor* base = createProductEditor(&engine);
    auto* editor = static_cast<QorKestrinEditor*>(base);
    EXPECT_EQ(editor->getRect().right, 778);
    EXPECT_EQ(editor->getRect().bottom, 231);
    EXPECT_EQ(editor->getSampleRate(), 48000);
    EXPECT_FALSE(editor->isActive());
    EXPECT_EQ(editor->getControls().display, nullptr);
    delete base;
}

TEST(AnalyzerEditor, OpenBuildsBothPagesAndShowsOnlyTheFront)
{
    OpenEditor e;
    const AnalyzerPanelControls& c = e.c();
    ASSERT_NE(c.mainContainer, nullptr);
    ASSERT_NE(c.aboutContainer, nullptr);
    EXPECT_EQ(e.editor.getPage(), AnalyzerFrontPage);
    EXPECT_TRUE(e.engine.isShown(c.mainContainer));
    EXPECT_FALSE(e.engine.isShown(c.aboutContainer));
    EXPECT_EQ(e.main()->backgroundImage, 19910);
    EXPECT_TRUE(sameColour(e.main()->background, makeSkinColor(0, 0, 0, 255)));
    ASSERT_EQ(e.main()->children.size(), 2u); // left and right panels

    // Every control in place, with its tag and position count.
    struct Switch
    {
        QorHorizontalSwitch* control;
        int tag, positions;
        QorViewContainer* container;
        double defaultValue;
    };
    // Tags 9, 2, 3, 5 and 1 with their position counts; the channel switch is the only one with
    // five positions and the only one placed directly on the main container.
    const Switch switches[] = {
        {c.peakHoldSwitch, 9, 3, c.leftPanel, 0.0},    {c.peakSwitch, 2, 3, c.leftPanel, 0.5},
        {c.rmsSwitch, 3, 3, c.leftPanel, 0.5},         {c.rangeSwitch, 5, 3, c.rightPanel, 0.5},
        {c.channelSwitch, 1, 5, c.mainContainer, 0.5},
    };
    for (const Switch& s : switches)
    {
        ASSERT_NE(s.control, nullptr) << s.tag;
        EXPECT_EQ(s.control->getTag(), s.tag);
        EXPECT_EQ(s.control->getPositionCount(), s.positions) << s.tag;
        EXPECT_EQ(s.control->getContainer(), s.container) << s.tag;
        EXPECT_EQ(s.control->getDefaultValue(), s.defaultValue) << s.tag;
        // Each tooltip must read the same as the help text for that tag.
        EXPECT_STREQ(s.control->getTooltipText(), getControlHelpText(s.tag));
        EXPECT_NE(s.control->getBitmap(), nullptr) << s.tag;
    }
    ASSERT_NE(c.display, nullptr);
    EXPECT_EQ(c.display->getTag(), 29);
    EXPECT_EQ(c.display->getViewSize().left, 89);
    EXPECT_EQ(c.display->getViewSize().bottom, 213.5);
    // At open the display starts shown with its IN state at 2, the same state that a value of 1.0
    // on tag 0 gives later.
    EXPECT_EQ(c.display->spectrum.shown, 1);
    EXPECT_EQ(c.display->spectrum.inState, 2);
    EXPECT_STREQ(c.display->getTooltipText(), getControlHelpText(29));
    ASSERT_NE(c.zeroDbRefKnob, nullptr);
    EXPECT_EQ(c.zeroDbRefKnob->getTag(), 4);
    EXPECT_EQ(c.zeroDbRefKnob->getContainer(), c.rightPanel);
    ASSERT_NE(c.inButton, nullptr);
    EXPECT_EQ(c.inButton->getTag(), 0);
    EXPECT_EQ(c.rangeValues[0]->getViewSize().left, -7);
    EXPECT_STREQ(c.zeroDbRefValue->getText(), "0.0");
    EXPECT_STREQ(c.peakHoldTitle->getText(), "PeakHld");

    ASSERT_NE(c.webLink, nullptr);
    EXPECT_EQ(c.webLink->getTag(), 68);
    EXPECT_EQ(c.webLink->getContainer(), c.aboutContainer);
    EXPECT_STREQ(c.title->getText(), "Qor Kestrin");
    EXPECT_STREQ(c.version->getText(), "v.1.0.1");
    EXPECT_STREQ(c.technologyCredit->getText(), "VST PlugIn Technology by Steinberg");
    EXPECT_EQ(c.frontPanelButton->getViewSize().bottom, 231);
}

TEST(AnalyzerEditor, WithoutAWindowNothingIsBuiltAndNothingBreaks)
{
    FakeGraphicalEngine engine;
    engine.windowless = true;
    QorKestrinEditor editor(&engine);
    editor.open();
    EXPECT_EQ(editor.getControls().display, nullptr);
    // Every kind of update is sent, page switches and panel pauses included, to show that none of
    // them touches controls that were never built.
    for (int index : {0, 1, 2, 3, 4, 5, 9, 25, 26, 136, 137, 138, 139, 140, 141})
        editor.parameterChanged(index, 1.0);
    editor.idle();
    EXPECT_EQ(editor.getPage(), AnalyzerFrontPage);
    // No window means no container was ever handed to the engine to show.
    EXPECT_TRUE(engine.shown.empty());
}

TEST(AnalyzerEditor, MetersDecodeOnlyWhileActive)
{
    OpenEditor e;
    // Tag 25 is the activity flag; band meters on tag 26 are dropped until it is set.
    e.editor.parameterChanged(26, 1.0); // not active yet
    EXPECT_EQ(e.editor.getMeters().peak[0], 0.0);

    e.editor.parameterChanged(25, 1.0);
    EXPECT_TRUE(e.editor.isActive());
    e.editor.parameterChanged(26, 1.0);
    // Tags 26 to 57 are the 32 bands, so 57 is band 31: its packed pair decodes to a peak of 0 and
    // an RMS near 1, while a plain 1.0 on tag 26 reads back as 16 for both.
    e.editor.parameterChanged(57, packBandMeter(0.0, 1.0));
    e.editor.parameterChanged(58, 1.0); // a label tag, not a meter
    EXPECT_EQ(e.editor.getMeters().peak[0], 16.0);
    EXPECT_EQ(e.editor.getMeters().rms[0], 16.0);
    EXPECT_EQ(e.editor.getMeters().peak[31], 0.0);
    EXPECT_NEAR(e.editor.getMeters().rms[31], 1.0, 0.01);

    // 0.49 counts as off, and turning off clears the stored meters as well as blocking new ones.
    e.editor.parameterChanged(25, 0.49);
    EXPECT_FALSE(e.editor.isActive());
    EXPECT_EQ(e.editor.getMeters().peak[0], 0.0);
    e.editor.parameterChanged(26, 1.0);
    EXPECT_EQ(e.editor.getMeters().peak[0], 0.0);

    // Edit groups, state loads and a stopped processor end the activity.
    for (int notification : {117, 118, 119})
    {
        e.editor.parameterChanged(25, 1.0);
        // Tag 30 is band 4. It is set before each notification so the test can see that the
        // notification cleared it.
        e.editor.parameterChanged(30, 1.0);
        e.editor.parameterChanged(notification, 1.0);
        EXPECT_FALSE(e.editor.isActive()) << notification;
        EXPECT_EQ(e.editor.getMeters().rms[4], 0.0) << notification;
    }
}

TEST(AnalyzerEditor, SwitchPositionsLightTheirValueLabels)
{
    OpenEditor e;
    const AnalyzerPanelControls& c = e.c();
    struct Case
    {
        int index;
        double value;
        QorTextLabel* const* labels;
        int bright;
    };
    // Three-position switches map 0.0 and 0.24 to position 0, 0.25 and 0.5 to 1, and 0.9 and 1.0
    // to 2, so the edge between 0 and 1 lies between 0.24 and 0.25.
    const Case cases[] = {
        {5, 0.5, c.rangeValues, 1},    {5, 0.0, c.rangeValues, 0},    {5, 1.0, c.rangeValues, 2},
        {5, 0.24, c.rangeValues, 0},   {2, 0.25, c.peakValues, 1},    {3, 0.9, c.rmsValues, 2},
        {9, 0.5, c.peakHoldValues, 1}, {9, 0.0, c.peakHoldValues, 0},
    };
    for (const Case& k : cases)
    {
        e.editor.parameterChanged(k.index, k.value);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(sameColour(k.labels[i]->getTextColor(), i == k.bright ? kBright : kDim))
                << k.index << " " << k.value << " label " << i;
    }
    // The display follows the modes.
    e.editor.parameterChanged(5, 0.5);
    EXPECT_EQ(c.display->spectrum.rangeMode, 1);
    // Range position 1 also sets a held RMS value in the display, checked here only on its first
    // band.
    EXPECT_EQ(c.display->spectrum.heldRms[0], 0.025);
    EXPECT_EQ(c.rangeSwitch->getValue(), 0.5);
    e.editor.parameterChanged(2, 0.5);
    EXPECT_EQ(c.display->spectrum.peakMode, 1);
    e.editor.parameterChanged(3, 1.0);
    EXPECT_EQ(c.display->spectrum.rmsMode, 2);
    // A value of 0.3 on the IN button gives state 0 while the button itself keeps the raw 0.3; a
    // value of 1.0 gives state 2.
    e.editor.parameterChanged(0, 0.3);
    EXPECT_EQ(c.display->spectrum.inState, 0);
    EXPECT_EQ(c.inButton->getValue(), 0.3);
    e.editor.parameterChanged(0, 1.0);
    EXPECT_EQ(c.display->spectrum.inState, 2);
    e.editor.parameterChanged(1, 0.75);
    EXPECT_EQ(c.channelSwitch->getValue(), 0.75);
}

// Values from a host are not always 0..1: positions and the IN state then
// take the nearest end, never an undefined conversion.
TEST(AnalyzerEditor, HostileValuesGiveTheNearestPosition)
{
    OpenEditor e;
    const AnalyzerPanelControls& c = e.c();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        double value;
        int position;
        int inState;
    } cases[] = {{nan, 0, 0}, {-1e300, 0, 0}, {1e300, 2, 2}, {7.0, 2, 2}};
    for (const auto& k : cases)
    {
        for (int index : {0, 2, 3, 5, 9})
            e.editor.parameterChanged(index, k.value);
        EXPECT_EQ(c.display->spectrum.peakMode, k.position) << k.value;
        EXPECT_EQ(c.display->spectrum.rmsMode, k.position) << k.value;
        EXPECT_EQ(c.display->spectrum.rangeMode, k.position) << k.value;
        EXPECT_EQ(c.display->spectrum.inState, k.inState) << k.value;
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(
                sameColour(c.peakHoldValues[i]->getTextColor(), i == k.position ? kBright : kDim))
                << k.value << " label " << i;
    }
}

TEST(AnalyzerEditor, ZeroDbRefShowsItsDisplayText)
{
    OpenEditor e;
    e.editor.parameterChanged(4, 1.0);
    EXPECT_STREQ(e.c().zeroDbRefValue->getText(), "0.0");
    EXPECT_EQ(e.c().zeroDbRefKnob->getValue(), 1.0);
    e.editor.parameterChanged(4, 0.0);
    // At 0.0 the label no longer reads the text it showed at 1.0, so it follows the knob's value.
    EXPECT_STRNE(e.c().zeroDbRefValue->getText(), "0.0");
}

TEST(AnalyzerEditor, ParameterControlsReachTheHostPageLabelsOnlyOnTheirPage)
{
    OpenEditor e;
    // Each parameter control's edit reaches the engine unchanged. Tags 6, 29 and 67 send nothing
    // on the front page, which leaves seven notifications with tag 9 last.
    for (int tag : {0, 1, 2, 3, 4, 5, 9})
        e.editor.controlValueChanged(tag, 0.25);
    e.editor.controlValueChanged(6, 1.0);
    e.editor.controlValueChanged(29, 1.0);
    e.editor.controlValueChanged(67, 1.0); // front page: nothing
    ASSERT_EQ(e.engine.notified.size(), 7u);
    EXPECT_EQ(e.engine.notified[6], std::make_pair(9, 0.25));

    e.engine.notified.clear();
    // On the front page tag 66 asks the host for notification 140 instead of switching pages
    // itself.
    e.editor.controlValueChanged(66, 1.0);
    ASSERT_EQ(e.engine.notified.size(), 1u);
    EXPECT_EQ(e.engine.notified[0], std::make_pair(140, 1.0));
    // The binding routes it back; only then does the page change.
    EXPECT_EQ(e.editor.getPage(), AnalyzerFrontPage);
    e.editor.parameterChanged(140, 1.0);
    EXPECT_EQ(e.editor.getPage(), AnalyzerAboutPage);
    EXPECT_TRUE(e.engine.isShown(e.c().aboutContainer));
    // A second 140 while already on the about page leaves shown at two entries, the main and the
    // about containers.
    e.editor.parameterChanged(140, 1.0); // already there: not added twice
    EXPECT_EQ(e.engine.shown.size(), 2u);

    e.engine.notified.clear();
    e.editor.controlValueChanged(66, 1.0); // about page: nothing
    e.editor.controlValueChanged(67, 1.0);
    ASSERT_EQ(e.engine.notified.size(), 1u);
    // On the about page tag 67 asks for 141, the front-page switch, and tag 66 does nothing.
    EXPECT_EQ(e.engine.notified[0], std::make_pair(141, 1.0));
    e.editor.parameterChanged(141, 1.0);
    EXPECT_EQ(e.editor.getPage(), AnalyzerFrontPage);
    EXPECT_FALSE(e.engine.isShown(e.c().aboutContainer));
    // Repeating 141 on the front page must not remove anything more: shown keeps just the main
    // container.
    e.editor.parameterChanged(141, 1.0);
    EXPECT_EQ(e.engine.shown.size(), 1u);
}

TEST(AnalyzerEditor, WebLinkOpensTheSiteAndLeavesTheAboutPage)
{
    openedUrls.clear();
    // Routes shell opens to recordOpen so no browser starts; the handler is reset to null at the
    // end so later tests are unaffected.
    setShellOpenHandler(recordOpen);
    OpenEditor e;
    e.editor.controlValueChanged(68, 1.0); // front page: the site, no page change
    EXPECT_TRUE(e.engine.notified.empty());
    ASSERT_EQ(openedUrls.size(), 1u);
    EXPECT_NE(openedUrls[0].find("brelvik"), std::string::npos);

    e.editor.parameterChanged(140, 1.0);
    // On the about page the same link also asks the host for notification 141, so the page returns
    // to the front once the binding routes it back.
    e.editor.controlValueChanged(68, 1.0);
    ASSERT_EQ(e.engine.notified.size(), 1u);
    EXPECT_EQ(e.engine.notified[0].first, 141);
    EXPECT_EQ(openedUrls.size(), 2u);
    setShellOpenHandler(nullptr);
}

TEST(AnalyzerEditor, BrowserAndSettingsPanelsPauseTheDisplay)
{
    OpenEditor e;
    // 138 and 139 pause and resume: the main container stops and restarts taking the mouse, and
    // the display stops and restarts drawing.
    e.editor.parameterChanged(138, 1.0);
    EXPECT_FALSE(e.main()->mouseEnabled);
    EXPECT_FALSE(e.c().display->spectrum.drawingEnabled);
    e.editor.parameterChanged(139, 1.0);
    EXPECT_TRUE(e.main()->mouseEnabled);
    EXPECT_TRUE(e.c().display->spectrum.drawingEnabled);

    // Browser: the extended rect equals the front one here, so no resize.
    e.editor.parameterChanged(136, 1.0);
    // 136 and 137 toggle drawing just as 138 and 139 do; the mouse state is not checked for them.
    EXPECT_FALSE(e.c().display->spectrum.drawingEnabled);
    EXPECT_TRUE(e.engine.sizes.empty());
    e.editor.parameterChanged(137, 1.0);
    EXPECT_TRUE(e.c().display->spectrum.drawingEnabled);
}

TEST(AnalyzerEditor, EditorRectResizesEngineAndAboutPageOnlyOnChange)
{
    OpenEditor e;
    // A rect equal to the current one resizes nothing.
    e.editor.setEditorRect(QorEditorRect{0, 0, 778, 231});
    EXPECT_TRUE(e.engine.sizes.empty());
    // The engine receives whole pixels, so 900.7 by 300.2 becomes 900 by 300, while the about
    // container and the editor rect keep the fractional values.
    e.editor.setEditorRect(QorEditorRect{0, 0, 900.7, 300.2});
    ASSERT_EQ(e.engine.sizes.size(), 1u);
    EXPECT_EQ(e.engine.sizes[0], std::make_pair(900, 300));
    EXPECT_EQ(e.c().aboutContainer->getViewSize().right, 900.7);
    EXPECT_EQ(e.editor.getRect().bottom, 300.2);
}

TEST(AnalyzerEditor, IdleHandsTheMetersOverAndRedrawsTheFrameAfterAThousandTicks)
{
    OpenEditor e;
    // The first idle points the display at the editor's own peak and RMS arrays, compared by
    // address, and sets 32 bands.
    e.editor.idle();
    const SpectrumDisplayState& s = e.c().display->spectrum;
    EXPECT_EQ(s.bandCount, 32);
    EXPECT_EQ(s.peakLevels, e.editor.getMeters().peak);
    EXPECT_EQ(s.rmsLevels, e.editor.getMeters().rms);
    // Together with the first call this makes 999 ticks and no redraw; the 1000th tick redraws,
    // and so does each tick after it.
    for (int i = 1; i < 1000; ++i)
        e.editor.idle();
    EXPECT_EQ(e.engine.frameRedraws, 0);
    e.editor.idle();
    EXPECT_EQ(e.engine.frameRedraws, 1);
    e.editor.idle();
    EXPECT_EQ(e.engine.frameRedraws, 2);
}

TEST(AnalyzerEditor, CloseForgetsTheControlsAndReopensCleanly)
{
    OpenEditor e;
    // 0.0441 on tag 24 reads back as a 44100 sample rate, and tag 40 is band 14.
    e.editor.parameterChanged(24, 0.0441);
    e.editor.parameterChanged(25, 1.0);
    e.editor.parameterChanged(40, 1.0);
    e.editor.parameterChanged(140, 1.0);
    e.editor.close();
    EXPECT_EQ(e.c().display, nullptr);
    EXPECT_EQ(e.c().mainContainer, nullptr);
    // Closing clears the meters and the controls but keeps the activity flag and the sample rate.
    EXPECT_EQ(e.editor.getMeters().peak[14], 0.0);
    EXPECT_TRUE(e.editor.isActive()); // survives the close
    EXPECT_DOUBLE_EQ(e.editor.getSampleRate(), 44100);
    // Updates while closed touch nothing.
    for (int index : {0, 2, 5, 9, 138, 140, 141})
        e.editor.parameterChanged(index, 1.0);
    e.editor.idle();

    e.editor.open();
    EXPECT_EQ(e.editor.getPage(), AnalyzerFrontPage);
    ASSERT_NE(e.c().display, nullptr);
}

TEST(AnalyzerEditor, ZeroDbRefKnobDragsFasterAndWheelsInTwentyOneSteps)
{
    OpenEditor e;
    QorAnimKnob* knob = e.c().zeroDbRefKnob;
    // The drag amounts below assume the engine's knob mouse mode is 0.
    ASSERT_EQ(KnobMouseMode, 0);
    knob->setValue(0.0);
    knob->onMouseDown(QorPoint{30, 40}, QorLeftButton);
    knob->onMouseMoved(QorPoint{30, 40 - 100}, QorLeftButton);
    // A 100-pixel drag upward moves half the range, so 200 pixels span all of it.
    EXPECT_NEAR(knob->getValue(), 0.5, 1e-9); // 200 pixels span the range
    knob->onMouseMoved(QorPoint{30, 40 - 200}, QorLeftButton);
    EXPECT_NEAR(knob->getValue(), 1.0, 1e-9);
    knob->onMouseUp(QorPoint{30, -160}, QorLeftButton);

    knob->setValue(0.5);
    // One wheel notch moves 1/42 of the range. With Shift a notch moves a quarter of that, so the
    // backward shifted notch takes 0.25/42 off.
    knob->onWheel(QorPoint{30, 40}, 1.0f, 0);
    EXPECT_NEAR(knob->getValue(), 0.5 + 1.0 / 42, 1e-9);
    knob->onWheel(QorPoint{30, 40}, -1.0f, QorShift);
    EXPECT_NEAR(knob->getValue(), 0.5 + 0.75 / 42, 1e-9);
}
