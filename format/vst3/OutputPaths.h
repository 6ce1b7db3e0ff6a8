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
    // The number of the block whose heartbeat the host handed on last; 0:
    // none, or one from before the first block the mailbox saw go to the host.
    uint64_t hostBlock = 0;
    // A heartbeat handed on that no read of the mailbox has placed yet.
    double waitingHeartbeat = 0.0;
    bool heartbeatWaits = false;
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
// A heartbeat the host hands on is placed once, when it arrives, counted
// back from the newest block the mailbox saw go to the host then. Placed
// again at a later read it could pass for a block a whole cycle newer, as the
// heartbeat repeats every cycle. A block's heartbeat reaches the controller
// only after the block, so one that arrives less than a cycle of blocks after
// its own is placed exactly, however the blocks went meanwhile. One that
// arrives a cycle or more after it is placed whole cycles too new, though
// never newer than the newest block the host had taken when it arrived: until
// the host's next heartbeat its values count as newer than mailbox snapshots
// up to there. One that finds no mailbox to read, or the processor writing a
// block, is placed at the next read, and so is exact while that read comes
// less than a cycle after its block.
void noteHostHeartbeat(OutputPaths& paths, double heartbeat);
void placeHostHeartbeat(OutputPaths& paths, const OutputSnapshot& mailbox);

// Which values to show now, with the mailbox as it stands (a heartbeat still
// waiting is placed against it); paths then record them as shown.
NewerOutputs chooseNewer(OutputPaths& paths, const OutputSnapshot& mailbox);
// Without a mailbox nothing places the host's values, and they are the only
// ones that come.
NewerOutputs chooseWithoutMailbox(OutputPaths& paths);

} // namespace Brelvik
