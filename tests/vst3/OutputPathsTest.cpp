// Where a heartbeat that the host handed on stands among the mailbox's block
// numbers: the controller's only way to tell the host's values from the
// mailbox's by age. It is placed once, against the mailbox as it stands when
// the heartbeat arrives.

#include "OutputMailbox.h"
#include "OutputPaths.h"
#include "ProcessingHeartbeat.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace Brelvik
{
namespace
{
// The heartbeats the processor sends, by block number from 1.
std::vector<double> heartbeats(int blocks)
{
    std::vector<double> sent(static_cast<size_t>(blocks) + 1, 0.0);
    for (int block = 1; block <= blocks; ++block)
        sent[block] = nextHeartbeat(sent[block - 1]);
    return sent;
}
} // namespace

TEST(OutputPathsTest, AHostHeartbeatIsPlacedAmongTheMailboxsNumbers)
{
    const std::vector<double> sent = heartbeats(2600);
    ASSERT_EQ(sent[1000], 0.0) << "the heartbeat wraps after a cycle";
    const struct
    {
        const char* what;
        bool seen;
        double heartbeat;
        uint64_t newestHostBlock;
        uint64_t expected;
    } cases[] = {
        {"the newest host block's own", true, sent[1500], 1500, 1500},
        {"three blocks before it", true, sent[1497], 1500, 1497},
        {"before the wrap, placed after it", true, sent[1998], 2003, 1998},
        {"a host that passes values as floats", true, static_cast<float>(sent[2499]), 2501, 2499},
        {"from before the first host block", true, sent[998], 2, 0},
        {"no host block yet", true, sent[5], 0, 0},
        {"none handed on", false, 0.0, 1500, 0},
        {"not a heartbeat's value", true, 1.5, 1500, 1500},
        {"not a number", true, std::numeric_limits<double>::quiet_NaN(), 1500, 1500},
    };
    for (const auto& c : cases)
    {
        OutputPaths paths{};
        resetOutputPaths(paths);
        if (c.seen) noteHostHeartbeat(paths, c.heartbeat);
        OutputSnapshot mailbox{};
        mailbox.hostBlock = c.newestHostBlock;
        mailbox.hostHeartbeat = sent[c.newestHostBlock];
        placeHostHeartbeat(paths, mailbox);
        EXPECT_EQ(paths.hostBlock, c.expected) << c.what;
        // The mailbox runs on by a whole cycle, where the heartbeat comes
        // round again: what the host handed on stays where it was placed.
        mailbox.hostBlock += kHeartbeatCycle;
        chooseNewer(paths, mailbox);
        EXPECT_EQ(paths.hostBlock, c.expected) << c.what << ", a cycle later";
    }
}

} // namespace Brelvik
