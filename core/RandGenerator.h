#pragma once
// A small generator with the C library's rand contract (values 0..32767),
// owned by its user instead of the process-wide rand state.

#include <cstdint>

struct RandGenerator
{
    uint32_t state = 1;

    void seed(uint32_t value) { state = value; }

    int next()
    {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) & 0x7fffu);
    }
};
