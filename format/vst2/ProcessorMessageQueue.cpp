/*
 * The producer side of the ring.
 */
#include "ProcessorMessageQueue.h"

#include <cstring>

namespace Brelvik
{

bool ProcessorMessageQueue::push(const void* data, size_t size)
{
    if (size > kMaxMessageBytes || (size > 0 && !data)) return false;
    const uint32_t at = tail.load(std::memory_order_relaxed);
    // Unsigned wraparound keeps at minus head equal to the number waiting, so four means full.
    if (at - head.load(std::memory_order_acquire) >= kSlots) return false;
    Slot& slot = slots[at % kSlots];
    slot.size = size;
    if (size > 0) std::memcpy(slot.data, data, size);
    // The release store makes the slot's size and bytes visible to drain's acquire load of tail.
    tail.store(at + 1, std::memory_order_release);
    return true;
}

} // namespace Brelvik
