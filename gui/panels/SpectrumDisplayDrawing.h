#pragma once

#include "BandMeterArrays.h"
#include "QorDrawContext.h"

#include <cstdint>

// What the spectrum display draws from. The editor sets the modes, the shown
// and drawing-enabled switches and, on every idle tick, the band count with
// its two level arrays; the held RMS levels and the last tick belong to the
// drawing.
struct SpectrumDisplayState
{
    double heldRms[kBandMeterSlots];
    double decay = 0.1; // share of the last draw's decay
    bool drawingEnabled = true;
    std::int32_t shown = 0;     // nothing is drawn while 0
    std::int32_t rangeMode = 2; // DisplayRange
    std::int32_t inState = 2;   // 0 off, 2 on
    std::int32_t rmsMode = 1;   // 0 off, 1 bars, 2 curve
    std::int32_t peakMode = 2;  // 0 off, 1 marks, 2 curve
    std::int32_t bandCount = 0;
    const double* peakLevels = nullptr; // owned by the editor
    const double* rmsLevels = nullptr;
    std::uint32_t lastTick = 0;

    SpectrumDisplayState();
};

// Sets the range mode and rests every held RMS level on its floor.
void setSpectrumRangeMode(SpectrumDisplayState& state, int mode);

// Draws grid, labels and meters of the display whose control rect is `rect`;
// `now` is the millisecond tick that drives the held RMS decay.
void drawSpectrumDisplay(QorDrawContext& context, const QorRect& rect, SpectrumDisplayState& state,
                         std::uint32_t now);

// The smooth line through one value per band slot (height fractions),
// `spacing` pixels apart from the plot's left edge.
void drawSpectrumCurve(QorDrawContext& context, double left, double bottom, int height,
                       double spacing, const double* fractions, int count);
