// The vectorised analyzer must give the same bits as the plain one-slot-at-a-
// time analyzer of the benchmark, with every kernel, at every rate family.
#include "ScalarThirdOctaveAnalyzer.h"
#include "ThirdOctaveAnalyzer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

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
    const long burst = static_cast<long>(0.3 * c.rate);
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

TEST(AnalyzerBaseline, EveryKernelMatchesThePlainAnalyzerBitForBit)
{
    const RunCase cases[] = {
        {44100, 3.0, 1},  {46050, 0.5, 0},  {48000, 3.0, 0},  {50000, 0.5, 2},  {80000, 0.5, 0},
        {88200, 1.0, 0},  {96000, 3.0, 1},  {132300, 0.5, 0}, {176400, 0.5, 0}, {192000, 1.0, 0},
        {352800, 0.5, 0}, {384000, 1.0, 0}, {400000, 0.5, 0},
    };
    for (SlotKernel kernel : {SlotKernel::Scalar, SlotKernel::Sse2, SlotKernel::Avx2})
    {
        if (slotTickFunction(kernel) == nullptr)
        {
            std::printf("kernel %d not available on this processor; skipped\n", int(kernel));
            continue;
        }
        for (const RunCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "kernel " << int(kernel) << " rate " << c.rate);
            compareOnNoise(c, kernel);
        }
    }
}

} // namespace
