#pragma once
// The private blocks of an algorithm instance: the host allocates them at
// the sizes the description gives and hands each process call pointers to
// them.

#include "AaxIdentifiers.h"
#include "Qor_AAX_MasterAudioEffectWrapper.h"

#include <cstddef>
#include <cstdint>

// Field 19.
struct AaxProcessorParameterBlock
{
    // 0 to 9: the port value last applied; 10 to 75: a value waiting for
    // the processor, negative when none.
    float cache[kParameterCount];
    Qor_AAX_MasterAudioEffectWrapper master;
};
static_assert(sizeof(AaxProcessorParameterBlock) == kParameterBlockSize,
              "the parameter block keeps its described size");
constexpr float kCacheAtReset = -1.666f;
constexpr float kCacheConsumed = -1.0f;
constexpr float kLastSampleRateAtReset = -1.666f;

// Field 23, copied whole between the processing and the timer. Lengths are
// 0 when the direction holds no message.
struct AaxMessageMailbox
{
    uint8_t toProcessor[kMaxControllerMessageSize];
    uint64_t toProcessorLength;
    uint8_t toController[kMaxControllerMessageSize];
    uint64_t toControllerLength;
};
static_assert(sizeof(AaxMessageMailbox) == kMailboxBlockSize, "the mailbox keeps its layout");
static_assert(offsetof(AaxMessageMailbox, toProcessorLength) == 1024, "mailbox layout");
static_assert(offsetof(AaxMessageMailbox, toController) == 1032, "mailbox layout");
static_assert(offsetof(AaxMessageMailbox, toControllerLength) == 2056, "mailbox layout");

// The host's timer reaches these blocks through its direct reads and writes
// while a block may be running on the audio thread. A host copies whole
// aligned words, so every field both sides touch is one word that each side
// reads and writes whole:
// - a pending cache entry (10 to 75) is written by the timer alone and taken
//   by the block with one exchange, so a value written meanwhile waits for
//   the next block instead of being lost;
// - each mailbox direction belongs to one side while its length is 0 and to
//   the other while it is not: the writer fills the bytes, then publishes the
//   length; the reader reads the bytes after the length, then hands the slot
//   back by writing 0. Neither side ever touches bytes the other may own.
inline uint64_t loadSharedLength(const uint64_t& length)
{
    return __atomic_load_n(&length, __ATOMIC_ACQUIRE);
}
inline void publishSharedLength(uint64_t& length, uint64_t value)
{
    __atomic_store_n(&length, value, __ATOMIC_RELEASE);
}
inline float loadSharedValue(const float& value)
{
    float out;
    __atomic_load(&value, &out, __ATOMIC_RELAXED);
    return out;
}
inline float exchangeSharedValue(float& value, float replacement)
{
    float previous;
    __atomic_exchange(&value, &replacement, &previous, __ATOMIC_ACQ_REL);
    return previous;
}
inline void storeSharedLatency(int32_t& latency, int32_t value)
{
    __atomic_store_n(&latency, value, __ATOMIC_RELAXED);
}
