#pragma once
// The two yardsticks of the processor benchmark, both doing what the
// processor's "L+R" analyze path does with one host block: the plain scalar
// analyzers fed frame by frame, and the kernels as they were before both
// analyzers ran side by side, fed in chunks of 64 frames through copies.

#include "NoiseGenerator.h"
#include "ScalarThirdOctaveAnalyzer.h"
#include "ThirdOctaveAnalyzer.h"

#include <cstdint>

AnalyzerKernel todayAnalyzerKernel(SlotKernel kernel);

struct PlainStereoProcessor
{
    ScalarThirdOctaveAnalyzer a;
    ScalarThirdOctaveAnalyzer b;
    NoiseGenerator noise;

    explicit PlainStereoProcessor(double rate);
    void processFloat(const float* const* inputs, float* const* outputs, int32_t frames);
};

struct TodayStereoProcessor
{
    static constexpr int kChunkFrames = 64;
    ThirdOctaveAnalyzer a;
    ThirdOctaveAnalyzer b;
    NoiseGenerator noise;
    double chunkLeft[kChunkFrames];
    double chunkRight[kChunkFrames];

    // False when the kernel is not available on this processor.
    bool setUp(double rate, SlotKernel kernel);
    void processFloat(const float* const* inputs, float* const* outputs, int32_t frames);
};
