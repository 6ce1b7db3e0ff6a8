#pragma once
// The tiny noise (about -300 dB) added to the analyzer feed, which keeps the
// recursive filters out of denormal numbers during silence.

#include <cstdint>

struct NoiseGenerator
{
    uint32_t g1 = 0;
    uint32_t g2 = 0;
    uint32_t g3 = 0;

    // Seeds from two values of a rand-like generator (0..32767).
    void seed(int r1, int r2);

    double next()
    {
        g1 = (g1 << 13) ^ ((((g1 >> 9) ^ g1) >> 6) & 0x1FFFu);
        g2 = (g2 << 20) ^ ((((g2 >> 2) ^ g2) >> 7) & 0xFFFFFu);
        g3 = (g3 << 17) ^ ((((g3 >> 6) ^ g3) >> 8) & 0x1FFFFu);
        const uint32_t r = g1 ^ g2 ^ g3;
        return ((r * 2.3283064365e-10) * 2.0 - 1.0) * 1e-15;
    }
};

// Seeds with the current time in seconds, so instances created within the
// same second share their noise sequence.
void seedNoiseFromTime(NoiseGenerator& noise);
