// The processor's analyzers must end every block with the same bits as two
// plain one-slot-at-a-time analyzers fed frame by frame, with every kernel
// (both analyzers side by side included), at every rate family, while the
// channel mode, IN, host bypass and hold change between the pieces of a
// host block, in place or not; and the audio must pass bit for bit.
#include "AnalyzableSample.h"
#include "ParameterTable.h"
#include "QorKestrinEffect.h"
#include "ScalarThirdOctaveAnalyzer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The processor's feed written the plain way, sample by sample, on the
// plain analyzers.
struct PlainProcessor
{
    ScalarThirdOctaveAnalyzer a;
    ScalarThirdOctaveAnalyzer b;
    NoiseGenerator noise;
    // What the bypass path has seen, for its delay of 32 + (N - 1) / 2 frames.
    std::vector<double> bypassLeft;
    std::vector<double> bypassRight;
    // How many frames the plain delayed feed lags. runScene sets it to 32 + (N - 1) / 2, so a
    // delay length of 33 would give 48.
    int32_t delay = 0;

    // Channel 0 sends the mean of left and right to a and clears b. Channel 1 sends left to a, 2
    // sends left to a and right to b, and 3 sends right to b and clears a. Any other value sends
    // half the difference to b and clears a. The idle analyzer is cleared on every frame so its
    // levels match the effect's.
    void feed(int32_t channel, double left, double right)
    {
        switch (channel)
        {
        case 0:
            a.processSample((left + right) * 0.5);
            b.clear();
            break;
        case 1:
            a.processSample(left);
            b.clear();
            break;
        case 2:
            a.processSample(left);
            b.processSample(right);
            break;
        case 3:
            a.clear();
            b.processSample(right);
            break;
        default:
            a.clear();
            b.processSample((left - right) * 0.5);
            break;
        }
    }

    // Both sides get the same noise value after analyzable, so the difference mode cancels the
    // noise exactly.
    template <typename T> void analyze(int32_t channel, T left, T right)
    {
        const double v = noise.next();
        feed(channel, analyzable(static_cast<double>(left)) + v,
             analyzable(static_cast<double>(right)) + v);
    }

    // Stores every frame and feeds the one from delay frames back, or zero until that many have
    // arrived. No noise is added here. The channel used is the current one, not the one in force
    // when the frame arrived.
    template <typename T> void bypass(int32_t channel, T left, T right)
    {
        bypassLeft.push_back(analyzable(static_cast<double>(left)));
        bypassRight.push_back(analyzable(static_cast<double>(right)));
        const long at = static_cast<long>(bypassLeft.size()) - 1 - delay;
        feed(channel, at >= 0 ? bypassLeft[at] : 0.0, at >= 0 ? bypassRight[at] : 0.0);
    }
};

// Sample rate and length in seconds of one run.
struct Scene
{
    double rate;
    double seconds;
};

// Noise in bursts with silences, some samples that the analyzers must not
// see as they are, and pieces of many lengths.
template <typename T> void runScene(const Scene& scene, SlotKernel kernel)
{
    // DelayedInput makes both IN off and host bypass feed delayed input, which plain->bypass
    // reproduces.
    auto effect = std::make_unique<QorKestrinEffect>(BypassFeed::DelayedInput);
    effect->setSlotKernel(kernel);
    effect->setSampleRate(scene.rate);
    auto plain = std::make_unique<PlainProcessor>();
    plain->a.setSampleRate(scene.rate);
    plain->b.setSampleRate(scene.rate);
    // Copying the noise state makes the plain side draw the same noise sequence as the effect.
    plain->noise = effect->noiseState();
    plain->delay = 32 + (effect->delayLength() - 1) / 2;
    // Copies reference gain and hold mode from the effect's analyzer A into both plain analyzers.
    // It must run again after every change to those parameters or the levels drift apart.
    auto syncSettings = [&]
    {
        for (ScalarThirdOctaveAnalyzer* x : {&plain->a, &plain->b})
        {
            x->setReferenceGain(effect->analyzerA().referenceGain);
            x->setHoldMode(effect->analyzerA().holdMode);
        }
    };
    syncSettings();

    uint32_t seed = 0x9E3779B9u;
    // A 32-bit linear congruential step that wraps modulo 2^32. The fixed seed makes every run
    // identical.
    auto random = [&seed]
    {
        seed = seed * 1664525u + 1013904223u;
        return seed;
    };
    const long total = static_cast<long>(scene.seconds * scene.rate);
    // Bursts last 30 ms: 1440 frames at 48000.
    const long burst = static_cast<long>(0.03 * scene.rate);
    long n = 0;
    int channel = 2;
    bool in = true;
    for (int block = 0; n < total; ++block)
    {
        const int32_t frames = 1 + static_cast<int32_t>(random() % 1500);
        std::vector<T> left(frames), right(frames);
        for (int32_t i = 0; i < frames; ++i)
        {
            // Bursts cycle loud, loud, silent. At 48000, frames 0 to 2879 are loud and 2880 to
            // 4319 are silent.
            const bool loud = ((n + i) / burst) % 3 != 2;
            // The left channel spans about ±0.75 and the right about ±0.35.
            left[i] = loud ? static_cast<T>((random() / 4294967296.0 - 0.5) * 1.5) : T(0);
            right[i] = loud ? static_cast<T>((random() / 4294967296.0 - 0.5) * 0.7) : T(0);
        }
        // Blocks 3, 10, 17 and so on plant a signaling NaN, an infinity and 3e30. In a one-frame
        // block all three land on frame 0, and left ends up as 3e30.
        if (block % 7 == 3)
        {
            left[frames / 2] = std::numeric_limits<T>::signaling_NaN();
            right[frames / 3] = std::numeric_limits<T>::infinity();
            left[frames - 1] = static_cast<T>(3e30);
        }
        // The copies are needed because in-place processing overwrites left and right. Both the
        // plain feed and the output check read these copies.
        const std::vector<T> sentLeft = left, sentRight = right;
        // Even blocks run in place and odd blocks use separate output buffers.
        const bool inPlace = block % 2 == 0;
        std::vector<T> outLeft(frames), outRight(frames);
        const T* inputs[2] = {left.data(), right.data()};
        T* outputs[2] = {inPlace ? left.data() : outLeft.data(),
                         inPlace ? right.data() : outRight.data()};

        // Up to three pieces of the host block, with changes between them.
        int32_t start = 0;
        while (start < frames)
        {
            // Each piece is 1 to frames long, clipped to what remains, so one piece may cover the
            // whole block.
            const int32_t piece =
                std::min<int32_t>(frames - start, 1 + static_cast<int32_t>(random() % frames));
            // About one piece in six goes through host bypass.
            const bool hostBypass = random() % 6 == 0;
            const T* pieceIn[2] = {inputs[0] + start, inputs[1] + start};
            T* pieceOut[2] = {outputs[0] + start, outputs[1] + start};
            if (hostBypass)
            {
                if constexpr (std::is_same_v<T, float>)
                    effect->bypassFloat(pieceIn, pieceOut, piece);
                else
                    effect->bypassDouble(pieceIn, pieceOut, piece);
            }
            else if constexpr (std::is_same_v<T, float>)
                effect->processFloat(pieceIn, pieceOut, piece);
            else
                effect->processDouble(pieceIn, pieceOut, piece);
            for (int32_t i = start; i < start + piece; ++i)
            {
                // The plain analyze path is taken only when IN is on and the host is not
                // bypassing. Every other piece takes the delayed feed that DelayedInput implies.
                if (in && !hostBypass)
                    plain->analyze(channel, sentLeft[i], sentRight[i]);
                else
                    plain->bypass(channel, sentLeft[i], sentRight[i]);
            }
            start += piece;

            // Values 0 to 2 change the channel, 3 toggles IN, 4 changes hold and reference, and 5
            // to 9 change nothing.
            const uint32_t change = random() % 10;
            if (change < 3)
            {
                // "L+R" most of the time, the mode that pairs the analyzers.
                channel = change == 0 ? static_cast<int>(random() % 5) : 2;
                // channel / 4.0 maps modes 0 to 4 onto 0, 0.25, 0.5, 0.75 and 1, the display steps
                // of index 1.
                effect->setParameter(kParamChannel, channel / 4.0);
            }
            else if (change == 3)
            {
                in = !in;
                effect->setParameter(kParamIn, in ? 1.0 : 0.0);
            }
            else if (change == 4)
            {
                // Hold takes 0, 0.5 or 1 and the reference takes quarters of 0..1. syncSettings
                // then copies the results across.
                effect->setParameter(kParamPeakHold, (random() % 3) / 2.0);
                effect->setParameter(kParamZeroDbRef, (random() % 5) / 4.0);
                syncSettings();
            }
        }
        n += frames;

        // The output must equal the sent input bit for bit, in place or not, with or without the
        // planted values.
        ASSERT_EQ(std::memcmp(outputs[0], sentLeft.data(), frames * sizeof(T)), 0)
            << "left output of block " << block;
        ASSERT_EQ(std::memcmp(outputs[1], sentRight.data(), frames * sizeof(T)), 0)
            << "right output of block " << block;
        const char* names[2] = {"A", "B"};
        // After every host block, the full peak and RMS arrays of both analyzers are compared
        // bitwise.
        ThirdOctaveAnalyzer* fast[2] = {&effect->analyzerA(), &effect->analyzerB()};
        ScalarThirdOctaveAnalyzer* slow[2] = {&plain->a, &plain->b};
        for (int k = 0; k < 2; ++k)
        {
            ASSERT_EQ(std::memcmp(fast[k]->getPeakLevels(), slow[k]->getPeakLevels(),
                                  kBandSlots * sizeof(double)),
                      0)
                << "peaks of " << names[k] << " after block " << block << ", sample " << n;
            ASSERT_EQ(std::memcmp(fast[k]->getRmsLevels(), slow[k]->getRmsLevels(),
                                  kBandSlots * sizeof(double)),
                      0)
                << "RMS of " << names[k] << " after block " << block << ", sample " << n;
        }
    }
}

class ProcessorBaseline : public testing::TestWithParam<SlotKernel>
{
};

// One rate of each decimation and family: the input low-pass runs above
// 80 kHz, and the decimation factor is 1, 2, 4 and 8.
TEST_P(ProcessorBaseline, FeedsTheAnalyzersAsThePlainOnesFrameByFrame)
{
    // Kernels with no sample entry on this machine are skipped rather than failed.
    if (analyzerKernel(GetParam()).sample == nullptr)
        GTEST_SKIP() << "this kernel is not available on this processor";
    const Scene scenes[] = {
        {44100, 1.5}, {48000, 1.0}, {80000, 0.3},  {88200, 0.3},
        {96000, 0.5}, {176400, 0.3}, {192000, 0.5}, {384000, 0.3},
    };
    for (const Scene& s : scenes)
    {
        SCOPED_TRACE(testing::Message() << "rate " << s.rate);
        runScene<float>(s, GetParam());
        // Stopping at the first fatal failure keeps one bad rate from flooding the log.
        if (HasFatalFailure()) return;
    }
    SCOPED_TRACE("64-bit samples");
    // 64-bit samples are checked at one rate without decimation and one with it.
    runScene<double>({48000, 0.5}, GetParam());
    if (HasFatalFailure()) return;
    runScene<double>({192000, 0.2}, GetParam());
}

// Names are indexed by the enum's integer value, so the array order has to follow the enumerator
// order.
std::string kernelName(const testing::TestParamInfo<SlotKernel>& info)
{
    static const char* const kNames[] = {"Best", "Scalar", "Sse2", "Avx2", "Avx512"};
    return kNames[static_cast<int>(info.param)];
}

// Best is not among the instantiated values; only the four explicit kernels run.
INSTANTIATE_TEST_SUITE_P(Kernels, ProcessorBaseline,
                         testing::Values(SlotKernel::Scalar, SlotKernel::Sse2, SlotKernel::Avx2,
                                         SlotKernel::Avx512),
                         kernelName);

} // namespace
