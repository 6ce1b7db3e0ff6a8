/*
 * Unit tests for QorKestrinEffect's setup paths: rate limiting, delay length, defaults, parameter
 * mapping and limiting, meter packing, output indices, the activity output and message parsing,
 * with two checks of the random and noise generators. Each effect test builds its own instance
 * through makeEffect, so no state carries over between tests. The activity test installs testTicks
 * as the effect's tick source, so it moves time by hand through gTicks.
 */
#include "NoiseGenerator.h"
#include "PackedBandMeter.h"
#include "QorKestrinEffect.h"
#include "RandGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace
{

// Fed as hostile inputs; every setter below is expected to turn these into an in-range value.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

std::unique_ptr<QorKestrinEffect> makeEffect(BypassFeed feed = BypassFeed::ClearAnalyzers)
{
    return std::make_unique<QorKestrinEffect>(feed);
}

// One rate request: what setSampleRate should return and what sampleRate() should read afterwards.
struct RateCase
{
    double requested;
    double stored;
    bool accepted;
};

TEST(QorKestrinEffect, SampleRateIsLimitedToTheSupportedRange)
{
    // Refused rates do not keep the previous rate: below the range or non-finite gives 44100, and
    // above it gives 384000, not the 400000 maximum. For example, 0 after 44100 stores 44100, and
    // 500000 stores 384000.
    const RateCase cases[] = {
        {22050, 44100, false}, {500000, 384000, false}, {400000, 400000, true},
        {44100, 44100, true},  {0, 44100, false},       {-48000, 44100, false},
        {kNaN, 44100, false},  {kInf, 44100, false},    {-kInf, 44100, false},
        {96000, 96000, true},
    };
    auto effect = makeEffect();
    for (const RateCase& c : cases)
    {
        EXPECT_EQ(effect->setSampleRate(c.requested), c.accepted) << c.requested;
        EXPECT_EQ(effect->sampleRate(), c.stored) << c.requested;
        double out = -1;
        // Output 24 reports the stored rate in millionths, so 96000 reads back as 0.096.
        EXPECT_TRUE(effect->getOutputParameter(24, &out));
        EXPECT_DOUBLE_EQ(out, c.stored * 1e-6);
        EXPECT_EQ(effect->analyzerA().sampleRate, c.stored);
    }
}

TEST(QorKestrinEffect, DelayLengthIsOddAndFollowsTheRate)
{
    const std::pair<double, int> cases[] = {{44100, 29}, {48000, 33}, {96000, 65}, {384000, 257}};
    auto effect = makeEffect();
    for (const auto& c : cases)
    {
        // One instance runs through the rates in turn, so each length must follow only the current
        // rate, never an earlier one.
        effect->setSampleRate(c.first);
        EXPECT_EQ(effect->delayLength(), c.second) << c.first;
    }
}

TEST(QorKestrinEffect, ConstructionGivesTheDefaults)
{
    auto effect = makeEffect();
    EXPECT_EQ(effect->sampleRate(), 48000);
    EXPECT_EQ(effect->inState(), 1);
    EXPECT_EQ(effect->channelMode(), 2);
    EXPECT_DOUBLE_EQ(effect->referenceGain(), 10.0);
    EXPECT_EQ(effect->holdMode(), 0);
    EXPECT_EQ(effect->getLatencySamples(), 0);
    EXPECT_EQ(effect->getTailSamples(), 0);
    EXPECT_TRUE(effect->canProcessFloat());
    EXPECT_TRUE(effect->canProcessDouble());
    // Every band slot starts with a peak level of 0.0001.
    for (int slot = 0; slot < kBandSlots; ++slot)
        EXPECT_EQ(effect->peakLevels()[slot], 0.0001);
}

TEST(QorKestrinEffect, ParameterMappingAndLimiting)
{
    auto effect = makeEffect();
    // The step from mode 1 to 2 lies between 0.37 and 0.375. Values outside 0..1 are limited to
    // the end modes, and NaN gives mode 0.
    const std::pair<double, int> channels[] = {{0.5, 2}, {0.375, 2}, {0.37, 1}, {0.0, 0},
                                               {1.0, 4}, {-3.0, 0},  {9.0, 4},  {kNaN, 0}};
    for (const auto& c : channels)
    {
        effect->setParameter(1, c.first);
        EXPECT_EQ(effect->channelMode(), c.second) << c.first;
    }

    // Index 4 maps 0 to a gain of 100 and 1 to a gain of 1, and pushes it into both analyzers. NaN
    // is treated like 0.
    effect->setParameter(4, 0.0);
    EXPECT_DOUBLE_EQ(effect->referenceGain(), 100.0);
    EXPECT_DOUBLE_EQ(effect->analyzerA().referenceGain, 100.0);
    effect->setParameter(4, 1.0);
    EXPECT_DOUBLE_EQ(effect->referenceGain(), 1.0);
    EXPECT_DOUBLE_EQ(effect->analyzerB().referenceGain, 1.0);
    effect->setParameter(4, kNaN);
    EXPECT_DOUBLE_EQ(effect->referenceGain(), 100.0);

    // 0.2 still gives mode 0 and 0.25 gives mode 1. The value 7 is limited to mode 2, and every
    // value reaches both analyzers.
    const std::pair<double, int> holds[] = {{0.25, 1}, {0.75, 2}, {0.2, 0}, {7.0, 2}, {kNaN, 0}};
    for (const auto& c : holds)
    {
        effect->setParameter(9, c.first);
        EXPECT_EQ(effect->holdMode(), c.second) << c.first;
        EXPECT_EQ(effect->analyzerA().holdMode, c.second);
        EXPECT_EQ(effect->analyzerB().holdMode, c.second);
    }

    effect->setParameter(0, 0.49);
    EXPECT_EQ(effect->inState(), 0);
    effect->setParameter(0, 0.5);
    EXPECT_EQ(effect->inState(), 1);

    // Placeholders, notifications and indices out of range change nothing.
    for (int32_t index : {5, 6, 24, 76, 119, -1, 1000000})
        effect->setParameter(index, 0.0);
    // inState still reads 1 from the 0.5 call, and channelMode still reads 0 from the NaN case
    // above.
    EXPECT_EQ(effect->inState(), 1);
    EXPECT_EQ(effect->channelMode(), 0);

    // Parameters survive a change of rate.
    effect->setSampleRate(96000);
    // A rate change rebuilds the analyzers, yet they keep the hold mode and gain set earlier.
    EXPECT_EQ(effect->holdMode(), 0);
    EXPECT_EQ(effect->analyzerA().holdMode, 0);
    EXPECT_DOUBLE_EQ(effect->analyzerA().referenceGain, 100.0);
}

TEST(PackedBandMeter, CodesAndPackingExtremes)
{
    // Codes run 0..1023. Levels of 16 and above saturate, 1.0 gives 512, and negatives and NaN
    // give 0.
    EXPECT_EQ(bandMeterCode(16.0), 1023);
    EXPECT_EQ(bandMeterCode(1e9), 1023);
    EXPECT_EQ(bandMeterCode(1.0), 512);
    EXPECT_EQ(bandMeterCode(0.0001), 51);
    EXPECT_EQ(bandMeterCode(-1.0), 0);
    EXPECT_EQ(bandMeterCode(kNaN), 0);
    // The packed value is a 20-bit number divided by 1048575. The first level's code sits in the
    // low 10 bits, so 16 with 0 gives 1023/1048575.
    EXPECT_EQ(packBandMeter(16.0, 0.0), 1023.0 / 1048575.0);
    EXPECT_EQ(packBandMeter(20.0, 0.0), 1023.0 / 1048575.0);
    EXPECT_EQ(packBandMeter(16.0, 16.0), 1.0);
    EXPECT_EQ(packBandMeter(0.0, 0.0), 0.0);
    // Decoding: rounding back to an integer, the low 10 bits hold 512 for 1.0 and the high bits
    // hold 51 for 0.0001.
    const double packed = packBandMeter(1.0, 0.0001);
    const long n = static_cast<long>(packed * 1048575.0 + 0.5);
    EXPECT_EQ(n % 1024, 512);
    EXPECT_EQ(n / 1024, 51);
}

TEST(QorKestrinEffect, OutputIndices)
{
    auto effect = makeEffect();
    // Unknown indices return false yet clamp the caller's value into 1e-15..1, so -3 becomes 1e-15
    // and 5 becomes 1.0.
    for (int32_t index : {23, 58, -1, 76, 1 << 30})
    {
        double v = -3.0;
        EXPECT_FALSE(effect->getOutputParameter(index, &v)) << index;
        EXPECT_EQ(v, 1e-15) << index;
        v = 5.0;
        EXPECT_FALSE(effect->getOutputParameter(index, &v));
        EXPECT_EQ(v, 1.0);
    }
    // A null destination makes both the rate and the activity outputs return false.
    EXPECT_FALSE(effect->getOutputParameter(24, nullptr));
    EXPECT_FALSE(effect->getOutputParameter(25, nullptr));
    // The 32 meter outputs each read back as the packed pair of default peaks.
    for (int32_t index = 26; index <= 57; ++index)
    {
        double v = -1;
        EXPECT_TRUE(effect->getOutputParameter(index, &v));
        EXPECT_EQ(v, packBandMeter(0.0001, 0.0001));
    }
}

// Time as the effect sees it, through testTicks.
uint32_t gTicks = 0;
uint32_t testTicks()
{
    return gTicks;
}

TEST(QorKestrinEffect, ActivityFollowsBlocksAndTheTickCount)
{
    // Starts 256 ticks below the wrap, so the later steps cross from 0xFFFFFFFF to 0.
    gTicks = 0xFFFFFF00u; // also crosses the 32-bit wrap
    auto effect = makeEffect();
    effect->setTickSource(testTicks);
    effect->reset();

    double v = -1;
    // The first read after a reset returns true with 1.0. The next, with nothing new, returns
    // false and leaves the caller's value untouched.
    EXPECT_TRUE(effect->getOutputParameter(25, &v)); // first read after a reset
    EXPECT_EQ(v, 1.0);
    v = 0.5;
    EXPECT_FALSE(effect->getOutputParameter(25, &v));
    EXPECT_EQ(v, 0.5);

    const double* none[2] = {nullptr, nullptr};
    double* noneOut[2] = {nullptr, nullptr};
    // An empty block still counts: 100 ticks later the output reads true with 1.0.
    effect->processDouble(none, noneOut, 0); // an empty block is activity too
    gTicks += 100;
    EXPECT_TRUE(effect->getOutputParameter(25, &v));
    EXPECT_EQ(v, 1.0);

    // 350 ticks after the block nothing is reported. At 351 the output reads 1e-15 for idle, and
    // later reads keep returning true with 1e-15.
    gTicks += 250;
    EXPECT_FALSE(effect->getOutputParameter(25, &v));
    gTicks += 1;
    EXPECT_TRUE(effect->getOutputParameter(25, &v));
    EXPECT_EQ(v, 1e-15);
    gTicks += 5000;
    EXPECT_TRUE(effect->getOutputParameter(25, &v));
    EXPECT_EQ(v, 1e-15);

    // A bypassed block counts as activity just like a processed one.
    effect->bypassDouble(none, noneOut, 0);
    EXPECT_TRUE(effect->getOutputParameter(25, &v));
    EXPECT_EQ(v, 1.0);
}

std::vector<unsigned char> chunkMessage(size_t size, uint8_t count, int32_t i0, double v0,
                                        int32_t i1, double v1)
{
    // Bytes left unset stay 0xAB. The count sits at byte 8 and each entry is a 4-byte index
    // followed by an 8-byte value.
    std::vector<unsigned char> m(size, 0xAB);
    if (size > 8) m[8] = count;
    auto put = [&m](size_t offset, const void* p, size_t n)
    {
        // Fields that do not fit are left out whole, so a 41-byte message carries no second value.
        if (offset + n <= m.size()) std::memcpy(m.data() + offset, p, n);
    };
    put(10, &i0, 4);
    put(18, &v0, 8);
    put(26, &i1, 4);
    put(34, &v1, 8);
    return m;
}

TEST(QorKestrinEffect, ReceiveMessageAppliesTwoEntriesAndIgnoresTheRest)
{
    auto effect = makeEffect();
    // Unaligned copy of a full message.
    auto m = chunkMessage(1024, 2, 0, 0.0, 1, 0.25);
    // Copying one byte into a larger buffer hands receiveMessage a misaligned pointer.
    std::vector<unsigned char> shifted(m.size() + 1);
    std::memcpy(shifted.data() + 1, m.data(), m.size());
    EXPECT_TRUE(effect->receiveMessage(shifted.data() + 1, m.size()));
    EXPECT_EQ(effect->inState(), 0);
    EXPECT_EQ(effect->channelMode(), 1);

    // Oversized: only the first 1024 bytes count.
    auto big = chunkMessage(5000, 2, 0, 1.0, 1, 1.0);
    EXPECT_TRUE(effect->receiveMessage(big.data(), big.size()));
    EXPECT_EQ(effect->inState(), 1);
    EXPECT_EQ(effect->channelMode(), 4);

    // Exactly the two entries; NaN values are limited like any parameter.
    auto tight = chunkMessage(42, 2, 1, kNaN, 4, 1.0);
    EXPECT_TRUE(effect->receiveMessage(tight.data(), tight.size()));
    EXPECT_EQ(effect->channelMode(), 0);
    EXPECT_DOUBLE_EQ(effect->referenceGain(), 1.0);

    // Ignored: too short, other counts, null data, hostile indices.
    auto shortOne = chunkMessage(41, 2, 1, 0.5, 4, 0.0);
    // Each refused message still returns true but changes nothing, as the two checks after them
    // show.
    EXPECT_TRUE(effect->receiveMessage(shortOne.data(), shortOne.size()));
    auto otherCount = chunkMessage(1024, 3, 1, 0.5, 4, 0.0);
    EXPECT_TRUE(effect->receiveMessage(otherCount.data(), otherCount.size()));
    EXPECT_TRUE(effect->receiveMessage(nullptr, 1024));
    EXPECT_TRUE(effect->receiveMessage(m.data(), 0));
    EXPECT_EQ(effect->channelMode(), 0);
    EXPECT_DOUBLE_EQ(effect->referenceGain(), 1.0);
    // An out-of-range index and infinite values leave channel mode at 0.
    auto hostile = chunkMessage(1024, 2, -7, kInf, 1 << 30, -kInf);
    EXPECT_TRUE(effect->receiveMessage(hostile.data(), hostile.size()));
    EXPECT_EQ(effect->channelMode(), 0);
}

} // namespace

namespace
{

TEST(RandGenerator, FollowsTheCLibraryReferenceSequence)
{
    RandGenerator rand;
    rand.seed(1);
    for (int expected : {16838, 5758, 10113, 17515, 31051})
        EXPECT_EQ(rand.next(), expected);
    // After the largest seed, 1000 draws must each stay within 0..32767.
    rand.seed(0xFFFFFFFFu);
    for (int i = 0; i < 1000; ++i)
    {
        const int v = rand.next();
        ASSERT_TRUE(v >= 0 && v <= 32767);
    }
}

TEST(NoiseGenerator, StaysAround300DbDown)
{
    NoiseGenerator noise;
    // Over 100000 draws the largest magnitude must land between 0.9e-15 and 1e-15.
    noise.seed(32767, 32767);
    double largest = 0.0;
    for (int i = 0; i < 100000; ++i)
        largest = std::max(largest, std::fabs(noise.next()));
    EXPECT_LE(largest, 1e-15);
    EXPECT_GT(largest, 0.9e-15);
}

} // namespace
