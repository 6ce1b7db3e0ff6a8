/*
 * Checks that decodeBandMeter turns one packed value in 0..1 into a peak and an rms level. The
 * checks cover the two ends of the code range and a round trip through packBandMeter to within the
 * code's resolution. They also cover inputs outside 0..1, including infinity and NaN, which are
 * held to the nearest end.
 */
#include "BandMeterArrays.h"
#include "PackedBandMeter.h"

#include <gtest/gtest.h>

#include <limits>

TEST(BandMeterDecode, EndsOfTheCodeRange)
{
    // Both outputs start at -1, so a decode that never writes them fails the checks.
    double peak = -1, rms = -1;
    decodeBandMeter(1.0, peak, rms);
    EXPECT_EQ(peak, 16.0);
    EXPECT_EQ(rms, 16.0);
    decodeBandMeter(0.0, peak, rms);
    EXPECT_EQ(peak, 0.0);
    EXPECT_EQ(rms, 0.0);
}

TEST(BandMeterDecode, UndoesThePackingToTheCodesResolution)
{
    const double levels[][2] = {{1.0, 0.5}, {0.01, 0.001}, {4.0, 0.0}, {0.0, 2.0}};
    for (const auto& l : levels)
    {
        double peak, rms;
        decodeBandMeter(packBandMeter(l[0], l[1]), peak, rms);
        // One code step of the fourth root is about 0.4 % of the level at 0 dB.
        EXPECT_NEAR(peak, l[0], l[0] * 0.02 + 1e-9) << l[0];
        // For the zero levels in {4.0, 0.0} and {0.0, 2.0}, the relative margin is zero and only
        // the 1e-9 term is left.
        EXPECT_NEAR(rms, l[1], l[1] * 0.02 + 1e-9) << l[1];
    }
}

TEST(BandMeterDecode, ValuesOutsideZeroToOneAreHeldToIt)
{
    struct Case
    {
        double packed, level;
    };
    // NaN and minus infinity decode like values below zero, to 0. Anything above 1, however large,
    // decodes to the top level 16.
    const Case cases[] = {{-0.5, 0.0},
                          {1.5, 16.0},
                          {1e300, 16.0},
                          {std::numeric_limits<double>::quiet_NaN(), 0.0},
                          {-std::numeric_limits<double>::infinity(), 0.0}};
    for (const Case& c : cases)
    {
        double peak = -1, rms = -1;
        decodeBandMeter(c.packed, peak, rms);
        EXPECT_EQ(peak, c.level) << c.packed;
        EXPECT_EQ(rms, c.level) << c.packed;
    }
}
