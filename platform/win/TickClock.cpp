/*
 * Reads the monotonic clock in milliseconds and keeps only the low 32 bits, so it wraps like a
 * tick count, unless a replacement source has been installed.
 */
#include "TickClock.h"

#include <ctime>

namespace
{
TickCountSource gTickSource = nullptr;
} // namespace

unsigned monotonicMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    unsigned long long ms =
        static_cast<unsigned long long>(now.tv_sec) * 1000ull + now.tv_nsec / 1000000;
    // Truncation to unsigned drops the high bits, so the value wraps after about 49.7 days.
    return static_cast<unsigned>(ms);
}

unsigned getTickCountMs()
{
    return gTickSource ? gTickSource() : monotonicMilliseconds();
}

void setTickCountSource(TickCountSource source)
{
    gTickSource = source;
}
