#pragma once
// One band analyzer of a mono sample stream: 32 third-octave band slots with
// held peak and smoothed RMS per slot, decimated by sample rate. A plain
// record; it allocates nothing after construction and reports no errors.

#include "BandpassDesign.h"
#include "SlotBank.h"

#include <cstdint>

class ThirdOctaveAnalyzer;

// The analyzer's work on one sample and on a run of samples, for one way of
// computing the slots. Every kernel gives the same bits.
struct AnalyzerKernel
{
    void (*sample)(ThirdOctaveAnalyzer& analyzer, double x) = nullptr;
    void (*block)(ThirdOctaveAnalyzer& analyzer, const double* samples, int32_t count) = nullptr;
};

// Null functions when the kernel is not available on this processor or build.
AnalyzerKernel analyzerKernel(SlotKernel kernel);

class ThirdOctaveAnalyzer
{
public:
    ThirdOctaveAnalyzer();

    // The caller keeps the rate within 44100..400000 Hz. Resets everything
    // but the reference gain and the hold mode.
    void setSampleRate(double rate);
    void setReferenceGain(double gain);
    // 0 no hold, 1 two seconds, 2 ten seconds.
    void setHoldMode(int32_t mode);

    void processSample(double x) { kernel.sample(*this, x); }
    // The same as processSample on each sample in turn, faster: the slots'
    // state stays in registers over the run.
    void processBlock(const double* samples, int32_t count) { kernel.block(*this, samples, count); }

    // Zeroes held peaks, second smoothing stages and the input low-pass
    // history; the rest resumes when the analyzer is fed again.
    void clear();

    // 32 levels, valid until the next call of the same function.
    const double* getPeakLevels();
    const double* getRmsLevels();

    // Chooses how the slots are computed; every kernel gives the same bits.
    void setSlotKernel(SlotKernel kernel);

    double sampleRate;
    BiquadSection inputLowPass[kLowPassSections];
    int32_t decimation;
    int32_t decimationCounter;
    BiquadSection decimatedLowPass[kLowPassSections];
    int32_t lowGroupFactor;
    int32_t lowGroupCounter;
    uint8_t family441; // 1 = the 44.1 kHz family, 0 = the 48 kHz family
    double upperSmoothing;
    double upperRelease;
    double lowSmoothing;
    double lowRelease;
    double referenceGain;
    int32_t holdMode;
    int32_t holdLength2s;
    int32_t holdLength10s;
    // Hold limits in ticks of the upper and the lower group, from hold mode and rate.
    double upperHoldLimit;
    double lowHoldLimit;
    SlotBank slots;
    double peakLevels[kBandSlots];
    double rmsLevels[kBandSlots];
    AnalyzerKernel kernel;

private:
    void updateHoldLimits();
    void loadSlotCoefficients();
};
