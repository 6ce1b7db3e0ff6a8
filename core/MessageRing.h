#pragma once
// Byte messages from one producer thread to one consumer thread (the audio
// thread) in a fixed ring: nothing locks, nothing allocates. Each message
// carries a ticket of the producer's choosing, so a consumer can order the
// messages against other things the producer publishes.

#include <atomic>
#include <cstddef>
#include <cstdint>

// The longest message that processor and controller exchange.
constexpr size_t kMaxMessageBytes = 1024;

class MessageRing
{
public:
    static constexpr uint32_t kSlots = 16;

    // Producer. False when the message is too long, has no bytes to copy,
    // or the ring is full.
    bool push(const void* data, size_t size, uint32_t ticket = 0);

    // Consumer: the end of what is in the ring now. Messages pushed later
    // lie beyond it.
    uint32_t end() const { return tail.load(std::memory_order_acquire); }
    // Consumer: hands every message before end to deliver (ticket, data,
    // size), oldest first, and frees their slots.
    template <typename Deliver> void deliverUpTo(uint32_t end, Deliver deliver);
    template <typename Deliver> void deliverAll(Deliver deliver) { deliverUpTo(end(), deliver); }

    bool empty() const
    {
        return head.load(std::memory_order_acquire) == tail.load(std::memory_order_acquire);
    }

private:
    struct Slot
    {
        uint32_t ticket = 0;
        uint32_t size = 0;
        unsigned char data[kMaxMessageBytes] = {};
    };
    Slot slots[kSlots];
    std::atomic<uint32_t> head{0}; // next slot to read; the consumer writes it
    std::atomic<uint32_t> tail{0}; // next slot to fill; the producer writes it
};

template <typename Deliver> void MessageRing::deliverUpTo(uint32_t end, Deliver deliver)
{
    uint32_t at = head.load(std::memory_order_relaxed);
    for (; at != end; ++at)
    {
        const Slot& slot = slots[at % kSlots];
        deliver(slot.ticket, static_cast<const void*>(slot.data), static_cast<size_t>(slot.size));
    }
    head.store(at, std::memory_order_release);
}
