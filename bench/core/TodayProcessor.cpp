/*
 * Feeds two analyzers what the processor's "L+R" path gives them for one host block, once through
 * the scalar analyzers frame by frame and once through one kernel in 64-frame chunks. Both add the
 * same noise value to the left and right of a frame, from a generator seeded alike, and read all
 * levels once per block.
 */
#include "TodayProcessor.h"

#include "AnalyzableSample.h"

#include <algorithm>

PlainStereoProcessor::PlainStereoProcessor(double rate)
{
    a.setSampleRate(rate);
    b.setSampleRate(rate);
    a.setReferenceGain(10.0);
    b.setReferenceGain(10.0);
    noise.seed(12345, 678);
}

void PlainStereoProcessor::processFloat(const float* const* inputs, float* const* outputs,
                                        int32_t frames)
{
    for (int32_t i = 0; i < frames; ++i)
    {
        const float left = inputs[0][i];
        const float right = inputs[1][i];
        const double v = noise.next();
        a.processSample(analyzable(left) + v);
        b.processSample(analyzable(right) + v);
        outputs[1][i] = right;
        outputs[0][i] = left;
    }
    a.getPeakLevels();
    a.getRmsLevels();
    b.getPeakLevels();
    b.getRmsLevels();
}

bool TodayStereoProcessor::setUp(double rate, SlotKernel kernel)
{
    const AnalyzerKernel chosen = todayAnalyzerKernel(kernel);
    // Fails before touching either analyzer when the kernel is not available on this processor.
    if (chosen.block == nullptr) return false;
    for (ThirdOctaveAnalyzer* x : {&a, &b})
    {
        x->kernel = chosen;
        x->setSampleRate(rate);
        x->setReferenceGain(10.0);
    }
    noise.seed(12345, 678);
    return true;
}

void TodayStereoProcessor::processFloat(const float* const* inputs, float* const* outputs,
                                        int32_t frames)
{
    // The raw input is kept because the outputs may be the input buffers, as in the benchmark's
    // in-place calls; the outputs are written from these copies after analysis.
    float rawLeft[kChunkFrames];
    float rawRight[kChunkFrames];
    for (int32_t start = 0; start < frames; start += kChunkFrames)
    {
        // A last partial chunk is shorter: 1000 frames give fifteen chunks of 64 and one of 40.
        const int32_t n = std::min<int32_t>(kChunkFrames, frames - start);
        for (int32_t i = 0; i < n; ++i)
        {
            rawLeft[i] = inputs[0][start + i];
            rawRight[i] = inputs[1][start + i];
            chunkLeft[i] = analyzable(static_cast<double>(rawLeft[i]));
            chunkRight[i] = analyzable(static_cast<double>(rawRight[i]));
        }
        for (int32_t i = 0; i < n; ++i)
        {
            const double v = noise.next();
            chunkLeft[i] = chunkLeft[i] + v;
            chunkRight[i] = chunkRight[i] + v;
        }
        a.processBlock(chunkLeft, n);
        b.processBlock(chunkRight, n);
        for (int32_t i = 0; i < n; ++i)
        {
            outputs[1][start + i] = rawRight[i];
            outputs[0][start + i] = rawLeft[i];
        }
    }
    a.getPeakLevels();
    a.getRmsLevels();
    b.getPeakLevels();
    b.getRmsLevels();
}
