#include "PublishedName.h"

#include <algorithm>
#include <cstring>

namespace Brelvik
{

void PublishedName::publish(const char* name)
{
    uint64_t words[kWords] = {};
    char text[kCapacity] = {};
    if (name) std::strncpy(text, name, kCapacity - 1);
    std::memcpy(words, text, sizeof words);

    // Only the writer stores: it reads its own words without care.
    const uint32_t current = latest.load(std::memory_order_relaxed);
    bool same = true;
    for (size_t i = 0; i < kWords; ++i)
        same = same && slots[current % kSlots][i].load(std::memory_order_relaxed) == words[i];
    if (same) return;
    const uint32_t next = current + 1;
    // A reader that sees any word of this change also sees the count that
    // tells it its slot may have been taken (the count published before).
    std::atomic_thread_fence(std::memory_order_release);
    for (size_t i = 0; i < kWords; ++i)
        slots[next % kSlots][i].store(words[i], std::memory_order_relaxed);
    latest.store(next, std::memory_order_release);
}

void PublishedName::copyTo(char* out, size_t outSize) const
{
    if (!out || outSize == 0) return;
    uint64_t words[kWords];
    for (;;)
    {
        const uint32_t seen = latest.load(std::memory_order_acquire);
        for (size_t i = 0; i < kWords; ++i)
            words[i] = slots[seen % kSlots][i].load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        // The slot is written again only by the change kSlots after it, which
        // starts once the one before that is published.
        if (latest.load(std::memory_order_relaxed) - seen < kSlots - 1) break;
    }
    char text[kCapacity];
    std::memcpy(text, words, sizeof text);
    text[kCapacity - 1] = 0;
    const size_t length = std::min(std::strlen(text), outSize - 1);
    std::memcpy(out, text, length);
    out[length] = 0;
}

} // namespace Brelvik
