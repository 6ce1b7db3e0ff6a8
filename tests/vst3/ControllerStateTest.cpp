/*
 * Tests how an instance's edit controller saves and loads its state as the product's chunk, using
 * MemoryStreams and LyingStream, a subclass whose end position, seeking and reads can be made
 * false. Each test builds instances with makeInstance and reads bytes out with controllerState. It
 * writes them back with loadControllerState or a hand-built stream. It then compares the handler's
 * records, parameter values and a fresh save against what was there before. A refused load must
 * leave the saved bytes and the handler's records unchanged. Further tests cover a state loaded
 * before the two sides connect, the size bound on processor messages, and repeated terminate and
 * initialize.
 */
#include "Vst3TestSupport.h"

#include "pluginterfaces/vst/ivstmessage.h"

#include <cstring>
#include <memory>
#include <utility>

namespace QorTestHost
{
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// Saves into a fresh growing stream and returns its bytes; a failed getState is reported, but
// whatever was written is still returned.
std::vector<char> controllerState(HostInstance& instance)
{
    MemoryStream stream;
    EXPECT_EQ(instance.controller->getState(&stream), kResultOk);
    return streamBytes(stream);
}

tresult loadControllerState(HostInstance& instance, const std::vector<char>& bytes)
{
    // Wraps the vector's own bytes as the stream's memory, so the stream must not outlive the
    // vector.
    MemoryStream stream(const_cast<char*>(bytes.data()), static_cast<TSize>(bytes.size()));
    return instance.controller->setState(&stream);
}

// A stream whose size, seeking and reading can be made to lie.
class LyingStream : public MemoryStream
{
public:
    // The position that a seek from the end reports, which the controller takes as the stream's
    // size; the default 0 makes the stream look empty.
    int64 reportedEnd = 0;
    bool seekFails = false;
    // Every seek goes to the offset from the start, whatever its mode, as
    // some hosts' adapters do.
    bool modeBlind = false;
    int32 readLimit = -1; // bytes a read gives at most before failing

    tresult PLUGIN_API seek(int64 pos, int32 mode, int64* result) SMTG_OVERRIDE
    {
        // Reported as not implemented, so no size can be learned at all.
        if (seekFails) return kNotImplemented;
        // A seek from the end to 0 thus lands on the start, and the reader sees position 0 instead
        // of the size.
        if (modeBlind) return MemoryStream::seek(pos, kIBSeekSet, result);
        if (mode == kIBSeekEnd)
        {
            // Only the reported position changes; the real read position stays where it was.
            if (result) *result = reportedEnd;
            return kResultOk;
        }
        return MemoryStream::seek(pos, mode, result);
    }
    tresult PLUGIN_API read(void* buffer, int32 bytes, int32* bytesRead) SMTG_OVERRIDE
    {
        // The first read larger than the limit gives readLimit bytes and still returns kResultOk.
        // After that the limit is 0, so every later read gives nothing. With a limit of 100 and a
        // 1737-byte read, the first read gives 100 and the next gives 0.
        if (readLimit >= 0 && bytes > readLimit)
        {
            MemoryStream::read(buffer, readLimit, bytesRead);
            readLimit = 0;
            return kResultOk;
        }
        return MemoryStream::read(buffer, bytes, bytesRead);
    }
};
} // namespace

struct ControllerStateTest : Vst3Test
{
    // The controller state of a new instance after the host set these values.
    std::vector<char> savedAfter(const std::vector<std::pair<ParamID, double>>& values)
    {
        // A separate instance, so the saved bytes carry nothing of the target's own history.
        auto source = makeInstance();
        for (const auto& [id, value] : values)
            source->controller->setParamNormalized(id, value);
        return controllerState(*source);
    }
};

TEST_F(ControllerStateTest, StateIsTheProductChunk)
{
    auto instance = makeInstance();
    const std::vector<char> state = controllerState(*instance);
    // The size and the four bytes at offset 4 fix the chunk's layout, so a change to either fails
    // here first.
    ASSERT_EQ(state.size(), 1737u);
    EXPECT_EQ(std::memcmp(state.data() + 4, "nkoQ", 4), 0);
}

TEST_F(ControllerStateTest, LoadedStateReachesTheParametersButIsNoEdit)
{
    // Parameter 3 at 0.0 is away from its 0.5 default, so a load that ignored it would show.
    const std::vector<char> saved = savedAfter({{3, 0.0}, {76, 1.0}});
    auto target = makeInstance();
    target->handler.edits.clear();
    ASSERT_EQ(loadControllerState(*target, saved), kResultOk);

    // The host restored the state itself and reads the values back: it
    // hears of no edit.
    EXPECT_TRUE(target->handler.edits.empty());
    EXPECT_TRUE(target->handler.restarts.empty());
    EXPECT_EQ(target->controller->getParamNormalized(3), 0.0);
    EXPECT_EQ(target->controller->getParamNormalized(76), 1.0);
    // Saving again yields the identical bytes, so the load kept every value of the chunk.
    EXPECT_EQ(controllerState(*target), saved);
}

// A stream that cannot seek from its end gives no size: it is read to its
// end, with the same bound as a sized one.
TEST_F(ControllerStateTest, AStreamThatIgnoresTheSeekModeIsReadToItsEnd)
{
    const std::vector<char> saved = savedAfter({{5, 1.0}, {76, 1.0}});
    const auto modeBlindStream = [](const std::vector<char>& bytes, int32 readLimit = -1)
    {
        // The bytes are written and the stream rewound before the lying modes are switched on.
        auto stream = std::make_unique<LyingStream>();
        int32 written = 0;
        stream->write(const_cast<char*>(bytes.data()), static_cast<int32>(bytes.size()), &written);
        stream->seek(0, IBStream::kIBSeekSet, nullptr);
        stream->modeBlind = true;
        stream->readLimit = readLimit;
        return stream;
    };

    auto target = makeInstance();
    const std::vector<char> before = controllerState(*target);
    std::vector<char> oversized(saved);
    // A 1 MiB stream with the valid chunk at its start and zeros after it; read to its end, it
    // exceeds the bound and is refused.
    oversized.resize(size_t(1) << 20);
    EXPECT_EQ(target->controller->setState(modeBlindStream(oversized).get()), kResultFalse);
    // A limit of 1000 against the 1737-byte chunk: the first read gives 1000 bytes and the rest
    // give none.
    EXPECT_EQ(target->controller->setState(modeBlindStream(saved, 1000).get()), kResultFalse)
        << "a read that fails part of the way";
    // An empty stream yields no chunk at all and is refused.
    EXPECT_EQ(target->controller->setState(modeBlindStream({}).get()), kResultFalse);
    // None of the three refusals changed the saved state.
    EXPECT_EQ(controllerState(*target), before);

    EXPECT_EQ(target->controller->setState(modeBlindStream(saved).get()), kResultOk);
    EXPECT_EQ(target->controller->getParamNormalized(5), 1.0);
    EXPECT_EQ(target->controller->getParamNormalized(76), 1.0);
    EXPECT_EQ(controllerState(*target), saved);
}

TEST_F(ControllerStateTest, HostileStreamsFailCleanlyAndChangeNothing)
{
    auto instance = makeInstance();
    instance->controller->setParamNormalized(5, 1.0);
    const std::vector<char> before = controllerState(*instance);
    instance->handler.edits.clear();

    EXPECT_EQ(instance->controller->setState(nullptr), kResultFalse);
    EXPECT_EQ(loadControllerState(*instance, {}), kResultFalse) << "empty";

    LyingStream huge;
    // A claimed size of 2^40 bytes must be refused.
    huge.reportedEnd = int64(1) << 40;
    EXPECT_EQ(instance->controller->setState(&huge), kResultFalse) << "huge size";

    LyingStream negative;
    negative.reportedEnd = -5;
    EXPECT_EQ(instance->controller->setState(&negative), kResultFalse) << "negative size";

    LyingStream unknowable;
    unknowable.seekFails = true;
    EXPECT_EQ(instance->controller->setState(&unknowable), kResultFalse) << "size unknown";

    LyingStream shortRead;
    int32 written = 0;
    // Holds the real chunk with its true size, but reading stops after 100 bytes.
    shortRead.write(const_cast<char*>(before.data()), static_cast<int32>(before.size()), &written);
    shortRead.reportedEnd = static_cast<int64>(before.size());
    shortRead.readLimit = 100;
    EXPECT_EQ(instance->controller->setState(&shortRead), kResultFalse) << "short read";

    // Truncated and garbage chunks read fine, but the product refuses them.
    std::vector<char> truncated(before.begin(), before.begin() + 100);
    EXPECT_EQ(loadControllerState(*instance, truncated), kResultFalse);
    // Same length as a real chunk, filled with a fixed byte pattern so that every run repeats;
    // only its content can make it fail.
    std::vector<char> garbage(1737);
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>(i * 131 + 7);
    EXPECT_EQ(loadControllerState(*instance, garbage), kResultFalse);

    EXPECT_TRUE(instance->handler.edits.empty());
    EXPECT_EQ(controllerState(*instance), before);
}

TEST_F(ControllerStateTest, MessageSentBeforeConnectionArrivesOnConnect)
{
    std::vector<char> saved;
    {
        auto source = makeInstance();
        source->controller->setParamNormalized(1, 0.75); // "Right"
        source->controller->setParamNormalized(4, 0.25);
        saved = controllerState(*source);
    }
    // makeInstance(false) leaves the sides unconnected, so the state loaded here must still reach
    // the processor once connectSides runs.
    auto target = makeInstance(false);
    ASSERT_EQ(loadControllerState(*target, saved), kResultOk);
    ASSERT_TRUE(target->connectSides());
    ASSERT_TRUE(target->start(48000.0, 512));
    // The processor now measures the silent right channel of a left-only sine.
    runSignal(*target, "sine:1000", 48000.0, 1.0, 0.0);
    EXPECT_LT(bandRmsDb(*target, 17), -40.0);
    // And holds every value the host reads, as its next state shows.
    MemoryStream state;
    ASSERT_EQ(target->component->getState(&state), kResultOk);
    // The component state is exactly eleven doubles indexed by parameter id, so values[id] is
    // compared directly; slots 6 to 8 and 10 are not checked.
    double values[11] = {};
    ASSERT_EQ(state.getSize(), static_cast<TSize>(sizeof values));
    std::memcpy(values, state.getData(), sizeof values);
    for (ParamID id : {0, 1, 2, 3, 4, 5, 9})
        EXPECT_EQ(values[id], target->controller->getParamNormalized(id)) << "parameter " << id;
}

TEST_F(ControllerStateTest, ProcessorMessagesAreBounded)
{
    auto instance = makeInstance();
    auto send = [&](uint32 size)
    {
        // Each message carries size bytes of 1 in the binary attribute; 1024 is accepted and 1025
        // refused, so the bound is 1024 bytes inclusive.
        std::vector<unsigned char> bytes(size, 1);
        IPtr<HostMessage> message(new HostMessage(), false);
        message->setMessageID("ProcToCntr");
        message->getAttributes()->setBinary("MyProcData", bytes.data(), size);
        return instance->controllerConnection->notify(message);
    };
    EXPECT_EQ(send(16), kResultOk);
    EXPECT_EQ(send(1024), kResultOk);
    EXPECT_EQ(send(1025), kResultFalse);
    // A null message is an invalid argument, unlike an oversized one, which gives kResultFalse.
    EXPECT_EQ(instance->controllerConnection->notify(nullptr), kInvalidArgument);
}

TEST_F(ControllerStateTest, TerminateAndInitializeAgainStartsClean)
{
    // Outlives the instance, which keeps the last context it was given.
    HostApplication context;
    auto instance = makeInstance();
    for (int round = 0; round < 3; ++round)
    {
        // After terminate the controller has no parameters and saves an empty stream. initialize
        // must then bring back all 43 parameters and the full 1737-byte chunk, three rounds in a
        // row.
        ASSERT_EQ(instance->controller->terminate(), kResultOk);
        EXPECT_EQ(instance->controller->getParameterCount(), 0);
        MemoryStream empty;
        EXPECT_EQ(instance->controller->getState(&empty), kResultOk);
        EXPECT_EQ(empty.getSize(), 0);
        ASSERT_EQ(instance->controller->initialize(&context), kResultOk);
        EXPECT_EQ(instance->controller->getParameterCount(), 43);
        EXPECT_EQ(controllerState(*instance).size(), 1737u);
    }
}

} // namespace QorTestHost
