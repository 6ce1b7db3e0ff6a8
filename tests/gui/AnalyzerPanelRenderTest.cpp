// The analyzer panel on a real (offscreen) frame: built through the control
// library, fed with the meters of pink noise measured by the product
// processor, drawn, clicked and hovered. The picture is left in the build tree
// (analyzer-editor.png) for a person to look at.
#include "ControlHelpText.h"
#include "ControlStage.h"
#include "GuiNotification.h"
#include "ParameterTable.h"
#include "QorEngineView.h"
#include "QorHorizontalSwitch.h"
#include "QorKestrinEditor.h"
#include "QorKestrinEffect.h"
#include "QorPDisplaySelector.h"

#include "vstgui/cview.h"

#include <cairo.h>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// The stage engine, with the product editor listening to the controls as the
// editor wrappers make it, and the host edits recorded.
class PanelEngine : public StageEditor
{
public:
    // The stage handles the control first, and then the tag and new value go to the attached
    // editor; with no editor attached, only the stage sees the change.
    void valueChanged(VSTGUI::CControl* control) override
    {
        StageEditor::valueChanged(control);
        if (editor) editor->controlValueChanged(control->getTag(), control->getValue());
    }
    void notifyHost(int index, double value) override
    {
        // Logged before any routing, so edits keeps the order the host saw even when a page switch
        // calls back into the editor.
        edits.emplace_back(index, value);
        // The binding hands page switches back to the open editor.
        if (editor &&
            (index == GuiNotification::ShowAboutPage || index == GuiNotification::ShowFrontPage))
            editor->parameterChanged(index, value);
    }
    // Set in the PanelStage constructor and cleared in its destructor after the editor is closed.
    QorBaseEditor* editor = nullptr;
    std::vector<std::pair<int, double>> edits;
};

struct PanelStage
{
    // Builds a 778 by 231 frame with the root container wrapper as its only view, opens it
    // offscreen, then opens the editor into it.
    PanelStage()
    {
        frame = new VSTGUI::CFrame(VSTGUI::CRect(0, 0, 778, 231), &engine);
        engine.setFrame(frame);
        engine.root = Brelvik::CQorViewContainerWrapper::make(&engine, {0, 0, 778, 231}, &engine);
        frame->addView(engine.root->getContainer());
        window = VSTGUI::openOffscreen(frame);
        engine.editor = &editor;
        editor.open();
        // Pushes each parameter's default so the switches, labels and display start where a fresh
        // host would put them.
        for (int index : {0, 1, 2, 3, 4, 5, 9})
            editor.parameterChanged(index, getParameterDefault(index));
    }
    // The editor is closed while the frame and the root it was built into still exist, and the
    // frame is closed before the root wrapper is deleted.
    ~PanelStage()
    {
        editor.close();
        engine.editor = nullptr;
        if (frame) frame->close();
        delete engine.root;
    }
    PanelStage(const PanelStage&) = delete;
    PanelStage& operator=(const PanelStage&) = delete;

    const AnalyzerPanelControls& controls() const { return editor.getControls(); }
    void paint() { window->paintAll(); }
    std::uint32_t pixel(int x, int y) const { return window->pixel(x, y); }
    // Reads the tooltip attribute from the view behind the control. A control with no view gives
    // "<no view>", and a missing or empty attribute gives an empty string.
    std::string tooltipOf(QorBaseControl* control) const
    {
        auto* view = dynamic_cast<VSTGUI::CView*>(control->getView());
        if (!view) return "<no view>";
        std::uint32_t size = 0;
        if (!view->getAttributeSize(VSTGUI::kCViewTooltipAttribute, size) || size == 0) return "";
        std::string text(size, '\0');
        view->getAttribute(VSTGUI::kCViewTooltipAttribute, size, &text[0], size);
        // Returning through c_str cuts the string at its first NUL, so a terminator stored in the
        // attribute is not part of the result.
        return text.c_str();
    }

    PanelEngine engine;
    QorKestrinEditor editor{&engine};
    VSTGUI::CFrame* frame;
    VSTGUI::OffscreenPlatformFrame* window;
};

// Pink noise (Paul Kellet's filter over a small linear congruential source)
// at about -18 dBFS, with a 100 Hz tone on top.
void feedPinkNoise(QorKestrinEffect& effect, double seconds)
{
    // Blocks of 256 samples at 48 kHz: 1.5 seconds gives int(281.25) = 281 blocks, and the
    // leftover fraction is dropped.
    constexpr int kBlock = 256;
    std::uint32_t state = 12345;
    double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
    double phase = 0;
    std::vector<float> left(kBlock), right(kBlock), outL(kBlock), outR(kBlock);
    const int blocks = int(seconds * 48000 / kBlock);
    for (int n = 0; n < blocks; ++n)
    {
        for (int i = 0; i < kBlock; ++i)
        {
            // Linear congruential step on 32-bit unsigned state, wrapping modulo 2^32.
            state = state * 1664525u + 1013904223u;
            // The top 24 bits divided by 2^24 give a value in [0, 1), which is then scaled to
            // white noise in [-1, 1).
            const double white = (state >> 8) / double(1u << 24) * 2 - 1;
            b0 = 0.99886 * b0 + white * 0.0555179;
            b1 = 0.99332 * b1 + white * 0.0750759;
            b2 = 0.96900 * b2 + white * 0.1538520;
            b3 = 0.86650 * b3 + white * 0.3104856;
            b4 = 0.55000 * b4 + white * 0.5329522;
            b5 = -0.7616 * b5 - white * 0.0168980;
            // b6 is added before it is updated, so it holds the previous sample's white term.
            const double pink = (b0 + b1 + b2 + b3 + b4 + b5 + b6 + white * 0.5362) * 0.05;
            b6 = white * 0.115926;
            // 100 Hz at 48 kHz advances the phase by 2π/480 per sample, and the tone at amplitude
            // 0.1 goes to both channels.
            phase += 2 * M_PI * 100 / 48000;
            const double sample = pink + 0.1 * std::sin(phase);
            left[i] = right[i] = float(sample);
        }
        const float* in[2] = {left.data(), right.data()};
        float* out[2] = {outL.data(), outR.data()};
        // The output is discarded; only the meters the effect computes are used.
        effect.processFloat(in, out, kBlock);
    }
}

void carryMeters(QorKestrinEffect& effect, QorBaseEditor& editor)
{
    // Walks every output parameter from the sample-rate output to the last band meter, forwarding
    // only those the effect reports.
    for (int index = kParamSampleRateOut; index <= kParamLastBandMeter; ++index)
    {
        double value = 0;
        if (effect.getOutputParameter(index, &value)) editor.parameterChanged(index, value);
    }
}

bool isOrange(std::uint32_t p)
{
    // Pixels are read as 0xRRGGBB: orange means red above 120 and more than 30 over green, with
    // green more than 30 over blue.
    const int r = p >> 16 & 0xff, g = p >> 8 & 0xff, b = p & 0xff;
    return r > 120 && r > g + 30 && g > b + 30;
}
} // namespace

TEST(AnalyzerPanelRender, PinkNoiseSpectrumOnTheFrontPage)
{
    PanelStage stage;
    QorKestrinEffect effect;
    effect.setSampleRate(48000);
    for (int index : {0, 1, 2, 3, 4, 5, 9})
        effect.setParameter(index, getParameterDefault(index));
    feedPinkNoise(effect, 1.5);
    carryMeters(effect, stage.editor);
    ASSERT_TRUE(stage.editor.isActive());
    EXPECT_GT(stage.editor.getMeters().rms[10], 0.0);

    stage.editor.idle();
    stage.paint();
    const std::string path = std::string(QOR_PREVIEW_DIR) + "/analyzer-editor.png";
    EXPECT_EQ(cairo_surface_write_to_png(stage.window->getSurface(), path.c_str()),
              CAIRO_STATUS_SUCCESS);

    // Orange meters inside the plot; none in the display's margins beside it,
    // though the first and last bars sit on the plot's edges.
    int orangeInPlot = 0, orangeInMargins = 0;
    // The plot spans x 106 to 671 and y 30 to 201; the sampled margin columns, 90 to 103 and 675
    // to 688, lie just outside it on each side.
    for (int y = 30; y < 202; ++y)
    {
        for (int x = 106; x < 672; ++x)
            orangeInPlot += isOrange(stage.pixel(x, y));
        for (int x : {90, 95, 100, 103, 675, 680, 685, 688})
            orangeInMargins += isOrange(stage.pixel(x, y));
    }
    EXPECT_GT(orangeInPlot, 2000);
    EXPECT_EQ(orangeInMargins, 0) << "meters leak out of the plot";

    // The same meters as curves.
    stage.editor.parameterChanged(kParamPeak, 1.0);
    stage.editor.parameterChanged(kParamRms, 1.0);
    // Both modes at 1.0 select their last position; this picture is written to disk, but its
    // pixels are not checked.
    stage.paint();
    const std::string curves = std::string(QOR_PREVIEW_DIR) + "/analyzer-editor-curves.png";
    EXPECT_EQ(cairo_surface_write_to_png(stage.window->getSurface(), curves.c_str()),
              CAIRO_STATUS_SUCCESS);
}

TEST(AnalyzerPanelRender, InOffShowsTheGridOnly)
{
    PanelStage stage;
    QorKestrinEffect effect;
    feedPinkNoise(effect, 0.5);
    carryMeters(effect, stage.editor);
    // IN at 0.0 hides the meters, so after idle not a single orange pixel may remain in the plot.
    stage.editor.parameterChanged(kParamIn, 0.0);
    stage.editor.idle();
    stage.paint();
    int orange = 0;
    for (int y = 30; y < 202; ++y)
        for (int x = 106; x < 672; ++x)
            orange += isOrange(stage.pixel(x, y));
    EXPECT_EQ(orange, 0);
}

TEST(AnalyzerPanelRender, ClicksReachTheHostAndTheAboutPageComesAndGoes)
{
    PanelStage stage;
    const AnalyzerPanelControls& c = stage.controls();
    // Range switch (right panel at 690, 13): its right third.
    stage.window->mouseDown(VSTGUI::CPoint(690 + 45, 13 + 100), QorLeftButton);
    stage.window->mouseUp(VSTGUI::CPoint(690 + 45, 13 + 100), QorLeftButton);
    // One press and release is enough for the switch to report one edit, tag 5 at 1.0.
    ASSERT_FALSE(stage.engine.edits.empty());
    EXPECT_EQ(stage.engine.edits.back(), std::make_pair(5, 1.0));

    // The title area opens the about page; a click anywhere on it returns.
    stage.window->mouseDown(VSTGUI::CPoint(387, 14), QorLeftButton);
    stage.window->mouseUp(VSTGUI::CPoint(387, 14), QorLeftButton);
    EXPECT_EQ(stage.editor.getPage(), AnalyzerAboutPage);
    stage.paint();
    const std::string path = std::string(QOR_PREVIEW_DIR) + "/analyzer-about.png";
    cairo_surface_write_to_png(stage.window->getSurface(), path.c_str());
    // The veil darkens the plot.
    const std::uint32_t veiled = stage.pixel(300, 150);
    // A channel sum below 120 means the average channel is under 40.
    EXPECT_LT((veiled >> 16 & 0xff) + (veiled >> 8 & 0xff) + (veiled & 0xff), 3 * 40);

    // A click far from the title also returns to the front page, and the display control survives
    // the round trip.
    stage.window->mouseDown(VSTGUI::CPoint(100, 160), QorLeftButton);
    stage.window->mouseUp(VSTGUI::CPoint(100, 160), QorLeftButton);
    EXPECT_EQ(stage.editor.getPage(), AnalyzerFrontPage);
    EXPECT_NE(c.display, nullptr);
}

TEST(AnalyzerPanelRender, DisplayTooltipFollowsTheScaleStrips)
{
    PanelStage stage;
    QorPDisplaySelector* display = stage.controls().display;
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(stage.tooltipOf(display), std::string(getControlHelpText(29)));

    const char* general = "Display: Displays the equalization curve and the spectrum";
    struct Step
    {
        double x, y;
        const char* tooltip;
    };
    // The first hover over the general area keeps the editor's help text; only after a scale strip
    // has been visited does it become the display's own one-line text, which has no trailing
    // newline.
    const Step steps[] = {
        {300, 100, getControlHelpText(29)}, // general area: the editor's text stays
        {110, 100, "Equalizer's gain scale."}, {300, 100, general},
        {110, 100, "Equalizer's gain scale."}, {660, 100, "Analyzer's scale."},
    };
    for (const Step& s : steps)
    {
        const std::string expected = s.tooltip;
        stage.window->mouseMoved(VSTGUI::CPoint(s.x, s.y), 0);
        EXPECT_EQ(stage.tooltipOf(display), expected) << s.x;
    }

    // The display takes no wheel and no right click.
    EXPECT_FALSE(stage.window->wheel(VSTGUI::CPoint(300, 100), 1.0f));
    // The display takes no wheel, refuses right clicks, and keeps a pressed state that a left
    // press sets and the release clears.
    EXPECT_EQ(display->onMouseDown(QorPoint{300, 100}, QorRightButton), QorMouseNotHandled);
    EXPECT_EQ(display->onMouseDown(QorPoint{300, 100}, QorLeftButton), QorMouseHandled);
    EXPECT_TRUE(display->isPressed());
    EXPECT_EQ(display->onMouseUp(QorPoint{300, 100}, QorLeftButton), QorMouseHandled);
    EXPECT_FALSE(display->isPressed());
}
