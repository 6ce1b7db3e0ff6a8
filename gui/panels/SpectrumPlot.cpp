/*
 * Computes the spectrum plot's geometry and scales: the inset plot rectangle, the dB range of each
 * mode, log-frequency x positions, level-to-height fractions and the held-level decay.
 */
#include "SpectrumPlot.h"

#include <cmath>

SpectrumPlotArea spectrumPlotArea(const QorRect& r)
{
    SpectrumPlotArea plot{r.left + 16, r.top + 16, r.right - 16, r.bottom - 11, 0, 0};
    plot.width = static_cast<int>(plot.right - plot.left);
    plot.height = static_cast<int>(plot.bottom - plot.top);
    return plot;
}

DisplayRange displayRangeOf(int rangeMode)
{
    switch (rangeMode)
    {
    case 0:
        return DisplayRange{24.0, 0.0625, {"-6", "-12", "-18"}};
    case 1:
        return DisplayRange{32.0, 0.025, {"-8", "-16", "-24"}};
    case 2:
        return DisplayRange{48.0, 0.00390625, {"-12", "-24", "-36"}};
    default:
        return DisplayRange{48.0, 0.001, {nullptr, nullptr, nullptr}};
    }
}

double frequencyX(const SpectrumPlotArea& plot, double hz)
{
    // 20 Hz maps to left and 20 kHz to left + width; 1 kHz lands at about 0.566 of the width.
    return plot.left + plot.width * std::log10(hz / 20.0) / 3.0;
}

double levelFraction(double level, double rangeDb)
{
    constexpr double kLowest = 1.0 / 256.0;
    if (!(level > kLowest)) level = kLowest;
    return 1.0 + 20.0 * std::log10(level) / rangeDb;
}

double decayHeldLevels(double* held, int count, double floor, std::uint32_t elapsedMs)
{
    // 12000 / 2π gives a time constant of about 1910 ms, so 100 ms elapsed moves each level about
    // 5% of the way.
    const double share = 1.0 - std::exp(-6.2831 * elapsedMs / 12000.0);
    for (int j = 0; j < count; ++j)
        held[j] += (floor / 2 - held[j]) * share;
    return share;
}
