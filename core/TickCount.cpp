/*
 * Passes the monotonic millisecond clock through as the wrapping 32-bit tick count.
 */
#include "TickCount.h"

#include "TickClock.h"

uint32_t monotonicTickCount()
{
    return monotonicMilliseconds();
}
