#include "ParameterValueCache.h"

#include "FactoryPresets.h"

#include <cmath>

namespace Brelvik
{

ParameterValueCache::ParameterValueCache()
{
    double preset[kFactoryValueCount] = {};
    getFactoryPreset(0, preset, nullptr, nullptr);
    for (int i = 0; i < kParameterCount; ++i)
    {
        const double initial = i < kFactoryValueCount ? preset[i] : getParameterDefault(i);
        hostValues[i].store(static_cast<float>(initial), std::memory_order_relaxed);
        values[i].store(initial, std::memory_order_relaxed);
        dspDirty[i].store(false, std::memory_order_relaxed);
        guiDirty[i].store(false, std::memory_order_relaxed);
        productPending[i].store(false, std::memory_order_relaxed);
    }
}

void ParameterValueCache::markChanged(int index, double value)
{
    values[index].store(value, std::memory_order_relaxed);
    guiDirty[index].store(true, std::memory_order_release);
    dspDirty[index].store(true, std::memory_order_release);
    anyDspDirty.store(true, std::memory_order_release);
}

bool ParameterValueCache::storeHostValue(int index, float value)
{
    if (index < 0 || index >= kParameterCount) return false;
    const float held = hostValues[index].load(std::memory_order_relaxed);
    if (!std::isnan(value) && value == held) return false;
    hostValues[index].store(value, std::memory_order_relaxed);
    markChanged(index, limitNormalized(value));
    return true;
}

bool ParameterValueCache::storeProductValue(int index, double value)
{
    if (index < 0 || index >= kParameterCount) return false;
    if (!std::isnan(value) && value == values[index].load(std::memory_order_relaxed)) return false;
    markChanged(index, value);
    return true;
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
        out.values[i] = values[i].load(std::memory_order_relaxed);
        ++out.count;
    }
}

void ParameterValueCache::returnDspChanges(const TakenValues& taken)
{
    if (taken.count == 0) return;
    // The values stay where they are; only the marks come back, so a newer
    // value written meanwhile is the one that a later block takes.
    for (int i = 0; i < kParameterCount; ++i)
        if (taken.taken[i]) dspDirty[i].store(true, std::memory_order_relaxed);
    anyDspDirty.store(true, std::memory_order_release);
}

} // namespace Brelvik
