#pragma once
// What the AAX host tests share: the loaded bundle, signals and the product
// identifiers as a host sees them.

#include "AaxHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace AaxTestHost
{

constexpr AAX_CTypeID kMono = AAX_FourCC("Qokm");
constexpr AAX_CTypeID kStereo = AAX_FourCC("Qoks");
constexpr AAX_CTypeID kMonoToStereo = AAX_FourCC("Qokx");
constexpr AAX_CTypeID kAllChunk = AAX_FourCC("All ");
constexpr AAX_CTypeID kControlsChunk = AAX_FourCC("elck");

// The bundle, loaded once per test binary.
Module& bundle();

// Custom meter k (output parameter 24 + k) as the host reads it.
inline float customMeter(const Instance& instance, int k)
{
    return instance.tap(k + 2);
}

std::vector<float> sine(double frequency, double rate, int frames, double amplitude = 0.5);
std::vector<float> noise(int frames, unsigned seed);

// A chunk buffer of the size the plug-in reports, filled by it.
std::vector<char> getChunk(AAX_IEffectParameters& parameters, AAX_CTypeID id, AAX_Result* result);
// A chunk with the given data.
std::vector<char> makeChunk(AAX_CTypeID id, const void* data, int32_t size);
inline const AAX_SPlugInChunk* asChunk(const std::vector<char>& bytes)
{
    return reinterpret_cast<const AAX_SPlugInChunk*>(bytes.data());
}

// Decoded peak level of a packed band meter value.
double packedPeak(double packed);

class AaxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!bundle().collection()) GTEST_SKIP() << "the AAX bundle could not be loaded";
    }
};

} // namespace AaxTestHost

namespace AaxTestHost
{
// The transport record as the plug-in keeps it (the VST 2.4 layout).
struct VstTimeInfoView
{
    double samplePos, sampleRate, nanoSeconds, ppqPos, tempo, barStartPos, cycleStartPos,
        cycleEndPos;
    int32_t timeSigNumerator, timeSigDenominator, smpteOffset, smpteFrameRate, samplesToNextClock,
        flags;
};
static_assert(sizeof(VstTimeInfoView) == 88, "VST 2.4 layout");
} // namespace AaxTestHost
