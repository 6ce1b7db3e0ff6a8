#include "ThirdOctaveAnalyzer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{

constexpr double kPi = 3.14159265358979323846;
constexpr double kFloor = 0.00017634462047391155;

struct PrintedRow
{
    double baseRate;
    int set;
    double b0, b1, b2, a1, a2, a3, a4;
};

TEST(BandpassDesign, MatchesThePublishedRows)
{
    const PrintedRow rows[] = {
        {44100.0, 17, 0.003301926442, -0.01230950377, 0.01801643148, -3.925637365, 5.818986134,
         -3.859576389, 0.9666313901},
        {48000.0, 17, 0.003276373459, -0.01234624775, 0.01814066007, -3.934663498, 5.839440731,
         -3.873789192, 0.9693001966},
        {44100.0, 30, 0.05122744135, 0.008947561835, -0.08455640135, 3.275823309, 4.11508339,
         2.383111672, 0.5449133786},
    };
    for (const PrintedRow& r : rows)
    {
        const BandpassCoefficients c = designThirdOctaveBandpass(r.baseRate, r.set);
        const double expected[10] = {r.b0, r.b1, r.b2, r.b1, r.b0, 1.0, r.a1, r.a2, r.a3, r.a4};
        const double actual[10] = {c.b[0], c.b[1], c.b[2], c.b[3], c.b[4],
                                   c.a[0], c.a[1], c.a[2], c.a[3], c.a[4]};
        for (int i = 0; i < 10; ++i)
            EXPECT_NEAR(actual[i], expected[i], 5e-8 * std::fabs(expected[i]))
                << r.baseRate << " set " << r.set << " coefficient " << i;
    }
}

TEST(BandpassDesign, EverySetPeaksNearUnityAtItsCentre)
{
    // The pass-band ripple is 0.4 dB, so each centre sees between -0.4 and 0 dB.
    for (double rate : {44100.0, 48000.0})
        for (int j = 0; j < kCoefficientSets; ++j)
        {
            const BandpassCoefficients c = designThirdOctaveBandpass(rate, j);
            const double w = 2.0 * kPi * thirdOctaveCentre(j) / rate;
            double nr = 0, ni = 0, dr = 0, di = 0;
            for (int n = 0; n < 5; ++n)
            {
                nr += c.b[n] * std::cos(n * w);
                ni -= c.b[n] * std::sin(n * w);
                dr += c.a[n] * std::cos(n * w);
                di -= c.a[n] * std::sin(n * w);
            }
            const double gainDb = 10.0 * std::log10((nr * nr + ni * ni) / (dr * dr + di * di));
            if (rate == 44100.0 && j == 30) continue; // its upper edge is capped below Nyquist
            EXPECT_GT(gainDb, -0.45) << rate << " set " << j;
            EXPECT_LT(gainDb, 0.01) << rate << " set " << j;
        }
}

std::unique_ptr<ThirdOctaveAnalyzer> analyzerAt(double rate)
{
    auto a = std::make_unique<ThirdOctaveAnalyzer>();
    a->setSampleRate(rate);
    return a;
}

struct RateCase
{
    double rate;
    int decimation;
    bool family441;
};

TEST(ThirdOctaveAnalyzer, DecimationAndFamilyByRate)
{
    const RateCase cases[] = {
        {44100, 1, true},   {46050, 1, true},   {48000, 1, false},  {50000, 1, false},
        {79999, 1, false},  {80000, 2, true},   {88200, 2, true},   {96000, 2, false},
        {132300, 3, true},  {176400, 4, true},  {192000, 4, false}, {352800, 8, true},
        {384000, 8, false}, {400000, 10, true},
    };
    for (const RateCase& c : cases)
    {
        auto a = analyzerAt(c.rate);
        EXPECT_EQ(a->decimation, c.decimation) << c.rate;
        EXPECT_EQ(a->family441 == 1, c.family441) << c.rate;
        // The 22 kHz input low-pass runs only above 80000 Hz.
        a->processSample(1.0);
        EXPECT_EQ(a->inputLowPass[0].x1 != 0.0, c.rate > 80000) << c.rate;
    }
}

// Slot 17 sees a 1000 Hz sine close to its level less the ripple, the
// neighbours a little, the rest almost nothing.
TEST(ThirdOctaveAnalyzer, SineOf1000HzAt48k)
{
    auto a = analyzerAt(48000);
    for (int n = 0; n < 3 * 48000; ++n)
        a->processSample(0.1 * std::sin(2.0 * kPi * 1000.0 * n / 48000.0));
    const double* rms = a->getRmsLevels();
    const double* peak = a->getPeakLevels();
    EXPECT_NEAR(rms[17], 0.102, 0.002);
    EXPECT_NEAR(rms[16], 0.018, 0.003);
    EXPECT_NEAR(rms[18], 0.022, 0.003);
    for (int i = 0; i < kBandSlots; ++i)
    {
        if (i < 16 || i > 18)
        {
            EXPECT_LT(rms[i], 0.007) << i;
        }
    }
    EXPECT_GT(peak[17], 0.088);
    EXPECT_LT(peak[17], 0.103);
}

TEST(ThirdOctaveAnalyzer, FirstSampleTicksAccordingToDecimation)
{
    // The decimation counter starts at 3: the first sample ticks the upper
    // slots only when D <= 4; the low-group counter starts at 7, so the first
    // decimated sample also ticks the lower slots.
    for (double rate : {48000.0, 192000.0, 200000.0})
    {
        auto a = analyzerAt(rate);
        a->processSample(1.0);
        const bool ticks = a->decimation <= 4;
        EXPECT_EQ(a->slots.upperInputs[3] != 0.0, ticks) << rate;
        EXPECT_EQ(a->slots.lowInputs[3] != 0.0, ticks) << rate;
    }
}

TEST(ThirdOctaveAnalyzer, ClearVersusReset)
{
    auto a = analyzerAt(48000);
    for (int i = 0; i < kBandSlots; ++i)
    {
        EXPECT_EQ(a->getPeakLevels()[i], 0.00001);
        EXPECT_EQ(a->getRmsLevels()[i], std::sqrt(0.00001) * 1.4142);
    }
    for (int n = 0; n < 4800; ++n)
        a->processSample(0.5 * std::sin(n * 0.3));
    const double filterState = a->slots.yHistory[0][25];
    const double firstStage = a->slots.firstStage[25];
    a->clear();
    for (int i = 0; i < kBandSlots; ++i)
    {
        EXPECT_EQ(a->getPeakLevels()[i], 0.0);
        EXPECT_EQ(a->getRmsLevels()[i], 0.0);
    }
    // What clear leaves alone lets the analyzer resume where it was.
    EXPECT_EQ(a->slots.yHistory[0][25], filterState);
    EXPECT_EQ(a->slots.firstStage[25], firstStage);

    a->setReferenceGain(3.0);
    a->setHoldMode(2);
    a->setSampleRate(48000);
    EXPECT_EQ(a->slots.yHistory[0][25], 0.0);
    EXPECT_EQ(a->getPeakLevels()[25], 0.00001);
    EXPECT_EQ(a->referenceGain, 3.0);
    EXPECT_EQ(a->holdMode, 2);
}

// Runs a burst into the slot's band, then silence, and returns the number
// of input samples from the slot's last new peak to the first fall of its
// held peak.
long samplesFromLastPeakToRelease(ThirdOctaveAnalyzer& a, int slot, double rate)
{
    const double f =
        thirdOctaveCentre(slot) * (rate / a.decimation) / (a.family441 ? 44100.0 : 48000.0);
    long lastPeak = -1;
    double peak = 0.0;
    for (long n = 0; n < long(3 * rate); ++n)
    {
        a.processSample(n < long(0.1 * rate) ? 0.5 * std::sin(2.0 * kPi * f * n / rate) : 0.0);
        const double now = a.slots.heldPeak[slot];
        const bool ticked =
            a.decimationCounter == 0 && (slot >= kLowSlots || a.lowGroupCounter == 0);
        if (ticked && a.slots.holdCounter[slot] == 0.0)
            lastPeak = n;
        else if (now < peak)
            return n - lastPeak;
        peak = now;
    }
    return -1;
}

TEST(ThirdOctaveAnalyzer, HoldKeepsPeaksTwoSecondsInLowAndHighSlots)
{
    // At 96 kHz the upper slots tick every 2nd sample and the lower ones
    // every 16th; both release on the first tick after the hold limit.
    const std::pair<int, long> slots[] = {{5, (12000 + 1) * 16}, {25, (96000 + 1) * 2}};
    for (const auto& s : slots)
    {
        auto a = analyzerAt(96000);
        a->setHoldMode(1);
        EXPECT_EQ(samplesFromLastPeakToRelease(*a, s.first, 96000), s.second) << "slot " << s.first;
    }
    auto a = analyzerAt(96000);
    EXPECT_EQ(samplesFromLastPeakToRelease(*a, 25, 96000), 2) << "without hold";
}

TEST(ThirdOctaveAnalyzer, HoldLimitsPerGroup)
{
    auto a = analyzerAt(96000);
    a->setHoldMode(1);
    EXPECT_EQ(a->upperHoldLimit, 96000);
    EXPECT_EQ(a->lowHoldLimit, 12000);
    a->setHoldMode(2);
    EXPECT_EQ(a->upperHoldLimit, 480000);
    EXPECT_EQ(a->lowHoldLimit, 60000);
    a->setHoldMode(0);
    EXPECT_EQ(a->upperHoldLimit, 0);
}

TEST(ThirdOctaveAnalyzer, EqualValueRestartsTheHold)
{
    auto a = analyzerAt(48000);
    a->setHoldMode(1);
    // Slot 31 passes nothing, so every tick sees exactly the floor value.
    for (int n = 0; n < 10; ++n)
        a->processSample(0.0);
    EXPECT_EQ(a->slots.heldPeak[31], kFloor);
    EXPECT_EQ(a->slots.holdCounter[31], 0.0);
}

TEST(ThirdOctaveAnalyzer, FiltersFlushDenormalsToZero)
{
    auto a = analyzerAt(96000);
    for (int n = 0; n < 9600; ++n)
        a->processSample(0.3 * std::sin(n * 0.05));
    // Without the flush the filters would pass through subnormal numbers
    // within the first two seconds, each for a few milliseconds.
    for (int n = 0; n < 2 * 96000; ++n)
    {
        a->processSample(0.0);
        if (n % 64 != 0) continue;
        for (int slot = 0; slot < kBandSlots; ++slot)
            for (double y : {a->slots.yHistory[0][slot], a->slots.yHistory[1][slot],
                             a->slots.yHistory[2][slot], a->slots.yHistory[3][slot]})
                ASSERT_NE(std::fpclassify(y), FP_SUBNORMAL) << "slot " << slot;
        for (const BiquadSection& q : a->inputLowPass)
            ASSERT_NE(std::fpclassify(q.y1), FP_SUBNORMAL);
        for (const BiquadSection& q : a->decimatedLowPass)
            ASSERT_NE(std::fpclassify(q.y1), FP_SUBNORMAL);
    }
}

TEST(ThirdOctaveAnalyzer, SilenceDecaysTowardsTheFloor)
{
    auto a = analyzerAt(44100);
    for (int n = 0; n < 4410; ++n)
        a->processSample(0.005 * std::sin(n * 0.2));
    for (int n = 0; n < 12 * 44100; ++n)
        a->processSample(0.0);
    const double* peak = a->getPeakLevels();
    const double* rms = a->getRmsLevels();
    for (int i = 0; i < kBandSlots; ++i)
    {
        EXPECT_NEAR(peak[i], kFloor, kFloor * 1e-3) << i;
        EXPECT_NEAR(rms[i], kFloor * 1.4142, kFloor * 1e-3) << i;
    }
}

} // namespace
