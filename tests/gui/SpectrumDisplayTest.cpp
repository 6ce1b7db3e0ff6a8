// The spectrum display's scales and drawing, against a recording context and
// on real pixels.
#include "PanelDrawRecorder.h"
#include "PixelCanvas.h"
#include "QorDrawContext_VSTGUI.h"
#include "SpectrumDisplayDrawing.h"
#include "SpectrumPlot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// The rect the analyzer editor gives its display.
constexpr QorRect kDisplayRect{89, 13.5, 689, 213.5};
constexpr double kL = 105, kT = 29.5, kR = 673, kB = 202.5, kW = 568, kH = 173;
const SkinColor kMeterColour = makeSkinColor(250, 150, 0, 160);

struct ShownDisplay
{
    ShownDisplay(int bands = 32)
    {
        state.shown = 1;
        for (int j = 0; j < kBandMeterSlots; ++j)
            meters.peak[j] = meters.rms[j] = 0.0;
        state.bandCount = bands;
        state.peakLevels = meters.peak;
        state.rmsLevels = meters.rms;
    }
    PanelDrawRecorder draw(std::uint32_t now = 1000)
    {
        PanelDrawRecorder rec;
        drawSpectrumDisplay(rec, kDisplayRect, state, now);
        return rec;
    }
    SpectrumDisplayState state;
    BandMeterArrays meters;
};

bool hasText(const PanelDrawRecorder& rec, const char* text)
{
    for (const auto& t : rec.texts)
        if (t.text == text) return true;
    return false;
}
} // namespace

TEST(SpectrumPlot, PlotAreaOfTheEditorsDisplay)
{
    const SpectrumPlotArea p = spectrumPlotArea(kDisplayRect);
    EXPECT_EQ(p.left, kL);
    EXPECT_EQ(p.top, kT);
    EXPECT_EQ(p.right, kR);
    EXPECT_EQ(p.bottom, kB);
    EXPECT_EQ(p.width, kW);
    EXPECT_EQ(p.height, kH);
    EXPECT_DOUBLE_EQ(frequencyX(p, 20), kL);
    EXPECT_DOUBLE_EQ(frequencyX(p, 20000), kL + kW);
    EXPECT_DOUBLE_EQ(frequencyX(p, 200), kL + kW / 3);
}

TEST(SpectrumPlot, RangesByMode)
{
    struct Case
    {
        int mode;
        double range, floor;
        const char* middleLabel;
    };
    const Case cases[] = {
        {0, 24, 0.0625, "-12"},  {1, 32, 0.025, "-16"},    {2, 48, 0.00390625, "-24"},
        {3, 48, 0.001, nullptr}, {-1, 48, 0.001, nullptr},
    };
    for (const Case& c : cases)
    {
        const DisplayRange r = displayRangeOf(c.mode);
        EXPECT_EQ(r.rangeDb, c.range) << c.mode;
        EXPECT_EQ(r.floor, c.floor) << c.mode;
        if (c.middleLabel)
            EXPECT_STREQ(r.labels[1], c.middleLabel) << c.mode;
        else
            EXPECT_EQ(r.labels[1], nullptr) << c.mode;
    }
}

TEST(SpectrumPlot, LevelFractionsFloorAtOne256th)
{
    const double lowest = 1 + 20 * std::log10(1.0 / 256) / 24;
    EXPECT_DOUBLE_EQ(levelFraction(0.0, 24), lowest);
    EXPECT_DOUBLE_EQ(levelFraction(-3.0, 24), lowest);
    EXPECT_DOUBLE_EQ(levelFraction(1e-9, 24), lowest);
    EXPECT_DOUBLE_EQ(levelFraction(std::numeric_limits<double>::quiet_NaN(), 24), lowest);
    EXPECT_LT(levelFraction(0.0, 48), 0.0); // below the bottom in every range
    EXPECT_DOUBLE_EQ(levelFraction(1.0, 32), 1.0);
    EXPECT_NEAR(levelFraction(16.0, 24), 2.0, 0.01); // about 24 dB over the top
}

TEST(SpectrumPlot, HeldLevelsFallTowardsHalfTheFloor)
{
    double held[2] = {1.0, 0.01};
    EXPECT_EQ(decayHeldLevels(held, 2, 0.02, 0), 0.0);
    EXPECT_EQ(held[0], 1.0);

    // One time constant (12000 / 6.2831 ms) covers 1 - 1/e of the way.
    const double share = decayHeldLevels(held, 2, 0.02, 1910);
    EXPECT_NEAR(share, 1 - std::exp(-1.0), 1e-3);
    EXPECT_NEAR(held[0], 1.0 + (0.01 - 1.0) * share, 1e-12);
    EXPECT_NEAR(held[1], 0.01, 1e-12);

    decayHeldLevels(held, 2, 0.02, 0xFFFFFFFFu);
    EXPECT_NEAR(held[0], 0.01, 1e-12);
}

TEST(SpectrumDisplay, DrawsNothingUntilShownAndWhileDisabled)
{
    ShownDisplay d;
    d.state.shown = 0;
    EXPECT_EQ(d.draw().calls, 0);
    d.state.shown = 1;
    d.state.drawingEnabled = false;
    EXPECT_EQ(d.draw().calls, 0);
    EXPECT_EQ(d.state.lastTick, 0u); // no decay while disabled
    EXPECT_EQ(d.state.heldRms[0], 1.0 / 256);
}

TEST(SpectrumDisplay, GridLabelsAndClipOfThePlot)
{
    ShownDisplay d;
    d.state.inState = 0;
    d.meters.rms[4] = 0.5;
    const PanelDrawRecorder rec = d.draw();

    EXPECT_EQ(rec.drawMode, QorDrawModeAntiAliased | QorDrawModeNonIntegral);
    for (const char* label :
         {"50", "100", "200", "500", "1kHz", "2k", "5k", "10k", "-12", "-24", "-36"})
        EXPECT_TRUE(hasText(rec, label)) << label;
    // The 1 kHz label centred over its line, in the top row.
    for (const auto& t : rec.texts)
        if (t.text == "1kHz")
        {
            EXPECT_DOUBLE_EQ((t.box.left + t.box.right) / 2,
                             frequencyX(spectrumPlotArea(kDisplayRect), 1000));
            EXPECT_EQ(t.box.top, kT);
            EXPECT_EQ(t.box.bottom, kT + 14);
            EXPECT_EQ(t.alignment, QorAlignCenter);
        }
    // Every dB label is drawn at both sides.
    int dbLabels = 0;
    for (const auto& t : rec.texts)
        dbLabels += t.text[0] == '-';
    EXPECT_EQ(dbLabels, 6);

    const auto grid = rec.linesIn(makeSkinColor(100, 100, 100, 100));
    // Frame 4, full-height 6, labelled 8 plus 3 decades again, dB lines 3 + 1 + 4.
    EXPECT_EQ(grid.size(), 4u + 6 + 8 + 3 + 8);
    int decadeLines = 0;
    for (const auto& l : grid)
        if (l.from.x == frequencyX(spectrumPlotArea(kDisplayRect), 1000) && l.from.x == l.to.x)
            ++decadeLines;
    EXPECT_EQ(decadeLines, 2);

    ASSERT_TRUE(rec.clipped);
    EXPECT_EQ(rec.clip.left, kL + 1);
    EXPECT_EQ(rec.clip.bottom, kB - 1);
    // IN off: grid only, held levels neither decay nor follow.
    EXPECT_TRUE(rec.linesIn(kMeterColour).empty());
    EXPECT_EQ(d.state.heldRms[4], 1.0 / 256);
    EXPECT_EQ(d.state.lastTick, 0u);
}

TEST(SpectrumDisplay, RangeModeThreeHasNoDbLabels)
{
    ShownDisplay d;
    setSpectrumRangeMode(d.state, 3);
    EXPECT_EQ(d.state.heldRms[31], 0.001);
    const PanelDrawRecorder rec = d.draw();
    for (const auto& t : rec.texts)
        EXPECT_NE(t.text[0], '-') << t.text;
}

TEST(SpectrumDisplay, PeakMarksSitOnTheirLevelWithinThePlot)
{
    ShownDisplay d;
    d.state.peakMode = 1;
    d.state.rmsMode = 0;
    setSpectrumRangeMode(d.state, 0);
    d.meters.peak[0] = 0.0;  // below the floor: on the bottom edge
    d.meters.peak[1] = 1.0;  // 0 dB: at the top
    d.meters.peak[2] = 16.0; // far over the top: stuck to the top
    d.meters.peak[3] = 0.5;  // -6 dB: a quarter down
    const auto marks = d.draw().linesIn(kMeterColour);
    ASSERT_EQ(marks.size(), 31u); // slots 0..30, slot 31 lies beyond the edge
    const double dx = kW / 30;
    const double expectedY[] = {kB, kT, kT, kB - kH * levelFraction(0.5, 24)};
    for (int j = 0; j < 4; ++j)
    {
        EXPECT_DOUBLE_EQ(marks[j].from.x, kL + j * dx);
        EXPECT_DOUBLE_EQ(marks[j].from.y, expectedY[j] + 1) << j;
        EXPECT_DOUBLE_EQ(marks[j].to.y, expectedY[j] - 1) << j;
        EXPECT_EQ(marks[j].width, 9);
    }
    EXPECT_DOUBLE_EQ(marks[30].from.x, kR);
}

TEST(SpectrumDisplay, RmsBarsHangFromTheHeldLevelAndAreCutToThePlot)
{
    ShownDisplay d;
    d.state.peakMode = 0;
    d.state.rmsMode = 1;
    setSpectrumRangeMode(d.state, 0);
    d.meters.rms[0] = 0.0;
    d.meters.rms[1] = 0.5;
    d.meters.rms[2] = std::pow(10.0, 12.0 / 20); // +12 dB: half a plot over the top
    d.meters.rms[3] = 16.0;                      // a plot height over: nothing left
    // The first draw after a long time rests the held levels at half the floor.
    const auto bars = d.draw(4000000000u).linesIn(kMeterColour);
    ASSERT_EQ(bars.size(), 31u);
    EXPECT_DOUBLE_EQ(d.state.heldRms[0], 0.0625 / 2);
    EXPECT_DOUBLE_EQ(bars[0].from.y, kB);
    EXPECT_DOUBLE_EQ(bars[0].to.y, kB); // below the floor: length 0
    EXPECT_DOUBLE_EQ(bars[1].to.y, kB - kH * levelFraction(0.5, 24));
    EXPECT_NEAR(bars[2].from.y, kB - kH / 2, 1e-9);
    EXPECT_EQ(bars[2].to.y, kT);
    EXPECT_EQ(bars[3].from.y, kT);
    EXPECT_EQ(bars[3].to.y, kT);
}

TEST(SpectrumDisplay, HeldRmsFollowsRisesAndDecaysWithTheClock)
{
    ShownDisplay d;
    d.state.peakMode = 0;
    d.state.rmsMode = 0; // nothing drawn, yet the held levels still move
    d.meters.rms[5] = 0.5;
    d.draw(1000);
    EXPECT_EQ(d.state.heldRms[5], 0.5);
    EXPECT_EQ(d.state.lastTick, 1000u);

    d.meters.rms[5] = std::numeric_limits<double>::quiet_NaN();
    d.draw(1000); // no time passed: no decay, and NaN is no level
    EXPECT_EQ(d.state.heldRms[5], 0.5);
    d.meters.rms[5] = 0.0;
    d.draw(2910);
    EXPECT_NEAR(d.state.heldRms[5], 0.5 * std::exp(-1.0), 0.01);
    EXPECT_LT(d.state.heldRms[5], 0.5);

    // The clock wrapping round 2^32 counts as the short step it is (272 ms).
    d.state.lastTick = 0xFFFFFF00u;
    const double before = d.state.heldRms[5];
    d.draw(0x10);
    EXPECT_LT(d.state.heldRms[5], before);
    EXPECT_GT(d.state.heldRms[5], before * 0.8);
}

TEST(SpectrumDisplay, CurvesPassThroughTheBandLevels)
{
    ShownDisplay d;
    d.state.peakMode = 2;
    d.state.rmsMode = 0;
    setSpectrumRangeMode(d.state, 2);
    for (int j = 0; j < 32; ++j)
        d.meters.peak[j] = std::pow(10.0, -(j % 7) * 5 / 20.0);
    const auto curve = d.draw().linesIn(kMeterColour);
    ASSERT_EQ(curve.size(), 32u * 4);
    const double dx = kW / 30;
    EXPECT_DOUBLE_EQ(curve[0].from.x, kL);
    EXPECT_NEAR(curve[0].from.y, kB - kH * levelFraction(d.meters.peak[0], 48), 1e-9);
    for (int k = 0; k + 1 < 32; ++k)
    {
        const auto& end = curve[k * 4 + 3].to;
        EXPECT_NEAR(end.x, kL + (k + 1) * dx, 1e-9);
        EXPECT_NEAR(end.y, kB - kH * levelFraction(d.meters.peak[k + 1], 48), 1e-9) << k;
    }
    EXPECT_EQ(curve[0].width, 1);

    // The RMS curve is drawn twice as wide.
    d.state.peakMode = 0;
    d.state.rmsMode = 2;
    const auto rms = d.draw().linesIn(kMeterColour);
    ASSERT_EQ(rms.size(), 32u * 4);
    EXPECT_EQ(rms[0].width, 2);
}

TEST(SpectrumDisplay, FlatLevelsGiveAStraightCurve)
{
    PanelDrawRecorder rec;
    const double flat[5] = {0.5, 0.5, 0.5, 0.5, 0.5};
    drawSpectrumCurve(rec, 0, 100, 100, 10, flat, 5);
    for (const auto& l : rec.lines)
        EXPECT_DOUBLE_EQ(l.to.y, 50);
}

TEST(SpectrumDisplay, BandCountsOutsideTheArraysDrawNoStrayMeters)
{
    // Counts above the 32 slots are cut to them; below three there is no spacing.
    for (int count : {0, 1, 2, 33, 1000})
    {
        ShownDisplay d(count);
        d.state.peakMode = 1;
        d.state.rmsMode = 1;
        const auto meters = d.draw().linesIn(kMeterColour);
        EXPECT_EQ(meters.size(), count > 32 ? 62u : 0u) << count;
    }
    ShownDisplay noArrays;
    noArrays.state.peakLevels = nullptr;
    noArrays.state.rmsLevels = nullptr;
    EXPECT_TRUE(noArrays.draw().linesIn(kMeterColour).empty());
}

TEST(SpectrumDisplay, MetersReachThePixels)
{
    PixelCanvas canvas(778, 231);
    Brelvik::QorDrawContext_VSTGUI context;
    context.setCurrentContext(canvas.context);
    ShownDisplay d;
    d.state.peakMode = 1;
    d.state.rmsMode = 1;
    setSpectrumRangeMode(d.state, 0);
    for (int j = 0; j < 32; ++j)
        d.meters.peak[j] = d.meters.rms[j] = 0.25; // -12 dB: mid height
    drawSpectrumDisplay(context, kDisplayRect, d.state, 1000);

    // Slot 11 (250 Hz) lies clear of the grid's vertical lines.
    const int barX = int(kL + 11 * kW / 30);
    const Rgba8 bar = canvas.at(barX, int(kB - kH / 4));
    EXPECT_GT(bar.a, 100);
    EXPECT_GT(bar.r, bar.b + 100);        // orange
    EXPECT_FALSE(canvas.inked(barX, 83)); // above the -12 dB level, between grid lines
    // Outside the plot nothing of the meters shows, though slot 31 lies there.
    EXPECT_FALSE(canvas.inked(int(kR) + 4, int(kB - kH / 4)));
}
