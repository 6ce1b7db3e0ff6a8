/*
 * Drives the processor half of the plug-in through the test host. It checks which bus arrangements
 * and sample sizes it accepts, that audio passes through bit for bit, and the heartbeat output. It
 * also covers how parameter queues and out-of-range values are applied, and how it copes with
 * blocks that have no buses or no buffers. The state tests treat the saved state as eleven
 * doubles: ten values where -1.0 marks a value never received, then bypass. They check that any
 * malformed stream is refused whole and leaves the previous state in place. stateDoubles turns
 * getState's bytes into doubles so each test can compare values directly.
 */
#include "Vst3TestSupport.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace QorTestHost
{
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// Reads the bytes from getState and copies them as doubles, dropping any bytes past the last whole
// double. A full state of 88 bytes gives 11 values.
std::vector<double> stateDoubles(HostInstance& instance)
{
    MemoryStream stream;
    EXPECT_EQ(instance.component->getState(&stream), kResultOk);
    std::vector<double> values(stream.getSize() / 8);
    std::memcpy(values.data(), stream.getData(), values.size() * 8);
    return values;
}

} // namespace

using ProcessorTest = Vst3Test;

// Accepts only one input bus and one output bus with the same, non-empty arrangement on both
// sides. Mismatched sides, zero buses, two buses and kEmpty are all refused.
TEST_F(ProcessorTest, BusArrangementsMustMatchOnBothSides)
{
    auto instance = makeInstance();
    struct Case
    {
        SpeakerArrangement in, out;
        int32 numIns, numOuts;
        tresult result;
    } cases[] = {
        {SpeakerArr::kStereo, SpeakerArr::kStereo, 1, 1, kResultOk},
        {SpeakerArr::kMono, SpeakerArr::kMono, 1, 1, kResultOk},
        {SpeakerArr::k51, SpeakerArr::k51, 1, 1, kResultOk},
        {SpeakerArr::kStereo, SpeakerArr::kMono, 1, 1, kResultFalse},
        {SpeakerArr::kMono, SpeakerArr::kStereo, 1, 1, kResultFalse},
        {SpeakerArr::kStereo, SpeakerArr::kStereo, 0, 1, kResultFalse},
        {SpeakerArr::kStereo, SpeakerArr::kStereo, 1, 2, kResultFalse},
        {SpeakerArr::kEmpty, SpeakerArr::kEmpty, 1, 1, kResultFalse},
    };
    for (const Case& c : cases)
    {
        // Arrays of two entries, so the case asking for two output buses reads valid memory.
        SpeakerArrangement ins[2] = {c.in, c.in};
        SpeakerArrangement outs[2] = {c.out, c.out};
        EXPECT_EQ(instance->processor->setBusArrangements(ins, c.numIns, outs, c.numOuts), c.result)
            << std::hex << c.in << " -> " << c.out;
    }
    // A refusal stores nothing: the last accepted arrangement (5.1) stays.
    SpeakerArrangement arrangement = 0;
    // The cases run in order, and the last one accepted is the 5.1 case. Every case after it is
    // refused, so both sides must still read back 5.1.
    ASSERT_EQ(instance->processor->getBusArrangement(kInput, 0, arrangement), kResultOk);
    EXPECT_EQ(arrangement, SpeakerArr::k51);
    ASSERT_EQ(instance->processor->getBusArrangement(kOutput, 0, arrangement), kResultOk);
    EXPECT_EQ(arrangement, SpeakerArr::k51);
}

TEST_F(ProcessorTest, SampleSizesLatencyAndTail)
{
    auto instance = makeInstance();
    EXPECT_EQ(instance->processor->canProcessSampleSize(kSample32), kResultTrue);
    EXPECT_EQ(instance->processor->canProcessSampleSize(kSample64), kResultTrue);
    EXPECT_EQ(instance->processor->canProcessSampleSize(7), kResultFalse);
    EXPECT_EQ(instance->processor->getLatencySamples(), 0u);
    EXPECT_EQ(instance->processor->getTailSamples(), 0u);
    ProcessSetup refused{kRealtime, 7, 512, 48000.0};
    EXPECT_EQ(instance->processor->setupProcessing(refused), kResultFalse);
}

// Starts at 48 kHz with 256-sample blocks, in 32-bit or 64-bit. Each of 20 blocks gets pink noise,
// with the right channel taking the negation of the next sample so the two channels differ. The
// outputs must match the inputs byte for byte.
template <typename Sample> void expectBitExactPassThrough(HostInstance& instance, bool use64)
{
    ASSERT_TRUE(instance.start(48000.0, 256, use64));
    StereoBuffers<Sample> buffers(256);
    SignalGenerator generator;
    ASSERT_TRUE(generator.configure("pink", 48000.0, 0.5));
    for (int block = 0; block < 20; ++block)
    {
        for (int i = 0; i < 256; ++i)
        {
            buffers.inLeft[i] = static_cast<Sample>(generator.next());
            buffers.inRight[i] = static_cast<Sample>(-generator.next());
        }
        ASSERT_EQ(instance.processBlock(buffers.in, buffers.out, 256), kResultOk);
        ASSERT_EQ(std::memcmp(buffers.inLeft.data(), buffers.outLeft.data(), 256 * sizeof(Sample)),
                  0);
        ASSERT_EQ(
            std::memcmp(buffers.inRight.data(), buffers.outRight.data(), 256 * sizeof(Sample)), 0);
    }
}

TEST_F(ProcessorTest, PassesAudioThroughBitExactIn32And64Bits)
{
    auto first = makeInstance();
    expectBitExactPassThrough<float>(*first, false);
    auto second = makeInstance();
    expectBitExactPassThrough<double>(*second, true);
}

TEST_F(ProcessorTest, BypassedBlocksPassAudioThroughToo)
{
    auto instance = makeInstance();
    // Parameter 76 is queued at 0.7 before the first block. It must not stop audio passing through
    // unchanged, and it is saved as 1.0 in the last state slot.
    instance->inputChanges().addChange(76, 0, 0.7);
    expectBitExactPassThrough<float>(*instance, false);
    EXPECT_EQ(stateDoubles(*instance).back(), 1.0);
}

// Output parameter 120 must rise by 0.001 each block. Once the running sum passes 1.0 it returns
// to 0.0.
TEST_F(ProcessorTest, HeartbeatRisesEveryBlockAndWrapsAfterAThousand)
{
    auto instance = makeInstance();
    ASSERT_TRUE(instance->start(48000.0, 32));
    StereoBuffers<float> buffers(32);
    double expected = 0.0;
    for (int block = 1; block <= 1001; ++block)
    {
        instance->processBlock(buffers.in, buffers.out, 32);
        expected += 0.001;
        if (expected > 1.0) expected = 0.0;
        // The comparison is exact, so the processor's value must equal this running sum bit for
        // bit.
        ASSERT_EQ(instance->outputValue(120), expected) << "block " << block;
    }
    // Pins the wrap to block 1000. The thousandth step passes 1.0 and gives 0.0, so block 1001
    // reads 0.001.
    EXPECT_EQ(instance->outputValue(120), 0.001);
}

// With two points queued for one parameter in one block, only the later one counts: parameter 5
// ends at 0.9 and parameter 0 at 1.0. Parameter 1 got no point, so it keeps the -1.0 mark.
TEST_F(ProcessorTest, OnlyTheLastPointOfEachQueueIsApplied)
{
    auto instance = makeInstance();
    ASSERT_TRUE(instance->start(48000.0, 256));
    StereoBuffers<float> buffers(256);
    instance->inputChanges().addChange(5, 0, 0.2);
    instance->inputChanges().addChange(5, 100, 0.9);
    instance->inputChanges().addChange(0, 0, 0.0);
    instance->inputChanges().addChange(0, 10, 1.0);
    instance->processBlock(buffers.in, buffers.out, 256);
    const std::vector<double> state = stateDoubles(*instance);
    ASSERT_EQ(state.size(), 11u);
    EXPECT_EQ(state[5], 0.9);
    EXPECT_EQ(state[0], 1.0);
    EXPECT_EQ(state[1], -1.0);
}

TEST_F(ProcessorTest, HostValuesOutsideTheRangeAreLimited)
{
    // A bypass that is not a number must not switch the host bypass on, and
    // the state keeps only values the processor could use.
    auto instance = makeInstance();
    ASSERT_TRUE(instance->start(48000.0, 512));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN bypass, 1e300, -1e300 and NaN for parameter 4 must be stored as 0.0, 1.0, 0.0 and 0.0 in
    // slots 10, 0, 1 and 4.
    instance->inputChanges().addChange(76, 0, nan);
    instance->inputChanges().addChange(0, 0, 1e300);
    instance->inputChanges().addChange(1, 0, -1e300);
    instance->inputChanges().addChange(4, 0, nan);
    EXPECT_TRUE(meterSeesLateBurst(*instance));
    const std::vector<double> state = stateDoubles(*instance);
    ASSERT_EQ(state.size(), 11u);
    EXPECT_EQ(state[0], 1.0);
    EXPECT_EQ(state[1], 0.0);
    EXPECT_EQ(state[4], 0.0);
    EXPECT_EQ(state[10], 0.0);
}

TEST_F(ProcessorTest, BlocksWithoutBusesOrBuffersAreHandled)
{
    auto instance = makeInstance();
    ASSERT_TRUE(instance->start(48000.0, 256));
    // numSamples is 0 and there are no buses. Only the parameter queue has anything to apply, and
    // the output queue must stay empty.
    ProcessData data;
    data.numSamples = 0;
    data.symbolicSampleSize = kSample32;
    HostParameterChanges in, out;
    in.addChange(3, 0, 1.0);
    data.inputParameterChanges = &in;
    data.outputParameterChanges = &out;
    // No buses: the parameters apply, nothing is reported.
    EXPECT_EQ(instance->processor->process(data), kResultOk);
    EXPECT_EQ(out.getParameterCount(), 0);
    EXPECT_EQ(stateDoubles(*instance)[3], 1.0);

    // Buses without channel buffers, with zero and with some samples.
    AudioBusBuffers inBus, outBus;
    // Buses now report two channels, but their channel buffer arrays are still null from the SDK's
    // constructor. Both 0 and 64 samples must return kResultOk.
    inBus.numChannels = outBus.numChannels = 2;
    data.numInputs = data.numOutputs = 1;
    data.inputs = &inBus;
    data.outputs = &outBus;
    EXPECT_EQ(instance->processor->process(data), kResultOk);
    data.numSamples = 64;
    EXPECT_EQ(instance->processor->process(data), kResultOk);

    // Null channel pointers inside the arrays, and a host that gives fewer
    // channels than accepted.
    std::vector<float> left(64, 0.25f), outLeft(64, 9.0f), outRight(64, 9.0f);
    // The right input pointer is null, so the right output must be cleared to 0 rather than keep
    // its 9.0 fill. The left channel passes 0.25 through.
    float* inChannels[2] = {left.data(), nullptr};
    float* outChannels[2] = {outLeft.data(), outRight.data()};
    inBus.channelBuffers32 = inChannels;
    outBus.channelBuffers32 = outChannels;
    EXPECT_EQ(instance->processor->process(data), kResultOk);
    EXPECT_EQ(outLeft[10], 0.25f);
    EXPECT_EQ(outRight[10], 0.0f) << "an output channel without input must not keep stale audio";
    // The input bus now reports one channel while the output reports two. The second output is
    // refilled with 9.0 and must still come back cleared.
    inBus.numChannels = 1;
    inChannels[1] = left.data();
    std::fill(outRight.begin(), outRight.end(), 9.0f);
    EXPECT_EQ(instance->processor->process(data), kResultOk);
    EXPECT_EQ(outRight[10], 0.0f);
}

// A fresh state is ten -1.0 marks followed by bypass 0.0. Loading that state back must read back
// identical.
TEST_F(ProcessorTest, FreshStateIsTenUnsetValuesAndBypassOff)
{
    auto instance = makeInstance();
    std::vector<double> state = stateDoubles(*instance);
    ASSERT_EQ(state.size(), 11u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(state[i], -1.0);
    EXPECT_EQ(state[10], 0.0);

    // Loading it back changes nothing but bypass.
    std::unique_ptr<MemoryStream> stream(streamOfDoubles(state));
    EXPECT_EQ(instance->component->setState(stream.get()), kResultOk);
    EXPECT_EQ(stateDoubles(*instance), state);
}

// Sets a valid state first, so each refused load can be checked against it.
TEST_F(ProcessorTest, HostileStateStreamsFailAndChangeNothing)
{
    auto instance = makeInstance();
    std::vector<double> good = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.0};
    std::unique_ptr<MemoryStream> first(streamOfDoubles(good));
    ASSERT_EQ(instance->component->setState(first.get()), kResultOk);
    const std::vector<double> before = stateDoubles(*instance);
    EXPECT_EQ(before, good);

    std::vector<double> other(11, 0.0);
    struct Case
    {
        const char* what;
        // Bytes cut from the end of an 88-byte state. 88 leaves nothing, 80 leaves one double, 12
        // leaves 76 bytes ending inside the tenth value, and 3 leaves 85 bytes ending inside the
        // eleventh.
        size_t cutBytes;
    } cases[] = {{"empty", 88},
                 {"one double", 80},
                 {"cut inside the tenth", 12},
                 {"cut inside the eleventh", 3}};
    for (const Case& c : cases)
    {
        std::unique_ptr<MemoryStream> stream(streamOfDoubles(other, c.cutBytes));
        EXPECT_EQ(instance->component->setState(stream.get()), kResultFalse) << c.what;
        EXPECT_EQ(stateDoubles(*instance), before) << c.what;
    }
    EXPECT_EQ(instance->component->setState(nullptr), kResultFalse);

    // Exactly ten values: bypass off.
    std::unique_ptr<MemoryStream> ten(streamOfDoubles(other, 8));
    EXPECT_EQ(instance->component->setState(ten.get()), kResultOk);
    EXPECT_EQ(stateDoubles(*instance), other);

    // A value that is not a number, one 0 to 9 outside 0..1 other than the
    // never-received mark, or a bypass outside 0..1 refuses the whole state:
    // no processor saves one.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        const char* what;
        size_t at;
        double value;
    } refusals[] = {{"IN not a number", 0, nan},
                    {"IN 7", 0, 7.0},
                    {"Channel -3", 1, -3.0},
                    {"Peak 1e308", 2, 1e308},
                    {"0dB Ref +inf", 4, inf},
                    {"Range -inf", 5, -inf},
                    {"PeakHold -0.5", 9, -0.5},
                    {"PeakHold 1.5", 9, 1.5},
                    {"just above the mark", 6, std::nextafter(-1.0, 0.0)},
                    {"just below the mark", 8, std::nextafter(-1.0, -2.0)},
                    {"bypass not a number", 10, nan},
                    {"bypass 5", 10, 5.0},
                    {"bypass -1", 10, -1.0}};
    for (const auto& c : refusals)
    {
        // Each case first loads other, so a refused load must leave other in place and not good.
        std::unique_ptr<MemoryStream> again(streamOfDoubles(other));
        ASSERT_EQ(instance->component->setState(again.get()), kResultOk);
        std::vector<double> bad = good;
        bad[c.at] = c.value;
        std::unique_ptr<MemoryStream> stream(streamOfDoubles(bad));
        EXPECT_EQ(instance->component->setState(stream.get()), kResultFalse) << c.what;
        EXPECT_EQ(stateDoubles(*instance), other) << c.what;
    }

    // The mark, for any value 0 to 9, brings no value: the processor goes on
    // running what it ran there, and saves that.
    const std::vector<double> unset = {-1.0, 0.5, -1.0, 0.5, -1.0, 0.5, -1.0, 0.5, -1.0, -1.0, 1.0};
    std::unique_ptr<MemoryStream> kept(streamOfDoubles(unset));
    EXPECT_EQ(instance->component->setState(kept.get()), kResultOk);
    // Where unset has -1.0 (slots 0, 2, 4, 6, 8 and 9), the value already running is kept, which
    // is 0.0 from other. The expected state is 0, 0.5, 0, 0.5, 0, 0.5, 0, 0.5, 0, 0, then bypass
    // 1.0.
    std::vector<double> running = unset;
    for (size_t i = 0; i < 10; ++i)
        if (unset[i] == -1.0) running[i] = other[i];
    EXPECT_EQ(stateDoubles(*instance), running);
    // A state built partly from kept values must still start and process normally.
    ASSERT_TRUE(instance->start(48000.0, 128));
    StereoBuffers<float> buffers(128);
    EXPECT_EQ(instance->processBlock(buffers.in, buffers.out, 128), kResultOk);
}

namespace
{
// A stream that refuses every write.
class FullStream : public MemoryStream
{
public:
    // Writes nothing, reports zero bytes written and fails, so getState must return kResultFalse
    // instead of success.
    tresult PLUGIN_API write(void*, int32, int32* written) SMTG_OVERRIDE
    {
        if (written) *written = 0;
        return kResultFalse;
    }
};
} // namespace

TEST_F(ProcessorTest, FailedStateWriteIsReported)
{
    auto instance = makeInstance();
    FullStream stream;
    EXPECT_EQ(instance->component->getState(&stream), kResultFalse);
    EXPECT_EQ(instance->component->getState(nullptr), kResultFalse);
}

TEST_F(ProcessorTest, RepeatedLifecyclesLeaveNothingBehind)
{
    // Over 20 rounds, the sample rate steps up 1000 Hz from 44.1 kHz, 64-bit starts fall on every
    // third round, and a block runs on even rounds. Each round stops, restarts at 96 kHz, then
    // destroys the running instance.
    for (int round = 0; round < 20; ++round)
    {
        auto instance = makeInstance(round % 2 == 0);
        ASSERT_TRUE(instance->start(44100.0 + round * 1000.0, 64, round % 3 == 0));
        if (round % 2 == 0)
        {
            StereoBuffers<double> buffers(64);
            instance->processBlock(buffers.in, buffers.out, 64);
        }
        instance->stop();
        ASSERT_TRUE(instance->start(96000.0, 64));
        instance->destroy();
    }
}

} // namespace QorTestHost
