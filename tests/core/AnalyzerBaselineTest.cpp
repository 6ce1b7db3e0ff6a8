// The vectorised analyzer must give the same bits as the plain one-slot-at-a-
// time analyzer of the benchmark, with every kernel, at every rate family.
#include "ScalarThirdOctaveAnalyzer.h"
#include "ThirdOctaveAnalyzer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace
{

struct RunCase
{
    double rate;
    double seconds;
    int32_t holdMode;
};

// Noise in bursts with silences between them, so detectors rise, hold and
// release; now and then the analyzers are cleared or their gain changes.
void compareOnNoise(const RunCase& c, SlotKernel kernel)
{
    auto fast = std::make_unique<ThirdOctaveAnalyzer>();
    auto plain = std::make_unique<ScalarThirdOctaveAnalyzer>();
    fast->setSlotKernel(kernel);
    fast->setSampleRate(c.rate);
    plain->setSampleRate(c.rate);
    fast->setHoldMode(c.holdMode);
    plain->setHoldMode(c.holdMode);

    uint32_t seed = 0x2545F491u;
    const long samples = static_cast<long>(c.seconds * c.rate);
    const long burst = static_cast<long>(0.05 * c.rate);
    for (long n = 0; n < samples; ++n)
    {
        seed = seed * 1664525u + 1013904223u;
        const bool loud = (n / burst) % 3 != 2;
        const double x = loud ? (seed / 4294967296.0 - 0.5) * 1.5 : 0.0;
        fast->processSample(x);
        plain->processSample(x);
        if (n % 50000 == 49999)
        {
            const double gain = 1.0 + (n / 50000) % 5;
            fast->setReferenceGain(gain);
            plain->setReferenceGain(gain);
        }
        if (n % 70001 == 70000)
        {
            fast->clear();
            plain->clear();
        }
        if (n % 20011 == 0 || n == samples - 1)
        {
            ASSERT_EQ(std::memcmp(fast->getPeakLevels(), plain->getPeakLevels(),
                                  kBandSlots * sizeof(double)),
                      0)
                << "peaks at sample " << n;
            ASSERT_EQ(std::memcmp(fast->getRmsLevels(), plain->getRmsLevels(),
                                  kBandSlots * sizeof(double)),
                      0)
                << "RMS at sample " << n;
        }
    }
}

class AnalyzerBaseline : public testing::TestWithParam<SlotKernel>
{
};

// Hold mode 0 releases on every tick after a new peak, so both ways of the
// hold logic run in every case; the other modes only move the limit.
TEST_P(AnalyzerBaseline, MatchesThePlainAnalyzerBitForBit)
{
    if (analyzerSampleFunction(GetParam()) == nullptr)
        GTEST_SKIP() << "this kernel is not available on this processor";
    const RunCase cases[] = {
        {44100, 0.25, 1},  {46050, 0.25, 0},  {48000, 3.0, 1},   {50000, 0.25, 2},
        {80000, 0.25, 0},  {88200, 0.25, 0},  {96000, 0.25, 1},  {132300, 0.25, 0},
        {176400, 0.25, 0}, {192000, 0.25, 0}, {352800, 0.25, 0}, {384000, 0.25, 2},
        {400000, 0.25, 0},
    };
    for (const RunCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate);
        compareOnNoise(c, GetParam());
    }
}

std::string kernelName(const testing::TestParamInfo<SlotKernel>& info)
{
    static const char* const kNames[] = {"Best", "Scalar", "Sse2", "Avx2"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Kernels, AnalyzerBaseline,
                         testing::Values(SlotKernel::Scalar, SlotKernel::Sse2, SlotKernel::Avx2,
                                         SlotKernel::Best),
                         kernelName);

} // namespace
