#pragma once
// Messages from the controller side to the processor of the same VST 2.4
// instance. The controller side runs on the host's user-interface thread,
// the processor on its audio thread: messages wait in a fixed ring and the
// audio thread takes them at the start of its next block. One producer, one
// consumer at a time; nothing locks or allocates.

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Brelvik
{

class ProcessorMessageQueue
{
public:
    static constexpr size_t kMaxMessageBytes = 1024;
    static constexpr uint32_t kSlots = 4;

    // False when the message is too long or the ring is full.
    bool push(const void* data, size_t size);

    // Hands each waiting message to deliver (data, size), oldest first.
    template <typename Deliver> void drain(Deliver deliver);

    bool empty() const
    {
        return head.load(std::memory_order_acquire) == tail.load(std::memory_order_acquire);
    }

private:
    struct Slot
    {
        size_t size = 0;
        unsigned char data[kMaxMessageBytes] = {};
    };
    Slot slots[kSlots];
    std::atomic<uint32_t> head{0}; // next to take; the consumer writes it
    std::atomic<uint32_t> tail{0}; // next to fill; the producer writes it
};

template <typename Deliver> void ProcessorMessageQueue::drain(Deliver deliver)
{
    const uint32_t end = tail.load(std::memory_order_acquire);
    uint32_t at = head.load(std::memory_order_relaxed);
    for (; at != end; ++at)
    {
        const Slot& slot = slots[at % kSlots];
        deliver(static_cast<const void*>(slot.data), slot.size);
    }
    head.store(at, std::memory_order_release);
}

} // namespace Brelvik
