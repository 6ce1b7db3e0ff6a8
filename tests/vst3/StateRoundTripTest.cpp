/*
 * Saves a source instance's two halves after one block, with IN and Channel sent both through the
 * processor's queue and through the controller. It then restores them into a new instance. The
 * controller must read the same values back, and the processor must measure with them.
 */
#include "Vst3TestSupport.h"

namespace QorTestHost
{
using namespace Steinberg;
using namespace Steinberg::Vst;

using StateRoundTripTest = Vst3Test;

TEST_F(StateRoundTripTest, InAndChannelSurviveIntoAFreshInstancePair)
{
    struct Case
    {
        double in;
        double channel;
        bool seesBurst;
        bool seesLeft;
    } cases[] = {{1.0, 0.25, true, true},
                 {0.0, 0.25, false, true},
                 {1.0, 0.75, false, false},
                 {0.0, 0.0, false, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "IN " << c.in << ", Channel " << c.channel);
        SavedState saved;
        {
            auto source = makeInstance();
            ASSERT_TRUE(source->start(48000.0, 256));
            // As a host automates: the processor through its queues, the
            // controller through its parameter values.
            source->inputChanges().addChange(0, 0, c.in);
            source->inputChanges().addChange(1, 0, c.channel);
            source->controller->setParamNormalized(0, c.in);
            source->controller->setParamNormalized(1, c.channel);
            StereoBuffers<float> buffers(256);
            source->processBlock(buffers.in, buffers.out, 256);
            saved = saveState(*source);
        }
        auto target = makeInstance();
        restoreState(*target, saved);
        ASSERT_TRUE(target->start(48000.0, 512));
        EXPECT_EQ(target->controller->getParamNormalized(0), c.in);
        EXPECT_EQ(target->controller->getParamNormalized(1), c.channel);
        EXPECT_EQ(meterSeesLateBurst(*target), c.seesBurst);
        runSignal(*target, "sine:1000", 48000.0, 1.0, 0.0);
        // The band level is streamed with a failure to show how close it was to the -10 dB line.
        EXPECT_EQ(bandRmsDb(*target, 17) > -10.0, c.seesLeft) << bandRmsDb(*target, 17);
    }
}

} // namespace QorTestHost
