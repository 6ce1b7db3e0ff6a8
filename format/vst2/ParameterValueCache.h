#pragma once
// Parameter values of one VST 2.4 instance on their way between the host,
// the processor and the editor. The host may write from any thread, its
// audio thread included; the audio thread takes what changed at the start of
// each block, the editor idle takes what changed for the GUI, and the
// controller side takes the host's edits at its next entry. Everything is
// plain atomics: nothing here locks or allocates.
//
// Two threads may set one parameter at once (automation on the audio thread,
// an edit on the UI thread). The host's value and the processor's are one
// atomic word per parameter, written whole: the last write to complete sets
// both, so the processor never keeps one writer's value while the host reads
// back the other's.

#include "NormalizedValue.h"
#include "ParameterTable.h"

#include <atomic>
#include <cstdint>

namespace Brelvik
{

// Values taken for the processor in one go.
struct TakenValues
{
    bool taken[kParameterCount];
    double values[kParameterCount];
    int count = 0;
};

struct ParameterValueCache
{
    std::atomic<bool> dspDirty[kParameterCount];
    std::atomic<bool> anyDspDirty{false};
    std::atomic<bool> guiDirty[kParameterCount];
    std::atomic<bool> notificationPending{false};
    // Host edits that the product controller and the preset model have not
    // seen yet: the host's setParameter leaves them for the controller side,
    // which takes them at its next entry.
    std::atomic<bool> productPending[kParameterCount];
    std::atomic<bool> anyProductPending{false};

    // Values 0 to 9 from the factory preset "Default", the others the table's defaults.
    ParameterValueCache();

    // The host's value: true when it differs from the one held (a value that
    // is not a number always differs); the value, limited to 0..1, then
    // waits for the processor and the GUI.
    bool storeHostValue(int index, float value);
    // A value of the product's: the processor and the GUI get it, the host's
    // value stays. Held, as the host's values are, at single precision.
    bool storeProductValue(int index, double value);
    // A host edit left for the controller side (productPending).
    void leaveForProductSide(int index);

    // What effGetParameter answers.
    float hostValue(int index) const;
    // What the processor runs with once it has taken the changes.
    double processorValue(int index) const;

    // Audio thread: every value changed for the processor since the last take.
    void takeDspChanges(TakenValues& out);
    // Audio thread: values taken that must wait for a later block after all.
    void returnDspChanges(const TakenValues& taken);

private:
    // The host's value in the low half, the processor's in the high half.
    std::atomic<uint64_t> pairs[kParameterCount];
    static_assert(std::atomic<uint64_t>::is_always_lock_free, "the audio thread never locks");

    void markChanged(int index);
};

} // namespace Brelvik
