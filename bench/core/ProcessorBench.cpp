// ns per stereo frame of processFloat in "L+R" at the common rates, for the
// plain scalar analyzers, the kernels as they were before both analyzers ran
// side by side, and the processor as it is: warm (blocks back to back) and
// cold (one 1024-frame block per simulated host period, the caches disturbed
// in between, as when the rest of a host's graph runs between our calls).
// Then the processor against the kernels fed in 64-frame chunks for the
// paths that do not pair the analyzers ("L+R" on AVX2, "Mid" standing for
// the modes that feed one analyzer). Ends with tables of the ratios, from the fastest repetition
// of each in this same run.
#include "QorKestrinEffect.h"
#include "TodayProcessor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int kBlock = 1024;
constexpr int kBlocks = 8; // noise blocks taken in turn
const int64_t kRates[] = {44100, 48000, 96000, 192000};
constexpr size_t kDisturbBytes = 8u << 20;

const std::vector<float>& noise()
{
    static const std::vector<float> samples = []
    {
        std::vector<float> s(2 * kBlock * kBlocks);
        uint32_t seed = 1;
        for (float& x : s)
        {
            seed = seed * 1664525u + 1013904223u;
            x = static_cast<float>((seed / 4294967296.0 - 0.5) * 0.5);
        }
        return s;
    }();
    return samples;
}

// Writes over more memory than the private caches hold.
void disturbCaches()
{
    static std::vector<uint64_t> junk(kDisturbBytes / sizeof(uint64_t));
    static uint64_t salt = 0;
    ++salt;
    for (size_t i = 0; i < junk.size(); i += 8)
        junk[i] += salt;
    benchmark::DoNotOptimize(junk.data());
}

// In place, as hosts mostly call an analyzer.
template <typename Processor> void runBlocks(benchmark::State& state, Processor& p)
{
    const bool cold = state.range(1) != 0;
    std::vector<float> left(kBlock), right(kBlock);
    float* io[2] = {left.data(), right.data()};
    int turn = 0;
    for (auto _ : state)
    {
        const float* source = noise().data() + 2 * kBlock * (turn++ % kBlocks);
        std::copy(source, source + kBlock, left.begin());
        std::copy(source + kBlock, source + 2 * kBlock, right.begin());
        if (cold) disturbCaches();
        const auto begin = std::chrono::steady_clock::now();
        p.processFloat(io, io, kBlock);
        const auto end = std::chrono::steady_clock::now();
        benchmark::ClobberMemory();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}

void BM_Plain(benchmark::State& state)
{
    auto p = std::make_unique<PlainStereoProcessor>(static_cast<double>(state.range(0)));
    runBlocks(state, *p);
}

void today(benchmark::State& state, SlotKernel kernel)
{
    auto p = std::make_unique<TodayStereoProcessor>();
    if (!p->setUp(static_cast<double>(state.range(0)), kernel))
    {
        state.SkipWithError("this kernel is not available on this processor");
        return;
    }
    runBlocks(state, *p);
}

// The kernels as they are, fed in 64-frame chunks as before whole blocks.
void chunked(benchmark::State& state, SlotKernel kernel, bool mid)
{
    auto p = std::make_unique<TodayStereoProcessor>();
    p->mid = mid;
    if (!p->setUpCurrent(static_cast<double>(state.range(0)), kernel))
    {
        state.SkipWithError("this kernel is not available on this processor");
        return;
    }
    runBlocks(state, *p);
}

void current(benchmark::State& state, SlotKernel kernel, double channel = 0.5)
{
    if (analyzerKernel(kernel).block == nullptr)
    {
        state.SkipWithError("this kernel is not available on this processor");
        return;
    }
    auto p = std::make_unique<QorKestrinEffect>();
    p->setSlotKernel(kernel);
    p->setSampleRate(static_cast<double>(state.range(0)));
    p->setParameter(1, channel); // 0.5 "L+R", 0 "Mid"
    runBlocks(state, *p);
}

void BM_Today(benchmark::State& state)
{
    today(state, SlotKernel::Best);
}
void BM_TodayAvx2(benchmark::State& state)
{
    today(state, SlotKernel::Avx2);
}
void BM_New(benchmark::State& state)
{
    current(state, SlotKernel::Best);
}
void BM_NewAvx2(benchmark::State& state)
{
    current(state, SlotKernel::Avx2);
}

void BM_ChunkedAvx2(benchmark::State& state)
{
    chunked(state, SlotKernel::Avx2, false);
}
void BM_ChunkedMid(benchmark::State& state)
{
    chunked(state, SlotKernel::Best, true);
}
void BM_NewMid(benchmark::State& state)
{
    current(state, SlotKernel::Best, 0.0);
}
void BM_ChunkedMidAvx2(benchmark::State& state)
{
    chunked(state, SlotKernel::Avx2, true);
}
void BM_NewMidAvx2(benchmark::State& state)
{
    current(state, SlotKernel::Avx2, 0.0);
}

void cases(benchmark::internal::Benchmark* b)
{
    for (int cold = 0; cold < 2; ++cold)
        for (int64_t rate : kRates)
            b->Args({rate, cold});
    b->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(0.05);
}

BENCHMARK(BM_Plain)->Apply(cases);
BENCHMARK(BM_Today)->Apply(cases);
BENCHMARK(BM_New)->Apply(cases);
BENCHMARK(BM_TodayAvx2)->Apply(cases);
BENCHMARK(BM_NewAvx2)->Apply(cases);
BENCHMARK(BM_ChunkedAvx2)->Apply(cases);
BENCHMARK(BM_ChunkedMid)->Apply(cases);
BENCHMARK(BM_NewMid)->Apply(cases);
BENCHMARK(BM_ChunkedMidAvx2)->Apply(cases);
BENCHMARK(BM_NewMidAvx2)->Apply(cases);

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0 || run.error_occurred)
                continue;
            const double ns = run.GetAdjustedRealTime() *
                              (1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit)) / kBlock;
            // The fastest repetition is the one least disturbed by the rest of
            // the machine.
            double& best = nsPerFrame[run.run_name.function_name + "/" + run.run_name.args];
            best = best == 0.0 ? ns : std::min(best, ns);
        }
    }

    double get(const char* name, int64_t rate, int cold) const
    {
        const auto it = nsPerFrame.find(std::string(name) + "/" + std::to_string(rate) + "/" +
                                        std::to_string(cold));
        return it == nsPerFrame.end() ? 0.0 : it->second;
    }

    std::map<std::string, double> nsPerFrame;
};

} // namespace

int main(int argc, char** argv)
{
    // Repetitions of different benchmarks take turns, so a busy moment of the
    // machine slows some of each rather than all of one. Arguments given on
    // the command line come later and win.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    char repetitions[] = "--benchmark_repetitions=9";
    args.insert(args.begin() + 1, {interleave, repetitions});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    auto ratio = [](double num, double den) { return den > 0.0 && num > 0.0 ? num / den : 0.0; };
    std::printf("\nprocessFloat L+R, ns per stereo frame (fastest repetition); "
                "plain = scalar baseline, today = the kernels before pairing\n");
    std::printf("%6s %7s %8s %8s %8s %10s %10s %10s %10s %10s\n", "", "rate", "plain", "today",
                "new", "new/today", "new/plain", "todayAVX2", "newAVX2", "AVX2 n/t");
    for (int cold = 0; cold < 2; ++cold)
        for (int64_t rate : kRates)
        {
            const double plain = reporter.get("BM_Plain", rate, cold);
            const double old = reporter.get("BM_Today", rate, cold);
            const double now = reporter.get("BM_New", rate, cold);
            const double old2 = reporter.get("BM_TodayAvx2", rate, cold);
            const double now2 = reporter.get("BM_NewAvx2", rate, cold);
            std::printf("%6s %7lld %8.2f %8.2f %8.2f %10.3f %10.3f %10.2f %10.2f %10.3f\n",
                        cold ? "cold" : "warm", static_cast<long long>(rate), plain, old, now,
                        ratio(now, old), ratio(now, plain), old2, now2, ratio(now2, old2));
        }
    std::printf("\nThe processor against 64-frame chunks, the kernels as they are, ns per stereo "
                "frame (fastest repetition); \"Mid\" runs over whole blocks, \"L+R\" on AVX2 "
                "in chunks, as whole blocks were no faster there\n");
    std::printf("%6s %7s %10s %10s %8s %10s %10s %8s %10s %10s %8s\n", "", "rate", "L+R AVX2 c",
                "proc.", "p/c", "Mid c", "proc.", "p/c", "Mid AVX2 c", "proc.", "p/c");
    for (int cold = 0; cold < 2; ++cold)
        for (int64_t rate : kRates)
        {
            const double c2 = reporter.get("BM_ChunkedAvx2", rate, cold);
            const double w2 = reporter.get("BM_NewAvx2", rate, cold);
            const double cm = reporter.get("BM_ChunkedMid", rate, cold);
            const double wm = reporter.get("BM_NewMid", rate, cold);
            const double cm2 = reporter.get("BM_ChunkedMidAvx2", rate, cold);
            const double wm2 = reporter.get("BM_NewMidAvx2", rate, cold);
            std::printf("%6s %7lld %10.2f %10.2f %8.3f %10.2f %10.2f %8.3f %10.2f %10.2f %8.3f\n",
                        cold ? "cold" : "warm", static_cast<long long>(rate), c2, w2, ratio(w2, c2),
                        cm, wm, ratio(wm, cm), cm2, wm2, ratio(wm2, cm2));
        }
    return 0;
}
