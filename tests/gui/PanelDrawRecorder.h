/*
 * Stands in for a real draw context in panel tests. Each drawing call bumps a counter, and lines
 * and strings are stored with the width and colours in effect when they were drawn, so a test can
 * draw a panel and then ask what appeared where. The setters keep the pen, width, frame colour and
 * font colour in private state that later line and string calls read. A colour or width must
 * therefore be set before the line or string it should apply to.
 */
#pragma once

#include "QorDrawContext.h"

#include <string>
#include <vector>

// A draw context that only remembers what was drawn: every straight line
// (from moveTo/lineTo or drawLine) with its width and colour, every string
// with its box, and the clip.
class PanelDrawRecorder : public QorDrawContext
{
public:
    struct Line
    {
        QorPoint from, to;
        double width;
        SkinColor colour;
    };
    struct Text
    {
        std::string text;
        QorRect box;
        int alignment;
        SkinColor colour;
    };

    // Filled by lineTo and by both drawLine overloads.
    std::vector<Line> lines;
    std::vector<Text> texts;
    // The last rectangle given to setClipRect. resetClipRect clears only the flag, so this keeps
    // the old rectangle, and getClipRect returns it either way.
    QorRect clip{0, 0, 0, 0};
    bool clipped = false;
    unsigned drawMode = 0;
    QorFont* font = nullptr;
    // Counts every recorded call. beginDraw, endDraw, getClipRect, getStringWidth and the gradient
    // and path methods leave it alone.
    int calls = 0;

    // Keeps lines whose four colour components all match exactly. For example, lines drawn after
    // setFrameColor(red) are kept, while lines at the default zero colour are not.
    std::vector<Line> linesIn(SkinColor c) const
    {
        std::vector<Line> out;
        for (const Line& l : lines)
            if (sameColour(l.colour, c)) out.push_back(l);
        return out;
    }
    static bool sameColour(SkinColor a, SkinColor b)
    {
        return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
    }

    void setLineWidth(double w) override { ++calls, width = w; }
    void setLineStyle(int, int, double, unsigned, const double*) override { ++calls; }
    void setSolidLineStyle() override { ++calls; }
    void moveTo(const QorPoint& p) override { ++calls, pen = p; }
    void lineTo(const QorPoint& p) override
    {
        ++calls;
        // The segment starts at the pen, so a lineTo with no moveTo before it starts at (0, 0).
        // The pen then advances, so successive lineTo calls chain end to end.
        lines.push_back(Line{pen, p, width, frame});
        pen = p;
    }
    void drawLine(const double& x1, const double& y1, const double& x2, const double& y2) override
    {
        // Forwards to the point overload, so the call is counted once, not twice.
        drawLine(QorPoint{x1, y1}, QorPoint{x2, y2});
    }
    void drawLine(const QorPoint& from, const QorPoint& to) override
    {
        ++calls;
        lines.push_back(Line{from, to, width, frame});
        pen = to;
    }
    void drawRect(const QorRect&, int) override { ++calls; }
    void drawArc(const QorRect&, float, float, int) override { ++calls; }
    void drawEllipse(const QorRect&, int) override { ++calls; }
    void drawPoint(const QorPoint&, const SkinColor*) override { ++calls; }
    void drawDot(const QorPoint&, const SkinColor*) override { ++calls; }
    void drawPolygon(const QorPoint*, int, int) override { ++calls; }
    void drawBitmap(QorBitmap*, const QorRect&, const QorPoint&, float) override { ++calls; }
    void drawString(const char* t, const QorPoint& p) override
    {
        ++calls;
        // A point-anchored string is stored as a zero-size box at the point, and an alignment of
        // -1 marks that no alignment was given.
        texts.push_back(Text{t, QorRect{p.x, p.y, p.x, p.y}, -1, fontColour});
    }
    void drawString(const char* t, const QorRect& r, int a) override
    {
        ++calls;
        texts.push_back(Text{t, r, a, fontColour});
    }
    void setFont(QorFont* f) override { ++calls, font = f; }
    void clearRect(const QorRect&) override { ++calls; }
    void drawStringRotated(const char*, const QorPoint&, const double&, double,
                           const SkinColor*) override
    {
        ++calls;
    }
    void setFillColor(const SkinColor*) override { ++calls; }
    // The colour is copied out here, so c must be non-null.
    void setFrameColor(const SkinColor* c) override { ++calls, frame = *c; }
    void setFontColor(const SkinColor* c) override { ++calls, fontColour = *c; }
    void setClipRect(const QorRect& r) override { ++calls, clip = r, clipped = true; }
    void getClipRect(QorRect& r) override { r = clip; }
    void resetClipRect() override { ++calls, clipped = false; }
    void beginDraw() override {}
    void endDraw() override {}
    void setDrawMode(unsigned mode) override { ++calls, drawMode = mode; }
    // Fakes text measurement at 6 units per byte, so "Save" measures 24 and width-dependent
    // layouts come out predictable. t must be non-null.
    double getStringWidth(const char* t) override { return 6.0 * std::string(t).size(); }
    QorGradient* createGradient(double, double, const SkinColor*, const SkinColor*) override
    {
        return nullptr;
    }
    QorGraphicsPath* createGraphicsPath() override { return nullptr; }
    void drawGraphicsPath(QorGraphicsPath*, int) override {}
    void fillLinearGradient(QorGraphicsPath*, QorGradient*, const QorPoint&, const QorPoint&, bool,
                            const double*) override
    {
    }
    void fillLinearGradient(QorGraphicsPath*, QorGradient*, const QorPoint&, const QorPoint&,
                            bool) override
    {
    }
    void fillRadialGradient(QorGraphicsPath*, QorGradient*, const QorPoint&, double,
                            const QorPoint&, bool, const double*) override
    {
    }
    void fillRadialGradient(QorGraphicsPath*, QorGradient*, const QorPoint&, double,
                            const QorPoint&, bool) override
    {
    }

private:
    QorPoint pen{0, 0};
    double width = 1;
    // Zero-alpha black until set. Lines drawn before any setFrameColor therefore match
    // makeSkinColor(0, 0, 0, 0) in linesIn.
    SkinColor frame = makeSkinColor(0, 0, 0, 0);
    SkinColor fontColour = makeSkinColor(0, 0, 0, 0);
};
