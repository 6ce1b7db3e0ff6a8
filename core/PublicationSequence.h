#pragma once
// A sequence lock for values that a producer publishes and a real-time
// consumer copies without ever waiting. The count is odd while a publication
// runs; a consumer's copy holds when the count was even before it and is
// unchanged after it, otherwise the consumer leaves everything for its next
// turn. Producers exclude one another by their own means.

#include <atomic>
#include <cstdint>

class PublicationSequence
{
public:
    // Producer: opens a publication; what is written until end stays unseen.
    uint32_t begin()
    {
        const uint32_t start = count.load(std::memory_order_relaxed);
        count.store(start + 1, std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_release);
        return start;
    }
    // Producer: everything written since begin becomes visible at once.
    void end(uint32_t start) { count.store(start + 2, std::memory_order_release); }

    // Consumer: false while a publication runs.
    bool startReading(uint32_t& start) const
    {
        start = count.load(std::memory_order_acquire);
        return (start & 1u) == 0;
    }
    // Consumer: true when no publication overlapped what was read since start.
    bool readWasWhole(uint32_t start) const
    {
        std::atomic_thread_fence(std::memory_order_acquire);
        return count.load(std::memory_order_relaxed) == start;
    }

private:
    std::atomic<uint32_t> count{0};
};
