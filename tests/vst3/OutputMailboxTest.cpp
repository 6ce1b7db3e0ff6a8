#include "OutputMailbox.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace Brelvik
{
namespace
{
void fill(double (&values)[DeliveredOutputs::kCount], double value)
{
    for (double& v : values)
        v = value;
}
} // namespace

TEST(OutputMailboxTest, HandlesNameOnlyLiveMailboxesOfThisProcess)
{
    OutputMailbox* mailbox = OutputMailbox::create();
    const OutputMailboxHandle handle = mailbox->handle();

    OutputMailbox* shared = OutputMailbox::retain(handle);
    EXPECT_EQ(shared, mailbox);

    const struct
    {
        const char* what;
        OutputMailboxHandle handle;
    } foreign[] = {
        {"another key", {handle.address, handle.key + 1, handle.process}},
        {"no key", {handle.address, 0, handle.process}},
        {"another address", {handle.address + 8, handle.key, handle.process}},
        {"another process", {handle.address, handle.key, handle.process + 1}},
    };
    for (const auto& f : foreign)
        EXPECT_EQ(OutputMailbox::retain(f.handle), nullptr) << f.what;

    // Either side may go first; the block stays until both have let go.
    mailbox->release();
    OutputMailbox* late = OutputMailbox::retain(handle);
    EXPECT_EQ(late, shared);
    late->release();
    shared->release();
    // A handle that arrives after both let go names nothing.
    EXPECT_EQ(OutputMailbox::retain(handle), nullptr);
}

TEST(OutputMailboxTest, EachPublicationIsTakenOnce)
{
    OutputMailbox* mailbox = OutputMailbox::create();
    uint32_t taken = 0;
    OutputSnapshot snapshot{};
    EXPECT_FALSE(mailbox->takeNewer(taken, snapshot)) << "nothing was published";

    double values[DeliveredOutputs::kCount];
    fill(values, 0.25);
    mailbox->publish(values, 0.003);
    ASSERT_TRUE(mailbox->takeNewer(taken, snapshot));
    EXPECT_EQ(snapshot.values[0], 0.25);
    EXPECT_EQ(snapshot.values[DeliveredOutputs::kCount - 1], 0.25);
    EXPECT_EQ(snapshot.heartbeat, 0.003);
    EXPECT_FALSE(mailbox->takeNewer(taken, snapshot));

    // A second reader has its own marker.
    uint32_t otherTaken = 0;
    EXPECT_TRUE(mailbox->takeNewer(otherTaken, snapshot));

    fill(values, 0.5);
    mailbox->publish(values, 0.004);
    mailbox->publish(values, 0.005);
    ASSERT_TRUE(mailbox->takeNewer(taken, snapshot));
    EXPECT_EQ(snapshot.heartbeat, 0.005) << "the newest block wins";
    mailbox->release();
}

// The audio thread publishes while the editor's timer reads: every snapshot
// taken belongs to one block.
TEST(OutputMailboxThreadsTest, ReaderNeverTakesAMixOfTwoBlocks)
{
    OutputMailbox* mailbox = OutputMailbox::create();
    OutputMailbox* reader = OutputMailbox::retain(mailbox->handle());
    ASSERT_NE(reader, nullptr);
    std::atomic<bool> running{true};
    std::thread audio(
        [&]
        {
            double values[DeliveredOutputs::kCount];
            for (int block = 1; running.load(std::memory_order_relaxed); ++block)
            {
                fill(values, block);
                mailbox->publish(values, block);
                std::this_thread::yield();
            }
            mailbox->release();
        });

    uint32_t taken = 0;
    int snapshots = 0;
    int mixed = 0;
    int backwards = 0;
    double last = 0.0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (snapshots < 2000 && std::chrono::steady_clock::now() < deadline)
    {
        OutputSnapshot snapshot{};
        if (!reader->takeNewer(taken, snapshot)) continue;
        ++snapshots;
        for (double value : snapshot.values)
            if (value != snapshot.heartbeat) ++mixed;
        if (snapshot.heartbeat <= last) ++backwards;
        last = snapshot.heartbeat;
    }
    running = false;
    audio.join();
    EXPECT_GT(snapshots, 0);
    EXPECT_EQ(mixed, 0);
    EXPECT_EQ(backwards, 0);
    reader->release();
}
} // namespace Brelvik
