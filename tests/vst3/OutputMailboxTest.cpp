/*
 * Tests a mailbox that the processor and the editor share through a handle. create makes a block
 * that retain can find again by handle, and every retain and the create need their own release
 * before the handle stops resolving. publish and noteHostBlock number each call from one counter.
 * read hands back the newest published block and the newest host block together in one snapshot.
 * The threaded test checks that a reader racing a writer never gets a snapshot that mixes two
 * blocks and never sees a number go down.
 */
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
// Sets every one of the kCount entries to the same value, so a snapshot whose entries differ from
// each other or from its heartbeat shows values taken from two different blocks.
void fill(double (&values)[DeliveredOutputs::kCount], double value)
{
    for (double& v : values)
        v = value;
}
} // namespace

// retain must give back the live mailbox only for a handle whose address, key and process all
// match. Changing any one field alone must give nullptr.
TEST(OutputMailboxTest, HandlesNameOnlyLiveMailboxesOfThisProcess)
{
    OutputMailbox* mailbox = OutputMailbox::create();
    const OutputMailboxHandle handle = mailbox->handle();

    OutputMailbox* shared = OutputMailbox::retain(handle);
    EXPECT_EQ(shared, mailbox);

    // Each entry copies the live handle with exactly one field changed, and its label is streamed
    // with a failing expectation to name the case.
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

// One counter numbers both kinds of call. publish is call 1, the two noteHostBlock calls are 2 and
// 3, and the next publish is 4. That is why the expected numbers are 1 and 3, then 4 and 3.
TEST(OutputMailboxTest, EveryBlockIsNumberedWhicheverWayItWent)
{
    OutputMailbox* mailbox = OutputMailbox::create();
    OutputSnapshot snapshot{};
    // read succeeds even before anything is published, and gives zero for both numbers.
    ASSERT_TRUE(mailbox->read(snapshot));
    EXPECT_EQ(snapshot.block, 0u) << "nothing was published";
    EXPECT_EQ(snapshot.hostBlock, 0u);

    double values[DeliveredOutputs::kCount];
    fill(values, 0.25);
    mailbox->publish(values, 0.001);
    mailbox->noteHostBlock(0.002);
    mailbox->noteHostBlock(0.003);
    ASSERT_TRUE(mailbox->read(snapshot));
    EXPECT_EQ(snapshot.block, 1u);
    EXPECT_EQ(snapshot.values[0], 0.25);
    EXPECT_EQ(snapshot.values[DeliveredOutputs::kCount - 1], 0.25);
    EXPECT_EQ(snapshot.heartbeat, 0.001);
    EXPECT_EQ(snapshot.hostBlock, 3u);
    EXPECT_EQ(snapshot.hostHeartbeat, 0.003);

    fill(values, 0.5);
    mailbox->publish(values, 0.004);
    ASSERT_TRUE(mailbox->read(snapshot));
    EXPECT_EQ(snapshot.block, 4u) << "the newest block wins";
    EXPECT_EQ(snapshot.values[0], 0.5);
    EXPECT_EQ(snapshot.heartbeat, 0.004);
    // Publishing leaves the host fields alone, so hostBlock stays 3 and hostHeartbeat stays 0.003.
    EXPECT_EQ(snapshot.hostBlock, 3u) << "the host's newest block stays";
    mailbox->release();
}

// The audio thread publishes while the editor's timer reads: every snapshot
// taken belongs to one moment, and its numbers never go back.
TEST(OutputMailboxThreadsTest, ReaderNeverTakesAMixOfTwoBlocks)
{
    OutputMailbox* mailbox = OutputMailbox::create();
    OutputMailbox* reader = OutputMailbox::retain(mailbox->handle());
    ASSERT_NE(reader, nullptr);
    std::atomic<bool> running{true};
    std::thread audio(
        [&]
        {
            // Every third block's outputs go to the host; each block's
            // values and heartbeat carry its number.
            double values[DeliveredOutputs::kCount];
            // Starts at 1 so the loop variable keeps pace with the mailbox's own counter, one call
            // per iteration. Each snapshot's number then equals the value that was written with
            // it.
            for (int block = 1; running.load(std::memory_order_relaxed); ++block)
            {
                // Multiples of three go to noteHostBlock and all other numbers go to publish. For
                // example, 3 and 6 are host blocks, while 4 and 5 are published.
                if (block % 3 == 0)
                {
                    mailbox->noteHostBlock(block);
                }
                else
                {
                    fill(values, block);
                    mailbox->publish(values, block);
                }
                std::this_thread::yield();
            }
            mailbox->release();
        });

    int snapshots = 0;
    int mixed = 0;
    int backwards = 0;
    uint64_t lastBlock = 0;
    uint64_t lastHostBlock = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Stops after 2000 new snapshots, or after 5 seconds if the writer rarely gets scheduled.
    while (snapshots < 2000 && std::chrono::steady_clock::now() < deadline)
    {
        OutputSnapshot snapshot{};
        // A read that returns false is skipped, and so is one that repeats the last block number,
        // so only new snapshots are counted and checked.
        if (!reader->read(snapshot) || snapshot.block == lastBlock) continue;
        ++snapshots;
        for (double value : snapshot.values)
            if (value != snapshot.heartbeat) ++mixed;
        // Each snapshot must agree with itself. Take published block 5: every value and the
        // heartbeat must be 5.0, and its host block must be a multiple of three whose heartbeat
        // equals that number, such as 3 with 3.0.
        if (snapshot.heartbeat != static_cast<double>(snapshot.block) ||
            snapshot.hostHeartbeat != static_cast<double>(snapshot.hostBlock) ||
            snapshot.block % 3 == 0 || snapshot.hostBlock % 3 != 0)
            ++mixed;
        // Both numbers must never go down between one counted snapshot and the next.
        if (snapshot.block < lastBlock || snapshot.hostBlock < lastHostBlock) ++backwards;
        lastBlock = snapshot.block;
        lastHostBlock = snapshot.hostBlock;
    }
    // The writer is stopped and joined before the counters are checked, so nothing is still
    // writing to them.
    running = false;
    audio.join();
    EXPECT_GT(snapshots, 0);
    EXPECT_EQ(mixed, 0);
    EXPECT_EQ(backwards, 0);
    reader->release();
}
} // namespace Brelvik
