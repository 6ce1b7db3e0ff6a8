#pragma once

// Normalized control values live in 0..1; NaN counts as the bottom.
inline double clampToUnit(double value)
{
    if (!(value > 0.0)) return 0.0;
    return value > 1.0 ? 1.0 : value;
}
