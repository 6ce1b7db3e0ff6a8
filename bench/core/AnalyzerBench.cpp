// ns per input sample of the analyzer (sample by sample, and in runs of a
// host block with the SSE2 and the best kernel) and of the plain scalar
// baseline, and ns per stereo frame of the product processor in "L+R" mode,
// at the rates a host may run. Ends with a table of the speed-ups over the
// baseline, from the fastest repetition of each in this same run.
#include "QorKestrinEffect.h"
#include "ScalarThirdOctaveAnalyzer.h"
#include "ThirdOctaveAnalyzer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int kSamples = 8192;
const double kRates[] = {44100, 48000, 96000, 192000, 384000};

const std::vector<double>& noise()
{
    static const std::vector<double> samples = []
    {
        std::vector<double> s(kSamples);
        uint32_t seed = 1;
        for (double& x : s)
        {
            seed = seed * 1664525u + 1013904223u;
            x = (seed / 4294967296.0 - 0.5) * 0.5;
        }
        return s;
    }();
    return samples;
}

constexpr int kBlock = 512; // a typical host block

template <typename Analyzer>
void analyzerBench(benchmark::State& state, SlotKernel kernel, bool inBlocks)
{
    if constexpr (std::is_same_v<Analyzer, ThirdOctaveAnalyzer>)
    {
        if (analyzerKernel(kernel).sample == nullptr)
        {
            state.SkipWithError("this kernel is not available on this processor");
            return;
        }
    }
    auto analyzer = std::make_unique<Analyzer>();
    if constexpr (std::is_same_v<Analyzer, ThirdOctaveAnalyzer>) analyzer->setSlotKernel(kernel);
    analyzer->setSampleRate(static_cast<double>(state.range(0)));
    const std::vector<double>& in = noise();
    for (auto _ : state)
    {
        if constexpr (std::is_same_v<Analyzer, ThirdOctaveAnalyzer>)
        {
            if (inBlocks)
            {
                for (int start = 0; start < kSamples; start += kBlock)
                    analyzer->processBlock(in.data() + start, kBlock);
                benchmark::DoNotOptimize(analyzer->getPeakLevels());
                continue;
            }
        }
        for (double x : in)
            analyzer->processSample(x);
        benchmark::DoNotOptimize(analyzer->getPeakLevels());
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}

void BM_ScalarBaseline(benchmark::State& state)
{
    analyzerBench<ScalarThirdOctaveAnalyzer>(state, SlotKernel::Scalar, false);
}
void BM_AnalyzerSse2(benchmark::State& state)
{
    analyzerBench<ThirdOctaveAnalyzer>(state, SlotKernel::Sse2, true);
}
void BM_AnalyzerAvx2(benchmark::State& state)
{
    analyzerBench<ThirdOctaveAnalyzer>(state, SlotKernel::Avx2, true);
}
void BM_Analyzer(benchmark::State& state)
{
    analyzerBench<ThirdOctaveAnalyzer>(state, SlotKernel::Best, true);
}
void BM_AnalyzerPerSample(benchmark::State& state)
{
    analyzerBench<ThirdOctaveAnalyzer>(state, SlotKernel::Best, false);
}

void BM_ProcessFloatLR(benchmark::State& state)
{
    auto effect = std::make_unique<QorKestrinEffect>();
    effect->setSampleRate(static_cast<double>(state.range(0)));
    effect->setParameter(1, 0.5); // "L+R"
    std::vector<float> left(kSamples), right(kSamples);
    for (int i = 0; i < kSamples; ++i)
    {
        left[i] = static_cast<float>(noise()[i]);
        right[i] = static_cast<float>(noise()[kSamples - 1 - i]);
    }
    const float* in[2] = {left.data(), right.data()};
    float* out[2] = {left.data(), right.data()};
    for (auto _ : state)
    {
        for (int start = 0; start < kSamples; start += 512)
            effect->processFloat(in, out, 512);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}

void rates(benchmark::internal::Benchmark* b)
{
    for (double rate : kRates)
        b->Arg(static_cast<int64_t>(rate));
    b->Unit(benchmark::kMicrosecond)->MinTime(0.05);
}

BENCHMARK(BM_ScalarBaseline)->Apply(rates);
BENCHMARK(BM_AnalyzerSse2)->Apply(rates);
BENCHMARK(BM_AnalyzerAvx2)->Apply(rates);
BENCHMARK(BM_Analyzer)->Apply(rates);
BENCHMARK(BM_AnalyzerPerSample)->Apply(rates);
BENCHMARK(BM_ProcessFloatLR)->Apply(rates);

// Keeps the console output and notes ns per sample (or frame) of every run.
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
                              (1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit)) / kSamples;
            // The fastest repetition is the one least disturbed by the rest of
            // the machine.
            double& best = nsPerItem[run.run_name.function_name + "/" + run.run_name.args];
            best = best == 0.0 ? ns : std::min(best, ns);
        }
    }

    double get(const std::string& name, double rate) const
    {
        const auto it = nsPerItem.find(name + "/" + std::to_string(static_cast<int64_t>(rate)));
        return it == nsPerItem.end() ? 0.0 : it->second;
    }

    std::map<std::string, double> nsPerItem;
};

const char* bestKernelName()
{
    const AnalyzerKernel best = analyzerKernel(SlotKernel::Best);
    for (SlotKernel k : {SlotKernel::Avx512, SlotKernel::Avx2, SlotKernel::Sse2})
    {
        const AnalyzerKernel candidate = analyzerKernel(k);
        if (candidate.block != nullptr && candidate.block == best.block)
            return k == SlotKernel::Avx512 ? "AVX-512" : k == SlotKernel::Avx2 ? "AVX2" : "SSE2";
    }
    return "scalar";
}

} // namespace

int main(int argc, char** argv)
{
    // Repetitions of different benchmarks take turns, so a busy moment of the
    // machine slows some of each rather than all of one; the fastest of each
    // then compares fairly. Arguments given on the command line come later
    // and win.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    char repetitions[] = "--benchmark_repetitions=9";
    args.insert(args.begin() + 1, {interleave, repetitions});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // ns per input sample (analyzer) or per stereo frame (processFloat), and
    // how many times faster than the baseline each analyzer path runs.
    std::printf("\nFastest of the repetitions, ns per sample; speed-up over the scalar "
                "baseline in brackets\n");
    std::printf("%8s %10s %19s %19s %19s %19s %17s\n", "rate", "baseline", "processSample best",
                "processBlock SSE2", "processBlock AVX2", "processBlock best", "processFloat L+R");
    for (double rate : kRates)
    {
        const double base = reporter.get("BM_ScalarBaseline", rate);
        auto cell = [base](double ns)
        {
            char text[32] = "     not available";
            if (ns > 0.0) std::snprintf(text, sizeof text, "%9.2f (%5.2fx)", ns, base / ns);
            return std::string(text);
        };
        std::printf("%8.0f %10.2f %19s %19s %19s %19s %17.2f\n", rate, base,
                    cell(reporter.get("BM_AnalyzerPerSample", rate)).c_str(),
                    cell(reporter.get("BM_AnalyzerSse2", rate)).c_str(),
                    cell(reporter.get("BM_AnalyzerAvx2", rate)).c_str(),
                    cell(reporter.get("BM_Analyzer", rate)).c_str(),
                    reporter.get("BM_ProcessFloatLR", rate));
    }
    std::printf("best: the kernel this processor gets (%s)\n", bestKernelName());
    return 0;
}
