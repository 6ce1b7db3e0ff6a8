// Full-window redraw of an editor-sized frame (778 x 259 logical pixels)
// full of bitmaps, text and paths, at zoom 1 and zoom 4. The budget of a
// 30 Hz editor is 33 ms per frame; the counters report milliseconds per
// redraw and the share of that budget one redraw takes.

#include "vstgui/offscreenframe.h"
#include "vstgui/vstgui.h"

#include <benchmark/benchmark.h>

#include <cairo.h>

#include <chrono>
#include <cmath>
#include <cstdio>

using namespace VSTGUI;

namespace
{

// A scale-2 bitmap with some structure, made in memory.
SharedPointer<CBitmap> makeSkinBitmap(int logicalW, int logicalH, uint32_t seed)
{
    // The platform bitmap has twice the logical size in pixels and scale factor 2, so it draws at
    // its logical size like a 2x skin asset.
    auto pb = getPlatformFactory().createBitmap(CPoint(logicalW * 2, logicalH * 2));
    pb->setScaleFactor(2.);
    cairo_t* cr = cairo_create(pb->getSurface());
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, logicalW * 2, logicalH * 2);
    // The seed's low byte sets the red of the first stop and its second byte the green of the last
    // one; 0x4080 gives 128 / 255 and 64 / 255.
    cairo_pattern_add_color_stop_rgba(g, 0, (seed & 0xFF) / 255., 0.2, 0.3, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.1, ((seed >> 8) & 0xFF) / 255., 0.6, 0.9);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    // Twenty 6-pixel squares, wrapped modulo the pixel size (i = 5 in a 64-pixel-wide bitmap gives
    // x = 185 % 64 = 57); all of them are filled by the one cairo_fill below.
    for (int i = 0; i < 20; ++i)
        cairo_rectangle(cr, (i * 37) % (logicalW * 2), (i * 53) % (logicalH * 2), 6, 6);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_mark_dirty(pb->getSurface());
    // The CBitmap wraps the platform bitmap and is handed back through a SharedPointer.
    return makeOwned<CBitmap>(pb);
}

class BitmapView : public CView
{
public:
    BitmapView(const CRect& r, CBitmap* b, CPoint offset) : CView(r), bitmap(b), offset(offset) {}
    void draw(CDrawContext* c) override
    {
        c->setDrawMode(kAntiAliasing | kNonIntegralMode);
        // Draws the part of the bitmap that starts at offset into the view's rectangle; the knob
        // strip uses this to pick one 32-pixel frame out of 96.
        c->drawBitmap(bitmap, size, offset);
    }

private:
    SharedPointer<CBitmap> bitmap;
    CPoint offset;
};

class LabelView : public CView
{
public:
    LabelView(const CRect& r, CFontDesc* f, const char* t) : CView(r), font(f), text(t) {}
    void draw(CDrawContext* c) override
    {
        c->setDrawMode(kAntiAliasing | kNonIntegralMode);
        c->setFont(font);
        c->setFontColor(CColor(220, 220, 220, 255));
        c->drawString(text, size, kCenterText);
    }

private:
    // Neither pointer is owned: the fonts are function statics in buildEditor and the texts are
    // literals, so both outlive the views.
    CFontDesc* font;
    const char* text;
};

// A spectrum-like display: grid, 31 bars, a peak curve and labels.
class SpectrumView : public CView
{
public:
    SpectrumView(const CRect& r, CFontDesc* f) : CView(r), font(f) {}
    void draw(CDrawContext* c) override
    {
        c->setDrawMode(kAntiAliasing | kNonIntegralMode);
        c->setLineWidth(1.);
        c->setFrameColor(CColor(100, 100, 100, 100));
        const double w = size.getWidth();
        const double h = size.getHeight();
        // Nine horizontal grid lines, from the top edge to the bottom edge in eighths.
        for (int i = 0; i <= 8; ++i)
        {
            const double y = size.top + h * i / 8.;
            c->drawLine(CPoint(size.left, y), CPoint(size.right, y));
        }
        c->setFont(font);
        c->setFontColor(CColor(180, 180, 180, 255));
        static const char* bands[] = {"20",   "40",  "80", "160", "315", "630",
                                      "1k25", "2k5", "5k", "10k", "20k"};
        for (int i = 0; i < 11; ++i)
        {
            // Centres of eleven equal columns; for this view's 398 width, i = 0 gives 370 + 398 *
            // 0.5 / 11 ≈ 388.1.
            const double x = size.left + w * (i + 0.5) / 11.;
            c->drawLine(CPoint(x, size.top), CPoint(x, size.bottom));
            c->drawString(bands[i], CRect(x - 15, size.bottom - 12, x + 15, size.bottom));
        }
        c->setFillColor(CColor(60, 160, 220, 180));
        // About 12.84 per bar for a width of 398; each bar is inset by 1 on both sides.
        const double bw = w / 31.;
        for (int i = 0; i < 31; ++i)
        {
            // Levels stay between 0.1 and 0.9 of the height.
            const double level = 0.5 + 0.4 * std::sin(i * 0.4 + phase);
            c->drawRect(CRect(size.left + i * bw + 1, size.bottom - h * level,
                              size.left + (i + 1) * bw - 1, size.bottom),
                        kDrawFilled);
        }
        // A path is created on every draw and released with forget, so its cost is part of each
        // redraw.
        CGraphicsPath* path = c->createGraphicsPath();
        path->beginSubpath(CPoint(size.left, size.bottom));
        for (int i = 0; i < 31; ++i)
            path->addLine(CPoint(size.left + (i + 0.5) * bw,
                                 size.bottom - h * (0.6 + 0.3 * std::cos(i * 0.3 + phase))));
        c->setLineWidth(2.);
        c->setFrameColor(CColor(250, 200, 60, 255));
        c->drawGraphicsPath(path, CDrawContext::kPathStroked);
        path->forget();
        CGraphicsPath* round = c->createGraphicsPath();
        round->addRoundRect(CRect(size.left + 10, size.top + 10, size.left + 110, size.top + 34),
                            6);
        c->setFillColor(CColor(30, 30, 30, 200));
        c->drawGraphicsPath(round, CDrawContext::kPathFilled);
        round->forget();
        // Advancing the phase makes each redraw draw different bars and a different curve.
        phase += 0.1;
    }

private:
    CFontDesc* font;
    double phase = 0.;
};

struct Editor
{
    CFrame* frame;
    OffscreenPlatformFrame* window;
};

Editor buildEditor(double zoom)
{
    // Static, because LabelView and SpectrumView keep raw pointers to these fonts and every editor
    // built here shares them.
    static CFontDesc bar("Arial", 14);
    static CFontDesc small("Arial", 10);
    static CFontDesc large("Arial", 22);
    auto* frame = new CFrame(CRect(0, 0, 778, 259), nullptr);
    frame->setBackgroundColor(CColor(30, 30, 30, 255));
    // The transform scales the 778 x 259 logical layout, and setSize gives the frame its pixel
    // size; zoom 4 gives 3112 x 1036.
    frame->setTransform(CGraphicsTransform().scale(zoom, zoom));
    frame->setSize(std::floor(778 * zoom), std::floor(259 * zoom));

    // The content area starts below the 28-high preset bar.
    auto* content = new CViewContainer(CRect(0, 28, 778, 259));
    content->setBackground(makeSkinBitmap(778, 231, 0x4080));
    auto knobs = makeSkinBitmap(32, 96, 0x20C0);
    auto buttons = makeSkinBitmap(39, 38, 0x9010);
    for (int i = 0; i < 7; ++i)
    {
        // Seven knobs at a 50 pitch, cycling through frame offsets 0, 32 and 64 of the knob strip.
        auto* knob = new BitmapView(CRect(20 + i * 50, 150, 52 + i * 50, 182), knobs,
                                    CPoint(0, (i % 3) * 32));
        content->addView(knob);
        knob->forget();
        auto* label = new LabelView(CRect(10 + i * 50, 186, 62 + i * 50, 200), &small, "Range");
        content->addView(label);
        label->forget();
    }
    auto* title = new LabelView(CRect(20, 10, 300, 40), &large, "Qor Kestrin");
    content->addView(title);
    title->forget();
    auto* spectrum = new SpectrumView(CRect(370, 10, 768, 221), &small);
    content->addView(spectrum);
    spectrum->forget();
    frame->addView(content);
    content->forget();

    auto* presetBar = new CViewContainer(CRect(0, 0, 778, 28));
    presetBar->setBackgroundColor(CColor(45, 45, 45, 255));
    const char* names[] = {"<", ">",   "Save", "Copy", "Paste", "A",
                           "B", "A>B", "Undo", "Redo", "100%"};
    for (int i = 0; i < 11; ++i)
    {
        // Each button and its label share one rectangle; the label is added after the button, so
        // it draws on top.
        auto* b = new BitmapView(CRect(300 + i * 42, 2, 339 + i * 42, 26), buttons, CPoint());
        presetBar->addView(b);
        b->forget();
        auto* l = new LabelView(CRect(300 + i * 42, 2, 339 + i * 42, 26), &bar, names[i]);
        presetBar->addView(l);
        l->forget();
    }
    auto* name = new LabelView(CRect(10, 2, 280, 26), &bar, "Default - Mid, Peak and RMS");
    presetBar->addView(name);
    name->forget();
    frame->addView(presetBar);
    presetBar->forget();

    // The frame is opened into an offscreen window, whose paintAll redraws the whole frame.
    OffscreenPlatformFrame* window = openOffscreen(frame);
    return {frame, window};
}

void BM_FullRedraw(benchmark::State& state)
{
    const double zoom = double(state.range(0));
    Editor e = buildEditor(zoom);
    // This first paint is outside the timed loop.
    e.window->paintAll(); // warm caches: decoded fonts, shaped labels
    double totalMs = 0.;
    int64_t frames = 0;
    for (auto _ : state)
    {
        const auto t0 = std::chrono::steady_clock::now();
        e.window->paintAll();
        // Only paintAll is timed, with steady_clock, and the time is summed in milliseconds.
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                       .count();
        ++frames;
    }
    // Zero when the loop ran no iterations.
    const double msPerRedraw = frames ? totalMs / double(frames) : 0.;
    state.counters["ms_per_redraw"] = msPerRedraw;
    // 33 ms is the frame budget of a 30 Hz editor.
    state.counters["share_of_33ms_budget"] = msPerRedraw / 33.;
    e.frame->close();
}

} // namespace

// Zoom 1 and zoom 4, each measured for at least one second.
BENCHMARK(BM_FullRedraw)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->MinTime(1.0);

BENCHMARK_MAIN();
