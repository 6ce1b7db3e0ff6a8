/*
 * Producer side of the one-producer, one-consumer ring: copies a message into the next free slot,
 * then publishes it.
 */
#include "MessageRing.h"

#include <cstring>

static_assert(std::atomic<uint32_t>::is_always_lock_free, "the audio thread never waits");

bool MessageRing::push(const void* data, size_t size, uint32_t ticket)
{
    if (size > kMaxMessageBytes || (size > 0 && !data)) return false;
    const uint32_t at = tail.load(std::memory_order_relaxed);
    // Unsigned subtraction counts unread slots across wraparound, and 16 divides 2^32, so at %
    // kSlots stays continuous.
    if (at - head.load(std::memory_order_acquire) >= kSlots) return false;
    Slot& slot = slots[at % kSlots];
    slot.ticket = ticket;
    slot.size = static_cast<uint32_t>(size);
    if (size > 0) std::memcpy(slot.data, data, size);
    tail.store(at + 1, std::memory_order_release);
    return true;
}
