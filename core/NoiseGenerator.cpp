/*
 * Sets the noise generator's three state words, either from two given numbers or from the clock
 * through a RandGenerator.
 */
#include "NoiseGenerator.h"

#include "RandGenerator.h"

#include <ctime>

namespace
{

uint32_t seedStep1(uint32_t x)
{
    return (x << 4) ^ ((((x >> 9) ^ x) >> 15) & 0xFu);
}
uint32_t seedStep2(uint32_t x)
{
    return (x << 3) ^ ((((x >> 2) ^ x) >> 24) & 0x7u);
}
uint32_t seedStep3(uint32_t x)
{
    return (x << 1) ^ ((((x >> 6) ^ x) >> 24) & 0x1u);
}

} // namespace

void NoiseGenerator::seed(int r1, int r2)
{
    // g1 always starts from the same constant; only g2 and g3 depend on the arguments.
    g1 = seedStep1(137u);
    g2 = seedStep2(static_cast<uint32_t>(r1 % 1000000 + 151));
    g3 = seedStep3(static_cast<uint32_t>(r2 % 10000 + 417));
}

void seedNoiseFromTime(NoiseGenerator& noise)
{
    RandGenerator rand;
    rand.seed(static_cast<uint32_t>(std::time(nullptr)));
    // The first two draws are dropped; the next two become r1 and r2.
    rand.next();
    rand.next();
    const int r1 = rand.next();
    const int r2 = rand.next();
    noise.seed(r1, r2);
}
