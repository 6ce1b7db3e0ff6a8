/*
 * Tests the effect's block processing from outside. Output must equal input to the bit on every
 * path, feed, layout and block size. Channel modes must route signal to the right analyzer. Empty
 * blocks, clearing bypass and the delayed feed must behave as measured, levels must not depend on
 * how the stream is cut into blocks, and non-finite input must leave the meters finite. run sets
 * IN from the chosen Path before every call. feedSine drives 256-frame double blocks in place, and
 * measuredDelay finds the feed lag with one-sample blocks.
 */
#include "PackedBandMeter.h"
#include "QorKestrinEffect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace
{

constexpr double kPi = 3.14159265358979323846;
// The peak level these tests expect from an analyzer that has measured only silence or cancelled
// noise. It is compared exactly in several places.
constexpr double kFloor = 0.00017634462047391155;

enum class Path
{
    Analyze,    // processFloat/processDouble with IN on
    InOff,      // processFloat/processDouble with IN off
    HostBypass, // bypassFloat/bypassDouble with IN on
};

std::unique_ptr<QorKestrinEffect> makeEffect(BypassFeed feed, double rate = 48000)
{
    auto effect = std::make_unique<QorKestrinEffect>(feed);
    effect->setSampleRate(rate);
    return effect;
}

// Writes IN (parameter 0) on every call, 0 for InOff and 1 otherwise, then chooses bypass or
// process from the path.
void run(QorKestrinEffect& e, Path path, const float* const* in, float* const* out, int32_t n)
{
    e.setParameter(0, path == Path::InOff ? 0.0 : 1.0);
    if (path == Path::HostBypass)
        e.bypassFloat(in, out, n);
    else
        e.processFloat(in, out, n);
}

void run(QorKestrinEffect& e, Path path, const double* const* in, double* const* out, int32_t n)
{
    e.setParameter(0, path == Path::InOff ? 0.0 : 1.0);
    if (path == Path::HostBypass)
        e.bypassDouble(in, out, n);
    else
        e.processDouble(in, out, n);
}

// Copies the bit pattern instead of computing a value, so the special value is exactly the one
// given. For float only the low 32 bits are used.
template <typename T> T fromBits(uint64_t bits)
{
    T value;
    if constexpr (sizeof(T) == 4)
    {
        const uint32_t b = static_cast<uint32_t>(bits);
        std::memcpy(&value, &b, 4);
    }
    else
        std::memcpy(&value, &bits, 8);
    return value;
}

// Ordinary audio mixed with every value a host might hand over.
template <typename T> std::vector<T> hostileSignal(int frames, int salt)
{
    using L = std::numeric_limits<T>;
    const uint64_t signalingNaN = sizeof(T) == 4 ? 0x7fa00001u : 0x7ff4000000000001ull;
    const T specials[] = {
        L::quiet_NaN(),       fromBits<T>(signalingNaN), L::infinity(), -L::infinity(),
        static_cast<T>(-0.0), L::denorm_min(),           L::max(),      -L::max(),
        static_cast<T>(1e30)};
    std::vector<T> s(frames);
    // Every seventh sample from index 3 is a special, rotated by i / 7 and salt. With salt 0, i =
    // 3 takes specials[0] and i = 10 takes specials[1]. With salt 4, i = 3 takes -0.0. The rest is
    // a sine of amplitude 0.5.
    for (int i = 0; i < frames; ++i)
        s[i] = (i % 7 == 3) ? specials[(i / 7 + salt) % 9]
                            : static_cast<T>(std::sin(0.05 * i + salt) * 0.5);
    return s;
}

template <typename T> bool sameBits(const std::vector<T>& a, const T* b, int frames)
{
    // memcmp compares NaN and -0.0 by their bits. Zero frames always pass, so a null or empty
    // buffer is never read.
    return frames == 0 || std::memcmp(a.data(), b, frames * sizeof(T)) == 0;
}

template <typename T>
void checkPassThrough(BypassFeed feed, Path path, bool inPlace, bool mono, int frames)
{
    auto effect = makeEffect(feed);
    for (int block = 0; block < 3; ++block)
    {
        const std::vector<T> left = hostileSignal<T>(frames, block);
        const std::vector<T> right = hostileSignal<T>(frames, block + 4);
        std::vector<T> ioLeft = left, ioRight = right;
        // Separate outputs start at 7, so a sample the effect failed to write cannot match.
        std::vector<T> outLeft(frames, T(7)), outRight(frames, T(7));
        // Mono passes a null second channel for both input and output.
        const T* in[2] = {inPlace ? ioLeft.data() : left.data(),
                          mono ? nullptr : (inPlace ? ioRight.data() : right.data())};
        T* out[2] = {inPlace ? ioLeft.data() : outLeft.data(),
                     mono ? nullptr : (inPlace ? ioRight.data() : outRight.data())};
        run(*effect, path, in, out, frames);
        EXPECT_TRUE(sameBits(left, out[0], frames));
        if (!mono)
        {
            EXPECT_TRUE(sameBits(right, out[1], frames));
        }
    }
    // After three blocks of hostile input every band level must still be finite.
    for (int slot = 0; slot < kBandSlots; ++slot)
    {
        EXPECT_TRUE(std::isfinite(effect->peakLevels()[slot]));
        EXPECT_TRUE(std::isfinite(effect->rmsLevels()[slot]));
    }
}

TEST(QorKestrinEffectBlocks, OutputEqualsInputBitForBit)
{
    for (BypassFeed feed : {BypassFeed::ClearAnalyzers, BypassFeed::DelayedInput})
        for (Path path : {Path::Analyze, Path::InOff, Path::HostBypass})
            for (bool inPlace : {false, true})
                for (bool mono : {false, true})
                    for (int frames : {0, 1, 16, 17, 100})
                    {
                        SCOPED_TRACE(testing::Message()
                                     << "feed " << int(feed) << " path " << int(path) << " inPlace "
                                     << inPlace << " mono " << mono << " frames " << frames);
                        checkPassThrough<float>(feed, path, inPlace, mono, frames);
                        checkPassThrough<double>(feed, path, inPlace, mono, frames);
                    }
}

// A null right input with a real right output must copy the left channel there.
TEST(QorKestrinEffectBlocks, MonoInputToStereoOutputCopiesTheLeftChannel)
{
    auto effect = makeEffect(BypassFeed::ClearAnalyzers);
    std::vector<float> in = hostileSignal<float>(40, 1), outL(40), outR(40);
    const float* ins[2] = {in.data(), nullptr};
    float* outs[2] = {outL.data(), outR.data()};
    effect->processFloat(ins, outs, 40);
    EXPECT_TRUE(sameBits(in, outL.data(), 40));
    EXPECT_TRUE(sameBits(in, outR.data(), 40));
}

// Sends whole 256-frame blocks, so the length rounds up: 1 s at 48000 runs 188 blocks, or 48128
// frames. n carries the sine phase across blocks.
void feedSine(QorKestrinEffect& e, double amplitudeLeft, double amplitudeRight, double hz,
              double seconds, Path path = Path::Analyze, bool mono = false)
{
    const double rate = e.sampleRate();
    const int block = 256;
    std::vector<double> left(block), right(block);
    long n = 0;
    for (long done = 0; done < long(seconds * rate); done += block)
    {
        for (int i = 0; i < block; ++i, ++n)
        {
            const double s = std::sin(2 * kPi * hz * n / rate);
            left[i] = amplitudeLeft * s;
            right[i] = amplitudeRight * s;
        }
        const double* in[2] = {left.data(), mono ? nullptr : right.data()};
        double* out[2] = {left.data(), mono ? nullptr : right.data()};
        run(e, path, in, out, block);
    }
}

TEST(QorKestrinEffectBlocks, ChannelModesChooseWhatIsMeasured)
{
    // Mono bus: Mid measures the signal, Side sees exactly 0 (the noise cancels).
    auto mid = makeEffect(BypassFeed::ClearAnalyzers);
    mid->setParameter(1, 0.0);
    feedSine(*mid, 0.1, 0.1, 1000, 1.0, Path::Analyze, true);
    EXPECT_GT(mid->rmsLevels()[17], 0.5);

    auto side = makeEffect(BypassFeed::ClearAnalyzers);
    side->setParameter(1, 1.0);
    feedSine(*side, 0.1, 0.1, 1000, 0.2, Path::Analyze, true);
    // The analyzer's slot inputs must be exactly zero, not just small, so the noise is proven to
    // cancel in Side.
    for (double x : side->analyzerB().slots.upperInputs)
        EXPECT_EQ(x, 0.0);
    for (double x : side->analyzerB().slots.lowInputs)
        EXPECT_EQ(x, 0.0);
    for (int slot = 0; slot < kBandSlots; ++slot)
        EXPECT_EQ(side->peakLevels()[slot], kFloor) << slot;

    // L+R with a signal only on the right follows analyzer B.
    auto both = makeEffect(BypassFeed::ClearAnalyzers);
    both->setParameter(1, 0.5);
    feedSine(*both, 0.0, 0.1, 1000, 0.5);
    // With signal on the right only, the reported peaks must equal analyzer B's.
    const double* peakB = both->analyzerB().getPeakLevels();
    for (int slot = 0; slot < kBandSlots; ++slot)
        EXPECT_EQ(both->peakLevels()[slot], peakB[slot]) << slot;
    EXPECT_GT(both->peakLevels()[17], 0.5);

    // Mid with L = -R: only the noise reaches A, which stays at its floor.
    auto opposite = makeEffect(BypassFeed::ClearAnalyzers);
    opposite->setParameter(1, 0.0);
    feedSine(*opposite, 0.1, -0.1, 1000, 0.5);
    for (int slot = 0; slot < kBandSlots; ++slot)
        EXPECT_NEAR(opposite->peakLevels()[slot], kFloor, kFloor * 1e-6) << slot;
}

TEST(QorKestrinEffectBlocks, EmptyBlockRefreshesTheBandResults)
{
    auto effect = makeEffect(BypassFeed::ClearAnalyzers);
    // Null buffers with zero frames must still refresh the reported levels.
    effect->processFloat(nullptr, nullptr, 0);
    for (int slot = 0; slot < kBandSlots; ++slot)
        EXPECT_EQ(effect->peakLevels()[slot], 0.00001) << slot; // the analyzers' start level
}

TEST(QorKestrinEffectBlocks, ClearingBypassZeroesEveryMeter)
{
    auto effect = makeEffect(BypassFeed::ClearAnalyzers);
    feedSine(*effect, 0.3, 0.3, 1000, 0.2);
    // After 0.2 s of signal, 10 ms on each clearing path must read every meter index from 26 to 57
    // as 0, and each read must report success.
    for (Path path : {Path::InOff, Path::HostBypass})
    {
        feedSine(*effect, 0.3, 0.3, 1000, 0.01, path);
        for (int32_t index = 26; index <= 57; ++index)
        {
            double v = -1;
            EXPECT_TRUE(effect->getOutputParameter(index, &v));
            EXPECT_EQ(v, 0.0) << index;
        }
    }
    // Back on the analyze path the meters come back from the kept filter state.
    feedSine(*effect, 0.3, 0.3, 1000, 0.2);
    EXPECT_GT(effect->peakLevels()[17], 0.5);
}

// Blocks of one sample with an impulse first: the block in which the upper
// slots first leave the floor is the delay the analyzers see.
int measuredDelay(QorKestrinEffect& e, Path path)
{
    for (int n = 0; n < 1000; ++n)
    {
        double left = n == 0 ? 1.0 : 0.0, right = 0.0;
        double* io[2] = {&left, &right};
        run(e, path, io, io, 1);
        for (int slot = 20; slot < 31; ++slot)
            if (e.peakLevels()[slot] > kFloor) return n;
    }
    return -1;
}

TEST(QorKestrinEffectBlocks, DelayedFeedDelaysPerRate)
{
    // The expected extra lag of the delayed feed at each rate.
    const std::pair<double, int> cases[] = {{44100, 46}, {48000, 48}, {96000, 64}, {384000, 160}};
    for (const auto& c : cases)
    {
        // The analyze path shows when the first tick comes (sample 4 when
        // decimating by 8); the feed path is exactly the delay later.
        auto effect = makeEffect(BypassFeed::DelayedInput, c.first);
        effect->setParameter(1, 0.25); // Left
        const int firstTick = measuredDelay(*effect, Path::Analyze);
        // The analyze path ticks on sample 0 below 200 kHz and on sample 4 at 384000.
        EXPECT_EQ(firstTick, c.first < 200000 ? 0 : 4);
        // A reset between measurements makes each one start from the same cleared state.
        effect->reset();
        EXPECT_EQ(measuredDelay(*effect, Path::InOff) - firstTick, c.second) << c.first;
        effect->reset();
        EXPECT_EQ(measuredDelay(*effect, Path::HostBypass) - firstTick, c.second) << c.first;
    }
}

TEST(QorKestrinEffectBlocks, DelayedFeedKeepsMeasuring)
{
    // IN off measures the sine like IN on, a millisecond later.
    auto on = makeEffect(BypassFeed::DelayedInput);
    auto off = makeEffect(BypassFeed::DelayedInput);
    on->setParameter(1, 0.0);
    off->setParameter(1, 0.0);
    feedSine(*on, 0.1, 0.1, 1000, 3.0, Path::Analyze);
    feedSine(*off, 0.1, 0.1, 1000, 3.0, Path::InOff);
    // The two must agree within 1% at slot 17.
    EXPECT_NEAR(off->rmsLevels()[17], on->rmsLevels()[17], on->rmsLevels()[17] * 0.01);

    // Host bypass with IN on is the same path as IN off, to the bit.
    auto bypassed = makeEffect(BypassFeed::DelayedInput);
    bypassed->setParameter(1, 0.0);
    feedSine(*bypassed, 0.1, 0.1, 1000, 3.0, Path::HostBypass);
    for (int slot = 0; slot < kBandSlots; ++slot)
    {
        // Host bypass and IN off must match exactly, not just closely.
        EXPECT_EQ(bypassed->peakLevels()[slot], off->peakLevels()[slot]);
        EXPECT_EQ(bypassed->rmsLevels()[slot], off->rmsLevels()[slot]);
    }

    // Right with a signal on the left only: B measures silence.
    auto right = makeEffect(BypassFeed::DelayedInput);
    right->setParameter(1, 0.75);
    feedSine(*right, 0.5, 0.0, 1000, 0.1, Path::InOff);
    for (int slot = 0; slot < kBandSlots; ++slot)
        EXPECT_EQ(right->peakLevels()[slot], kFloor) << slot;
}

// The noise-free feed path makes results independent of how the host cuts
// the stream into blocks, in every channel mode.
TEST(QorKestrinEffectBlocks, BlockSizesDoNotChangeTheResults)
{
    const int total = 4096;
    std::vector<float> left(total), right(total);
    for (int i = 0; i < total; ++i)
    {
        left[i] = static_cast<float>(std::sin(i * 0.13) * 0.4 + std::sin(i * 0.011) * 0.2);
        right[i] = static_cast<float>(std::sin(i * 0.07) * 0.3);
    }
    for (double mode : {0.0, 0.25, 0.5, 0.75, 1.0})
    {
        std::vector<double> reference;
        // Block sizes run from 1 to the whole signal. The first run becomes the reference and
        // every later run must equal it exactly: RMS followed by peaks.
        for (int block : {1, 7, 16, 17, 64, 65, 333, total})
        {
            auto effect = makeEffect(BypassFeed::DelayedInput);
            effect->setParameter(1, mode);
            std::vector<float> l = left, r = right;
            for (int start = 0; start < total; start += block)
            {
                float* p[2] = {l.data() + start, r.data() + start};
                // In-place bypass blocks take the delayed feed, which adds no noise.
                effect->bypassFloat(p, p, std::min(block, total - start));
            }
            std::vector<double> levels(effect->rmsLevels(), effect->rmsLevels() + kBandSlots);
            levels.insert(levels.end(), effect->peakLevels(), effect->peakLevels() + kBandSlots);
            if (reference.empty()) reference = levels;
            EXPECT_EQ(levels, reference) << "mode " << mode << ", block " << block;
        }
    }
}

TEST(QorKestrinEffectBlocks, NonFiniteInputDoesNotPoisonTheAnalyzers)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (BypassFeed feed : {BypassFeed::ClearAnalyzers, BypassFeed::DelayedInput})
        for (Path path : {Path::Analyze, Path::InOff})
        {
            auto clean = makeEffect(feed);
            auto hit = makeEffect(feed);
            // Every sample is NaN, infinite or near the double range limits.
            std::vector<double> bad = {nan, inf, -inf, nan, 1e300, -1e308};
            const double* in[2] = {bad.data(), bad.data()};
            std::vector<double> out(bad.size());
            double* outs[2] = {out.data(), nullptr};
            run(*hit, path, in, outs, static_cast<int32_t>(bad.size()));
            for (int slot = 0; slot < kBandSlots; ++slot)
            {
                EXPECT_TRUE(std::isfinite(hit->peakLevels()[slot]));
                EXPECT_TRUE(std::isfinite(hit->rmsLevels()[slot]));
            }
            // NaN and infinities count as silence: after a while of a plain
            // signal the two measure the same.
            std::vector<double> onlyNonFinite = {nan, inf, -inf};
            auto hitNonFinite = makeEffect(feed);
            const double* in2[2] = {onlyNonFinite.data(), onlyNonFinite.data()};
            // Three non-finite samples come first, then a sine. After 0.5 s slot 17 must agree
            // with the clean run within 1%.
            run(*hitNonFinite, path, in2, outs, 3);
            feedSine(*clean, 0.1, 0.1, 1000, 0.5, path);
            feedSine(*hitNonFinite, 0.1, 0.1, 1000, 0.5, path);
            EXPECT_NEAR(hitNonFinite->rmsLevels()[17], clean->rmsLevels()[17],
                        clean->rmsLevels()[17] * 1e-2);
        }
}

} // namespace
