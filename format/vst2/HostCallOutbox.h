#pragma once
// Calls to the host (begin, automate and end of an edit, display updates,
// window sizes) that the plug-in makes while it holds its controller-side
// lock wait here and go out once the lock is released: a host that answers
// by calling the plug-in again, or by waiting for one of its own threads
// that does, then never finds the lock held. Guarded by that lock.

#include "Vst2Abi.h"

namespace Brelvik
{

struct HostCall
{
    VstInt32 opcode;
    VstInt32 index;
    VstIntPtr value;
    float opt;
};

class HostCallOutbox
{
public:
    // Far more than one host call makes in a burst: a loaded state sends
    // about thirty.
    static constexpr int kCapacity = 256;
    using Batch = HostCall[kCapacity];

    // When full, a value for an index already waiting replaces the waiting
    // one; other calls are dropped (they only mark gestures and redraws).
    void add(VstInt32 opcode, VstInt32 index, VstIntPtr value, float opt);
    // Moves every waiting call into batch, oldest first; returns how many.
    int takeAll(Batch& batch);
    bool empty() const { return count == 0; }

private:
    HostCall calls[kCapacity];
    int count = 0;
};

} // namespace Brelvik
