/*
 * Implements the producer and consumer halves of the handoff. Producers take a spin claim, number
 * each publication from nextTicket and write between the sequence's begin and end. The audio
 * thread reads between startReading and readWasWhole and throws away a copy that overlapped a
 * write. Each value keeps its own ticket, so the consumer passes on only those newer than the last
 * set it took.
 */
#include "AudioThreadHandoff.h"

#include <thread>

namespace Brelvik
{

// The audio thread must never wait on a hidden lock inside an atomic.
static_assert(std::atomic<double>::is_always_lock_free, "lock-free doubles needed");
static_assert(std::atomic<uint32_t>::is_always_lock_free, "lock-free counters needed");

void AudioThreadHandoff::claim()
{
    // Spins with yield instead of blocking; only producers contend for this claim, never the audio
    // thread.
    while (producerClaim.test_and_set(std::memory_order_acquire))
        std::this_thread::yield();
}

void AudioThreadHandoff::unclaim()
{
    producerClaim.clear(std::memory_order_release);
}

void AudioThreadHandoff::publishValues(uint32_t mask, const double* values)
{
    claim();
    // Example: with nextTicket 4 and mask 0b101, values 0 and 2 get ticket 5 and snapshotNewest
    // becomes 5, while the other slots keep their older tickets.
    const uint32_t ticket = ++nextTicket;
    const uint32_t start = sequence.begin();
    for (int i = 0; i < kHandoffValueCount; ++i)
    {
        if (!(mask & (1u << i))) continue;
        snapshotValues[i].store(values[i], std::memory_order_relaxed);
        snapshotTickets[i].store(ticket, std::memory_order_relaxed);
    }
    snapshotNewest.store(ticket, std::memory_order_relaxed);
    sequence.end(start);
    unclaim();
}

bool AudioThreadHandoff::pushMessage(const void* data, size_t size)
{
    if (size > kMaxMessageBytes || (size > 0 && !data)) return false;
    claim();
    // The counter only advances when the push succeeds, so a refused message uses up no ticket.
    const uint32_t ticket = nextTicket + 1;
    const uint32_t start = sequence.begin();
    const bool pushed = ring.push(data, size, ticket);
    sequence.end(start);
    if (pushed) nextTicket = ticket;
    unclaim();
    return pushed;
}

bool AudioThreadHandoff::takeValues(HandoffValues& out, uint32_t& ringEnd)
{
    out.mask = 0;
    uint32_t start = 0;
    if (!sequence.startReading(start)) return false;
    ringEnd = ring.end();
    const uint32_t newest = snapshotNewest.load(std::memory_order_relaxed);
    // An unchanged newest ticket means no new values; the copy is skipped, but the ring end is
    // still reported.
    const bool changed = newest != lastTakenTicket;
    HandoffValues copy;
    if (changed)
    {
        for (int i = 0; i < kHandoffValueCount; ++i)
        {
            copy.values[i] = snapshotValues[i].load(std::memory_order_relaxed);
            copy.tickets[i] = snapshotTickets[i].load(std::memory_order_relaxed);
        }
    }
    if (!sequence.readWasWhole(start)) return false;
    if (!changed) return true;
    for (int i = 0; i < kHandoffValueCount; ++i)
    {
        // Tickets only grow, and a value newer than the last take has a
        // ticket after it.
        if (copy.tickets[i] > lastTakenTicket)
        {
            out.mask |= 1u << i;
            out.values[i] = copy.values[i];
            out.tickets[i] = copy.tickets[i];
        }
    }
    lastTakenTicket = newest;
    return true;
}

} // namespace Brelvik
