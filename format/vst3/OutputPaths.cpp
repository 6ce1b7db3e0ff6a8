/*
 * Decides, on each mailbox read or host heartbeat, whether to show the host's values, the
 * mailbox's, or neither. noteHostHeartbeat stores a heartbeat, placeHostHeartbeat turns it once
 * into a mailbox block number, and chooseNewer compares that number and the mailbox's own against
 * shownBlock. Within one mailbox key, shownBlock is never lowered.
 */
#include "OutputPaths.h"

#include "OutputMailbox.h"
#include "ProcessingHeartbeat.h"

namespace Brelvik
{

void resetOutputPaths(OutputPaths& paths)
{
    forgetOutputs(paths.host);
    paths.hostBlock = 0;
    paths.waitingHeartbeat = 0.0;
    paths.heartbeatWaits = false;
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
    paths.hostBlock = 0;
    paths.heartbeatWaits = false;
}

void noteHostHeartbeat(OutputPaths& paths, double heartbeat)
{
    paths.waitingHeartbeat = heartbeat;
    paths.heartbeatWaits = true;
}

void placeHostHeartbeat(OutputPaths& paths, const OutputSnapshot& mailbox)
{
    if (!paths.heartbeatWaits) return;
    paths.heartbeatWaits = false;
    paths.hostBlock = 0;
    if (mailbox.hostBlock == 0) return;
    // Example: with a waiting heartbeat of 0.247, mailbox.hostHeartbeat 0.250 and
    // mailbox.hostBlock 500, steps is 3 and hostBlock becomes 497.
    const int steps = heartbeatStepsBetween(paths.waitingHeartbeat, mailbox.hostHeartbeat);
    // Not a value a heartbeat takes: as new as the newest block the host got.
    const uint64_t back = steps < 0 ? 0 : static_cast<uint64_t>(steps);
    // When back reaches hostBlock or beyond, the heartbeat predates every numbered block and
    // hostBlock stays 0.
    if (back < mailbox.hostBlock) paths.hostBlock = mailbox.hostBlock - back;
}

NewerOutputs chooseNewer(OutputPaths& paths, const OutputSnapshot& mailbox)
{
    placeHostHeartbeat(paths, mailbox);
    const uint64_t host = paths.hostBlock;
    // While the host's values are shown, newer host blocks raise shownBlock without a switch being
    // reported.
    if (paths.showingHost && host > paths.shownBlock) paths.shownBlock = host;
    // On a tie with the host's block the mailbox does not win, so the host's values stay.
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
    // Reports Host only on the switch itself; afterwards each host value is passed on as it comes.
    if (paths.showingHost) return NewerOutputs::None;
    paths.showingHost = true;
    return NewerOutputs::Host;
}

} // namespace Brelvik
