#include "AudioThreadHandoff.h"

#include <cstring>
#include <thread>

namespace Brelvik
{

// The audio thread must never wait on a hidden lock inside an atomic.
static_assert(std::atomic<double>::is_always_lock_free, "lock-free doubles needed");
static_assert(std::atomic<uint32_t>::is_always_lock_free, "lock-free counters needed");

void AudioThreadHandoff::claim()
{
    while (producerClaim.test_and_set(std::memory_order_acquire))
        std::this_thread::yield();
}

void AudioThreadHandoff::unclaim()
{
    producerClaim.clear(std::memory_order_release);
}

uint32_t AudioThreadHandoff::beginPublication()
{
    const uint32_t start = sequence.load(std::memory_order_relaxed);
    sequence.store(start + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    return start;
}

void AudioThreadHandoff::endPublication(uint32_t start)
{
    sequence.store(start + 2, std::memory_order_release);
}

void AudioThreadHandoff::publishValues(uint32_t mask, const double* values)
{
    claim();
    const uint32_t ticket = ++nextTicket;
    const uint32_t start = beginPublication();
    for (int i = 0; i < kHandoffValueCount; ++i)
    {
        if (!(mask & (1u << i))) continue;
        snapshotValues[i].store(values[i], std::memory_order_relaxed);
        snapshotTickets[i].store(ticket, std::memory_order_relaxed);
    }
    snapshotNewest.store(ticket, std::memory_order_relaxed);
    endPublication(start);
    unclaim();
}

bool AudioThreadHandoff::pushMessage(const void* data, size_t size)
{
    if (size > kMaxMessageBytes || (size > 0 && !data)) return false;
    claim();
    const uint32_t tail = ringTail.load(std::memory_order_relaxed);
    const uint32_t head = ringHead.load(std::memory_order_acquire);
    if (tail - head >= static_cast<uint32_t>(kMessageRingSlots))
    {
        unclaim();
        return false;
    }
    HandoffMessage& slot = ring[tail % kMessageRingSlots];
    slot.ticket = ++nextTicket;
    slot.size = static_cast<uint32_t>(size);
    if (size > 0) std::memcpy(slot.data, data, size);
    const uint32_t start = beginPublication();
    ringTail.store(tail + 1, std::memory_order_release);
    endPublication(start);
    unclaim();
    return true;
}

bool AudioThreadHandoff::takeValues(HandoffValues& out, uint32_t& tail)
{
    out.mask = 0;
    const uint32_t before = sequence.load(std::memory_order_acquire);
    if (before & 1u) return false;
    tail = ringTail.load(std::memory_order_acquire);
    const uint32_t newest = snapshotNewest.load(std::memory_order_relaxed);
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
    std::atomic_thread_fence(std::memory_order_acquire);
    if (sequence.load(std::memory_order_relaxed) != before) return false;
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
