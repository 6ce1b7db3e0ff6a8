// Audio through the effect record: both sample widths pass through bit for
// bit whatever the block, the rate or the parameters, and hostile calls
// (no buffers, negative frames, NaN rates and samples) break nothing.

#include "Vst2Host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace QorVst2Test
{
namespace
{

class ProcessingTest : public ::testing::Test
{
protected:
    // Runs before each test: the shared host is reset first, and a module without an entry point
    // stops the test there, with the message moduleError() gives.
    void SetUp() override
    {
        host().reset();
        ASSERT_NE(module().entry(), nullptr) << moduleError();
    }
};

// Fills only the inputs, with values drawn uniformly from -1 up to 1 and cast to the block's
// sample type; the outputs keep whatever they held, so a sample the processor fails to write shows
// up as a mismatch.
template <typename Sample> void fillNoise(StereoBlock<Sample>& block, std::mt19937& random)
{
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    for (size_t i = 0; i < block.inLeft.size(); ++i)
    {
        block.inLeft[i] = static_cast<Sample>(noise(random));
        block.inRight[i] = static_cast<Sample>(noise(random));
    }
}

template <typename Sample>
void expectPassThrough(Vst2Instance& instance, int frames, std::mt19937& random)
{
    // At least one frame is allocated, so a block of 0 frames still hands real buffers; for 0 the
    // loop below compares nothing, and the call only has to return.
    StereoBlock<Sample> block(frames > 0 ? frames : 1);
    fillNoise(block, random);
    instance.process(block.in, block.out, frames);
    for (int i = 0; i < frames; ++i)
    {
        // memcmp compares bits, not values: -0.0 against 0.0 fails, and a NaN passes only if its
        // bits are kept. ASSERT leaves this helper at the first mismatch.
        ASSERT_EQ(std::memcmp(&block.outLeft[i], &block.inLeft[i], sizeof(Sample)), 0)
            << "left sample " << i << " of " << frames;
        ASSERT_EQ(std::memcmp(&block.outRight[i], &block.inRight[i], sizeof(Sample)), 0)
            << "right sample " << i << " of " << frames;
    }
}

TEST_F(ProcessingTest, BothWidthsPassAudioThroughBitExactForAnyBlockAndSetting)
{
    // A fixed seed makes the noise, and so any failing sample, the same on every run.
    std::mt19937 random(7);
    auto instance = openInstance(44100.0f, 4096);
    const int blockSizes[] = {0, 1, 15, 16, 17, 512, 4097};
    // IN on and off, every channel mode: audio is never touched.
    const float settings[][2] = {{1.0f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.75f}};
    // Each setting is applied once, then every block size runs in both widths on the same
    // instance, float and double taking turns.
    for (const auto& setting : settings)
    {
        instance->setParameter(0, setting[0]);
        instance->setParameter(1, setting[1]);
        for (int frames : blockSizes)
        {
            expectPassThrough<float>(*instance, frames, random);
            expectPassThrough<double>(*instance, frames, random);
        }
    }
}

TEST_F(ProcessingTest, InPlaceAndMonoBuffersPassThrough)
{
    auto instance = openInstance();
    std::vector<float> left(256), right(256);
    for (int i = 0; i < 256; ++i)
    {
        left[i] = std::sin(0.01f * i);
        right[i] = std::cos(0.02f * i);
    }
    const std::vector<float> leftCopy = left, rightCopy = right;
    float* buffers[2] = {left.data(), right.data()};
    // The same arrays for input and output: the plug-in processes in place.
    instance->process(buffers, buffers, 256);
    EXPECT_EQ(left, leftCopy);
    EXPECT_EQ(right, rightCopy);

    // A host that hands a null second channel gets mono processing.
    std::vector<float> out(256, 9.0f);
    float* monoIn[2] = {left.data(), nullptr};
    float* monoOut[2] = {out.data(), nullptr};
    instance->process(monoIn, monoOut, 256);
    EXPECT_EQ(out, leftCopy);
}

TEST_F(ProcessingTest, HostileBlocksAreIgnored)
{
    auto instance = openInstance();
    StereoBlock<float> block(64);
    float* nullChannels[2] = {nullptr, nullptr};
    // These calls pass no expectations; the test requires only that each returns and that audio
    // afterwards still passes.
    instance->process(static_cast<float**>(nullptr), block.out, 64);
    instance->process(block.in, static_cast<float**>(nullptr), 64);
    instance->process(nullChannels, block.out, 64);
    instance->process(block.in, nullChannels, 64);
    instance->process(block.in, block.out, -5);
    double* nullDouble = nullptr;
    instance->process(&nullDouble, &nullDouble, 64);

    // NaN and infinite samples pass through, and later audio still does.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int i = 0; i < 64; ++i)
    {
        block.inLeft[i] = i % 2 ? nan : std::numeric_limits<float>::infinity();
        block.inRight[i] = nan;
    }
    instance->process(block.in, block.out, 64);
    // Every right-channel input is NaN, so sample 3 checks that NaN comes out as NaN.
    EXPECT_TRUE(std::isnan(block.outRight[3]));
    std::mt19937 random(3);
    expectPassThrough<float>(*instance, 300, random);
}

TEST_F(ProcessingTest, SampleRatesSuspendAndResumeKeepItWorking)
{
    std::mt19937 random(11);
    auto instance = openInstance();
    // Zero, negative, huge, NaN and infinite rates, ending on 48000 so the last pass runs at an
    // ordinary rate.
    const float rates[] = {44100.0f,
                           96000.0f,
                           384000.0f,
                           8000.0f,
                           0.0f,
                           -48000.0f,
                           1e12f,
                           std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity(),
                           48000.0f};
    for (float rate : rates)
    {
        // Each rate goes in as a host changes it: off, rate, a block size of 333, on; the blocks
        // below are 333 frames to match.
        instance->dispatch(effMainsChanged, 0, 0);
        instance->dispatch(effSetSampleRate, 0, 0, nullptr, rate);
        instance->dispatch(effSetBlockSize, 0, 333);
        instance->dispatch(effMainsChanged, 0, 1);
        // The reported latency stays 0 whatever the rate.
        EXPECT_EQ(instance->record()->initialDelay, 0) << rate;
        expectPassThrough<float>(*instance, 333, random);
        expectPassThrough<double>(*instance, 333, random);
    }
    // A host that suspends and resumes again and again, or never resumes.
    for (int i = 0; i < 5; ++i)
        instance->dispatch(effMainsChanged, 0, i % 2);
    // The switching loop ends on off (i = 4 gives 0), so this block runs while the plug-in is
    // switched off.
    expectPassThrough<float>(*instance, 64, random);
}

TEST_F(ProcessingTest, RepeatedInstancesOpenAndCloseCleanly)
{
    std::mt19937 random(5);
    // Twenty rounds of two instances each; the first is closed before the second processes, so
    // closing one must leave the other working.
    for (int round = 0; round < 20; ++round)
    {
        auto first = openInstance();
        auto second = openInstance();
        ASSERT_TRUE(first && second);
        expectPassThrough<float>(*first, 64, random);
        first->close();
        expectPassThrough<double>(*second, 64, random);
    }
}

} // namespace
} // namespace QorVst2Test
