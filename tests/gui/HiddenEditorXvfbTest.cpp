// The whole editor (preset bar and analyzer panel) in a real X11 window on a private Xvfb,
// hidden by its host as hosts hide an editor window they "close": it draws nothing while
// hidden, and the first frame after it shows again holds the spectrum of that moment.
#include "PackedBandMeter.h"
#include "ParameterTable.h"
#include "QorKestrinEditor.h"
#include "QorPDisplaySelector.h"
#include "RegistrySettings.h"
#include "TickCount.h"

#include "vstgui/cframe.h"
#include "vstgui/cview.h"
#include "vstgui/x11/x11frame.h"

#include "WholeEditor.h"
#include "xdisplaytest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

using namespace VSTGUI;

namespace
{
// Every draw of the spectrum display reads the clock once.
int displayDraws = 0;
uint32_t countingTicks()
{
    ++displayDraws;
    return monotonicTickCount();
}

constexpr int kOneKilohertzBand = 17;

class HiddenEditor : public XDisplayTest
{
protected:
    void SetUp() override
    {
        XDisplayTest::SetUp();
        if (setUpFailed()) return;
        savedDirtyMode = CView::kDirtyCallAlwaysOnMainThread;
        savedHints = HintsEnabledSetting;
        CView::kDirtyCallAlwaysOnMainThread = false; // as the VST builds run
        HintsEnabledSetting = 0;
        top = display->createHostWindow(800, 300);
        editor = new WholeEditor;
        ASSERT_TRUE(editor->open(reinterpret_cast<void*>(static_cast<uintptr_t>(top)),
                                 PlatformType::kX11EmbedWindowID));
        window = dynamic_cast<X11::X11Frame*>(editor->getFrame()->getPlatformFrame());
        ASSERT_NE(window, nullptr);
        auto* analyzer = static_cast<QorKestrinEditor*>(editor->getEditor());
        ASSERT_NE(analyzer->getControls().display, nullptr);
        analyzer->getControls().display->tickSource = &countingTicks;
        for (int index : {0, 1, 2, 3, 4, 5, 9})
            editor->parameterChanged(index, getParameterDefault(index));
    }
    void TearDown() override
    {
        if (editor)
        {
            editor->close();
            editor->release();
        }
        CView::kDirtyCallAlwaysOnMainThread = savedDirtyMode;
        HintsEnabledSetting = savedHints;
    }

    // Levels as the binding hands them over: one loud band over a quiet floor, or silence.
    void feed(bool tone)
    {
        editor->parameterChanged(kParamActivity, 1.0);
        for (int band = 0; band < 32; ++band)
        {
            const double level = !tone ? 0.0 : band == kOneKilohertzBand ? 0.5 : 0.003;
            editor->parameterChanged(kParamFirstBandMeter + band,
                                     packBandMeter(level, level * 0.7));
        }
    }
    // One tick of the editor's timer, then whatever the window's connection brings.
    void tick(int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            editor->notify(nullptr, kMsgTimer);
            window->pumpForTesting();
        }
    }
    void showHost(bool shown)
    {
        if (shown)
            xcb_map_window(display->connection(), top);
        else
            xcb_unmap_window(display->connection(), top);
        display->sync();
        // The deadline only bounds a failing test; a busy server may need most of it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (window->isViewable() != shown && std::chrono::steady_clock::now() < end)
        {
            window->syncForTesting();
            window->pumpForTesting(); // reads the news, and paints what is due
        }
        ASSERT_EQ(window->isViewable(), shown);
    }
    // The spectrum display as the server shows it.
    std::vector<uint32_t> shownDisplay()
    {
        window->syncForTesting();
        const auto id = static_cast<xcb_window_t>(
            reinterpret_cast<uintptr_t>(window->getPlatformRepresentation()));
        return display->screenshot(id, 89, 28 + 14, 600, 199);
    }

    xcb_window_t top = 0;
    WholeEditor* editor = nullptr;
    X11::X11Frame* window = nullptr;
    bool savedDirtyMode = false;
    int savedHints = 1;
};
} // namespace

TEST_F(HiddenEditor, DrawsNothingWhileHiddenAndTheCurrentSpectrumOnceShown)
{
    if (setUpFailed()) return;
    feed(false);
    tick(3);
    ASSERT_TRUE(editor->isWindowViewable());
    ASSERT_GT(displayDraws, 0);
    const std::vector<uint32_t> silence = shownDisplay();
    ASSERT_FALSE(silence.empty());

    showHost(false);
    EXPECT_FALSE(editor->isWindowViewable());
    const int drawsBefore = displayDraws;
    feed(true);
    tick(40); // more than a second of ticks, forced redraws included
    EXPECT_EQ(displayDraws, drawsBefore) << "a hidden editor draws nothing";

    // Shown again: painted at once, before any further tick, with the levels of now.
    showHost(true);
    EXPECT_GT(displayDraws, drawsBefore);
    const std::vector<uint32_t> firstFrame = shownDisplay();
    tick(5);
    const std::vector<uint32_t> settled = shownDisplay();
    EXPECT_NE(firstFrame, silence);
    EXPECT_EQ(firstFrame, settled) << "the first frame already shows the current spectrum";
}
