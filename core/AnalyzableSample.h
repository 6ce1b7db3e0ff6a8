#pragma once
// What the analyzers see of one input sample.

#include <algorithm>
#include <cmath>

// About 120 dB above full scale. Larger samples would overflow the filters'
// squares into infinities, and a non-finite sample would poison the
// recursive filters for good, so the analyzers see 0 for NaN and infinities
// and a limited value for anything huge. The output is never touched.
constexpr double kLargestAnalyzedSample = 1.0e6;

inline double analyzable(double x)
{
    if (!std::isfinite(x)) return 0.0;
    return std::min(std::max(x, -kLargestAnalyzedSample), kLargestAnalyzedSample);
}
