// Cost of the VST3 processor around the product processor: one host block
// through QorVST3EffectWrapper::process (parameter queues, hand-off, output
// parameters and heartbeat) beside the product processor called directly
// with the same block and the same output reads, and the binding once more
// without the output parameters. Prints the ratios.

#include "HostParameterChanges.h"
#include "ParameterTable.h"
#include "QorKestrinEffect.h"
#include "QorVST3EffectWrapper.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// Every benchmark here processes one block of this many frames per iteration, and items processed
// and the nanoseconds per frame in main are both divided by it.
constexpr int kFrames = 512;
constexpr double kRate = 48000.0;

// A fixed stereo test block, built the same way in every benchmark, so the direct and the binding
// runs process identical samples.
struct Signal
{
    Signal() : left(kFrames), right(kFrames), outLeft(kFrames), outRight(kFrames)
    {
        uint32_t seed = 12345;
        for (int i = 0; i < kFrames; ++i)
        {
            // A linear congruential step: the same seed gives the same 512 samples on every run.
            seed = seed * 1664525u + 1013904223u;
            // The top 24 bits divided by 2^24 fall in [0, 1), minus 0.5 in [-0.5, 0.5); a seed of
            // 0x80000000, for example, gives 8388608 / 16777216 - 0.5 = 0.
            left[i] = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
            // The right channel is the left one negated.
            right[i] = -left[i];
        }
    }
    std::vector<float> left, right, outLeft, outRight;
};

void BM_ProductDirect(benchmark::State& state)
{
    QorKestrinEffect effect(BypassFeed::DelayedInput);
    effect.setSampleRate(kRate);
    Signal signal;
    const float* in[2] = {signal.left.data(), signal.right.data()};
    float* out[2] = {signal.outLeft.data(), signal.outRight.data()};
    for (auto _ : state)
    {
        // The same single change the binding's input queue carries each block, so both sides do
        // the same parameter work.
        effect.setParameter(1, 0.5);
        effect.processFloat(in, out, kFrames);
        double sum = 0.0;
        // Reads every output parameter index from the sample-rate output through the last band
        // meter; the sum goes to DoNotOptimize so the reads are not dropped.
        for (int index = kParamSampleRateOut; index <= kParamLastBandMeter; ++index)
        {
            double value = 0.0;
            if (effect.getOutputParameter(index, &value)) sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

// With outputs true the host takes the output parameters, as hosts do;
// without, the processor skips publishing them, which shows what that costs.
void bindingProcess(benchmark::State& state, bool outputs)
{
    HostApplication context;
    // The false passed to IPtr adopts the object's initial reference instead of adding another
    // one.
    IPtr<Brelvik::QorVST3EffectWrapper> processor(new Brelvik::QorVST3EffectWrapper(), false);
    processor->initialize(&context);
    // Realtime mode, 32-bit float samples, at most 512 frames per block, 48 kHz; this setup has to
    // come before setActive.
    ProcessSetup setup{kRealtime, kSample32, kFrames, kRate};
    processor->setupProcessing(setup);
    processor->setActive(true);
    Signal signal;
    float* in[2] = {signal.left.data(), signal.right.data()};
    float* out[2] = {signal.outLeft.data(), signal.outRight.data()};
    AudioBusBuffers inBus, outBus;
    inBus.numChannels = outBus.numChannels = 2;
    inBus.channelBuffers32 = in;
    outBus.channelBuffers32 = out;
    QorTestHost::HostParameterChanges inChanges, outChanges;
    ProcessData data;
    data.numSamples = kFrames;
    data.numInputs = data.numOutputs = 1;
    data.inputs = &inBus;
    data.outputs = &outBus;
    data.inputParameterChanges = &inChanges;
    // A null output queue is the "without outputs" case.
    data.outputParameterChanges = outputs ? &outChanges : nullptr;
    for (auto _ : state)
    {
        // Both queues are emptied before each block so they do not grow across iterations; the one
        // input change is at sample offset 0.
        inChanges.clear();
        inChanges.addChange(1, 0, 0.5);
        outChanges.clear();
        processor->process(data);
        benchmark::DoNotOptimize(outChanges.getParameterCount());
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    // Torn down in the reverse order of the setup above.
    processor->setActive(false);
    processor->terminate();
}

void BM_BindingProcess(benchmark::State& state)
{
    bindingProcess(state, true);
}

void BM_BindingWithoutOutputs(benchmark::State& state)
{
    bindingProcess(state, false);
}

BENCHMARK(BM_ProductDirect);
BENCHMARK(BM_BindingProcess);
BENCHMARK(BM_BindingWithoutOutputs);

// Prints the usual console table, then keeps the nanoseconds per frame of each run by benchmark
// name, so main can form ratios once every benchmark has finished.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            // Aggregate rows such as means and medians, and runs without iterations, are not
            // recorded.
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            // The adjusted time is per iteration in the run's unit; 1e9 divided by that unit's
            // multiplier converts it to ns. For example 10 in microseconds gives 10 * 1e3 = 10000
            // ns, and / 512 that is about 19.5 ns per frame.
            nsPerFrame[run.benchmark_name()] =
                run.GetAdjustedRealTime() *
                (1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit)) / kFrames;
        }
    }
    std::map<std::string, double> nsPerFrame;
};
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // A name that did not run, for example because it was filtered out, reads as 0 through
    // operator[], and the ratio guards then print 0 instead of dividing by zero.
    const double direct = reporter.nsPerFrame["BM_ProductDirect"];
    const double binding = reporter.nsPerFrame["BM_BindingProcess"];
    std::printf("\nproduct direct %.2f ns/frame, through the VST3 processor %.2f ns/frame, "
                "ratio %.3f\n",
                direct, binding, direct > 0.0 ? binding / direct : 0.0);
    // The binding with outputs minus the binding without them is the cost of publishing the output
    // parameters, also shown as a share of the full binding.
    const double silent = reporter.nsPerFrame["BM_BindingWithoutOutputs"];
    std::printf("publishing the output parameters %.2f ns/frame (%.3f of the VST3 processor)\n",
                binding - silent, binding > 0.0 ? (binding - silent) / binding : 0.0);
    return 0;
}
