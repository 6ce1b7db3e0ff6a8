/*
 * Waiting calls sit in a fixed array in arrival order; nothing here allocates.
 */
#include "HostCallOutbox.h"

namespace Brelvik
{

void HostCallOutbox::add(VstInt32 opcode, VstInt32 index, VstIntPtr value, float opt)
{
    if (count < kCapacity)
    {
        calls[count++] = {opcode, index, value, opt};
        return;
    }
    if (opcode != audioMasterAutomate) return;
    // Searching from the newest finds the latest automate for this index, which takes the new
    // value and keeps its place among the waiting calls.
    for (int i = count - 1; i >= 0; --i)
        if (calls[i].opcode == audioMasterAutomate && calls[i].index == index)
        {
            calls[i].opt = opt;
            return;
        }
}

int HostCallOutbox::takeAll(Batch& batch)
{
    const int taken = count;
    for (int i = 0; i < taken; ++i)
        batch[i] = calls[i];
    count = 0;
    return taken;
}

} // namespace Brelvik
