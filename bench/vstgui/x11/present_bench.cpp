// What the X11 window adds to a redraw: a full 778 x 259 editor at zoom 1 and zoom 4
// repainted into its back buffer and shown on a private Xvfb, through shared memory (a local
// server) and over the connection (a remote one). The counters give milliseconds per shown
// frame for both and their ratio, measured side by side in the same run.

#include "vstgui/vstgui.h"
#include "vstgui/x11/backbuffer.h"
#include "vstgui/x11/runloop.h"
#include "xtestdisplay.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <thread>

using namespace VSTGUI;

namespace
{

// Fills, anti-aliased lines and text over the whole editor.
class BusyView : public CView
{
public:
    explicit BusyView(const CRect& r) : CView(r) {}
    int draws = 0;
    void draw(CDrawContext* c) override
    {
        ++draws;
        c->setDrawMode(kAntiAliasing | kNonIntegralMode);
        c->setFillColor(CColor(40, 44, 52, 255));
        c->drawRect(getViewSize(), kDrawFilled);
        c->setFrameColor(CColor(90, 160, 220, 255));
        c->setLineWidth(1.5);
        for (int i = 0; i < 31; ++i)
            c->drawLine(CPoint(12 + i * 24.5, 250), CPoint(12 + i * 24.5, 60 + (i * 37) % 150));
        c->setFontColor(CColor(220, 220, 220, 255));
        c->drawString("Qor Kestrin  0 dB  -24  -48", CPoint(20, 30));
        setDirty(false);
    }
};

struct Shown
{
    CFrame* frame = nullptr;
    // The back buffer takes its kind when the first paint makes it.
    bool open(void* parent, double zoom, bool shared, CCoord y)
    {
        X11::BackBuffer::allowSharedMemory(shared);
        frame =
            new CFrame(CRect(0, y, std::floor(778 * zoom), y + std::floor(259 * zoom)), nullptr);
        frame->setTransform(CGraphicsTransform().scale(zoom, zoom));
        auto* view = new BusyView(CRect(0, 0, 778, 259));
        frame->addView(view);
        view->forget();
        bool ok = frame->open(parent, PlatformType::kX11EmbedWindowID);
        for (int i = 0; ok && view->draws == 0 && i < 1000; ++i)
        {
            X11::RunLoop::get().pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        X11::BackBuffer::allowSharedMemory(true);
        return ok;
    }
    ~Shown()
    {
        if (frame) frame->close();
    }
};

void BM_PresentFullWindow(benchmark::State& state)
{
    const double zoom = static_cast<double>(state.range(0));
    XvfbServer server(4000, 2200);
    if (!server.available())
    {
        state.SkipWithError("no Xvfb");
        return;
    }
    ::setenv("DISPLAY", server.displayName().c_str(), 1);
    XTestDisplay display(server);
    xcb_window_t host = display.createHostWindow(4000, 2200);
    void* parent = reinterpret_cast<void*>(static_cast<uintptr_t>(host));
    Shown shared, remote;
    // One above the other, so neither hides the other from the server's drawing.
    if (!shared.open(parent, zoom, true, 0) ||
        !remote.open(parent, zoom, false, std::floor(259 * zoom) + 10))
    {
        state.SkipWithError("cannot open the windows");
        return;
    }
    CView::kDirtyCallAlwaysOnMainThread = true;
    display.sync();

    using Clock = std::chrono::steady_clock;
    double sharedMs = 0., remoteMs = 0.;
    auto showOnce = [&](CFrame* frame)
    {
        auto t0 = Clock::now();
        frame->invalid();
        X11::RunLoop::get().pump();
        display.sync(); // the server has put the frame on the screen
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    };
    for (auto _ : state)
    {
        sharedMs += showOnce(shared.frame);
        remoteMs += showOnce(remote.frame);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ms_shared_memory"] = sharedMs / n;
    state.counters["ms_over_connection"] = remoteMs / n;
    state.counters["connection_over_shared"] = sharedMs > 0. ? remoteMs / sharedMs : 0.;
    state.counters["share_of_33ms_budget"] = sharedMs / n / 33.;
}
BENCHMARK(BM_PresentFullWindow)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

BENCHMARK_MAIN();
