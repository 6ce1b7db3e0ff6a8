/*
 * Passes the latest message from one writer to one reader as a sequence lock. publish makes the
 * sequence odd, writes the words and length, then makes it even. take copies the data and keeps it
 * only if the even sequence is unchanged and has not been taken yet.
 */
#include "LatestMessageSlot.h"

#include <cstring>

bool LatestMessageSlot::publish(const void* data, size_t size)
{
    if (size > kMaxControllerMessageSize || (size > 0 && !data)) return false;
    uint8_t bytes[kMaxControllerMessageSize] = {};
    if (size > 0) std::memcpy(bytes, data, size);
    const uint32_t start = sequence.load(std::memory_order_relaxed);
    // The odd count marks the write in progress. The release fence orders this before the data
    // stores.
    sequence.store(start + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    for (size_t i = 0; i < kWords; ++i)
    {
        uint64_t word;
        std::memcpy(&word, bytes + i * sizeof word, sizeof word);
        words[i].store(word, std::memory_order_relaxed);
    }
    length.store(size, std::memory_order_relaxed);
    sequence.store(start + 2, std::memory_order_release);
    return true;
}

bool LatestMessageSlot::take(uint8_t (&out)[kMaxControllerMessageSize], uint64_t& size)
{
    const uint32_t before = sequence.load(std::memory_order_acquire);
    // Returns false while a write is in progress or when nothing new has arrived. At the start
    // both values are 0, so nothing is taken before the first publish.
    if ((before & 1u) || before == lastTaken) return false;
    for (size_t i = 0; i < kWords; ++i)
    {
        const uint64_t word = words[i].load(std::memory_order_relaxed);
        std::memcpy(out + i * sizeof word, &word, sizeof word);
    }
    const uint64_t taken = length.load(std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_acquire);
    // An overlapping write changed the sequence. lastTaken stays as it was, so the next tick tries
    // again.
    if (sequence.load(std::memory_order_relaxed) != before) return false;
    lastTaken = before;
    size = taken;
    return true;
}
