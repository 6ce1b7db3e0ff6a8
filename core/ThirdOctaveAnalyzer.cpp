/*
 * Designs the 44.1 kHz and 48 kHz bandpass coefficient families once per process, each both per
 * set and in the interleaved layout of the paired kernel, and configures an analyzer from a sample
 * rate. setSampleRate picks the decimation and the family, designs both low-pass filters, derives
 * per-tick release and smoothing factors, then loads slot coefficients, recomputes hold limits and
 * resets filter and level state. loadSlotCoefficients and updateHoldLimits read family441,
 * decimation and lowGroupFactor, so they must follow those assignments. The level getters turn
 * slot state into caller-facing arrays.
 */
#include "ThirdOctaveAnalyzer.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

namespace
{

constexpr double kRmsScale = 1.4142;
constexpr double kInitialLevel = 0.00001;
constexpr double kInputLowPassOmega = 138230.07675795088;    // 22 kHz
constexpr double kDecimatedLowPassOmega = 14137.16694115407; // 2250 Hz
constexpr double kReleaseOmega = 0.392699081875;             // 1/16 Hz
constexpr double kSmoothingOmega = 2.0943951033333335;       // 1/3 Hz
constexpr double kFamilySplitRate = 46050.0;
constexpr int kUpperSetOffset = 0;
constexpr int kLowSetOffset = 9; // the low group runs eight times (nine third octaves) slower

// Both coefficient families, designed once and shared by every analyzer, so
// that an analyzer holds only what its processing touches; with each the
// layout the paired kernel reads, so that a block never rebuilds it.
struct BandpassFamilies
{
    BandpassCoefficients at441[kCoefficientSets];
    BandpassCoefficients at48[kCoefficientSets];
    PairedCoefficientRows paired441;
    PairedCoefficientRows paired48;
};

BandpassCoefficients slotCoefficients(const BandpassCoefficients* family, int slot)
{
    // The slot above the 31 bands passes nothing and so reads the floor.
    BandpassCoefficients c = {{0.0, 0.0, 0.0, 0.0, 0.0}, {1.0, 0.0, 0.0, 0.0, 0.0}};
    // Low slots read nine sets up, so slot 5 reads set 14. Other slots read their own index, so
    // slot 25 reads set 25.
    if (slot < kLowSlots)
        c = family[slot + kLowSetOffset];
    else if (slot < kCoefficientSets)
        c = family[slot + kUpperSetOffset];
    return c;
}

// One slot's coefficients into row-per-coefficient storage, at one index.
template <typename Rows> void storeCoefficients(Rows& rows, int at, const BandpassCoefficients& c)
{
    rows.b0[at] = c.b[0];
    rows.b1[at] = c.b[1];
    rows.b2[at] = c.b[2];
    rows.b3[at] = c.b[3];
    rows.b4[at] = c.b[4];
    rows.a1[at] = c.a[1];
    rows.a2[at] = c.a[2];
    rows.a3[at] = c.a[3];
    rows.a4[at] = c.a[4];
}

void fillPairedRows(PairedCoefficientRows& rows, const BandpassCoefficients* family)
{
    constexpr int kHalf = 4;
    for (int slot = 0; slot < kBandSlots; ++slot)
    {
        const BandpassCoefficients c = slotCoefficients(family, slot);
        // Slot 5 lands at 9 and 13, and slot 31 at 59 and 63. Both halves get the same
        // coefficients, because paired analyzers at one rate share one family.
        const int first = (slot / kHalf) * 2 * kHalf + slot % kHalf;
        for (const int at : {first, first + kHalf})
            storeCoefficients(rows, at, c);
    }
}

const BandpassFamilies& bandpassFamilies()
{
    // As a function-local static, C++ builds it once on the first call, even when first calls
    // race.
    static const BandpassFamilies families = []
    {
        BandpassFamilies f;
        for (int j = 0; j < kCoefficientSets; ++j)
        {
            f.at441[j] = designThirdOctaveBandpass(kFamilyRate441, j);
            f.at48[j] = designThirdOctaveBandpass(kFamilyRate48, j);
        }
        fillPairedRows(f.paired441, f.at441);
        fillPairedRows(f.paired48, f.at48);
        return f;
    }();
    return families;
}

void fillDoubles(double* p, int count, double value)
{
    for (int i = 0; i < count; ++i)
        p[i] = value;
}

} // namespace

ThirdOctaveAnalyzer::ThirdOctaveAnalyzer()
{
    // Zeroes every field, kernel pointers included, before the defaults below. setSampleRate then
    // leaves a usable analyzer at 48 kHz.
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    holdMode = 0;
    referenceGain = 1.0;
    kernel = analyzerKernel(SlotKernel::Best);
    setSampleRate(48000.0);
}

void ThirdOctaveAnalyzer::setSlotKernel(SlotKernel which)
{
    const AnalyzerKernel chosen = analyzerKernel(which);
    // An unavailable kernel comes back with null functions, so the current kernel stays.
    if (chosen.sample != nullptr) kernel = chosen;
}

void ThirdOctaveAnalyzer::setSampleRate(double rate)
{
    sampleRate = rate;
    decimationCounter = 3;
    holdLength2s = static_cast<int32_t>(2.0 * rate);
    holdLength10s = static_cast<int32_t>(10.0 * rate);
    fillDoubles(slots.holdCounter, kBandSlots, 0.0);

    // 48000 gives a decimation of 1 and the 48 kHz family. 88200 gives 2, a rate of 44100 Hz and
    // the 44.1 kHz family. 360000 gives 9, held to 8, a rate of 45000 Hz and the 44.1 kHz family.
    decimation = static_cast<int32_t>(rate / 40000.0);
    if (decimation < 1) // only below the supported range; keeps the divisions defined
        decimation = 1;
    if (decimation == 9) decimation = 8;
    family441 = (rate / decimation <= kFamilySplitRate) ? 1 : 0;

    lowGroupFactor = 8;
    lowGroupCounter = 7;

    designButterworthLowPass(inputLowPass, kInputLowPassOmega / rate);
    // The decimated low-pass is designed relative to the decimated rate, rate / decimation.
    designButterworthLowPass(decimatedLowPass, decimation * kDecimatedLowPassOmega / rate);

    const double d = decimation;
    // These are per-tick factors, one tick being decimation samples. The low group ticks eight
    // times less often, so its omegas are multiplied by 8.
    upperRelease = 1.0 - std::exp(-kReleaseOmega * d / rate);
    upperSmoothing = 1.0 - std::exp(-kSmoothingOmega * d / rate);
    lowRelease = 1.0 - std::exp(-8.0 * kReleaseOmega * d / rate);
    lowSmoothing = 1.0 - std::exp(-8.0 * kSmoothingOmega * d / rate);

    loadSlotCoefficients();
    updateHoldLimits();

    for (double* history : slots.yHistory)
        fillDoubles(history, kBandSlots, 0.0);
    fillDoubles(slots.lowInputs, 4, 0.0);
    fillDoubles(slots.upperInputs, 4, 0.0);
    for (double* level :
         {slots.heldPeak, slots.firstStage, slots.secondStage, peakLevels, rmsLevels})
        fillDoubles(level, kBandSlots, kInitialLevel);
}

void ThirdOctaveAnalyzer::loadSlotCoefficients()
{
    const BandpassFamilies& families = bandpassFamilies();
    const BandpassCoefficients* family = family441 ? families.at441 : families.at48;
    pairedRows = family441 ? &families.paired441 : &families.paired48;
    for (int slot = 0; slot < kBandSlots; ++slot)
    {
        storeCoefficients(slots, slot, slotCoefficients(family, slot));
    }
}

void ThirdOctaveAnalyzer::setReferenceGain(double gain)
{
    referenceGain = gain;
}

void ThirdOctaveAnalyzer::setHoldMode(int32_t mode)
{
    holdMode = mode;
    updateHoldLimits();
}

void ThirdOctaveAnalyzer::updateHoldLimits()
{
    int32_t length = 0;
    if (holdMode == 1)
        length = holdLength2s;
    else if (holdMode == 2)
        length = holdLength10s;
    // Integer division in ticks: 2 s at 96 kHz is 192000 samples, and with decimation 2 that gives
    // 96000 upper ticks and 12000 low ticks. Modes other than 1 and 2 give 0, which means no hold.
    upperHoldLimit = length / decimation;
    lowHoldLimit = length / (lowGroupFactor * decimation);
}

void ThirdOctaveAnalyzer::clear()
{
    fillDoubles(slots.heldPeak, kBandSlots, 0.0);
    fillDoubles(slots.secondStage, kBandSlots, 0.0);
    for (BiquadSection& q : inputLowPass)
        q.x1 = q.x2 = q.y1 = q.y2 = 0.0;
}

const double* ThirdOctaveAnalyzer::getPeakLevels()
{
    std::memcpy(peakLevels, slots.heldPeak, sizeof(peakLevels));
    return peakLevels;
}

const double* ThirdOctaveAnalyzer::getRmsLevels()
{
    for (int slot = 0; slot < kBandSlots; ++slot)
        rmsLevels[slot] = std::sqrt(slots.secondStage[slot]) * kRmsScale;
    return rmsLevels;
}
