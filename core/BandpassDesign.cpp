#include "BandpassDesign.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr double kPi = 3.14159265358979323846;
constexpr double kLowestCentre = 19.686266404607387;
constexpr double kEdgeRatio = 1.08047573;
constexpr double kPassbandRippleDb = 0.4;
constexpr double kStopbandAttenuationDb = 50.0;

// Second-order elliptic low-pass prototype, edge 1 rad/s:
// H(s) = gain (s^2 + zero) / (s^2 + damping s + pole).
struct Prototype
{
    double gain, zero, damping, pole;
};

// The prototype follows in closed form from its three conditions: the
// stop-band level sets the gain at infinity, the ripple sets the gain at 0
// and at the edge, and the pass-band maximum of exactly 0 dB makes
// |H|^2 - 1 touch zero (a double root in w^2).
Prototype ellipticPrototype()
{
    const double k = std::pow(10.0, -kStopbandAttenuationDb / 20.0);
    const double e = std::pow(10.0, -kPassbandRippleDb / 20.0);
    const double s = std::sqrt((1.0 - k * k) * (1.0 - e * e));
    const double pole = (1.0 - k * k / (e * e)) / (2.0 * s + 2.0 * k * (e - 1.0 / e));
    const double zero = e * pole / k;
    const double dampingSquared = 2.0 * pole * (1.0 - k / e) + k * k / (e * e) - 1.0;
    return {k, zero, std::sqrt(dampingSquared), pole};
}

// Coefficients of (1 - q)^n (1 + q)^(4 - n) in powers of q = z^-1: the
// bilinear transform of s^n for a fourth-order polynomial.
constexpr double kBilinearBasis[5][5] = {
    {1.0, 4.0, 6.0, 4.0, 1.0},   // s^0
    {1.0, 2.0, 0.0, -2.0, -1.0}, // s^1
    {1.0, 0.0, -2.0, 0.0, 1.0},  // s^2
    {1.0, -2.0, 0.0, 2.0, -1.0}, // s^3
    {1.0, -4.0, 6.0, -4.0, 1.0}, // s^4
};

void bilinear(const double (&analog)[5], double (&digital)[5])
{
    for (int i = 0; i < 5; ++i)
    {
        digital[i] = 0.0;
        for (int n = 0; n < 5; ++n)
            digital[i] += analog[n] * kBilinearBasis[n][i];
    }
}

} // namespace

double thirdOctaveCentre(int j)
{
    return kLowestCentre * std::pow(2.0, j / 3.0);
}

BandpassCoefficients designThirdOctaveBandpass(double baseRate, int set)
{
    const Prototype p = ellipticPrototype();
    const double centre = thirdOctaveCentre(set);
    const double f1 = centre / kEdgeRatio;
    const double f2 = std::min(centre * kEdgeRatio, 0.975 * baseRate / 2.0);
    const double w1 = std::tan(kPi * f1 / baseRate);
    const double w2 = std::tan(kPi * f2 / baseRate);
    const double centreSquared = w1 * w2;
    const double width = w2 - w1;

    // s -> (s^2 + centre^2) / (width s), numerator and denominator as
    // coefficients of s^0..s^4.
    const double numerator[5] = {
        p.gain * centreSquared * centreSquared,
        0.0,
        p.gain * (2.0 * centreSquared + p.zero * width * width),
        0.0,
        p.gain,
    };
    const double denominator[5] = {
        centreSquared * centreSquared,
        p.damping * width * centreSquared,
        2.0 * centreSquared + p.pole * width * width,
        p.damping * width,
        1.0,
    };

    BandpassCoefficients c;
    bilinear(numerator, c.b);
    bilinear(denominator, c.a);
    const double norm = c.a[0];
    for (int i = 0; i < 5; ++i)
    {
        c.b[i] /= norm;
        c.a[i] /= norm;
    }
    return c;
}

void designButterworthLowPass(BiquadSection (&sections)[kLowPassSections], double w)
{
    static constexpr double kDivisors[kLowPassSections] = {5.125830895483012, 1.799952446272832,
                                                           1.20268977387009, 1.019591158208318};
    for (int i = 0; i < kLowPassSections; ++i)
    {
        BiquadSection& s = sections[i];
        const double alpha = std::sin(w) / kDivisors[i];
        s.a0 = 1.0 + alpha;
        s.a1 = -2.0 * std::cos(w) / s.a0;
        s.a2 = (1.0 - alpha) / s.a0;
        s.b0 = (1.0 - std::cos(w)) / 2.0 / s.a0;
        s.b2 = s.b0;
        s.b1 = (1.0 - std::cos(w)) / s.a0;
        s.x1 = s.x2 = s.y1 = s.y2 = 0.0;
    }
}
