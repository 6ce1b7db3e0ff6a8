#include "BandMeterArrays.h"

#include "PackedBandMeter.h"

namespace
{
double levelOfCode(int code)
{
    const double root = code / 1023.0;
    return root * root * root * root * 16.0;
}
} // namespace

void clearBandMeterArrays(BandMeterArrays& meters)
{
    for (int j = 0; j < kBandMeterSlots; ++j)
        meters.peak[j] = meters.rms[j] = 0.0;
}

void decodeBandMeter(double packed, double& peak, double& rms)
{
    // Host output values are not trusted: the integer conversion below is
    // undefined outside its range.
    if (!(packed > 0.0)) packed = 0.0;
    if (packed > 1.0) packed = 1.0;
    const int code = static_cast<int>(packed * kPackedBandMeterScale + 0.5);
    peak = levelOfCode(code % 1024);
    rms = levelOfCode(code / 1024);
}
