#include "OutputPaths.h"

#include "OutputMailbox.h"
#include "ProcessingHeartbeat.h"

namespace Brelvik
{

void resetOutputPaths(OutputPaths& paths)
{
    forgetOutputs(paths.host);
    paths.hostHeartbeat = 0.0;
    paths.hostHeartbeatSeen = false;
    paths.showingHost = true;
    paths.shownBlock = 0;
    paths.mailboxKey = 0;
}

void takeUpMailboxNumbers(OutputPaths& paths, uint64_t key)
{
    if (key == paths.mailboxKey) return;
    paths.mailboxKey = key;
    paths.shownBlock = 0;
    // A heartbeat of the last processor's has no place among the new numbers.
    paths.hostHeartbeatSeen = false;
}

void noteHostHeartbeat(OutputPaths& paths, double heartbeat)
{
    paths.hostHeartbeat = heartbeat;
    paths.hostHeartbeatSeen = true;
}

uint64_t blockOfHostHeartbeat(const OutputPaths& paths, const OutputSnapshot& mailbox)
{
    if (!paths.hostHeartbeatSeen || mailbox.hostBlock == 0) return 0;
    const int steps = heartbeatStepsBetween(paths.hostHeartbeat, mailbox.hostHeartbeat);
    // Not a value a heartbeat takes: as new as the newest block the host got.
    if (steps < 0) return mailbox.hostBlock;
    const auto back = static_cast<uint64_t>(steps);
    return back < mailbox.hostBlock ? mailbox.hostBlock - back : 0;
}

NewerOutputs chooseNewer(OutputPaths& paths, const OutputSnapshot& mailbox)
{
    const uint64_t host = blockOfHostHeartbeat(paths, mailbox);
    if (paths.showingHost && host > paths.shownBlock) paths.shownBlock = host;
    if (mailbox.block > paths.shownBlock && mailbox.block > host)
    {
        paths.showingHost = false;
        paths.shownBlock = mailbox.block;
        return NewerOutputs::Mailbox;
    }
    if (!paths.showingHost && host > paths.shownBlock)
    {
        paths.showingHost = true;
        paths.shownBlock = host;
        return NewerOutputs::Host;
    }
    return NewerOutputs::None;
}

NewerOutputs chooseWithoutMailbox(OutputPaths& paths)
{
    if (paths.showingHost) return NewerOutputs::None;
    paths.showingHost = true;
    return NewerOutputs::Host;
}

} // namespace Brelvik
