#pragma once

#include "QorGuiTypes.h"

#include <cstdint>

// Geometry and scales of the spectrum display's plot, shared by its drawing
// and its tooltip areas.

// The plot inside the control rect: a 16-pixel margin on three sides and 11 at
// the bottom for the channel switch. Width and height are whole pixels.
struct SpectrumPlotArea
{
    double left, top, right, bottom;
    int width, height;
};

SpectrumPlotArea spectrumPlotArea(const QorRect& controlRect);

// The level scale by range mode: 0 is 24 dB, 1 is 32 dB, 2 is 48 dB; any other
// mode is 48 dB with a lower floor and no labels. `floor` is the linear level
// the held RMS values rest at; the labels sit at 1/4, 1/2 and 3/4 of the
// height from the top.
struct DisplayRange
{
    double rangeDb;
    double floor;
    const char* labels[3]; // null when the mode has none
};

DisplayRange displayRangeOf(int rangeMode);

// x of a frequency on the three-decade axis, 20 Hz at the left edge.
double frequencyX(const SpectrumPlotArea& plot, double hz);

// Height fraction of a linear level for a range: 1 at the top (0 dB), 0 at
// -range dB. Levels below 1/256 (and NaN) count as 1/256.
double levelFraction(double level, double rangeDb);

// Moves every held level towards half the floor by the share of the elapsed
// milliseconds that a time constant of about 1.9 s gives; returns that share.
double decayHeldLevels(double* held, int count, double floor, std::uint32_t elapsedMs);
