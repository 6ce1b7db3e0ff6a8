#include "ProcessingHeartbeat.h"

#include <cmath>

namespace
{
// The step within the cycle that a heartbeat value stands for, or -1.
long stepOf(double heartbeat)
{
    if (!(heartbeat >= 0.0 && heartbeat <= 1.0)) return -1;
    return std::lround(heartbeat * kHeartbeatCycle) % kHeartbeatCycle;
}
} // namespace

double nextHeartbeat(double heartbeat)
{
    // Added up rather than computed from a count: the values the host has
    // always seen, including the wrap after the thousandth step.
    heartbeat += kHeartbeatStep;
    return heartbeat > 1.0 ? 0.0 : heartbeat;
}

int heartbeatStepsBetween(double earlier, double later)
{
    const long from = stepOf(earlier);
    const long to = stepOf(later);
    if (from < 0 || to < 0) return -1;
    return static_cast<int>((to - from + kHeartbeatCycle) % kHeartbeatCycle);
}
