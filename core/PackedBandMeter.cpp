/*
 * Maps linear peak and RMS levels to 10-bit fourth-root codes, packed RMS-high and peak-low into
 * one 0..1 value.
 */
#include "PackedBandMeter.h"

#include <cmath>

int bandMeterCode(double level)
{
    if (!(level > 0.0))
        level = 0.0;
    else if (level > 16.0)
        level = 16.0;
    return static_cast<int>(1023.0 * std::sqrt(std::sqrt(level / 16.0)) + 0.5);
}

double packBandMeter(double peak, double rms)
{
    return (bandMeterCode(rms) * 1024 + bandMeterCode(peak)) / kPackedBandMeterScale;
}
