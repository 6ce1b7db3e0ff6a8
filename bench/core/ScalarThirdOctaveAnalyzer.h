#pragma once
// The analyzer written the plain way: one slot at a time, each slot's state
// kept together. It is the yardstick for the vectorised analyzer, which must
// give the same bits faster.

#include "BandpassDesign.h"

#include <cstdint>

class ScalarThirdOctaveAnalyzer
{
public:
    static constexpr int kSlots = 32;

    ScalarThirdOctaveAnalyzer();
    void setSampleRate(double rate);
    void setReferenceGain(double gain) { referenceGain = gain; }
    void setHoldMode(int32_t mode)
    {
        holdMode = mode;
        updateHoldLimits();
    }
    void processSample(double x);
    void clear();
    const double* getPeakLevels();
    const double* getRmsLevels();

private:
    struct Slot
    {
        double b[5];
        double a[5];
        double x[5];
        double y[5];
        double heldPeak;
        double firstStage;
        double secondStage;
        int32_t holdCounter;
    };

    void tick(Slot& slot, double input, int32_t holdLimit, double release, double smoothing);
    void updateHoldLimits();

    double sampleRate = 48000.0;
    BiquadSection inputLowPass[kLowPassSections];
    BiquadSection decimatedLowPass[kLowPassSections];
    int32_t decimation = 1;
    int32_t decimationCounter = 3;
    int32_t lowGroupCounter = 7;
    double upperSmoothing = 0, upperRelease = 0, lowSmoothing = 0, lowRelease = 0;
    double referenceGain = 1.0;
    int32_t holdMode = 0;
    int32_t upperHoldLimit = 0;
    int32_t lowHoldLimit = 0;
    Slot slots[kSlots];
    double peakLevels[kSlots];
    double rmsLevels[kSlots];
};
