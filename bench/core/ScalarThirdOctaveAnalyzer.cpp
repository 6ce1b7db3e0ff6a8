/*
 * Runs 32 band slots, one sample and one slot at a time: processSample scales the input,
 * low-passes it above 80 kHz, keeps one sample in every `decimation`, and ticks slots 20 to 31 on
 * each kept sample and slots 0 to 19, after a second low-pass, on every eighth. Each tick updates
 * a slot's held peak and two chained smoothing stages of its squared level, which getPeakLevels
 * and getRmsLevels read out.
 */
#include "ScalarThirdOctaveAnalyzer.h"

#include <cmath>

namespace
{

double biquad(BiquadSection& q, double s)
{
    double y = q.b0 * s + q.b1 * q.x1 + q.b2 * q.x2 - q.a1 * q.y1 - q.a2 * q.y2;
    // Adding and then removing a tiny constant rounds values far below it to zero, which keeps
    // denormals out of the feedback state.
    y = (y + 1e-30) - 1e-30;
    q.x2 = q.x1;
    q.x1 = s;
    q.y2 = q.y1;
    q.y1 = y;
    return y;
}

double eighthOrder(BiquadSection (&q)[kLowPassSections], double s)
{
    for (int i = 0; i < kLowPassSections; ++i)
        s = biquad(q[i], s);
    return s;
}

} // namespace

ScalarThirdOctaveAnalyzer::ScalarThirdOctaveAnalyzer()
{
    setSampleRate(48000.0);
}

void ScalarThirdOctaveAnalyzer::setSampleRate(double rate)
{
    sampleRate = rate;
    decimationCounter = 3;
    // Worked: 44100 and 48000 give 1, 96000 gives 2, 192000 gives 4, and 384000 gives 9, which is
    // lowered to 8.
    decimation = static_cast<int32_t>(rate / 40000.0);
    if (decimation == 9) decimation = 8;
    // True when the decimated rate is near 44.1 kHz: 88200 / 2 = 44100 picks the 44.1 kHz family,
    // while 96000 / 2 = 48000 picks the 48 kHz one.
    const bool family441 = rate / decimation <= 46050.0;
    lowGroupCounter = 7;
    designButterworthLowPass(inputLowPass, 138230.07675795088 / rate);
    designButterworthLowPass(decimatedLowPass, decimation * 14137.16694115407 / rate);
    upperRelease = 1.0 - std::exp(-0.392699081875 * decimation / rate);
    upperSmoothing = 1.0 - std::exp(-2.0943951033333335 * decimation / rate);
    lowRelease = 1.0 - std::exp(-8 * 0.392699081875 * decimation / rate);
    lowSmoothing = 1.0 - std::exp(-8 * 2.0943951033333335 * decimation / rate);

    for (int i = 0; i < kSlots; ++i)
    {
        Slot& s = slots[i];
        // Slots 0 to 19 take sets 9 to 28. Later slots take their own index, and any slot past the
        // last set gets zero numerators, so its output stays zero.
        const int set = i < 20 ? i + 9 : i;
        if (set < kCoefficientSets)
        {
            const BandpassCoefficients c =
                designThirdOctaveBandpass(family441 ? kFamilyRate441 : kFamilyRate48, set);
            for (int k = 0; k < 5; ++k)
            {
                s.b[k] = c.b[k];
                s.a[k] = c.a[k];
            }
        }
        else
        {
            for (int k = 0; k < 5; ++k)
                s.b[k] = s.a[k] = 0.0;
            s.a[0] = 1.0;
        }
        for (int k = 0; k < 5; ++k)
            s.x[k] = s.y[k] = 0.0;
        s.heldPeak = s.firstStage = s.secondStage = 0.00001;
        s.holdCounter = 0;
        peakLevels[i] = rmsLevels[i] = 0.00001;
    }
    updateHoldLimits();
}

void ScalarThirdOctaveAnalyzer::updateHoldLimits()
{
    int32_t length = 0;
    if (holdMode == 1)
        length = static_cast<int32_t>(2.0 * sampleRate);
    else if (holdMode == 2)
        length = static_cast<int32_t>(10.0 * sampleRate);
    // The low group ticks eight times less often, so its limit is an eighth: hold mode 1 at 48 kHz
    // gives 96000 and 12000 ticks, both two seconds.
    upperHoldLimit = length / decimation;
    lowHoldLimit = length / (8 * decimation);
}

void ScalarThirdOctaveAnalyzer::tick(Slot& s, double input, int32_t holdLimit, double release,
                                     double smoothing)
{
    double y = s.b[0] * input + s.b[1] * s.x[1] + s.b[2] * s.x[2] + s.b[3] * s.x[3] +
               s.b[4] * s.x[4] - s.a[1] * s.y[1] - s.a[2] * s.y[2] - s.a[3] * s.y[3] -
               s.a[4] * s.y[4];
    y = (y + 1e-30) - 1e-30;
    for (int k = 4; k > 1; --k)
    {
        s.x[k] = s.x[k - 1];
        s.y[k] = s.y[k - 1];
    }
    s.x[1] = input;
    s.y[1] = y;

    const double v = std::fabs(y) + 0.00017634462047391155;
    s.holdCounter += 1;
    if (s.holdCounter > holdLimit) s.heldPeak = s.heldPeak - s.heldPeak * release;
    if (v >= s.heldPeak)
    {
        s.holdCounter = 0;
        s.heldPeak = v;
    }
    s.firstStage = s.firstStage + (v * v - s.firstStage) * smoothing;
    s.secondStage = s.secondStage + (s.firstStage - s.secondStage) * smoothing;
}

void ScalarThirdOctaveAnalyzer::processSample(double x)
{
    x = x * 0.038;
    if (sampleRate > 80000.0) x = eighthOrder(inputLowPass, x);
    // The counter starts at 3 and the low-group counter at 7, so the first kept sample ticks both
    // groups.
    if (++decimationCounter < decimation) return;
    decimationCounter = 0;
    const double u = eighthOrder(decimatedLowPass, x);
    if (++lowGroupCounter >= 8)
    {
        lowGroupCounter = 0;
        for (int i = 0; i < 20; ++i)
            tick(slots[i], u * 28.1838 * referenceGain, lowHoldLimit, lowRelease, lowSmoothing);
    }
    for (int i = 20; i < kSlots; ++i)
        tick(slots[i], x * 28.1838 * referenceGain, upperHoldLimit, upperRelease, upperSmoothing);
}

void ScalarThirdOctaveAnalyzer::clear()
{
    // Resets only the held peaks, the second stages and the input low-pass; band filter memories,
    // first stages, the decimated low-pass and the counters carry on.
    for (Slot& s : slots)
        s.heldPeak = s.secondStage = 0.0;
    for (BiquadSection& q : inputLowPass)
        q.x1 = q.x2 = q.y1 = q.y2 = 0.0;
}

const double* ScalarThirdOctaveAnalyzer::getPeakLevels()
{
    for (int i = 0; i < kSlots; ++i)
        peakLevels[i] = slots[i].heldPeak;
    return peakLevels;
}

const double* ScalarThirdOctaveAnalyzer::getRmsLevels()
{
    for (int i = 0; i < kSlots; ++i)
        rmsLevels[i] = std::sqrt(slots[i].secondStage) * 1.4142;
    return rmsLevels;
}
