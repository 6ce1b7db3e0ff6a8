/*
 * Holds one value and a seen flag per processor output, offset from kFirst; a slot counts as known
 * only after rememberOutput stores into it, and forgetOutputs clears every slot.
 */
#include "DeliveredOutputs.h"

void forgetOutputs(DeliveredOutputs& outputs)
{
    for (int k = 0; k < DeliveredOutputs::kCount; ++k)
    {
        outputs.values[k] = 0.0;
        outputs.seen[k] = false;
    }
}

bool isDeliveredOutput(int index)
{
    return index >= DeliveredOutputs::kFirst &&
           index < DeliveredOutputs::kFirst + DeliveredOutputs::kCount;
}

void rememberOutput(DeliveredOutputs& outputs, int index, double value)
{
    if (!isDeliveredOutput(index)) return;
    const int k = index - DeliveredOutputs::kFirst;
    outputs.values[k] = value;
    outputs.seen[k] = true;
}

bool reportsActivity(const DeliveredOutputs& outputs)
{
    // Activity counts as running only once a value has arrived and it is 0.5 or above.
    const int k = kParamActivity - DeliveredOutputs::kFirst;
    return outputs.seen[k] && outputs.values[k] >= 0.5;
}
