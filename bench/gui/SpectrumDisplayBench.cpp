// Drawing the spectrum display once, as every editor idle tick does: grid,
// labels and the 31 bands in each meter mode, on an offscreen context of the
// editor's size at scale 1 and 2. The counters give milliseconds per draw and
// the share of the 30 ms editor tick that one draw takes.
#include "CQorOffscreenContextWrapper.h"
#include "SpectrumDisplayDrawing.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

namespace
{
constexpr double kTickMs = 30.0;

void BM_SpectrumDisplayDraw(benchmark::State& state)
{
    const double scale = state.range(0);
    const int peakMode = int(state.range(1));
    const int rmsMode = int(state.range(2));
    auto toolkit = VSTGUI::COffscreenContext::create(nullptr, 778, 231, scale);
    Brelvik::CQorOffscreenContextWrapper context(toolkit.get());

    BandMeterArrays meters;
    for (int j = 0; j < kBandMeterSlots; ++j)
    {
        meters.peak[j] = std::pow(10.0, (-10.0 - 8 * std::sin(j * 0.7)) / 20);
        meters.rms[j] = meters.peak[j] * 0.4;
    }
    SpectrumDisplayState display;
    display.shown = 1;
    display.peakMode = peakMode;
    display.rmsMode = rmsMode;
    display.bandCount = kBandMeterSlots;
    display.peakLevels = meters.peak;
    display.rmsLevels = meters.rms;

    std::uint32_t tick = 1000;
    double seconds = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        toolkit->beginDraw();
        context.clearRect(QorRect{0, 0, 778, 231});
        drawSpectrumDisplay(context, QorRect{89, 13.5, 689, 213.5}, display, tick += 30);
        toolkit->endDraw();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double ms = seconds * 1000 / state.iterations();
    state.counters["ms_per_draw"] = ms;
    state.counters["tick_share"] = ms / kTickMs;
}
} // namespace

// scale, peak mode, RMS mode
BENCHMARK(BM_SpectrumDisplayDraw)
    ->Args({1, 0, 0})
    ->Args({1, 1, 1})
    ->Args({1, 2, 2})
    ->Args({2, 1, 1})
    ->Args({2, 2, 2})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
