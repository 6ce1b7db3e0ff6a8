// The direct-data timer and the block procedure on two threads at once, as a
// real host runs them, while the user-interface thread sends states and
// values: every state reaches the processor whole, the last one arrives, and
// no pending value is lost or brought back.

#include "BindingSupport.h"

#include "ProductChunk.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace AaxTestHost
{
namespace
{
constexpr int kStates = 3000;

// IN follows Channel's parity, so a message mixed from two states shows; the
// default state (IN on, Channel 2) follows the same rule.
int inFor(int channel)
{
    return (channel + 1) % 2;
}

std::vector<uint8_t> stateMessage(int k)
{
    const int channel = k % 5;
    uint8_t message[kChunkMessageSize];
    writeChunkMessage(message, inFor(channel), channel / 4.0);
    return std::vector<uint8_t>(message, message + sizeof message);
}

TEST(AaxTimerAndBlock, RunTogetherWithoutTearingOrLosingAnything)
{
    BindingInstance instance;
    instance.silence();
    Qor_AAX_ControllerWrapper& adapter = instance.adapter();

    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0}, ticks{0}, mixed{0};
    std::atomic<int> lastChannel{-1}, lastIn{-1};
    std::thread audio(
        [&]
        {
            std::vector<float> in(64), left(64), right(64);
            while (!stop)
            {
                instance.process({in.data(), in.data()}, {left.data(), right.data()}, 64);
                const int channel = instance.effect().channelMode();
                const int on = instance.effect().inState();
                if (on != inFor(channel)) ++mixed;
                lastChannel = channel;
                lastIn = on;
                ++blocks;
            }
        });
    std::thread timer(
        [&]
        {
            while (!stop)
            {
                instance.timer();
                ++ticks;
            }
        });

    for (int k = 1; k <= kStates; ++k)
    {
        const std::vector<uint8_t> message = stateMessage(k);
        ASSERT_TRUE(adapter.sendMessageToProcessor(message.data(), message.size()));
        adapter.setParameter(30 + k % 20, 0.25 + (k % 2) * 0.5);
        std::this_thread::yield();
    }
    // The last state arrives and stays. Channels repeat every five states, so
    // an earlier state can show the last one's channel while the last is still
    // on its way: both threads first run on well past the final send.
    const int lastState = kStates % 5;
    const int blocksAfterSends = blocks + 100;
    const int ticksAfterSends = ticks + 100;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((lastChannel != lastState || blocks < blocksAfterSends || ticks < ticksAfterSends) &&
           std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stop = true;
    audio.join();
    timer.join();

    EXPECT_EQ(mixed, 0);
    EXPECT_EQ(lastChannel, lastState);
    EXPECT_EQ(lastIn, inFor(lastState));
    // Every value handed over was taken by a block, once: after one more tick
    // and block nothing waits and nothing came back.
    instance.timer();
    instance.silence();
    for (int i = 30; i < 50; ++i)
        EXPECT_EQ(instance.parameterBlock().cache[i], kCacheConsumed) << i;
    instance.silence();
    for (int i = 30; i < 50; ++i)
        EXPECT_EQ(instance.parameterBlock().cache[i], kCacheConsumed) << i;
    EXPECT_EQ(instance.mailbox().toProcessorLength, 0u);
}
} // namespace
} // namespace AaxTestHost
