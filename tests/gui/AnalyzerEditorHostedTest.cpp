// The analyzer editor hosted by the real editor wrapper on an offscreen
// window: opened, fed, clicked, closed and opened again.
#include "GuiNotification.h"
#include "PackedBandMeter.h"
#include "ParameterTable.h"
#include "QorKestrinEditor.h"
#include "QorPDisplaySelector.h"
#include "QorVSTGUIEditorWrapperV1.h"

#include "OffscreenWindows.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace VSTGUI;

namespace
{
// A binding's editor in miniature: host edits are recorded, page switches go
// back to the editor as the bindings route them.
class HostedAnalyzer : public Brelvik::QorVSTGUIEditorWrapperV1
{
public:
    void addPresetBarContainer(QorViewContainer*) override {}
    void markStateDirty() override {}
    void notifyHost(int index, double value) override
    {
        edits.emplace_back(index, value);
        if (index == GuiNotification::ShowAboutPage || index == GuiNotification::ShowFrontPage)
            parameterChanged(index, value);
    }
    QorKestrinEditor* analyzer() { return static_cast<QorKestrinEditor*>(getEditor()); }
    std::vector<std::pair<int, double>> edits;
};

struct Hosted : ::testing::Test
{
    void SetUp() override
    {
        editor = new HostedAnalyzer;
    }
    void TearDown() override
    {
        editor->close();
        editor->release();
    }
    OffscreenPlatformFrame* open()
    {
        if (!editor->open(nullptr)) return nullptr;
        return qortest::OffscreenWindows::last();
    }
    void click(OffscreenPlatformFrame* window, double x, double y)
    {
        window->mouseDown(CPoint(x, y), QorLeftButton);
        window->mouseUp(CPoint(x, y), QorLeftButton);
    }
    static bool isOrange(std::uint32_t p)
    {
        const int r = p >> 16 & 0xff, g = p >> 8 & 0xff, b = p & 0xff;
        return r > 120 && r > g + 30 && g > b + 30;
    }

    qortest::OffscreenWindows windows;
    HostedAnalyzer* editor = nullptr;
};
} // namespace

TEST_F(Hosted, TheWindowTakesThePanelsSizeAndShowsLiveMeters)
{
    OffscreenPlatformFrame* window = open();
    ASSERT_NE(window, nullptr);
    CRect size;
    window->getSize(size);
    EXPECT_EQ(size.getWidth(), 778);
    EXPECT_EQ(size.getHeight(), 231);
    ASSERT_NE(editor->analyzer(), nullptr);
    ASSERT_NE(editor->analyzer()->getControls().display, nullptr);

    editor->parameterChanged(kParamActivity, 1.0);
    for (int index = kParamFirstBandMeter; index <= kParamLastBandMeter; ++index)
        editor->parameterChanged(index, packBandMeter(0.3, 0.2));
    editor->idle();
    window->paintAll();
    int orange = 0;
    for (int x = 110; x < 670; x += 2)
        orange += isOrange(window->pixel(x, 150));
    EXPECT_GT(orange, 50);
}

TEST_F(Hosted, ControlsEditTheHostAndTheAboutPageSurvivesAReopen)
{
    OffscreenPlatformFrame* window = open();
    ASSERT_NE(window, nullptr);
    click(window, 334 + 115 * 0.1, 217); // Channel switch, first position
    ASSERT_FALSE(editor->edits.empty());
    EXPECT_EQ(editor->edits.back(), std::make_pair(1, 0.0));

    click(window, 387, 14);
    EXPECT_EQ(editor->analyzer()->getPage(), AnalyzerAboutPage);

    // Closed on the about page, opened again on the front page.
    editor->close();
    window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(editor->analyzer()->getPage(), AnalyzerFrontPage);
    click(window, 387, 14);
    EXPECT_EQ(editor->analyzer()->getPage(), AnalyzerAboutPage);
    click(window, 50, 200);
    EXPECT_EQ(editor->analyzer()->getPage(), AnalyzerFrontPage);

    // Closed on the front page: the about page that was never shown goes too.
    editor->close();
    ASSERT_NE(open(), nullptr);
    for (int i = 0; i < 20; ++i)
        editor->idle();
}
