#pragma once

// The analyzer editor's decoded meters: one peak and one RMS level per band
// slot as linear amplitude, 1.0 being the top of the display. Slot j comes
// from output parameter 26 + j.
constexpr int kBandMeterSlots = 32;

struct BandMeterArrays
{
    double peak[kBandMeterSlots];
    double rms[kBandMeterSlots];
};

void clearBandMeterArrays(BandMeterArrays& meters);

// Unpacks one packed band meter value into levels in 0..16. A value outside
// 0..1, or NaN, is read as the nearest end of that range (NaN as 0).
void decodeBandMeter(double packed, double& peak, double& rms);
