// A real embedded window under a private Xvfb: the frame opens as a child of a host-like
// window, paints what the offscreen rendering paints, and receives injected input through
// the normal dispatch.
#include "vstgui/offscreenframe.h"
#include "vstgui/vstgui.h"
#include "vstgui/x11/backbuffer.h"
#include "vstgui/x11/runloop.h"
#include "vstgui/x11/x11frame.h"
#include "xdisplaytest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <poll.h>
#include <string>
#include <thread>
#include <vector>

using namespace VSTGUI;

namespace
{

constexpr int kW = 120;
constexpr int kH = 80;
constexpr auto kPatience = std::chrono::seconds(20);

// Draws a little of everything that differs between back ends: fills, anti-aliased strokes,
// text; and records the mouse.
class Probe : public CView
{
public:
    explicit Probe(const CRect& r) : CView(r) {}
    CColor fill{200, 40, 40, 255};
    std::vector<std::string> log;
    std::function<void()> onDown;
    int draws = 0;
    bool invalidateWhileDrawing = false;

    void draw(CDrawContext* c) override
    {
        ++draws;
        c->setFillColor(fill);
        c->drawRect(getViewSize(), kDrawFilled);
        c->setDrawMode(kAntiAliasing);
        c->setFrameColor(CColor(20, 20, 220, 255));
        c->setLineWidth(2.5);
        c->drawLine(CPoint(5, 5), CPoint(60, 50));
        c->setFontColor(CColor(250, 250, 250, 255));
        c->drawString("Qor 0dB", CPoint(50, 70));
        setDirty(false);
        if (invalidateWhileDrawing)
        {
            invalidateWhileDrawing = false;
            invalid();
        }
    }
    void record(const char* what, const CPoint& p, const CButtonState& b)
    {
        log.push_back(std::string(what) + " " + std::to_string(int(p.x)) + "," +
                      std::to_string(int(p.y)) + " " + std::to_string(b.getButtonState()));
    }
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override
    {
        record("down", where, buttons);
        if (onDown) onDown();
        return kMouseEventHandled;
    }
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override
    {
        record("up", where, buttons);
        return kMouseEventHandled;
    }
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override
    {
        record("move", where, buttons);
        return kMouseEventHandled;
    }
    CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override
    {
        record("enter", where, buttons);
        return kMouseEventHandled;
    }
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override
    {
        record("exit", where, buttons);
        return kMouseEventHandled;
    }
    CMouseEventResult onMouseCancel() override
    {
        log.push_back("cancel");
        return kMouseEventHandled;
    }
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override
    {
        record(axis == kMouseWheelAxisY ? (distance > 0 ? "wheel+" : "wheel-") : "wheel-x", where,
               buttons);
        return true;
    }
};

// A frame with a dark background and the probe inset by 10 pixels.
struct Scene
{
    CFrame* frame = nullptr;
    Probe* probe = nullptr;

    Scene()
    {
        frame = new CFrame(CRect(0, 0, kW, kH), nullptr);
        frame->setBackgroundColor(CColor(30, 30, 30, 255));
        probe = new Probe(CRect(10, 10, kW - 10, kH - 10));
        frame->addView(probe);
        probe->forget();
    }
};

class X11FrameTest : public XDisplayTest
{
protected:
    void SetUp() override
    {
        XDisplayTest::SetUp();
        savedDirtyMode = CView::kDirtyCallAlwaysOnMainThread;
    }
    void TearDown() override
    {
        if (scene.frame) scene.frame->close();
        CView::kDirtyCallAlwaysOnMainThread = savedDirtyMode;
    }

    bool openScene() { return scene.frame->open(hostParent(), PlatformType::kX11EmbedWindowID); }
    xcb_window_t window() const
    {
        return static_cast<xcb_window_t>(reinterpret_cast<uintptr_t>(
            scene.frame->getPlatformFrame()->getPlatformRepresentation()));
    }

    // Runs the loop as a VST 2.4 editor idle would until the condition holds. The deadline
    // only bounds a failing test; a busy machine may need most of it.
    bool pumpUntil(const std::function<bool()>& done)
    {
        auto end = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < end)
        {
            X11::RunLoop::get().pump();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    // What the server shows once it has carried out all the frame sent it.
    uint32_t screenPixel(int x, int y) { return shownPixel(scene.frame, window(), x, y); }
    uint32_t shownPixel(CFrame* frame, xcb_window_t w, int x, int y)
    {
        static_cast<X11::X11Frame*>(frame->getPlatformFrame())->syncForTesting();
        std::vector<uint32_t> p = display->screenshot(w, x, y, 1, 1);
        return p.empty() ? 0xFFFFFFFFu : p[0];
    }

    Scene scene;
    bool savedDirtyMode = false;
};

bool near(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift = 0; shift < 24; shift += 8)
    {
        int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
        if (d > tolerance || d < -tolerance) return false;
    }
    return true;
}

} // namespace

TEST_F(X11FrameTest, ScreenshotMatchesTheOffscreenRendering)
{
    // Once through shared memory (a local server), once over the connection (a remote one).
    for (bool shared : {true, false})
    {
        SCOPED_TRACE(shared ? "shared memory" : "over the connection");
        X11::BackBuffer::allowSharedMemory(shared);
        Scene live;
        ASSERT_TRUE(live.frame->open(hostParent(), PlatformType::kX11EmbedWindowID));
        xcb_window_t w = static_cast<xcb_window_t>(reinterpret_cast<uintptr_t>(
            live.frame->getPlatformFrame()->getPlatformRepresentation()));
        bool painted = pumpUntil([&] { return shownPixel(live.frame, w, 12, 60) == 0xC82828u; });
        std::vector<uint32_t> shot = display->screenshot(w, 0, 0, kW, kH);
        live.frame->close();
        X11::BackBuffer::allowSharedMemory(true);
        ASSERT_TRUE(painted);
        ASSERT_EQ(shot.size(), size_t(kW * kH));

        Scene reference;
        OffscreenPlatformFrame* offscreen = openOffscreen(reference.frame);
        ASSERT_NE(offscreen, nullptr);
        offscreen->paintAll();
        int mismatches = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (!near(shot[y * kW + x], offscreen->pixel(x, y) & 0xFFFFFF, 2)) ++mismatches;
        reference.frame->close();
        EXPECT_EQ(mismatches, 0);
        EXPECT_EQ(shot[0], 0x1E1E1Eu);            // frame background
        EXPECT_EQ(shot[60 * kW + 12], 0xC82828u); // probe fill
    }
}

TEST_F(X11FrameTest, InvalidationOutsideAnEventIsPaintedOnTheNextPump)
{
    CView::kDirtyCallAlwaysOnMainThread = true;
    ASSERT_TRUE(openScene());
    ASSERT_TRUE(pumpUntil([&] { return screenPixel(12, 60) == 0xC82828u; }));
    scene.probe->fill = CColor(10, 160, 10, 255);
    scene.probe->invalid();
    // Nothing is painted from inside the invalidation itself.
    EXPECT_EQ(screenPixel(12, 60), 0xC82828u);
    ASSERT_TRUE(pumpUntil([&] { return screenPixel(12, 60) == 0x0AA00Au; }));

    // A rectangle that is not a number tells nothing of where: all is repainted.
    scene.probe->fill = CColor(0, 0, 250, 255);
    scene.frame->getPlatformFrame()->invalidRect(CRect(std::nan(""), 0, 5, 5));
    ASSERT_TRUE(pumpUntil([&] { return screenPixel(12, 60) == 0x0000FAu; }));
}

TEST_F(X11FrameTest, IdlePumpPaintsWhatItsTimersInvalidatedInTheSameCall)
{
    CView::kDirtyCallAlwaysOnMainThread = true;
    ASSERT_TRUE(openScene());
    ASSERT_TRUE(pumpUntil([&] { return scene.probe->draws > 0; }));
    X11::RunLoop::get().pump();
    int before = scene.probe->draws;
    CVSTGUITimer timer([&](CVSTGUITimer*) { scene.probe->invalid(); }, 1, true);
    ASSERT_TRUE(timer.isRunning());
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    X11::RunLoop::get().pump();
    EXPECT_EQ(scene.probe->draws, before + 1);
}

TEST_F(X11FrameTest, HostRunLoopIsWokenForDamageMadeOutsideItsEvents)
{
    // A host that only calls us back when the connection is readable.
    struct Host : X11::IHostRunLoop
    {
        X11::IEventHandler* handler = nullptr;
        int fd = -1;
        bool registerEventHandler(X11::IEventHandler* h, int f) override
        {
            handler = h;
            fd = f;
            return true;
        }
        void unregisterEventHandler(X11::IEventHandler*) override { handler = nullptr; }
        bool registerTimer(X11::ITimerHandler*, uint32_t) override { return false; }
        void unregisterTimer(X11::ITimerHandler*) override {}
        bool runOnce(int timeoutMs)
        {
            pollfd p{fd, POLLIN, 0};
            if (!handler || ::poll(&p, 1, timeoutMs) != 1) return false;
            handler->onEvent();
            return true;
        }
    } host;
    X11::RunLoop::get().attachHost(&host);
    struct Detach
    {
        X11::IHostRunLoop* h;
        ~Detach() { X11::RunLoop::get().detachHost(h); }
    } detach{&host};
    ASSERT_TRUE(openScene());
    ASSERT_NE(host.handler, nullptr);
    auto end = std::chrono::steady_clock::now() + kPatience;
    while (screenPixel(12, 60) != 0xC82828u && std::chrono::steady_clock::now() < end)
        host.runOnce(50);
    ASSERT_EQ(screenPixel(12, 60), 0xC82828u);
    while (host.runOnce(20))
    {
    }

    // As if on a host timer: the damage must make the connection readable by itself.
    CView::kDirtyCallAlwaysOnMainThread = true;
    scene.probe->fill = CColor(10, 160, 10, 255);
    scene.probe->invalid();
    ASSERT_TRUE(host.runOnce(2000));
    EXPECT_EQ(screenPixel(12, 60), 0x0AA00Au);

    // Damage a view adds while it is drawn waits; a later invalidation still wakes the host.
    scene.probe->invalidateWhileDrawing = true;
    scene.probe->invalid();
    ASSERT_TRUE(host.runOnce(2000));
    while (host.runOnce(20))
    {
    }
    scene.probe->fill = CColor(0, 0, 250, 255);
    scene.probe->invalid();
    ASSERT_TRUE(host.runOnce(2000));
    EXPECT_EQ(screenPixel(12, 60), 0x0000FAu);

    scene.frame->close();
    scene.frame = nullptr;
    EXPECT_EQ(host.handler, nullptr);
}

TEST_F(X11FrameTest, InjectedInputReachesTheViewsThroughTheFrame)
{
    ASSERT_TRUE(openScene());
    xcb_window_t w = window();
    display->sendCrossing(w, true, 20, 20);
    display->sendButton(w, true, 1, 20, 30, 0x1, 5000); // shift + left
    display->sendMotion(w, 22, 31, 0x1 | 0x100);
    display->sendButton(w, false, 1, 22, 31, 0x1 | 0x100, 5050);
    display->sendButton(w, true, 1, 22, 31, 0, 5200); // second click, close by: double
    display->sendButton(w, false, 1, 22, 31, 0x100, 5250);
    display->sendButton(w, true, 4, 22, 31, 0, 5300);   // wheel up
    display->sendButton(w, true, 5, 22, 31, 0x4, 5400); // wheel down + control
    display->sendCrossing(w, false, 200, 31);
    ASSERT_TRUE(pumpUntil(
        [&]
        { return !scene.probe->log.empty() && scene.probe->log.back().rfind("exit", 0) == 0; }));
    // Views get frame coordinates; an entry arrives as the first move inside.
    const std::vector<std::string> expected{
        "move 20,20 0",    "enter 20,20 0", "down 20,30 18",  "move 22,31 18",   "up 22,31 18",
        "down 22,31 1026", "up 22,31 2",    "wheel+ 22,31 0", "wheel- 22,31 32", "exit 200,31 0"};
    EXPECT_EQ(scene.probe->log, expected);
}

TEST_F(X11FrameTest, ClosingFromInsideAMouseHandlerIsSafe)
{
    ASSERT_TRUE(openScene());
    bool closed = false;
    scene.probe->onDown = [&]
    {
        scene.frame->close();
        scene.frame = nullptr;
        closed = true;
    };
    xcb_window_t w = window();
    display->sendButton(w, true, 1, 20, 30, 0, 1);
    display->sendButton(w, false, 1, 20, 30, 0x100, 2); // queued behind: must be dropped
    ASSERT_TRUE(pumpUntil([&] { return closed; }));
    X11::RunLoop::get().pump();
    EXPECT_EQ(X11::RunLoop::get().eventHandlerCount(), 0u);
    // The window goes from the server (which reads the closed connection in its own time).
    xcb_connection_t* c = display->connection();
    bool gone = false;
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (!gone && std::chrono::steady_clock::now() < end)
    {
        xcb_generic_error_t* error = nullptr;
        std::free(xcb_get_geometry_reply(c, xcb_get_geometry(c, w), &error));
        gone = error != nullptr;
        std::free(error);
        if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(gone);
}

TEST_F(X11FrameTest, GeometryTooltipAndScreen)
{
    ASSERT_TRUE(openScene());
    IPlatformFrame* pf = scene.frame->getPlatformFrame();
    ASSERT_TRUE(pf->setSize(CRect(15, 25, 15 + 200, 25 + 90)));
    CRect size;
    ASSERT_TRUE(pf->getSize(size));
    EXPECT_EQ(size, CRect(15, 25, 215, 115));
    CPoint pos;
    ASSERT_TRUE(pf->getGlobalPosition(pos));
    EXPECT_EQ(pos, CPoint(15, 25));
    CRect screen;
    ASSERT_TRUE(pf->getScreenSize(screen));
    EXPECT_EQ(screen, CRect(0, 0, kScreenWidth, kScreenHeight));

    auto* x11 = static_cast<X11::X11Frame*>(pf);
    EXPECT_FALSE(pf->showTooltip(CRect(5, 5, 30, 20), ""));
    EXPECT_TRUE(pf->showTooltip(CRect(5, 5, 30, 20), "Peak:\nhold time\n"));
    EXPECT_TRUE(x11->isTooltipVisible());
    EXPECT_TRUE(pf->hideTooltip());
    EXPECT_FALSE(x11->isTooltipVisible());
}

TEST_F(X11FrameTest, OpenFailsCleanlyOnABadParent)
{
    EXPECT_FALSE(scene.frame->open(nullptr, PlatformType::kX11EmbedWindowID));
    EXPECT_FALSE(scene.frame->open(reinterpret_cast<void*>(uintptr_t(0x7ffffe)),
                                   PlatformType::kX11EmbedWindowID));
    EXPECT_FALSE(scene.frame->open(hostParent(), PlatformType::kHWND));
    EXPECT_EQ(scene.frame->getPlatformFrame(), nullptr);
}

TEST_F(X11FrameTest, LosingTheServerStopsTheRunLoopFromWatchingTheConnection)
{
    auto own = std::make_unique<XvfbServer>(200, 150);
    ASSERT_TRUE(own->available());
    ::setenv("DISPLAY", own->displayName().c_str(), 1);
    XTestDisplay ownDisplay(*own);
    ASSERT_TRUE(ownDisplay.ok());
    xcb_window_t ownHost = ownDisplay.createHostWindow(150, 100);
    ASSERT_TRUE(scene.frame->open(reinterpret_cast<void*>(static_cast<uintptr_t>(ownHost)),
                                  PlatformType::kX11EmbedWindowID));
    X11::RunLoop::get().pump();
    ASSERT_EQ(X11::RunLoop::get().eventHandlerCount(), 1u);

    own.reset(); // the server goes away under the open window
    ASSERT_TRUE(pumpUntil([] { return X11::RunLoop::get().eventHandlerCount() == 0; }));
    // The frame still answers, without a window behind it.
    CPoint where;
    EXPECT_FALSE(scene.frame->getPlatformFrame()->getCurrentMousePosition(where));
    scene.frame->invalid();
    X11::RunLoop::get().pump();
}

TEST_F(X11FrameTest, HostDestroyingItsWindowFirstLeavesTheFrameClosable)
{
    CView::kDirtyCallAlwaysOnMainThread = true;
    ASSERT_TRUE(openScene());
    ASSERT_TRUE(pumpUntil([&] { return scene.probe->draws > 0; }));
    xcb_destroy_window(display->connection(), host); // takes our child window with it
    display->sync();
    scene.probe->invalid();
    for (int i = 0; i < 5; ++i)
        X11::RunLoop::get().pump();
    CRect size;
    EXPECT_TRUE(scene.frame->getPlatformFrame()->getSize(size));
    scene.frame->close();
    scene.frame = nullptr;
    EXPECT_EQ(X11::RunLoop::get().eventHandlerCount(), 0u);
}

namespace
{
xcb_window_t makeChild(XTestDisplay& d, xcb_window_t parent, bool mapped)
{
    xcb_connection_t* c = d.connection();
    xcb_window_t w = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, parent, 0, 0, 300, 200, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, d.screen()->root_visual, 0, nullptr);
    if (mapped) xcb_map_window(c, w);
    d.sync();
    return w;
}

uint8_t ownMapState(XTestDisplay& d, xcb_window_t w)
{
    xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(
        d.connection(), xcb_get_window_attributes(d.connection(), w), nullptr);
    const uint8_t state = a ? a->map_state : 0xFF;
    std::free(a);
    return state;
}
} // namespace

// A host hides an editor by unmapping a window around ours, at any depth, or by moving it
// into a hidden window; our own window stays mapped all along. While nothing shows, the
// frame paints nothing (and asks the host's loop for nothing); when it shows again it paints
// everything that changed meanwhile, in the same run of the loop.
TEST_F(X11FrameTest, AHiddenWindowPaintsNothingAndEverythingOnceShown)
{
    CView::kDirtyCallAlwaysOnMainThread = true;
    xcb_connection_t* c = display->connection();
    // Opened into a window the host maps later.
    const xcb_window_t middle = makeChild(*display, host, false);
    // A top-level the host keeps hidden until it moves our parent there.
    const xcb_window_t elsewhere = makeChild(*display, display->screen()->root, false);
    ASSERT_TRUE(scene.frame->open(reinterpret_cast<void*>(static_cast<uintptr_t>(middle)),
                                  PlatformType::kX11EmbedWindowID));
    IPlatformFrame* platform = scene.frame->getPlatformFrame();
    EXPECT_FALSE(platform->isViewable());
    for (int i = 0; i < 5; ++i)
        X11::RunLoop::get().pump();
    EXPECT_EQ(scene.probe->draws, 0);
    xcb_map_window(c, middle);
    display->sync();
    ASSERT_TRUE(pumpUntil([&] { return screenPixel(12, 60) == 0xC82828u; }));
    EXPECT_TRUE(platform->isViewable());

    struct Step
    {
        const char* what;
        std::function<void()> hide, show;
    };
    const Step steps[] = {
        {"the parent unmapped", [&] { xcb_unmap_window(c, middle); },
         [&] { xcb_map_window(c, middle); }},
        {"the grandparent unmapped", [&] { xcb_unmap_window(c, host); },
         [&] { xcb_map_window(c, host); }},
        {"moved into a hidden window",
         [&]
         {
             xcb_unmap_window(c, elsewhere);
             xcb_reparent_window(c, middle, elsewhere, 0, 0);
         },
         [&] { xcb_map_window(c, elsewhere); }},
        // The window it was moved into is watched as well.
        {"its new top-level unmapped", [&] { xcb_unmap_window(c, elsewhere); },
         [&] { xcb_map_window(c, elsewhere); }},
    };
    const CColor fills[] = {CColor(10, 160, 10, 255), CColor(0, 0, 250, 255)};
    int round = 0;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.hide();
        display->sync();
        ASSERT_TRUE(pumpUntil([&] { return !platform->isViewable(); }));
        EXPECT_EQ(ownMapState(*display, window()), XCB_MAP_STATE_UNVIEWABLE);

        const CColor fill = fills[round++ % 2];
        const int before = scene.probe->draws;
        scene.probe->fill = fill;
        for (int i = 0; i < 5; ++i)
        {
            scene.probe->invalid();
            scene.frame->invalid();
            X11::RunLoop::get().pump();
        }
        EXPECT_EQ(scene.probe->draws, before) << "nothing painted while hidden";

        step.show();
        display->sync();
        ASSERT_TRUE(pumpUntil([&] { return platform->isViewable(); }));
        // The run of the loop that learnt of it painted the whole window.
        EXPECT_GT(scene.probe->draws, before);
        const uint32_t expected = (uint32_t(fill.red) << 16) | (uint32_t(fill.green) << 8) |
                                  uint32_t(fill.blue);
        EXPECT_EQ(screenPixel(12, 60), expected);
        EXPECT_EQ(screenPixel(2, 2), 0x1E1E1Eu);
    }
}

// A press whose release will not come to the window: the host hides the window, or the server
// ends the grab with the button still down. The view that took the press hears a cancel; the
// pointer leaving the window while the button is held is no such thing.
TEST_F(X11FrameTest, APressWhoseReleaseWillNotComeIsCancelled)
{
    xcb_connection_t* c = display->connection();
    const xcb_window_t middle = makeChild(*display, host, true);
    ASSERT_TRUE(scene.frame->open(reinterpret_cast<void*>(static_cast<uintptr_t>(middle)),
                                  PlatformType::kX11EmbedWindowID));
    IPlatformFrame* platform = scene.frame->getPlatformFrame();
    ASSERT_TRUE(pumpUntil([&] { return platform->isViewable(); }));
    const xcb_window_t w = window();
    const uint16_t leftHeld = 0x100;
    struct Loss
    {
        const char* what;
        std::function<void()> lose, restore;
    };
    const Loss losses[] = {
        {"the parent unmapped", [&] { xcb_unmap_window(c, middle); },
         [&] { xcb_map_window(c, middle); }},
        {"the grab ended with the button held",
         [&] { display->sendCrossing(w, false, 200, 30, XCB_NOTIFY_MODE_UNGRAB, leftHeld); },
         [] {}},
    };
    // The press's own events, without the crossings of the views.
    auto pressLog = [&]
    {
        std::vector<std::string> kept;
        for (const std::string& entry : scene.probe->log)
            if (entry.rfind("enter", 0) != 0 && entry.rfind("exit", 0) != 0) kept.push_back(entry);
        return kept;
    };
    uint32_t time = 1000;
    for (const Loss& loss : losses)
    {
        SCOPED_TRACE(loss.what);
        scene.probe->log.clear();
        display->sendButton(w, true, 1, 20, 30, 0, time += 1000);
        // Leaving the window with the button held keeps the press.
        display->sendCrossing(w, false, 200, 30, XCB_NOTIFY_MODE_NORMAL, leftHeld);
        display->sendMotion(w, 200, 31, leftHeld);
        const std::vector<std::string> held{"down 20,30 2", "move 200,31 2"};
        ASSERT_TRUE(pumpUntil([&] { return pressLog() == held; }));

        loss.lose();
        display->sync();
        std::vector<std::string> expected = held;
        expected.push_back("cancel");
        ASSERT_TRUE(pumpUntil([&] { return pressLog() == expected; }));
        loss.restore();
        display->sync();
        ASSERT_TRUE(pumpUntil([&] { return platform->isViewable(); }));
        // The pointer back with no button: a hover, and nothing is held.
        display->sendMotion(w, 22, 31, 0);
        expected.push_back("move 22,31 0");
        ASSERT_TRUE(pumpUntil([&] { return pressLog() == expected; }));
    }
}
