#pragma once
// One band analyzer of a mono sample stream: 32 third-octave band slots with
// held peak and smoothed RMS per slot, decimated by sample rate. A plain
// record; it allocates nothing after construction and reports no errors.

#include "BandpassDesign.h"
#include "NoiseGenerator.h"
#include "SlotBank.h"

#include <cstdint>

class ThirdOctaveAnalyzer;

// What an analyzer takes of a host frame, after both channels are made
// analyzable and the frame's noise value is added to each.
enum class HostMix
{
    Left,
    Right,
    Mid,  // (left + right) * 0.5
    Side, // (left - right) * 0.5
};

// The analyzer's work on one sample and on a run of samples, for one way of
// computing the slots. Every kernel gives the same bits.
struct AnalyzerKernel
{
    void (*sample)(ThirdOctaveAnalyzer& analyzer, double x) = nullptr;
    void (*block)(ThirdOctaveAnalyzer& analyzer, const double* samples, int32_t count) = nullptr;
    // Host frames straight from the host's buffers: each frame draws one
    // noise value, as feeding the mixed samples to block would.
    void (*floatFrames)(ThirdOctaveAnalyzer& analyzer, const float* left, const float* right,
                        int32_t frames, NoiseGenerator& noise, HostMix mix) = nullptr;
    void (*doubleFrames)(ThirdOctaveAnalyzer& analyzer, const double* left, const double* right,
                         int32_t frames, NoiseGenerator& noise, HostMix mix) = nullptr;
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
    // The same as processBlock on the mixed host frames, without a copy.
    void processFrames(const float* left, const float* right, int32_t frames, NoiseGenerator& noise,
                       HostMix mix)
    {
        kernel.floatFrames(*this, left, right, frames, noise, mix);
    }
    void processFrames(const double* left, const double* right, int32_t frames,
                       NoiseGenerator& noise, HostMix mix)
    {
        kernel.doubleFrames(*this, left, right, frames, noise, mix);
    }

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
    // The coefficient rows of this analyzer's family for the paired kernel;
    // shared, never written after it is built.
    const PairedCoefficientRows* pairedRows;
    double peakLevels[kBandSlots];
    double rmsLevels[kBandSlots];
    AnalyzerKernel kernel;

private:
    void updateHoldLimits();
    void loadSlotCoefficients();
};
