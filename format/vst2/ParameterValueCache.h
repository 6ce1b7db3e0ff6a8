#pragma once
// Parameter values of one VST 2.4 instance on their way between the host,
// the processor and the editor. The host may write from its user-interface
// thread and from its audio thread; the audio thread takes what changed at
// the start of each block, the editor idle takes what changed for the GUI.
// Everything is plain atomics: nothing here locks or allocates.
//
// A group of values written together (a loaded state) is taken whole: while
// a group is written the audio thread leaves every changed value for a later
// block, so no block runs with half of a loaded state.

#include "ParameterTable.h"

#include <atomic>
#include <cstdint>

namespace Brelvik
{

// A normalized value as the product takes it: 0..1, and 0 for what is not a number.
inline double limitNormalized(double value)
{
    if (!(value >= 0.0)) return 0.0;
    return value > 1.0 ? 1.0 : value;
}

struct ParameterValueCache
{
    std::atomic<float> hostValues[kParameterCount];
    std::atomic<double> values[kParameterCount];
    std::atomic<bool> dspDirty[kParameterCount];
    std::atomic<bool> anyDspDirty{false};
    std::atomic<bool> guiDirty[kParameterCount];
    std::atomic<bool> notificationPending{false};
    // Host edits made off the user-interface thread, for the product
    // controller and the preset model, which live on that thread.
    std::atomic<bool> productPending[kParameterCount];
    std::atomic<bool> anyProductPending{false};
    std::atomic<uint32_t> groupSequence{0}; // odd while a group is written

    // Values 0 to 9 from the factory preset "Default", the others the table's defaults.
    ParameterValueCache();

    // The host's value: true when it differs from the one held (a value that
    // is not a number always differs); the value, limited to 0..1, then
    // waits for the processor and the GUI.
    bool storeHostValue(int index, float value);
    // A value of the product's: the processor and the GUI get it, the host's
    // value stays.
    bool storeProductValue(int index, double value);
    void beginGroup();
    void endGroup();

    // Audio thread: hands every value changed since the last call to apply
    // (index, value), unless a group is being written.
    template <typename Apply> void takeDspChanges(Apply apply);

private:
    void markChanged(int index, double value);
};

template <typename Apply> void ParameterValueCache::takeDspChanges(Apply apply)
{
    if (!anyDspDirty.exchange(false, std::memory_order_acquire)) return;
    const uint32_t before = groupSequence.load(std::memory_order_acquire);
    if (before & 1u)
    {
        anyDspDirty.store(true, std::memory_order_relaxed);
        return;
    }
    bool taken[kParameterCount];
    double taking[kParameterCount];
    int count = 0;
    for (int i = 0; i < kParameterCount; ++i)
    {
        taken[i] = dspDirty[i].exchange(false, std::memory_order_acquire);
        if (taken[i])
        {
            taking[i] = values[i].load(std::memory_order_relaxed);
            ++count;
        }
    }
    std::atomic_thread_fence(std::memory_order_acquire);
    if (groupSequence.load(std::memory_order_relaxed) != before)
    {
        // A group started meanwhile: everything waits for a later block.
        for (int i = 0; i < kParameterCount; ++i)
            if (taken[i]) dspDirty[i].store(true, std::memory_order_relaxed);
        anyDspDirty.store(true, std::memory_order_release);
        return;
    }
    if (count == 0) return;
    for (int i = 0; i < kParameterCount; ++i)
        if (taken[i]) apply(i, taking[i]);
}

} // namespace Brelvik
