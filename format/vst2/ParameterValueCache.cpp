#include "ParameterValueCache.h"

#include "FactoryPresets.h"

#include <cmath>
#include <cstring>

namespace Brelvik
{

// Ordering: a pair carries both its values, so a pair is read and written
// relaxed. What orders is the marks: a writer sets its marks with a release
// read-modify-write after its pair, and a reader clears them with an acquire
// one before reading the pair, so it reads that pair or a later one. Every
// change to a mark is a read-modify-write, so taking a mark that a later
// writer set still orders the reader after each earlier writer (they form one
// release sequence): no write is lost between two marks.

namespace
{
uint32_t bitsOf(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float floatOf(uint32_t bits)
{
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

uint64_t pairOf(float host, float processor)
{
    return static_cast<uint64_t>(bitsOf(processor)) << 32 | bitsOf(host);
}

float hostOf(uint64_t pair) { return floatOf(static_cast<uint32_t>(pair)); }
float processorOf(uint64_t pair) { return floatOf(static_cast<uint32_t>(pair >> 32)); }
} // namespace

ParameterValueCache::ParameterValueCache()
{
    double preset[kFactoryValueCount] = {};
    getFactoryPreset(0, preset, nullptr, nullptr);
    for (int i = 0; i < kParameterCount; ++i)
    {
        const auto initial =
            static_cast<float>(i < kFactoryValueCount ? preset[i] : getParameterDefault(i));
        pairs[i].store(pairOf(initial, initial), std::memory_order_relaxed);
        dspDirty[i].store(false, std::memory_order_relaxed);
        guiDirty[i].store(false, std::memory_order_relaxed);
        productPending[i].store(false, std::memory_order_relaxed);
    }
}

void ParameterValueCache::markChanged(int index)
{
    guiDirty[index].exchange(true, std::memory_order_release);
    dspDirty[index].exchange(true, std::memory_order_release);
    anyDspDirty.exchange(true, std::memory_order_release);
}

bool ParameterValueCache::storeHostValue(int index, float value)
{
    if (index < 0 || index >= kParameterCount) return false;
    const uint64_t next = pairOf(value, static_cast<float>(limitNormalized(value)));
    uint64_t held = pairs[index].load(std::memory_order_relaxed);
    do
    {
        if (!std::isnan(value) && value == hostOf(held)) return false;
    } while (!pairs[index].compare_exchange_weak(held, next, std::memory_order_relaxed));
    markChanged(index);
    return true;
}

bool ParameterValueCache::storeProductValue(int index, double value)
{
    if (index < 0 || index >= kParameterCount) return false;
    const auto product = static_cast<float>(value);
    uint64_t held = pairs[index].load(std::memory_order_relaxed);
    do
    {
        if (!std::isnan(product) && product == processorOf(held)) return false;
        // The host's value as it is now: a host write that comes first stays.
    } while (!pairs[index].compare_exchange_weak(held, pairOf(hostOf(held), product),
                                                 std::memory_order_relaxed));
    markChanged(index);
    return true;
}

void ParameterValueCache::leaveForProductSide(int index)
{
    // Marks, like the others: see the ordering note above.
    productPending[index].exchange(true, std::memory_order_release);
    anyProductPending.exchange(true, std::memory_order_release);
}

float ParameterValueCache::hostValue(int index) const
{
    return hostOf(pairs[index].load(std::memory_order_relaxed));
}

double ParameterValueCache::processorValue(int index) const
{
    return processorOf(pairs[index].load(std::memory_order_relaxed));
}

void ParameterValueCache::takeDspChanges(TakenValues& out)
{
    out.count = 0;
    if (!anyDspDirty.exchange(false, std::memory_order_acquire))
    {
        for (bool& taken : out.taken)
            taken = false;
        return;
    }
    for (int i = 0; i < kParameterCount; ++i)
    {
        out.taken[i] = dspDirty[i].exchange(false, std::memory_order_acquire);
        if (!out.taken[i]) continue;
        out.values[i] = processorValue(i);
        ++out.count;
    }
}

void ParameterValueCache::returnDspChanges(const TakenValues& taken)
{
    if (taken.count == 0) return;
    // The values stay where they are; only the marks come back, so a newer
    // value written meanwhile is the one that a later block takes.
    for (int i = 0; i < kParameterCount; ++i)
        if (taken.taken[i]) dspDirty[i].exchange(true, std::memory_order_relaxed);
    anyDspDirty.exchange(true, std::memory_order_release);
}

} // namespace Brelvik
