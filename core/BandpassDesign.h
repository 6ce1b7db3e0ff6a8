#pragma once
// Design of the analyzer's fourth-order elliptic third-octave band-passes and
// its Butterworth low-pass sections. Computed in double precision at start-up;
// the analyzer's exact results depend on these values, so they are never
// rounded into a table.

constexpr int kCoefficientSets = 31;
constexpr double kFamilyRate441 = 44100.0;
constexpr double kFamilyRate48 = 48000.0;

// Ten doubles in the order b0..b4, a0 (= 1), a1..a4.
struct BandpassCoefficients
{
    double b[5];
    double a[5];
};

// Centre of third-octave set (or slot) j: 19.686... Hz x 2^(j/3); j = 17 is 1000 Hz.
double thirdOctaveCentre(int j);

// Set j (0..30) of the family designed for baseRate (44100 or 48000 Hz).
BandpassCoefficients designThirdOctaveBandpass(double baseRate, int set);

// One second-order section of the analyzer's eighth-order Butterworth
// low-passes; a0 is kept for reference and the rest is divided by it. The
// input and the output history sit apart, so that a compiler that merges the
// history updates into one wide store does not make the next sample's loads
// wait for it.
struct BiquadSection
{
    double x1, x2;
    double a0, a1, a2, b0, b1, b2;
    double y1, y2;
};

constexpr int kLowPassSections = 4;

// Fills the four sections for the normalised corner w (radians per sample)
// and clears their histories.
void designButterworthLowPass(BiquadSection (&sections)[kLowPassSections], double w);
