// The values and messages that the user-interface thread hands to the
// host's timer thread arrive whole and in order while both threads run.

#include "BindingSupport.h"

#include "LatestMessageSlot.h"

#include <atomic>
#include <cstring>
#include <thread>

namespace AaxTestHost
{
namespace
{
// Each round's fill is i & 0xff, so 20000 rounds cycle the fill through 0..255 about 78 times.
constexpr int kRounds = 20000;

TEST(AaxHandoff, MessagesArriveWholeAndTheLastOneWins)
{
    LatestMessageSlot slot;
    std::atomic<bool> done{false};
    std::thread producer(
        [&]
        {
            uint8_t message[kMaxControllerMessageSize];
            for (int i = 0; i < kRounds; ++i)
            {
                const uint8_t fill = static_cast<uint8_t>(i & 0xff);
                // The length follows from the fill: fill 0 gives 1 byte, fill 255 gives 1021, so a
                // message mixed from two publishes shows as a length that does not match its first
                // byte.
                const size_t length = fill * 4u + 1u;
                std::memset(message, fill, length);
                slot.publish(message, length);
            }
            done = true;
        });
    uint8_t taken[kMaxControllerMessageSize];
    uint64_t length = 0;
    int torn = 0;
    // A whole message has the length its first byte calls for, that fill up to the length and
    // zeros past it; one take can add up to two to torn.
    auto check = [&]
    {
        const uint8_t fill = taken[0];
        if (length != fill * 4u + 1u) ++torn;
        for (size_t i = 0; i < kMaxControllerMessageSize; ++i)
            if (taken[i] != (i < length ? fill : 0))
            {
                ++torn;
                break;
            }
    };
    // Polls while the producer runs; a take that returns false has nothing new to check.
    while (!done)
        if (slot.take(taken, length)) check();
    producer.join();
    // The last message is still there for the next take, and only once.
    if (slot.take(taken, length)) check();
    EXPECT_EQ(torn, 0);
    // The final round is 19999, whose fill is 19999 & 0xff = 31, with length 125.
    EXPECT_EQ(taken[0], static_cast<uint8_t>((kRounds - 1) & 0xff));
    EXPECT_FALSE(slot.take(taken, length));
}

// Values run 1/20000 up to exactly 1.0, strictly rising, so any taken value below the previous one
// came back out of order.
TEST(AaxHandoff, PendingValuesArriveInOrderAndTheLastIsNeverLost)
{
    BindingInstance instance;
    Qor_AAX_ControllerWrapper& adapter = instance.adapter();
    std::atomic<bool> done{false};
    std::thread producer(
        [&]
        {
            for (int i = 1; i <= kRounds; ++i)
                adapter.setParameter(30, static_cast<double>(i) / kRounds);
            done = true;
        });
    double previous = 0.0;
    int backwards = 0;
    double values[kParameterCount];
    auto take = [&]
    {
        // A false return or the kNoPendingValue marker in slot 30 means nothing new for this
        // parameter.
        if (!adapter.takePendingValues(values) || values[30] == kNoPendingValue) return;
        if (values[30] < previous) ++backwards;
        previous = values[30];
    };
    while (!done)
        take();
    producer.join();
    // One more take after join collects what the last rounds left, so previous must end at exactly
    // 20000 / 20000 = 1.0.
    take();
    EXPECT_EQ(backwards, 0);
    EXPECT_EQ(previous, 1.0);
}
} // namespace
} // namespace AaxTestHost
