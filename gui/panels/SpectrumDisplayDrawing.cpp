/*
 * Draws the spectrum display. drawSpectrumDisplay lays out the plot, then draws the frame, the
 * frequency and dB grid and the labels. While inState is positive it also decays the held RMS
 * levels by the time since the last tick and raises them to any higher new RMS level. It then
 * turns peak and held levels into height fractions and draws each as a curve or as marks and bars,
 * by its mode. The held levels and lastTick in SpectrumDisplayState carry over between draws, and
 * setSpectrumRangeMode resets the held levels to the new range's floor.
 */
#include "SpectrumDisplayDrawing.h"

#include "SkinFonts.h"
#include "SpectrumPlot.h"

#include <algorithm>

namespace
{
struct FrequencyLabel
{
    double hz;
    const char* text;
};

constexpr FrequencyLabel kFrequencyLabels[] = {
    {50, "50"},     {100, "100"}, {200, "200"}, {500, "500"},
    {1000, "1kHz"}, {2000, "2k"}, {5000, "5k"}, {10000, "10k"},
};

// Unlabelled lines between the labelled ones run the full height.
constexpr double kPlainGridHz[] = {30, 40, 300, 400, 3000, 4000};
// The decade lines are drawn a second time so they read stronger.
constexpr double kDecadeHz[] = {100, 1000, 10000};

void drawFrame(QorDrawContext& dc, const SpectrumPlotArea& p)
{
    dc.moveTo(QorPoint{p.left, p.top});
    dc.lineTo(QorPoint{p.left, p.bottom});
    dc.lineTo(QorPoint{p.right, p.bottom});
    dc.lineTo(QorPoint{p.right, p.top});
    dc.lineTo(QorPoint{p.left, p.top});
}

void drawGrid(QorDrawContext& dc, const SpectrumPlotArea& p)
{
    for (double hz : kPlainGridHz)
    {
        const double x = frequencyX(p, hz);
        dc.drawLine(QorPoint{x, p.bottom}, QorPoint{x, p.top});
    }
    // Labelled lines stop short of the label row.
    for (const FrequencyLabel& label : kFrequencyLabels)
    {
        const double x = frequencyX(p, label.hz);
        // p.top + 14 is the bottom of the label rects that drawLabels centres on each x, so each
        // line ends where its label begins.
        dc.drawLine(QorPoint{x, p.bottom}, QorPoint{x, p.top + 14});
    }
    for (double hz : kDecadeHz)
    {
        const double x = frequencyX(p, hz);
        dc.drawLine(QorPoint{x, p.bottom}, QorPoint{x, p.top + 14});
    }

    // The dB lines with labels keep clear of the label columns at both sides.
    for (int k : {4, 2, 6})
    {
        // These rows are the half and quarter heights where drawLabels puts the range labels; the
        // inset of 24 clears the label rects, which span left + 1 to left + 24 and right - 25 to
        // right - 1. With height 200, k = 2 gives top + 50.
        const double y = p.top + static_cast<int>(k * p.height / 8.0);
        dc.drawLine(QorPoint{p.left + 24, y}, QorPoint{p.left + p.width - 24, y});
    }
    const double middle = p.top + p.height / 2.0;
    // The middle line is drawn again at the untruncated half height, one pixel shorter at each
    // end.
    dc.drawLine(QorPoint{p.left + 25, middle}, QorPoint{p.right - 25, middle});
    for (int k : {1, 3, 5, 7})
    {
        const double y = p.top + static_cast<int>(k * p.height / 8.0);
        // The odd eighths carry no label and so span the full width; with height 200, k = 3 gives
        // top + 75.
        dc.drawLine(QorPoint{p.left, y}, QorPoint{p.left + p.width, y});
    }
}

void drawLabels(QorDrawContext& dc, const SpectrumPlotArea& p, const DisplayRange& range)
{
    const SkinColor labelColour = makeSkinColor(150, 150, 150, 200);
    dc.setFontColor(&labelColour);
    for (const FrequencyLabel& label : kFrequencyLabels)
    {
        const double x = frequencyX(p, label.hz);
        dc.drawString(label.text, QorRect{x - 12, p.top, x + 12, p.top + 14}, QorAlignCenter);
    }
    // Label i sits (i + 1) quarters down, on the same rows as the inset dB lines; a mode without
    // labels gives null entries, which are skipped.
    for (int i = 0; i < 3; ++i)
    {
        if (!range.labels[i]) continue;
        const double y = p.top + p.height * (i + 1) / 4.0;
        dc.drawString(range.labels[i], QorRect{p.left + 1, y - 7, p.left + 24, y + 5},
                      QorAlignCenter);
        dc.drawString(range.labels[i], QorRect{p.right - 25, y - 7, p.right - 1, y + 5},
                      QorAlignCenter);
    }
}

void drawMarksAndBars(QorDrawContext& dc, const SpectrumPlotArea& p, const SpectrumDisplayState& s,
                      const double* peakFractions, const double* rmsFractions, int count,
                      double spacing)
{
    const double height = p.height;
    // The last index drawn is count - 2, which with spacing = width / (count - 2) falls on the
    // right edge: for count 32 the spacing is width / 30 and j runs from 0 to 30.
    for (int j = 0; j <= count - 2; ++j)
    {
        const double x = p.left + j * spacing;
        if (s.peakMode == 1)
        {
            dc.setLineWidth(9);
            // Each mark is a 9-pixel-wide stroke two pixels tall. Its level is clamped to the
            // plot, so a fraction below 0 sits on the bottom and one above 1 sits on the top.
            const double h = std::max(0.0, height * peakFractions[j]);
            const double y = p.bottom - std::min(h, height);
            dc.drawLine(QorPoint{x, y + 1}, QorPoint{x, y - 1});
        }
        if (s.rmsMode == 1)
        {
            dc.setLineWidth(9);
            // With height 200, a fraction of 0.5 gives a bar 100 px up from the bottom; a fraction
            // of 1.25 gives h = 250, so only the top 50 px are drawn.
            const double h = std::max(0.0, height * rmsFractions[j]);
            // A bar is one plot height long, hanging from its level; levels
            // above the top leave only the part that reaches into the plot.
            if (h <= height)
                dc.drawLine(QorPoint{x, p.bottom}, QorPoint{x, p.bottom - h});
            else
                dc.drawLine(QorPoint{x, std::max(p.top, p.bottom - (h - height))},
                            QorPoint{x, p.top});
        }
    }
}
} // namespace

SpectrumDisplayState::SpectrumDisplayState()
{
    // 1/256 equals the lowest level levelFraction accepts and the floor of the default range mode
    // 2.
    for (double& h : heldRms)
        h = 1.0 / 256.0;
}

void setSpectrumRangeMode(SpectrumDisplayState& state, int mode)
{
    state.rangeMode = mode;
    // Every held level moves to the new floor at once rather than decaying towards it.
    const double floor = displayRangeOf(mode).floor;
    for (double& h : state.heldRms)
        h = floor;
}

void drawSpectrumCurve(QorDrawContext& dc, double left, double bottom, int height, double spacing,
                       const double* v, int count)
{
    if (count < 1) return;
    // at clamps indices into 0..count-1, so the end tangents and the piece after the last slot
    // reuse the end values; with count 1 the line stays flat at v[0].
    const auto at = [&](int k) { return v[std::min(std::max(k, 0), count - 1)]; };
    // Catmull-Rom tangents of a cubic Hermite spline, four straight pieces per band.
    const auto tangent = [&](int k) { return (at(k + 1) - at(k - 1)) / 2; };
    dc.moveTo(QorPoint{left, bottom - height * v[0]});
    for (int k = 0; k < count; ++k)
    {
        const double m0 = tangent(k), m1 = tangent(k + 1);
        const double delta = at(k + 1) - at(k);
        for (int s = 1; s <= 4; ++s)
        {
            const double t = s / 4.0;
            // This is the cubic Hermite form from v[k] to at(k + 1): t = 0 gives v[k], and t = 1
            // makes the last term vanish and gives v[k] + delta, so neighbouring pieces join.
            const double value =
                v[k] + t * ((3 - 2 * t) * delta * t + (t - 1) * ((m0 + m1) * t - m0));
            dc.lineTo(QorPoint{left + (k + t) * spacing, bottom - height * value});
        }
    }
}

void drawSpectrumDisplay(QorDrawContext& dc, const QorRect& rect, SpectrumDisplayState& s,
                         std::uint32_t now)
{
    // Returning here also leaves lastTick alone, so the next drawn frame decays by the whole time
    // since the last drawn one.
    if (s.shown == 0 || !s.drawingEnabled) return;
    const SpectrumPlotArea p = spectrumPlotArea(rect);

    dc.setDrawMode(QorDrawModeAntiAliased | QorDrawModeNonIntegral);
    dc.setFont(SkinFontSmall);
    dc.setLineWidth(1);
    const SkinColor gridColour = makeSkinColor(100, 100, 100, 100);
    dc.setFrameColor(&gridColour);
    drawFrame(dc, p);
    drawGrid(dc, p);

    const DisplayRange range = displayRangeOf(s.rangeMode);
    drawLabels(dc, p, range);
    // The meters are clipped one pixel inside the frame, so they stay off the frame lines.
    dc.setClipRect(QorRect{p.left + 1, p.top + 1, p.right - 1, p.bottom - 1});

    if (s.inState > 0)
    {
        // Unsigned subtraction keeps the elapsed time right across a tick wraparound. On a first
        // draw with lastTick at 0 the elapsed time is all of now, so the share is near 1 and the
        // held levels land at half the floor.
        s.decay = decayHeldLevels(s.heldRms, kBandMeterSlots, range.floor, now - s.lastTick);
        s.lastTick = now;
        // The band arrays hold 32 slots; a larger count would read past them.
        const int count = std::min<int>(s.bandCount, kBandMeterSlots);
        // Written so that a NaN level leaves the held one alone.
        if (s.rmsLevels)
            for (int j = 0; j < count; ++j)
                if (s.rmsLevels[j] > s.heldRms[j]) s.heldRms[j] = s.rmsLevels[j];

        // Fewer than three slots leave no band spacing to draw with.
        if (s.peakLevels && count >= 3)
        {
            // With count 3 the spacing is the whole width, which puts slots 0 and 1 on the left
            // and right edges.
            const double spacing = p.width / double(count - 2);
            const SkinColor meterColour = makeSkinColor(250, 150, 0, 160);
            dc.setFrameColor(&meterColour);
            double peakFractions[kBandMeterSlots];
            double rmsFractions[kBandMeterSlots];
            for (int j = 0; j < count; ++j)
            {
                // The drawn RMS is the held level, not the raw one. Both fraction arrays are
                // filled once, so curves and bars use the same values.
                peakFractions[j] = levelFraction(s.peakLevels[j], range.rangeDb);
                rmsFractions[j] = levelFraction(s.heldRms[j], range.rangeDb);
            }
            // Mode 2 draws curves here, and mode 1 draws marks or bars in drawMarksAndBars; mode 0
            // draws neither.
            if (s.peakMode == 2)
            {
                dc.setLineWidth(1);
                drawSpectrumCurve(dc, p.left, p.bottom, p.height, spacing, peakFractions, count);
            }
            if (s.rmsMode == 2)
            {
                dc.setLineWidth(2);
                drawSpectrumCurve(dc, p.left, p.bottom, p.height, spacing, rmsFractions, count);
            }
            drawMarksAndBars(dc, p, s, peakFractions, rmsFractions, count, spacing);
            const SkinColor restingColour = makeSkinColor(230, 120, 0, 160);
            dc.setFrameColor(&restingColour);
        }
    }
}
