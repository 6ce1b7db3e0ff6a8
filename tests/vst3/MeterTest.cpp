/*
 * Tests of the meters. Each test makes a fresh instance, starts it at a sample rate and block
 * size, feeds it a signal through runSignal or its own processBlock loop, and then reads the
 * processor's output parameters. The tests check that a sine lights the band its frequency belongs
 * to, that 64-bit blocks measure alike, that the channel value selects what a left-only signal
 * shows, that a refused setup still resets the meters, and that bypass turns off measuring.
 */
#include "Vst3TestSupport.h"

#include <cmath>

namespace QorTestHost
{
using namespace Steinberg;
using namespace Steinberg::Vst;

using MeterTest = Vst3Test;

TEST_F(MeterTest, SineOfOneKilohertzLightsItsOwnBand)
{
    auto instance = makeInstance();
    ASSERT_TRUE(instance->start(48000.0, 512));
    // Slot 17 must be the loudest here, as the 1 kHz band.
    runSignal(*instance, "sine:1000", 48000.0, 2.0);
    EXPECT_EQ(loudestBand(*instance), 17);
    const double own = bandRmsDb(*instance, 17);
    for (int slot = 0; slot < kBandCount; ++slot)
    {
        // Slots 15 to 19 are skipped; every other slot must lie more than 20 dB below slot 17.
        if (std::abs(slot - 17) > 2)
        {
            EXPECT_LT(bandRmsDb(*instance, slot), own - 20.0) << "slot " << slot;
        }
    }
    // The sample-rate output is the rate divided by a million: 48000 Hz reads 0.048, and 96000 Hz
    // reads 0.096 below.
    EXPECT_NEAR(instance->outputValue(kSampleRateOutputId), 0.048, 1e-12);
    EXPECT_EQ(instance->outputValue(kActivityOutputId), 1.0);
}

TEST_F(MeterTest, SixtyFourBitBlocksMeasureAlike)
{
    auto instance = makeInstance();
    // The third argument asks for 64-bit processing, so the buffers below hold doubles.
    ASSERT_TRUE(instance->start(96000.0, 256, true));
    SignalGenerator generator;
    ASSERT_TRUE(generator.configure("sine:4000", 96000.0));
    StereoBuffers<double> buffers(256);
    // 600 blocks of 256 samples is 153600 samples, 1.6 seconds at 96 kHz.
    for (int block = 0; block < 600; ++block)
    {
        for (int i = 0; i < 256; ++i)
            buffers.inLeft[i] = buffers.inRight[i] = generator.next();
        instance->processBlock(buffers.in, buffers.out, 256);
    }
    EXPECT_EQ(loudestBand(*instance), 23); // 4 kHz
    EXPECT_NEAR(instance->outputValue(kSampleRateOutputId), 0.096, 1e-12);
}

TEST_F(MeterTest, ChannelSelectsWhatALeftOnlySignalShows)
{
    struct Case
    {
        double channel;
        bool seesSignal;
    } cases[] = {{0.25, true}, {0.75, false}, {0.5, true}, {0.0, true}};
    for (const Case& c : cases)
    {
        auto instance = makeInstance();
        ASSERT_TRUE(instance->start(48000.0, 512));
        instance->inputChanges().addChange(1, 0, c.channel);
        runSignal(*instance, "sine:1000", 48000.0, 1.0, 0.0);
        // The sine reads near 0 dB; the meters' floor lies near -49 dB.
        if (c.seesSignal)
        {
            EXPECT_GT(bandRmsDb(*instance, 17), -10.0) << "channel " << c.channel;
        }
        else
        {
            EXPECT_LT(bandRmsDb(*instance, 17), -40.0) << "channel " << c.channel;
        }
    }
}

TEST_F(MeterTest, RefusedSetupStillResetsAndAnEmptyBlockShowsIt)
{
    auto instance = makeInstance();
    ASSERT_TRUE(instance->start(48000.0, 512));
    runSignal(*instance, "sine:1000", 48000.0, 0.5);
    ASSERT_GT(bandRmsDb(*instance, 17), -10.0);

    instance->stop();
    // A symbolic sample size of 7 is neither 32-bit nor 64-bit, so setupProcessing refuses it.
    ProcessSetup refused{kRealtime, 7, 512, 48000.0};
    EXPECT_EQ(instance->processor->setupProcessing(refused), kResultFalse);
    // Straight on, without the reset that activation would add.
    StereoBuffers<float> buffers(1);
    // A zero-length block publishes the meters without measuring, so the reading below shows that
    // the refused setup already cleared them.
    instance->processBlock(buffers.in, buffers.out, 0);
    EXPECT_LT(bandRmsDb(*instance, 17), -40.0);
    EXPECT_EQ(instance->outputValue(kActivityOutputId), 1.0);
}

TEST_F(MeterTest, HostBypassMeasuresLikeInOff)
{
    struct Case
    {
        double in;
        double bypass;
        bool analyzePath;
    } cases[] = {{1.0, 0.0, true}, {0.0, 0.0, false}, {1.0, 1.0, false}, {1.0, 0.3, true}};
    for (const Case& c : cases)
    {
        auto instance = makeInstance();
        ASSERT_TRUE(instance->start(48000.0, 64));
        instance->inputChanges().addChange(0, 0, c.in);
        instance->inputChanges().addChange(76, 0, c.bypass);
        EXPECT_EQ(meterSeesLateBurst(*instance), c.analyzePath)
            << "IN " << c.in << ", bypass " << c.bypass;
    }
}

} // namespace QorTestHost
