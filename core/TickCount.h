#pragma once
// Millisecond tick count of the monotonic clock, wrapping as an unsigned
// 32-bit number; compare ticks only by unsigned difference.

#include <cstdint>

using TickSource = uint32_t (*)();

uint32_t monotonicTickCount();
