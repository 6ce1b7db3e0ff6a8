#pragma once
// Hands values and messages that reach the processor on the host's main
// thread (state loads, controller messages) to the audio thread without
// locks. Producers publish; the audio thread takes everything new at the
// start of a block, so one block always sees one consistent set of values.
//
// Parameter values travel as a sequence-locked snapshot: a producer writes
// whole sets, the consumer copies the snapshot and keeps it only when no
// write overlapped the copy, otherwise it tries again at the next block.
// Messages travel through the message ring. Each publication carries a
// ticket from one counter, so the consumer can replay values and messages in
// the order they were produced.

#include "MessageRing.h"
#include "PublicationSequence.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Brelvik
{

// The values a processor state carries: product parameters 0 to 9 and bypass.
constexpr int kHandoffValueCount = 11;
constexpr int kHandoffBypassSlot = 10;
constexpr int kMessageRingSlots = static_cast<int>(MessageRing::kSlots);

struct HandoffValues
{
    uint32_t mask = 0; // bit i: value i is set
    double values[kHandoffValueCount] = {};
    uint32_t tickets[kHandoffValueCount] = {};
};

class AudioThreadHandoff
{
public:
    // Producer side (any thread but the audio thread; producers exclude one
    // another with a claim that the audio thread never touches).
    void publishValues(uint32_t mask, const double* values);
    // False when the message is too long or the ring is full.
    bool pushMessage(const void* data, size_t size);

    // Consumer side (the audio thread, or the main thread while the host
    // guarantees that no block runs). Calls apply for each new value and
    // message, in production order. Allocates nothing.
    template <typename ValueFunction, typename MessageFunction>
    void drain(ValueFunction applyValue, MessageFunction applyMessage);

private:
    void claim();
    void unclaim();
    // The new values and the end of the message ring as of one moment.
    // False while a producer publishes: the caller tries again at its next
    // block.
    bool takeValues(HandoffValues& out, uint32_t& ringEnd);

    std::atomic_flag producerClaim = ATOMIC_FLAG_INIT;
    uint32_t nextTicket = 0; // guarded by producerClaim

    PublicationSequence sequence;
    std::atomic<double> snapshotValues[kHandoffValueCount] = {};
    std::atomic<uint32_t> snapshotTickets[kHandoffValueCount] = {};
    std::atomic<uint32_t> snapshotNewest{0};
    uint32_t lastTakenTicket = 0; // consumer only

    MessageRing ring;
};

template <typename ValueFunction, typename MessageFunction>
void AudioThreadHandoff::drain(ValueFunction applyValue, MessageFunction applyMessage)
{
    // Values and ring end are taken as one cut of what the producers did,
    // so no value overtakes an older message and none falls behind one.
    uint32_t ringEnd = 0;
    HandoffValues values;
    if (!takeValues(values, ringEnd)) return;
    auto applyValuesBefore = [&](uint32_t ticket, bool all)
    {
        for (int i = 0; i < kHandoffValueCount; ++i)
        {
            uint32_t bit = 1u << i;
            if ((values.mask & bit) && (all || values.tickets[i] < ticket))
            {
                applyValue(i, values.values[i]);
                values.mask &= ~bit;
            }
        }
    };
    ring.deliverUpTo(ringEnd,
                     [&](uint32_t ticket, const void* data, size_t size)
                     {
                         applyValuesBefore(ticket, false);
                         applyMessage(data, size);
                     });
    applyValuesBefore(0, true);
}

} // namespace Brelvik
