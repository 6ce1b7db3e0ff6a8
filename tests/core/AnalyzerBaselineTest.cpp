// The vectorised analyzer must give the same bits as the plain one-slot-at-a-
// time analyzer of the benchmark, with every kernel, at every rate family,
// fed sample by sample or in runs.
#include "ScalarThirdOctaveAnalyzer.h"
#include "ThirdOctaveAnalyzer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{

struct RunCase
{
    double rate;
    double seconds;
    int32_t holdMode;
};

// Runs of odd and even lengths, longer and shorter than the analyzer's own
// chunks; 0 stands for sample-by-sample feeding.
constexpr int32_t kRunLengths[] = {0, 1, 3, 64, 65, 700, 7, 512, 0, 129};

void expectSameLevels(ThirdOctaveAnalyzer& fast, ScalarThirdOctaveAnalyzer& plain, long at)
{
    ASSERT_EQ(std::memcmp(fast.getPeakLevels(), plain.getPeakLevels(), kBandSlots * sizeof(double)),
              0)
        << "peaks at sample " << at;
    ASSERT_EQ(std::memcmp(fast.getRmsLevels(), plain.getRmsLevels(), kBandSlots * sizeof(double)),
              0)
        << "RMS at sample " << at;
}

// Noise in bursts with silences between them, so detectors rise, hold and
// release, fed in runs of many lengths; between runs the analyzers are now
// and then cleared, their gain changes, and halfway the hold mode changes.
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
    std::vector<double> run;
    long n = 0;
    for (int step = 0; n < samples; ++step)
    {
        const int32_t length = kRunLengths[step % std::size(kRunLengths)];
        run.resize(std::max<int32_t>(length, 1));
        for (double& x : run)
        {
            seed = seed * 1664525u + 1013904223u;
            const bool loud = ((n + (&x - run.data())) / burst) % 3 != 2;
            x = loud ? (seed / 4294967296.0 - 0.5) * 1.5 : 0.0;
            plain->processSample(x);
        }
        if (length == 0)
            fast->processSample(run[0]);
        else
            fast->processBlock(run.data(), length);
        const long before = n;
        n += static_cast<long>(run.size());

        if (before / 50000 != n / 50000)
        {
            const double gain = 1.0 + (n / 50000) % 5;
            fast->setReferenceGain(gain);
            plain->setReferenceGain(gain);
        }
        if (before / 70001 != n / 70001)
        {
            fast->clear();
            plain->clear();
        }
        if (before < samples / 2 && n >= samples / 2)
        {
            const int32_t mode = (c.holdMode + 1) % 3;
            fast->setHoldMode(mode);
            plain->setHoldMode(mode);
        }
        if (before / 20011 != n / 20011 || n >= samples)
        {
            expectSameLevels(*fast, *plain, n);
            if (testing::Test::HasFatalFailure()) return;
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
    if (analyzerKernel(GetParam()).sample == nullptr)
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
        if (HasFatalFailure()) return;
    }
}

// Without a hold the kernels take a shorter way, but they keep counting the
// ticks since each slot's last new peak: a hold switched on after a long
// silence must release as soon as that count passes the limit.
TEST_P(AnalyzerBaseline, HoldCountersRunOnWithoutAHold)
{
    if (analyzerKernel(GetParam()).sample == nullptr)
        GTEST_SKIP() << "this kernel is not available on this processor";
    constexpr double kRate = 48000;
    auto fast = std::make_unique<ThirdOctaveAnalyzer>();
    auto plain = std::make_unique<ScalarThirdOctaveAnalyzer>();
    fast->setSlotKernel(GetParam());
    fast->setSampleRate(kRate);
    plain->setSampleRate(kRate);
    std::vector<double> signal(static_cast<size_t>(2.6 * kRate), 0.0);
    uint32_t seed = 7;
    for (size_t n = 0; n < static_cast<size_t>(0.1 * kRate); ++n)
    {
        seed = seed * 1664525u + 1013904223u;
        signal[n] = seed / 4294967296.0 - 0.5;
    }
    const size_t switchAt = static_cast<size_t>(1.6 * kRate);
    double peakAtSwitch = 0.0;
    for (size_t n = 0; n < signal.size(); ++n)
    {
        if (n == switchAt)
        {
            plain->setHoldMode(1);
            peakAtSwitch = plain->getPeakLevels()[25];
        }
        plain->processSample(signal[n]);
    }
    fast->processBlock(signal.data(), static_cast<int32_t>(switchAt));
    fast->setHoldMode(1);
    fast->processBlock(signal.data() + switchAt, static_cast<int32_t>(signal.size() - switchAt));
    expectSameLevels(*fast, *plain, static_cast<long>(signal.size()));
    // The case means something only if the hold did end within the run.
    EXPECT_LT(plain->getPeakLevels()[25], peakAtSwitch);
}

std::string kernelName(const testing::TestParamInfo<SlotKernel>& info)
{
    static const char* const kNames[] = {"Best", "Scalar", "Sse2", "Avx2", "Avx512"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Kernels, AnalyzerBaseline,
                         testing::Values(SlotKernel::Scalar, SlotKernel::Sse2, SlotKernel::Avx2,
                                         SlotKernel::Avx512, SlotKernel::Best),
                         kernelName);

} // namespace
