#pragma once
// One output parameter value in 0..1 carrying a band's peak and RMS level as
// two 10-bit codes of the fourth root of level / 16: RMS in the upper ten
// bits, peak in the lower ten.

constexpr double kPackedBandMeterScale = 1048575.0; // 2^20 - 1

// 0..1023 for a linear level; 16 or more gives 1023, 1.0 gives 512.
int bandMeterCode(double level);

double packBandMeter(double peak, double rms);
