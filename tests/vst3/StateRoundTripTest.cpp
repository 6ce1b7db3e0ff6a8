#include "Vst3TestSupport.h"

namespace QorTestHost
{
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
constexpr int kBurstBlock = 64;
constexpr int kBurstStart = 40; // the last 24 samples of the block

// With IN on the analyzers see the input at once; with IN off they see it
// about 48 samples later (at 48000 Hz). A burst in the last 24 samples of a
// block after silence therefore shows in that block's meters only with IN on.
bool meterSeesLateBurst(HostInstance& instance)
{
    StereoBuffers<float> buffers(kBurstBlock);
    for (int block = 0; block < 40; ++block)
        instance.processBlock(buffers.in, buffers.out, kBurstBlock);
    const double floorDb =
        levelToDb(decodeBandMeter(instance.outputValue(kFirstBandMeterId + 27)).peak);
    SignalGenerator tone;
    tone.configure("sine:10000", 48000.0, 0.5);
    for (int i = kBurstStart; i < kBurstBlock; ++i)
        buffers.inLeft[i] = static_cast<float>(tone.next());
    instance.processBlock(buffers.in, buffers.out, kBurstBlock);
    const double burstDb =
        levelToDb(decodeBandMeter(instance.outputValue(kFirstBandMeterId + 27)).peak);
    return burstDb > floorDb + 20.0;
}

struct SavedState
{
    std::vector<char> processor;
    std::vector<char> controller;
};

SavedState saveState(HostInstance& instance)
{
    SavedState saved;
    MemoryStream processorStream, controllerStream;
    EXPECT_EQ(instance.component->getState(&processorStream), kResultOk);
    EXPECT_EQ(instance.controller->getState(&controllerStream), kResultOk);
    saved.processor = streamBytes(processorStream);
    saved.controller = streamBytes(controllerStream);
    return saved;
}

// Restores the way hosts do: processor state, the same stream to the
// controller, then the controller's own state.
void restoreState(HostInstance& instance, const SavedState& saved)
{
    MemoryStream processorStream(const_cast<char*>(saved.processor.data()),
                                 static_cast<TSize>(saved.processor.size()));
    EXPECT_EQ(instance.component->setState(&processorStream), kResultOk);
    processorStream.seek(0, IBStream::kIBSeekSet, nullptr);
    EXPECT_EQ(instance.controller->setComponentState(&processorStream), kResultOk);
    if (!saved.controller.empty())
    {
        MemoryStream controllerStream(const_cast<char*>(saved.controller.data()),
                                      static_cast<TSize>(saved.controller.size()));
        EXPECT_EQ(instance.controller->setState(&controllerStream), kResultOk);
    }
}
} // namespace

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
        EXPECT_EQ(bandRmsDb(*target, 17) > -10.0, c.seesLeft) << bandRmsDb(*target, 17);
    }
}

} // namespace QorTestHost
