#pragma once
// The two ways a value is held to 0..1 on its way between a host, the
// product and the GUI. Every binding limits with these, so that hosts of
// all formats see the same numbers.

#include <cmath>

// A normalized value as the product takes it: 0..1, and 0 for what is not a
// number (a NaN stored in a state would make that state unloadable).
inline double limitNormalized(double value)
{
    if (!(value >= 0.0)) return 0.0;
    return value > 1.0 ? 1.0 : value;
}

// An output value (meter, rate, activity) as a host or the GUI receives it:
// 0 for what is not a number, infinite or below 0; 1 above 1. An infinite
// level means a broken measurement, not a full-scale one.
inline double limitOutputValue(double value)
{
    if (!std::isfinite(value) || value < 0.0) return 0.0;
    return value > 1.0 ? 1.0 : value;
}
