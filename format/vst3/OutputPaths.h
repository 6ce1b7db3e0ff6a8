#pragma once
// The processor's outputs reach the controller two ways: as the host's
// output parameter changes, which a host may hand on only when a value has
// changed (Ardour does), and through the module's mailbox in the blocks where
// the host takes none. Each audio block goes one way or the other, and the
// host and the editor's timer each hand theirs on late by their own measure,
// so the order of arrival says nothing about which values are newer. The
// mailbox numbers every block; what the host hands on is placed by the
// heartbeat that comes with it. The controller shows the way that holds the
// newer block and never goes back to an older one.
//
// A host that hands on only changes has, by the time it hands on a
// heartbeat, handed on every value that differs from what it handed before:
// what it handed last is the processor's whole output as of that heartbeat,
// however long ago each value came. A switch to the host's values therefore
// shows all of them again, not only those that came since.

#include "DeliveredOutputs.h"

#include <cstdint>

namespace Brelvik
{
struct OutputSnapshot;

struct OutputPaths
{
    // As the host last handed them.
    DeliveredOutputs host;
    double hostHeartbeat = 0.0;
    bool hostHeartbeatSeen = false;
    // The values shown are the host's; else the mailbox's.
    bool showingHost = true;
    // Number of the newest audio block whose values are shown; 0: none.
    uint64_t shownBlock = 0;
    // The mailbox whose numbers shownBlock counts in. The numbers belong to
    // what was shown, not to a connection: taking the same mailbox up again
    // keeps them.
    uint64_t mailboxKey = 0;
};

enum class NewerOutputs
{
    None,
    Host,
    Mailbox
};

void resetOutputPaths(OutputPaths& paths);
// A mailbox other than the last one (a processor made anew) numbers its
// blocks from the start: what was shown is no measure for them.
void takeUpMailboxNumbers(OutputPaths& paths, uint64_t key);
void noteHostHeartbeat(OutputPaths& paths, double heartbeat);

// Which values to show now, with the mailbox as it stands; paths then record
// them as shown.
NewerOutputs chooseNewer(OutputPaths& paths, const OutputSnapshot& mailbox);
// Without a mailbox nothing places the host's values, and they are the only
// ones that come.
NewerOutputs chooseWithoutMailbox(OutputPaths& paths);

// The number of the block whose heartbeat the host handed on last, counted
// back from the newest block the mailbox saw go to the host; 0 when none.
// Placed right while the host hands on heartbeats less than a heartbeat
// cycle late. A later one counts as newer than it is: the host's values are
// then preferred to a mailbox snapshot from between the two until the host
// hands on its next heartbeat.
uint64_t blockOfHostHeartbeat(const OutputPaths& paths, const OutputSnapshot& mailbox);

} // namespace Brelvik
