// The spectrum in a real X window of a host that hands the processor no
// output parameter changes (Qtractor does so): the audio thread renders a
// 1 kHz sine in real time while the host's run loop drives the editor.

#include "EditorOnXFixture.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace QorTestHost
{
namespace
{
constexpr int kBlock = 512;
// The analyzer panel below the 28-pixel preset bar.
constexpr int kPanelTop = 28;
constexpr int kPanelWidth = 778;
constexpr int kPanelHeight = 231;

// Blocks at about the pace of a real audio device, from its own thread.
class AudioThread
{
public:
    // A 1 kHz sine of the given level; 0 is silence.
    AudioThread(HostInstance& instance, double level) : instance(instance)
    {
        generator.configure("sine:1000", 48000.0, level);
        thread = std::thread([this] { run(); });
    }
    ~AudioThread()
    {
        running = false;
        thread.join();
    }

private:
    void run()
    {
        StereoBuffers<float> buffers(kBlock);
        while (running.load())
        {
            for (int i = 0; i < kBlock; ++i)
                buffers.inLeft[i] = buffers.inRight[i] = static_cast<float>(generator.next());
            instance.processBlock(buffers.in, buffers.out, kBlock);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    HostInstance& instance;
    SignalGenerator generator;
    std::atomic<bool> running{true};
    std::thread thread;
};
} // namespace

TEST_F(EditorOnX, SpectrumShowsInAHostThatTakesNoOutputChanges)
{
    instance->passOutputChanges = false;
    ASSERT_TRUE(instance->start(48000.0, kBlock));
    IPlugView* view = instance->controller->createView(ViewType::kEditor);
    ASSERT_NE(view, nullptr);
    view->setFrame(plugFrame);
    ASSERT_EQ(view->attached(parent(), kPlatformTypeX11EmbedWindowID), kResultOk);
    ASSERT_TRUE(plugFrame->turnUntil(
        [&] { return colours(0, kPanelTop, kPanelWidth, kPanelHeight) > 16; }));

    // The panel after at least 40 turns of the host's loop with audio running;
    // with the sine, the turns go on until its band shows: a busy machine
    // renders fewer blocks a turn, and the server shows what the editor sent
    // in its own time.
    const auto changedPixels = [](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
    {
        size_t changed = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            changed += a[i] != b[i];
        return changed;
    };
    const auto panel = [&]
    {
        display->sync();
        return display->screenshot(hostWindow, 0, kPanelTop, kPanelWidth, kPanelHeight);
    };
    std::vector<uint32_t> quiet, lit;
    {
        AudioThread audio(*instance, 0.0);
        for (int turn = 0; turn < 40; ++turn)
            plugFrame->turn();
        quiet = panel();
    }
    {
        AudioThread audio(*instance, 0.5);
        for (int turn = 0; turn < 40; ++turn)
            plugFrame->turn();
        plugFrame->turnUntil(
            [&]
            {
                lit = panel();
                return changedPixels(lit, quiet) > 200;
            });
    }
    ASSERT_EQ(quiet.size(), static_cast<size_t>(kPanelWidth * kPanelHeight));
    ASSERT_EQ(lit.size(), quiet.size());

    // The sine lights one band: the changed pixels gather at the plot's
    // 1 kHz line, at 55 % of the panel's width.
    size_t changed = 0;
    double columnSum = 0.0;
    for (int y = 0; y < kPanelHeight; ++y)
        for (int x = 0; x < kPanelWidth; ++x)
            if (lit[y * kPanelWidth + x] != quiet[y * kPanelWidth + x])
            {
                ++changed;
                columnSum += x;
            }
    ASSERT_GT(changed, 200u) << "the sine's band does not show";
    const double centre = columnSum / changed;
    EXPECT_GT(centre, 0.50 * kPanelWidth);
    EXPECT_LT(centre, 0.60 * kPanelWidth);

    EXPECT_EQ(view->removed(), kResultOk);
    view->release();
}
} // namespace QorTestHost
