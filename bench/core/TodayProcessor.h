#pragma once
// The yardsticks of the processor benchmark, all doing what the processor's
// analyze path does with one host block: the plain scalar analyzers fed
// frame by frame ("L+R"), and the kernels fed in chunks of 64 frames through
// copies, as the processor did before it ran them over whole blocks (the
// kernels as they were before both analyzers ran side by side, or as they
// are; "L+R" or "Mid").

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

    bool mid = false; // "Mid": A takes (left + right) / 2, B is cleared

    // False when the kernel is not available on this processor.
    bool setUp(double rate, SlotKernel kernel);
    // The same with the kernels as they are.
    bool setUpCurrent(double rate, SlotKernel kernel);
    void processFloat(const float* const* inputs, float* const* outputs, int32_t frames);
};
