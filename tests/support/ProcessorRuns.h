#pragma once
// What a product processor runs with, and what one would run with given a
// host's values, so that a test can tell whether the processor follows what
// the host reads. The expected side comes from a processor of its own that
// is given the values, not from a copy of its arithmetic.

#include "ParameterTable.h"
#include "QorKestrinEffect.h"

#include <cmath>
#include <ostream>

namespace QorTestSupport
{
struct ProcessorRuns
{
    int32_t in = 0, channel = 0, hold = 0;
    double referenceGain = 0.0;

    bool operator==(const ProcessorRuns& other) const
    {
        return in == other.in && channel == other.channel && hold == other.hold &&
               std::fabs(referenceGain - other.referenceGain) <= 1e-5 * std::fabs(referenceGain);
    }
    bool operator!=(const ProcessorRuns& other) const { return !(*this == other); }
};

inline std::ostream& operator<<(std::ostream& out, const ProcessorRuns& runs)
{
    return out << "{IN " << runs.in << ", Channel " << runs.channel << ", hold " << runs.hold
               << ", reference gain " << runs.referenceGain << "}";
}

inline ProcessorRuns runsOf(const QorKestrinEffect& effect)
{
    return {effect.inState(), effect.channelMode(), effect.holdMode(), effect.referenceGain()};
}

// The processor's values that the host reads as IN, Channel, 0dB Ref and PeakHold.
inline ProcessorRuns runsFor(double in, double channel, double zeroDbRef, double peakHold)
{
    static QorKestrinEffect probe;
    probe.setParameter(kParamIn, in);
    probe.setParameter(kParamChannel, channel);
    probe.setParameter(kParamZeroDbRef, zeroDbRef);
    probe.setParameter(kParamPeakHold, peakHold);
    return runsOf(probe);
}
} // namespace QorTestSupport
