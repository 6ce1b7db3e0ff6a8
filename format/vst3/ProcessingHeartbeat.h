#pragma once
// The heartbeat the processor sends as the read-only parameter "Processing":
// one step per processed block, back to 0 after a whole cycle. Its value
// therefore also says how many blocks lie between two heartbeats, as long
// as they are less than a cycle apart.

constexpr double kHeartbeatStep = 0.001;
constexpr int kHeartbeatCycle = 1000;

// The heartbeat of the block after one that sent this.
double nextHeartbeat(double heartbeat);

// Blocks from the one that sent earlier to the one that sent later, counted
// within one cycle (0 to kHeartbeatCycle - 1); -1 when either value is not
// one a heartbeat takes. Hosts that pass values on as floats still land on
// the right step.
int heartbeatStepsBetween(double earlier, double later);
