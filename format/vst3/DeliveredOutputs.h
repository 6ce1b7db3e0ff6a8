#pragma once
// The processor's outputs (sample rate, activity, band meters) as the host
// last handed them to the controller. A VST3 host passes an output parameter
// on only when its value changes: a window that cleared its meters would wait
// for a change that a steady signal never brings, so the controller keeps
// what it was last given and an editor can be shown it again.

#include "ParameterTable.h"

struct DeliveredOutputs
{
    static constexpr int kFirst = kParamSampleRateOut;
    static constexpr int kCount = kParamLastBandMeter - kParamSampleRateOut + 1;
    double values[kCount];
    bool seen[kCount];
};

void forgetOutputs(DeliveredOutputs& outputs);
bool isDeliveredOutput(int index);
// Indices outside the processor's outputs are ignored.
void rememberOutput(DeliveredOutputs& outputs, int index, double value);
// True when the host's last activity value said that the processor runs.
bool reportsActivity(const DeliveredOutputs& outputs);
