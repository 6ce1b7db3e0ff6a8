#pragma once
// The one rule for a GUI zoom factor: 0.01 or less means 1.0, any other
// factor is limited to 0.7..4.0.

inline double ZoomRange(double factor)
{
    if (!(factor > 0.01)) return 1.0;
    if (factor < 0.7) return 0.7;
    if (factor > 4.0) return 4.0;
    return factor;
}

// The factor of a whole percent, after ZoomRange. Every factor made from a
// percent comes from here: 70 * 0.01 and 70 / 100.0 differ in the last bit,
// and a zoom compared with one made the other way never matches.
inline double zoomFactorFromPercent(int percent)
{
    return ZoomRange(percent / 100.0);
}

// Whole percent of a factor after ZoomRange (70 to 400).
inline int zoomPercentFromFactor(double factor)
{
    return static_cast<int>(ZoomRange(factor) * 100.0 + 0.5);
}
