#pragma once
// One message handed from the user-interface thread to the host's timer
// thread without locks: a newer message replaces one not taken yet. The
// writer brackets each message with an odd sequence number; the reader keeps
// a copy only when no write overlapped it and tries again on its next tick
// otherwise.

#include "QorMasterController.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

class LatestMessageSlot
{
public:
    static constexpr size_t kWords = kMaxControllerMessageSize / sizeof(uint64_t);

    // One writer thread. False when the message is too long.
    bool publish(const void* data, size_t size);
    // One reader thread. True with a message published since the last take.
    bool take(uint8_t (&out)[kMaxControllerMessageSize], uint64_t& size);

private:
    std::atomic<uint32_t> sequence{0};
    std::atomic<uint64_t> words[kWords] = {};
    std::atomic<uint64_t> length{0};
    uint32_t lastTaken = 0; // reader only
};
