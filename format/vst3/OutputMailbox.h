#pragma once
// The processor's outputs (sample rate, activity, band meters) and its
// heartbeat, handed to the controller of the same instance inside the module.
// Some hosts pass no output parameter changes to the processor at all and so
// never forward them to the controller; for those the processor fills this
// block after every block it renders and the editor's timer reads it.
// Every audio block is numbered here, whichever way its outputs went, so that
// the controller can tell which of the two ways brought the newer values.
//
// The audio thread only stores into atomics under a sequence lock; the
// reader takes a whole snapshot or leaves it for its next turn. Processor and
// controller share the block with counted references. Every live block is
// listed module-wide with a random key, so a handle that arrives in a message
// is honoured only while it names a live block of this module in this
// process: a handle that a host relayed late, copied to another process or
// made up names nothing.

#include "DeliveredOutputs.h"
#include "PublicationSequence.h"

#include <atomic>
#include <cstdint>

namespace Brelvik
{

struct OutputSnapshot
{
    // The outputs and heartbeat of the newest audio block whose outputs came
    // this way, and its number; block 0: none yet.
    double values[DeliveredOutputs::kCount];
    double heartbeat;
    uint64_t block;
    // The number of the newest audio block whose outputs went to the host
    // instead, and the heartbeat it sent there; hostBlock 0: none yet.
    uint64_t hostBlock;
    double hostHeartbeat;
};

// What travels in a connection message to name a block.
struct OutputMailboxHandle
{
    uint64_t address;
    uint64_t key;
    uint64_t process;
};

class OutputMailbox
{
public:
    // Off the audio thread. The caller holds the one reference.
    static OutputMailbox* create();
    // The block a handle names, with a reference for the caller, or null when
    // it names no live block of this process.
    static OutputMailbox* retain(const OutputMailboxHandle& handle);
    // Off the audio thread; the last release frees the block.
    void release();
    OutputMailboxHandle handle() const;

    // Audio thread, once per block. A block whose outputs the host does not
    // take leaves them here (indices from DeliveredOutputs::kFirst) with its
    // heartbeat; one whose outputs the host takes leaves only its number and
    // heartbeat. The numbers run on as long as the mailbox lives, whatever
    // the host does to the processor meanwhile (switching it off and on,
    // loading a state).
    void publish(const double* values, double heartbeat);
    void noteHostBlock(double heartbeat);

    // Reader: true with a whole snapshot; false while a block is being
    // written, to be tried again at the reader's next turn.
    bool read(OutputSnapshot& out) const;

private:
    OutputMailbox() = default;
    ~OutputMailbox() = default;

    PublicationSequence sequence;
    std::atomic<double> values[DeliveredOutputs::kCount] = {};
    std::atomic<double> heartbeat{0.0};
    std::atomic<uint64_t> block{0};
    std::atomic<uint64_t> hostBlock{0};
    std::atomic<double> hostHeartbeat{0.0};
    // The number of the last audio block; the audio thread's alone.
    uint64_t blocksSeen = 0;
    // Counted only under the module's lock on its live blocks.
    int references = 1;
    uint64_t key = 0;
};

} // namespace Brelvik
