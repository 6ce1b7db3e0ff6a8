#pragma once
// Milliseconds of a monotonic clock, wrapping like the Windows tick count.
// Tests replace the source to step time by hand.

using TickCountSource = unsigned (*)();

// The clock itself, never replaced.
unsigned monotonicMilliseconds();

unsigned getTickCountMs();
// Null restores the system clock.
void setTickCountSource(TickCountSource source);
