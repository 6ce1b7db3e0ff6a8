#include "ProductChunk.h"
#include "Vst3TestSupport.h"

#include "pluginterfaces/vst/ivstmessage.h"

#include <atomic>
#include <cstring>
#include <thread>

namespace QorTestHost
{
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
void loadState(IComponent* component, const double (&values)[11])
{
    MemoryStream stream;
    int32 written = 0;
    stream.write(const_cast<double*>(values), sizeof(values), &written);
    stream.seek(0, IBStream::kIBSeekSet, nullptr);
    ASSERT_EQ(component->setState(&stream), kResultOk);
}
} // namespace

using ThreadingTest = Vst3Test;

TEST_F(ThreadingTest, StateAndMessagesArriveWhileAnotherThreadProcesses)
{
    auto instance = makeInstance();
    ASSERT_TRUE(instance->start(48000.0, 128));
    std::atomic<bool> running{true};
    std::atomic<int> blocks{0};
    std::atomic<bool> passThroughBroken{false};

    std::thread audio(
        [&]
        {
            StereoBuffers<float> buffers(128);
            SignalGenerator generator;
            generator.configure("pink", 48000.0, 0.3);
            while (running.load())
            {
                for (int i = 0; i < 128; ++i)
                    buffers.inLeft[i] = buffers.inRight[i] = static_cast<float>(generator.next());
                instance->processBlock(buffers.in, buffers.out, 128);
                if (std::memcmp(buffers.inLeft.data(), buffers.outLeft.data(), 128 * 4) != 0)
                    passThroughBroken = true;
                ++blocks;
            }
        });

    // Each round a controller message switches IN the other way and a state
    // loaded right after it decides: whatever the audio thread takes between
    // the two, the newer state must win.
    const double stateA[11] = {0.0, 0.25, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.0, 0.0};
    const double stateB[11] = {1.0, 0.25, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.0, 0.0};
    int round = 0;
    while (blocks.load() < 400 || round < 400)
    {
        const double* state = round % 2 ? stateB : stateA;
        uint8_t message[kChunkMessageSize];
        writeChunkMessage(message, 1.0 - state[0], state[1]);
        // Ring full is a reported failure, never a crash or a lost block.
        const tresult sent =
            sendControllerMessage(instance->componentConnection, message, kChunkMessageSize);
        EXPECT_TRUE(sent == kResultOk || sent == kResultFalse);
        loadState(instance->component, round % 2 ? stateB : stateA);
        ++round;
    }
    running = false;
    audio.join();
    EXPECT_FALSE(passThroughBroken.load());

    // The last state loaded is what the processor measures with and reports
    // afterwards: only stateB has IN on.
    const bool lastIsB = (round - 1) % 2 != 0;
    StereoBuffers<float> silence(512);
    for (int block = 0; block < 200; ++block) // the noise's levels decay first
        instance->processBlock(silence.in, silence.out, 512);
    EXPECT_EQ(meterSeesLateBurst(*instance), lastIsB);
    MemoryStream saved;
    ASSERT_EQ(instance->component->getState(&saved), kResultOk);
    const double* last = lastIsB ? stateB : stateA;
    EXPECT_EQ(std::memcmp(saved.getData(), last, 88), 0);
}

TEST_F(ThreadingTest, OversizedOrForeignMessagesAreRefused)
{
    auto instance = makeInstance();
    std::vector<unsigned char> big(1025, 0);
    EXPECT_EQ(sendControllerMessage(instance->componentConnection, big.data(), 1025), kResultFalse);
    EXPECT_EQ(sendControllerMessage(instance->componentConnection, big.data(), 1024), kResultOk);
    EXPECT_EQ(instance->componentConnection->notify(nullptr), kInvalidArgument);

    // A message without the data attribute goes to the SDK's own handling.
    IPtr<HostMessage> bare(new HostMessage(), false);
    bare->setMessageID("CntToProc");
    EXPECT_NE(instance->componentConnection->notify(bare), kResultOk);
}

} // namespace QorTestHost
