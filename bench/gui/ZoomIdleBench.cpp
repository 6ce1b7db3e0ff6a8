// What one second of editor idle costs at each window zoom, relative to 100 %.
//
// The whole editor (preset bar and analyzer panel, as the deliverables build it) is opened in a
// real X11 window on a private Xvfb, the way a host embeds it, and ticked as its 30 ms timer
// would tick it: 33 ticks, each with new band meters (a live spectrum), each followed by the
// paint of the damage into the back buffer and onto the window. The CPU time of this thread
// is summed over the ticks; the X server's own work is not ours and is not counted.
//
// Two phases, because the analyzer editor changes what one tick redraws: during its first
// 1000 ticks only the spectrum display, from then on the whole window. Zooms are measured in
// turns, several rounds each, and the cheapest round counts: other work on a loaded machine
// only ever adds to a round's CPU time, and it spreads over all zooms alike. Without Xvfb the
// editor is drawn into an offscreen window.
//
// Prints, per phase and zoom, the milliseconds of CPU per second of ticks and the ratio to
// 100 %. Then, for a second editor at 100 %, the same second of ticks with its host window
// hidden (a host closing the editor's window without closing the editor) against shown, in
// turns, as a ratio.

#include "PackedBandMeter.h"
#include "ParameterTable.h"
#include "RegistrySettings.h"

#include "vstgui/cframe.h"
#include "vstgui/cview.h"
#include "vstgui/offscreenframe.h"
#include "vstgui/platformframe.h"
#include "vstgui/x11/x11frame.h"

#include "WholeEditor.h"
#include "xtestdisplay.h"
#include "xvfbserver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

using namespace VSTGUI;

namespace
{
constexpr int kTicksPerSecond = 33; // a 30 ms timer
constexpr int kSettleTicks = 3;     // after a zoom change, not counted
constexpr double kZooms[] = {1.0, 0.7, 1.25, 1.5, 1.75, 2.0};
constexpr int kZoomCount = sizeof(kZooms) / sizeof(kZooms[0]);

OffscreenPlatformFrame* offscreenWindow = nullptr;
IPlatformFrame* createOffscreenWindow(IPlatformFrameCallback* frame, const CRect& size, void*,
                                      PlatformType)
{
    offscreenWindow = new OffscreenPlatformFrame(frame, size);
    return offscreenWindow;
}

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Bench
{
    WholeEditor* editor = nullptr;
    X11::X11Frame* window = nullptr; // null: offscreen
    OffscreenPlatformFrame* offscreen = nullptr;
    std::uint32_t meterStep = 0;
    int ticks = 0;

    // New levels for every band: a slow sweep, so each tick draws something else.
    void feedMeters()
    {
        ++meterStep;
        editor->parameterChanged(kParamActivity, 1.0);
        for (int band = 0; band < 32; ++band)
        {
            const double db = -30.0 + 20.0 * std::sin(band * 0.45 + meterStep * 0.21);
            const double peak = std::pow(10.0, db / 20.0);
            editor->parameterChanged(kParamFirstBandMeter + band, packBandMeter(peak, peak * 0.5));
        }
    }
    void paint()
    {
        if (window)
            window->pumpForTesting();
        else if (offscreen && offscreen->isViewable())
            offscreen->paintDirty();
    }
    // One timer tick as the VST builds run it: editor idle, frame idle, then the paint.
    void tick(bool draw = true)
    {
        feedMeters();
        editor->notify(nullptr, kMsgTimer);
        ++ticks;
        if (draw) paint();
    }
    void zoom(double z)
    {
        editor->setZoom(z);
        for (int i = 0; i < kSettleTicks; ++i)
            tick();
        if (window) window->syncForTesting();
    }
    double timedSecond()
    {
        const double start = threadCpuMs();
        for (int i = 0; i < kTicksPerSecond; ++i)
            tick();
        const double ms = threadCpuMs() - start;
        if (window) window->syncForTesting();
        return ms;
    }
};

// Opens an editor in the host window (offscreen without one) with the parameters at their
// defaults; null when it cannot open.
std::unique_ptr<Bench> openBench(xcb_window_t host)
{
    auto bench = std::make_unique<Bench>();
    bench->editor = new WholeEditor;
    void* parent = reinterpret_cast<void*>(static_cast<uintptr_t>(host));
    if (!bench->editor->open(parent, host ? PlatformType::kX11EmbedWindowID
                                          : PlatformType::kDefaultNative))
    {
        bench->editor->release();
        return nullptr;
    }
    if (host)
        bench->window =
            dynamic_cast<X11::X11Frame*>(bench->editor->getFrame()->getPlatformFrame());
    else
        bench->offscreen = offscreenWindow;
    for (int index : {0, 1, 2, 3, 4, 5, 9})
        bench->editor->parameterChanged(index, getParameterDefault(index));
    bench->tick();
    return bench;
}

void closeBench(Bench& bench)
{
    bench.editor->close();
    bench.editor->release();
}

double cheapest(const std::vector<double>& v)
{
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}

void runPhase(Bench& bench, const char* title, int rounds)
{
    std::vector<double> samples[kZoomCount];
    for (int r = 0; r < rounds; ++r)
        for (int z = 0; z < kZoomCount; ++z)
        {
            bench.zoom(kZooms[z]);
            samples[z].push_back(bench.timedSecond());
        }
    const double base = cheapest(samples[0]);
    std::printf("%s\n", title);
    std::printf("  %6s  %16s  %14s\n", "zoom", "ms CPU / second", "ratio to 100%");
    for (int z = 0; z < kZoomCount; ++z)
    {
        const double m = cheapest(samples[z]);
        std::printf("  %5.0f%%  %16.2f  %14.2f\n", kZooms[z] * 100, m, base > 0 ? m / base : 0.0);
    }
}
// Hides or shows the editor's host window as a host does when its window is closed or
// opened again, and lets the editor read the news.
void showHost(Bench& bench, XTestDisplay* display, xcb_window_t host, bool shown)
{
    if (bench.offscreen) bench.offscreen->setViewable(shown);
    if (!bench.window) return;
    if (shown)
        xcb_map_window(display->connection(), host);
    else
        xcb_unmap_window(display->connection(), host);
    display->sync();
    for (int i = 0; i < 200 && bench.window->isViewable() != shown; ++i)
    {
        bench.window->syncForTesting();
        bench.window->pumpForTesting();
    }
}

void runHidden(XTestDisplay* display, xcb_window_t host, int rounds)
{
    std::unique_ptr<Bench> bench = openBench(host);
    if (!bench) return;
    // A fresh editor, so that its display alone redraws on every shown tick (the cheaper
    // case to compare with); it stays far below 1000 ticks.
    std::vector<double> shown, hidden;
    for (int r = 0; r < rounds; ++r)
    {
        showHost(*bench, display, host, true);
        for (int i = 0; i < kSettleTicks; ++i)
            bench->tick();
        shown.push_back(bench->timedSecond());
        showHost(*bench, display, host, false);
        for (int i = 0; i < kSettleTicks; ++i)
            bench->tick();
        hidden.push_back(bench->timedSecond());
    }
    showHost(*bench, display, host, true);
    const double s = cheapest(shown), h = cheapest(hidden);
    std::printf("window hidden by the host (100%%, the display redraws when shown):\n");
    std::printf("  %-8s  %16s\n", "window", "ms CPU / second");
    std::printf("  %-8s  %16.3f\n", "shown", s);
    std::printf("  %-8s  %16.3f\n", "hidden", h);
    std::printf("  hidden / shown: %.4f (%.2f %%)\n", s > 0 ? h / s : 0.0,
                s > 0 ? 100.0 * h / s : 0.0);
    closeBench(*bench);
}
} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    HintsEnabledSetting = 0; // no hover hints in the way

    std::unique_ptr<XvfbServer> server;
    std::unique_ptr<XTestDisplay> display;
    xcb_window_t host = 0;
    if (!std::getenv("QOR_BENCH_OFFSCREEN"))
    {
        server = std::make_unique<XvfbServer>(2400, 1400);
        if (server->available())
        {
            ::setenv("DISPLAY", server->displayName().c_str(), 1);
            display = std::make_unique<XTestDisplay>(*server);
            if (display->ok()) host = display->createHostWindow(2400, 1400);
        }
    }
    if (!host)
    {
        std::printf("no Xvfb: drawing into an offscreen window\n");
        gCreatePlatformFrame = &createOffscreenWindow;
    }

    // The VST builds defer redraws to the frame idle after each editor idle.
    CView::kDirtyCallAlwaysOnMainThread = false;
    std::unique_ptr<Bench> opened = openBench(host);
    if (!opened)
    {
        std::printf("cannot open the editor\n");
        return 1;
    }
    Bench& bench = *opened;

    std::printf("one second of editor idle (%d ticks, live spectrum), %s\n", kTicksPerSecond,
                bench.window ? "X11 window on Xvfb" : "offscreen window");
    // Every round of the first phase takes (33 + 3) ticks per zoom; it must end before tick 1000.
    runPhase(bench, "first 1000 ticks (the display redraws):", std::min(rounds, 4));
    // From its 1001st tick on, the analyzer editor redraws the whole window on every tick.
    while (bench.ticks <= 1000)
        bench.tick(false);
    bench.paint();
    runPhase(bench, "after 1000 ticks (the whole window redraws):", rounds + 2);

    closeBench(bench);

    xcb_window_t secondHost = host ? display->createHostWindow(1200, 500) : 0;
    runHidden(display.get(), secondHost, rounds + 2);
    return 0;
}
