// The initial contents of an algorithm instance's private blocks, which the
// host asks the effect-parameters object for.

#include "AaxPrivateData.h"
#include "BypassFeed.h"
#include "QorKestrinEffect.h"
#include "Qor_Qokn_0x010001_AAX_Parameters_Wrapper.h"

#include <cstdint>
#include <cstring>
#include <new>

// Placement new in the effect field builds QorKestrinEffect inside the host's block, so the object
// has to fit in the described size.
static_assert(sizeof(QorKestrinEffect) <= kEffectBlockSize,
              "the product processor fits its private block");

namespace
{
// Passes only a non-null pointer whose size is exactly the described size and whose address is a
// multiple of the alignment. For example, a 1432-byte parameter block at an address ending in 0x2
// fails a 4-byte alignment check.
bool fits(const void* data, uint32_t size, uint32_t expected, size_t alignment)
{
    return data && size == expected && reinterpret_cast<uintptr_t>(data) % alignment == 0;
}
} // namespace

AAX_Result Qor_Qokn_0x010001_AAX_Parameters_Wrapper::ResetFieldData(AAX_CFieldIndex field,
                                                                    void* data, uint32_t size) const
{
    switch (field)
    {
    case kFieldParameterBlock:
    {
        if (!fits(data, size, kParameterBlockSize, alignof(AaxProcessorParameterBlock)))
            return AAX_ERROR_PRIVATE_DATA_SIZE;
        auto* block = new (data) AaxProcessorParameterBlock();
        // The entries are set after construction. Being negative, the pending entries 10 to 75
        // read as empty to the processing. The port entries 0 to 9 differ in bits from most port
        // values, so the first block applies each port.
        for (float& entry : block->cache)
            entry = kCacheAtReset;
        return AAX_SUCCESS;
    }
    case kFieldLatency:
    {
        if (!fits(data, size, kLatencyBlockSize, alignof(int32_t)))
            return AAX_ERROR_PRIVATE_DATA_SIZE;
        // This value stays until the first processed block stores the processor's latency over it.
        const int32_t none = -1;
        std::memcpy(data, &none, sizeof none);
        return AAX_SUCCESS;
    }
    case kFieldLastSampleRate:
    {
        if (!fits(data, size, kLastSampleRateBlockSize, alignof(float)))
            return AAX_ERROR_PRIVATE_DATA_SIZE;
        // The processing compares the rate by its bits, so the first real rate differs from this
        // value and reaches setSampleRate.
        std::memcpy(data, &kLastSampleRateAtReset, sizeof kLastSampleRateAtReset);
        return AAX_SUCCESS;
    }
    case kFieldEffect:
        if (!fits(data, size, kEffectBlockSize, alignof(QorKestrinEffect)))
            return AAX_ERROR_PRIVATE_DATA_SIZE;
        // The AAX deliverable clears its analyzers while bypassed. The
        // processor owns no memory, so the host may discard the block
        // without its destructor.
        new (data) QorKestrinEffect(BypassFeed::ClearAnalyzers);
        return AAX_SUCCESS;
    case kFieldMailbox:
        if (!fits(data, size, kMailboxBlockSize, alignof(AaxMessageMailbox)))
            return AAX_ERROR_PRIVATE_DATA_SIZE;
        // Zeroed lengths leave both directions empty, so each slot starts with its writer.
        std::memset(data, 0, size);
        return AAX_SUCCESS;
    default:
        // Any other field is zeroed at whatever size the host passes, provided the pointer is
        // non-null.
        if (data) std::memset(data, 0, size);
        return AAX_SUCCESS;
    }
}
