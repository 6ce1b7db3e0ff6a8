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
