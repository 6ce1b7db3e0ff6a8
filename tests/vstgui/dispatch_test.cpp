/*
 * Tests how CFrame routes mouse, wheel and key events and repaint requests through containers to
 * views, using OffscreenPlatformFrame as a window driven by the test. Probe views append one line
 * per callback to gLog through qortest::eventEntry, in the form "name kind x,y buttons"; the tests
 * filter that log and compare the sequence. FrameFixture points gLog at its own log, creates a 100
 * x 100 frame with no owner, and closes it in TearDown. Tests add their views, drop their own
 * references with forget so the containers own them, and then call open(). open() attaches an
 * offscreen window and clears its dirty region.
 */
#include "testsupport.h"
#include "vstgui/offscreenframe.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace VSTGUI;

namespace
{

// Null whenever no test is logging, so logEvent does nothing.
std::vector<std::string>* gLog = nullptr;

void logEvent(const std::string& s)
{
    if (gLog) gLog->push_back(s);
}

// Records every event and answers mouse-downs with a chosen result.
class Probe : public CView
{
public:
    // Each probe's mouse-down result is chosen per instance, and so is whether it accepts the
    // wheel; every other mouse callback reports the event as handled.
    Probe(const char* n, const CRect& r, CMouseEventResult down = kMouseEventHandled,
          bool wheel = false)
        : CView(r), name(n), downResult(down), takesWheel(wheel)
    {
    }
    CMouseEventResult onMouseDown(CPoint& p, const CButtonState& b) override
    {
        logEvent(qortest::eventEntry(name, "down", p, b));
        return downResult;
    }
    CMouseEventResult onMouseUp(CPoint& p, const CButtonState& b) override
    {
        logEvent(qortest::eventEntry(name, "up", p, b));
        return kMouseEventHandled;
    }
    CMouseEventResult onMouseMoved(CPoint& p, const CButtonState& b) override
    {
        logEvent(qortest::eventEntry(name, "moved", p, b));
        return kMouseEventHandled;
    }
    CMouseEventResult onMouseCancel() override
    {
        logEvent(std::string(name) + " cancel");
        return kMouseEventHandled;
    }
    CMouseEventResult onMouseEntered(CPoint& p, const CButtonState&) override
    {
        // Enter and exit lines always log 0 as the buttons, whatever state was passed in.
        logEvent(qortest::eventEntry(name, "entered", p, 0));
        return kMouseEventHandled;
    }
    CMouseEventResult onMouseExited(CPoint& p, const CButtonState&) override
    {
        logEvent(qortest::eventEntry(name, "exited", p, 0));
        return kMouseEventHandled;
    }
    bool onWheel(const CPoint& p, const CMouseWheelAxis&, const float& d,
                 const CButtonState&) override
    {
        logEvent(qortest::eventEntry(name, "wheel", p, int32_t(d)));
        // Returning false leaves the wheel event for the parent container.
        return takesWheel;
    }
    // Counts paints, so a test can check a repaint reached this view.
    int draws = 0;
    void draw(CDrawContext* c) override
    {
        ++draws;
        CView::draw(c);
    }

private:
    const char* name;
    CMouseEventResult downResult;
    bool takesWheel;
};

// Offers the wheel to its children first. If none accepts it, the container logs it under the name
// "box" and claims it, so any wheel inside the box is reported as handled.
class WheelContainer : public CViewContainer
{
public:
    using CViewContainer::CViewContainer;
    bool onWheel(const CPoint& p, const CMouseWheelAxis& a, const float& d,
                 const CButtonState& b) override
    {
        if (CViewContainer::onWheel(p, a, d, b)) return true;
        logEvent(qortest::eventEntry("box", "wheel", p, int32_t(d)));
        return true;
    }
};

struct FrameFixture : ::testing::Test
{
    std::vector<std::string> log;
    CFrame* frame = nullptr;
    OffscreenPlatformFrame* window = nullptr;

    void SetUp() override
    {
        gLog = &log;
        // The second argument leaves the frame without an owner.
        frame = new CFrame(CRect(0, 0, 100, 100), nullptr);
    }
    void open()
    {
        // The test keeps the offscreen window to inject events and read its dirty region and
        // pixels.
        window = openOffscreen(frame);
        ASSERT_NE(window, nullptr);
        // Opening may mark areas dirty, so the damage checks start from an empty region.
        window->clearDirtyRegion();
    }
    void TearDown() override
    {
        // frame is null when a test has already closed and released it.
        if (frame) frame->close();
        gLog = nullptr;
    }
};

} // namespace

TEST_F(FrameFixture, HandledDownCapturesMovesAndUpOthersDoNot)
{
    auto* box = new CViewContainer(CRect(10, 10, 60, 60));
    auto* a = new Probe("a", CRect(0, 0, 20, 20), kMouseEventHandled);
    auto* b =
        new Probe("b", CRect(20, 0, 40, 20), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
    box->addView(a);
    box->addView(b);
    frame->addView(box);
    // From here on the containers hold the only references to the views.
    a->forget();
    b->forget();
    box->forget();
    open();

    // Coordinates arrive relative to the container: (15, 15) is (5, 5) in it.
    window->mouseDown(CPoint(15, 15), kLButton);
    window->mouseMoved(CPoint(80, 80), kLButton); // outside, still captured
    window->mouseUp(CPoint(80, 80), kLButton);
    // b asked for no move or up events, so after its down no up reaches it, and the move arrives
    // as a plain hover with buttons 0.
    window->mouseDown(CPoint(35, 15), kLButton);
    window->mouseMoved(CPoint(36, 15), kLButton);
    window->mouseUp(CPoint(36, 15), kLButton);
    std::vector<std::string> downs;
    // Enter and exit lines are dropped, because hover tracking also produces them during the
    // presses.
    for (auto& s : log)
        if (s.find("entered") == std::string::npos && s.find("exited") == std::string::npos)
            downs.push_back(s);
    // a gets the move and the release at (70, 70), the container's coordinates for (80, 80),
    // although the pointer left a.
    const std::vector<std::string> expected = {"a down 5,5 2", "a moved 70,70 2", "a up 70,70 2",
                                               "b down 25,5 2", "b moved 26,5 0"};
    EXPECT_EQ(downs, expected);
}

TEST_F(FrameFixture, TopMostViewTakesTheClickAndContainersAreOpaque)
{
    auto* under = new Probe("under", CRect(0, 0, 50, 50));
    auto* over = new Probe("over", CRect(0, 0, 50, 50), kMouseEventNotHandled);
    auto* emptyBox = new CViewContainer(CRect(60, 0, 100, 50));
    auto* beneathBox = new Probe("beneath", CRect(60, 0, 100, 50));
    auto* hidden = new Probe("hidden", CRect(0, 60, 50, 100));
    auto* disabled = new Probe("disabled", CRect(0, 60, 50, 100));
    // Views added later sit on top, so the stacking order is beneathBox, emptyBox, under, over,
    // hidden, disabled.
    frame->addView(beneathBox);
    frame->addView(emptyBox);
    frame->addView(under);
    frame->addView(over);
    frame->addView(hidden);
    frame->addView(disabled);
    hidden->setVisible(false);
    disabled->setMouseEnabled(false);
    for (CView* v : std::vector<CView*>{under, over, emptyBox, beneathBox, hidden, disabled})
        v->forget();
    open();

    // over is topmost and declines the click, but under still never hears it.
    EXPECT_EQ(window->mouseDown(CPoint(10, 10), kLButton), kMouseEventNotHandled);
    // The empty container covers beneathBox and takes the hit without a child to pass it to, so
    // beneathBox hears nothing.
    EXPECT_EQ(window->mouseDown(CPoint(70, 10), kLButton), kMouseEventNotHandled);
    // hidden and disabled both cover (10, 70); one is invisible and the other ignores the mouse,
    // so neither logs.
    EXPECT_EQ(window->mouseDown(CPoint(10, 70), kLButton), kMouseEventNotHandled);
    std::vector<std::string> downs;
    for (auto& s : log)
        if (s.find(" down ") != std::string::npos) downs.push_back(s);
    EXPECT_EQ(downs, std::vector<std::string>{"over down 10,10 2"});
}

TEST_F(FrameFixture, MouseableAreaDecidesHits)
{
    auto* p = new Probe("p", CRect(0, 0, 50, 50));
    // Only the top-left 10 x 10 corner of the 50 x 50 view responds to the mouse.
    p->setMouseableArea(CRect(0, 0, 10, 10));
    frame->addView(p);
    p->forget();
    open();
    // (20, 20) is inside the view but outside its mouseable area, so nothing logs. The press at
    // (5, 5) first makes p the view under the mouse, which logs "entered", and then delivers the
    // down.
    window->mouseDown(CPoint(20, 20), kLButton);
    window->mouseDown(CPoint(5, 5), kLButton);
    EXPECT_EQ(log, (std::vector<std::string>{"p entered 5,5 0", "p down 5,5 2"}));
}

TEST_F(FrameFixture, HoverReachesEveryViewUnderTheMouseWithoutButtons)
{
    auto* a = new Probe("a", CRect(0, 0, 50, 50));
    auto* b = new Probe("b", CRect(25, 25, 75, 75));
    frame->addView(a);
    frame->addView(b);
    a->forget();
    b->forget();
    open();
    window->mouseMoved(CPoint(30, 30), kRButton | kShift | kDoubleClick);
    std::vector<std::string> moves;
    for (auto& s : log)
        if (s.find("moved") != std::string::npos) moves.push_back(s);
    // Both views overlap at (30, 30). b, the topmost, hears the move before a.
    EXPECT_EQ(moves, (std::vector<std::string>{"b moved 30,30 10", "a moved 30,30 10"}));
}

TEST_F(FrameFixture, EnterAndExitFollowTheChainUnderTheMouse)
{
    auto* box = new CViewContainer(CRect(5, 5, 65, 65));
    auto* inner = new Probe("inner", CRect(10, 10, 30, 30));
    auto* other = new Probe("other", CRect(70, 70, 90, 90));
    box->addView(inner);
    frame->addView(box);
    frame->addView(other);
    inner->forget();
    box->forget();
    other->forget();
    open();
    // (5, 5) is the box's own corner, which is (0, 0) in box coordinates and outside inner.
    window->mouseMoved(CPoint(5, 5), 0);
    EXPECT_TRUE(log.empty() || log.back().find("inner") == std::string::npos);
    log.clear();
    // (20, 20) is (15, 15) in the box, inside inner. The tracked chain is the box at index 0 and
    // inner at index 1.
    window->mouseMoved(CPoint(20, 20), 0);
    ASSERT_EQ(frame->getMouseViews().size(), 2u);
    EXPECT_EQ(frame->getMouseViews()[1], inner);
    EXPECT_EQ(log.back(), "inner entered 15,15 0");
    log.clear();
    // The move is delivered to other before the exit from inner and the entry into other are
    // logged. Only Probe views log, so the box's exit does not appear.
    window->mouseMoved(CPoint(75, 75), 0);
    const std::vector<std::string> expected = {"other moved 75,75 0", "inner exited 70,70 0",
                                               "other entered 75,75 0"};
    EXPECT_EQ(log, expected);
    log.clear();
    // The pointer leaving the window sends exits to the tracked views and empties the tracked
    // list.
    window->mouseExited();
    EXPECT_EQ(log, std::vector<std::string>{"other exited 75,75 0"});
    EXPECT_TRUE(frame->getMouseViews().empty());
}

TEST_F(FrameFixture, RemovingTheHoveredViewDropsItFromTracking)
{
    auto* p = new Probe("p", CRect(0, 0, 50, 50));
    frame->addView(p);
    // p is not forgotten here, so the test keeps one reference of its own.
    open();
    window->mouseMoved(CPoint(10, 10), 0);
    EXPECT_EQ(p->getNbReference(), 3); // ours, the frame's, the tracking's
    // Removing the view with true releases both the frame's reference and the hover tracking's
    // reference, leaving only the test's.
    frame->removeView(p, true);
    EXPECT_EQ(p->getNbReference(), 1);
    EXPECT_TRUE(frame->getMouseViews().empty());
    p->forget();
}

TEST_F(FrameFixture, WheelGoesDeepestFirstAndBubbles)
{
    auto* box = new WheelContainer(CRect(0, 0, 60, 60));
    auto* refuses = new Probe("refuses", CRect(0, 0, 20, 20), kMouseEventHandled, false);
    auto* takes = new Probe("takes", CRect(30, 0, 50, 20), kMouseEventHandled, true);
    box->addView(refuses);
    box->addView(takes);
    frame->addView(box);
    refuses->forget();
    takes->forget();
    box->forget();
    open();
    // refuses declines, so the box logs the event and claims it.
    EXPECT_TRUE(window->wheel(CPoint(5, 5), 1.f));
    // takes accepts, so the box never logs this one. The -1 is logged in hex as ffffffff.
    EXPECT_TRUE(window->wheel(CPoint(35, 5), -1.f));
    // No child is under (25, 40), so the box handles it directly.
    EXPECT_TRUE(window->wheel(CPoint(25, 40), 1.f));
    // Nothing in the frame is under (90, 90), so the wheel goes unhandled.
    EXPECT_FALSE(window->wheel(CPoint(90, 90), 1.f));
    const std::vector<std::string> expected = {"refuses wheel 5,5 1", "box wheel 5,5 1",
                                               "takes wheel 35,5 ffffffff", "box wheel 25,40 1"};
    std::vector<std::string> wheels;
    for (auto& s : log)
        if (s.find("wheel") != std::string::npos) wheels.push_back(s);
    EXPECT_EQ(wheels, expected);
}

TEST_F(FrameFixture, ZoomMapsEventsAndDamageThroughTheTransform)
{
    auto* p = new Probe("p", CRect(10, 10, 20, 20));
    frame->addView(p);
    p->forget();
    // With zoom 2, the 100-unit frame is sized to 200 pixels so it fills the window.
    frame->setTransform(CGraphicsTransform().scale(2, 2));
    frame->setSize(200, 200);
    open();
    // Window point (30, 30) divided by 2 is frame point (15, 15).
    window->mouseDown(CPoint(30, 30), kLButton);
    EXPECT_EQ(log.back(), "p down 15,15 2");
    CPoint mouse;
    // The stored window position (50, 20) reads back in frame units as (25, 10).
    window->setMouseState(CPoint(50, 20), 0);
    EXPECT_TRUE(frame->getCurrentMouseLocation(mouse));
    EXPECT_EQ(mouse, CPoint(25, 10));
    window->clearDirtyRegion();
    // The view's (10, 10, 20, 20) is reported to the window as (20, 20, 40, 40).
    p->invalid();
    ASSERT_EQ(window->getDirtyRegion().size(), 1u);
    EXPECT_EQ(window->getDirtyRegion()[0], CRect(20, 20, 40, 40));
    // getViewAt is given window coordinates here: 39 / 2 = 19.5 is inside p's right edge at 20,
    // while 41 / 2 = 20.5 is past it.
    CView* hit = frame->getViewAt(CPoint(39, 39), true);
    EXPECT_EQ(hit, p);
    EXPECT_EQ(frame->getViewAt(CPoint(41, 41), true), nullptr);
}

TEST_F(FrameFixture, DirtyViewsWaitForIdleUnlessAlwaysOnMainThread)
{
    auto* p = new Probe("p", CRect(10, 10, 20, 20));
    frame->addView(p);
    p->forget();
    open();
    const bool saved = CView::kDirtyCallAlwaysOnMainThread;

    // In this mode setDirty only marks the view; nothing reaches the window until idle.
    CView::kDirtyCallAlwaysOnMainThread = false;
    p->setDirty(true);
    EXPECT_TRUE(p->isDirty());
    EXPECT_TRUE(window->getDirtyRegion().empty());
    // idle turns the mark into one dirty rectangle and clears the view's flag.
    frame->idle();
    EXPECT_FALSE(p->isDirty());
    ASSERT_EQ(window->getDirtyRegion().size(), 1u);
    EXPECT_EQ(window->getDirtyRegion()[0], CRect(10, 10, 20, 20));
    // Painting the dirty region draws p exactly once.
    window->paintDirty();
    EXPECT_EQ(p->draws, 1);

    // In this mode setDirty invalidates at once, so the flag is already cleared when it returns.
    CView::kDirtyCallAlwaysOnMainThread = true;
    p->setDirty(true);
    EXPECT_FALSE(p->isDirty());
    EXPECT_EQ(window->getDirtyRegion().size(), 1u);
    // The flag is a static shared by all views, so its value is restored for other tests.
    CView::kDirtyCallAlwaysOnMainThread = saved;
}

TEST_F(FrameFixture, ContainersHoldReferencesUntilRemoved)
{
    auto* box = new CViewContainer(CRect(0, 0, 50, 50));
    auto* p = new Probe("p", CRect(0, 0, 10, 10));
    // new gives one reference and the container adds one, for a count of 2.
    EXPECT_TRUE(box->addView(p));
    EXPECT_FALSE(box->addView(p)); // already has a parent
    EXPECT_EQ(p->getNbReference(), 2);
    EXPECT_TRUE(box->isChild(p));
    frame->addView(box);
    // With true the search goes through nested containers; with false only direct children count.
    EXPECT_TRUE(frame->isChild(p, true));
    EXPECT_FALSE(frame->isChild(p, false));
    // With false the container does not forget p, so its reference passes to the caller and the
    // count stays 2.
    EXPECT_TRUE(box->removeView(p, false));
    EXPECT_EQ(p->getNbReference(), 2); // the container's reference is now ours
    p->forget();
    // Re-added and then forgotten, p is owned by the container alone, with a count of 1.
    EXPECT_TRUE(box->addView(p));
    p->forget();
    EXPECT_EQ(p->getNbReference(), 1);
    // The extra reference keeps p alive when removeAll releases the container's reference.
    p->remember();
    box->removeAll();
    EXPECT_EQ(p->getNbReference(), 1);
    EXPECT_EQ(p->getParentView(), nullptr);
    p->forget();
    box->forget();
}

// A view taken out of the window while it holds the press never hears the
// release: it hears a cancel as it goes, however it is taken out, and the
// next press goes where it lands.
TEST_F(FrameFixture, AViewTakenOutWhileItHoldsThePressHearsACancel)
{
    // A label for failure messages and one way of taking the held view out of the window.
    struct Case
    {
        const char* name;
        std::function<void(CViewContainer* box, Probe* held)> takeOut;
    };
    const Case cases[] = {
        {"removed from its container",
         [](CViewContainer* box, Probe* held) { box->removeView(held); }},
        {"its container removed from the frame",
         [this](CViewContainer* box, Probe*) { frame->removeView(box); }},
        {"its container emptied", [](CViewContainer* box, Probe*) { box->removeAll(); }},
        {"the frame emptied", [this](CViewContainer*, Probe*) { frame->removeAll(); }},
    };
    for (const Case& c : cases)
    {
        auto* box = new CViewContainer(CRect(10, 10, 60, 60));
        auto* held = new Probe("held", CRect(0, 0, 20, 20));
        box->addView(held);
        frame->addView(box);
        held->forget();
        box->forget();
        // Only the first case opens the window; later cases reuse it, because each case empties
        // the frame at its end.
        if (!window) open();
        // (15, 15) is (5, 5) in the box, inside held, which handles the press and so holds it.
        window->mouseDown(CPoint(15, 15), kLButton);
        // Only what the removal itself produces is counted.
        log.clear();
        c.takeOut(box, held);
        EXPECT_EQ(log, std::vector<std::string>{"held cancel"}) << c.name;
        // Empties the frame, so the next case starts with no views.
        frame->removeAll();
        log.clear();
        // The release after the removal must reach no view, because the captured view is gone.
        window->mouseUp(CPoint(15, 15), kLButton);
        EXPECT_TRUE(log.empty()) << c.name;
    }
}

TEST_F(FrameFixture, CloseReleasesEveryViewAndTheWindow)
{
    auto* p = new Probe("p", CRect(0, 0, 10, 10));
    // The extra reference keeps p alive after the frame gives up its own.
    p->remember();
    frame->addView(p);
    open();
    EXPECT_TRUE(p->isAttached());
    EXPECT_EQ(p->getFrame(), frame);
    // The extra reference keeps the frame object alive through close, so isOpen and getNbViews can
    // still be called.
    frame->remember();
    frame->close();
    EXPECT_FALSE(frame->isOpen());
    EXPECT_EQ(frame->getNbViews(), 0u);
    EXPECT_FALSE(p->isAttached());
    // The test's two references remain; close removed the frame's.
    EXPECT_EQ(p->getNbReference(), 2);
    frame->forget();
    // Nulled so TearDown does not close the frame a second time.
    frame = nullptr;
    p->forget();
    p->forget();
}

TEST_F(FrameFixture, OpenWithoutAWindowFactoryFails)
{
    CreatePlatformFrameFunc saved = gCreatePlatformFrame;
    // A factory that returns no window makes open fail.
    gCreatePlatformFrame = [](IPlatformFrameCallback*, const CRect&, void*,
                              PlatformType) -> IPlatformFrame* { return nullptr; };
    EXPECT_FALSE(frame->open(nullptr, PlatformType::kX11EmbedWindowID));
    // The real factory is restored, so later tests can open windows.
    gCreatePlatformFrame = saved;
    EXPECT_FALSE(frame->isOpen());
}

namespace
{
class HookFrame : public CFrame
{
public:
    using CFrame::CFrame;
    int downs = 0;
    int keys = 0;
    // Sees every mouse-down before the views. kMouseEventNotImplemented lets the down continue,
    // and kMouseEventHandled, while swallow is set, keeps it from the views.
    CMouseEventResult hookMouseDown(CPoint&, const CButtonState&) override
    {
        ++downs;
        return swallow ? kMouseEventHandled : kMouseEventNotImplemented;
    }
    // Counts key presses and returns -1.
    int32_t hookKeyDown(VstKeyCode&) override
    {
        ++keys;
        return -1;
    }
    bool swallow = false;
};
} // namespace

TEST(FrameHooks, HooksSeeEventsFirstAndMayKeepThem)
{
    std::vector<std::string> log;
    gLog = &log;
    auto* frame = new HookFrame(CRect(0, 0, 50, 50), nullptr);
    auto* p = new Probe("p", CRect(0, 0, 50, 50));
    frame->addView(p);
    p->forget();
    OffscreenPlatformFrame* window = openOffscreen(frame);
    ASSERT_NE(window, nullptr);
    // The first press goes through the hook and then on to p.
    window->mouseDown(CPoint(5, 5), kLButton);
    window->mouseUp(CPoint(5, 5), kLButton);
    frame->swallow = true;
    // With swallow set, the hook counts the press but p never hears it.
    window->mouseDown(CPoint(6, 6), kLButton);
    EXPECT_EQ(frame->downs, 2);
    // Of the two presses, only the first reached p.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& s)
                            { return s.find(" down ") != std::string::npos; }),
              1);
    VstKeyCode key;
    key.character = 'a';
    EXPECT_EQ(window->keyDown(key), -1); // no focus view
    EXPECT_EQ(frame->keys, 1);
    frame->close();
    gLog = nullptr;
}

TEST_F(FrameFixture, ChildrenDrawInOrderClippedToTheirSizeOverTheBackground)
{
    // Fills far past its bounds and then changes the fill colour, to check that drawing is clipped
    // to each view and that state does not carry over to the next view.
    struct Filler : CView
    {
        Filler(const CRect& r, CColor c) : CView(r), colour(c) {}
        void draw(CDrawContext* c) override
        {
            c->setFillColor(colour);
            c->drawRect(CRect(-100, -100, 200, 200), kDrawFilled); // clipped to its size
            c->setFillColor(kRedCColor); // must not leak into the next view
        }
        CColor colour;
    };
    // An opaque blue frame background shows wherever no view paints.
    frame->setBackgroundColor(CColor(0, 0, 255, 255));
    auto* box = new CViewContainer(CRect(10, 10, 50, 50));
    box->setBackgroundColor(CColor(0, 0, 0, 0));
    auto* a = new Filler(CRect(0, 0, 20, 20), CColor(0, 255, 0, 255));
    // b starts 10 units into a, at box coordinates (10, 10).
    auto* b = new Filler(CRect(10, 10, 30, 30), CColor(255, 255, 255, 255));
    box->addView(a);
    box->addView(b);
    frame->addView(box);
    a->forget();
    b->forget();
    box->forget();
    open();
    window->paintAll();
    // The box starts at frame (10, 10), so a covers frame (10, 10)..(30, 30) and b covers (20,
    // 20)..(40, 40).
    EXPECT_EQ(window->pixel(5, 5), 0xFF0000FFu);   // frame background
    EXPECT_EQ(window->pixel(45, 45), 0xFF0000FFu); // transparent box lets it through
    EXPECT_EQ(window->pixel(12, 12), 0xFF00FF00u); // a
    EXPECT_EQ(window->pixel(25, 25), 0xFFFFFFFFu); // b over a
    EXPECT_EQ(window->pixel(35, 15), 0xFF0000FFu); // nothing spilled right of a

    // Half transparency of a child dims it.
    b->setAlphaValue(0.5f);
    // (35, 35) is covered only by b. White at half alpha over blue leaves the pixel opaque with
    // green near 128.
    window->paintAll();
    EXPECT_EQ(window->pixel(35, 35) >> 24, 0xFFu);
    EXPECT_NEAR(int((window->pixel(35, 35) >> 8) & 0xFF), 128, 2);
}

TEST_F(FrameFixture, BackgroundBitmapWinsOverColour)
{
    auto* box = new CViewContainer(CRect(0, 0, 4, 4));
    box->setBackgroundColor(kRedCColor);
    // This 4 x 4 bitmap is only a placeholder; it is replaced below.
    auto bitmap = makeOwned<CBitmap>(4, 4);
    {
        auto c = COffscreenContext::create(nullptr, 4, 4);
        c->setFillColor(kGreenCColor);
        c->drawRect(CRect(0, 0, 4, 4), kDrawFilled);
        // owned adopts a reference, so one is added first; the bitmap then outlives the context,
        // which keeps its own.
        c->getBitmap()->remember();
        bitmap = owned(c->getBitmap());
    }
    // The box has both a red colour and this green bitmap; the painted pixel is green.
    box->setBackground(bitmap);
    frame->addView(box);
    box->forget();
    open();
    window->paintAll();
    EXPECT_EQ(window->pixel(1, 1), 0xFF00FF00u);
}

TEST_F(FrameFixture, FocusMovesOnClicksAndKeysGoToTheFocusView)
{
    // A text field with tag 1 and the starting text "ab".
    auto* edit = new CTextEdit(CRect(0, 0, 50, 20), nullptr, 1, "ab");
    edit->setFont(kSystemFont);
    auto* other = new Probe("other", CRect(0, 50, 50, 70));
    frame->addView(edit);
    frame->addView(other);
    edit->forget();
    other->forget();
    open();
    // Clicking the field gives it focus and opens its editor.
    window->mouseDown(CPoint(5, 5), kLButton);
    EXPECT_EQ(frame->getFocusView(), edit);
    EXPECT_TRUE(edit->isTextEditOpen());
    VstKeyCode key;
    key.character = 'c';
    // The focused editor consumes the key and returns 1.
    EXPECT_EQ(window->keyDown(key), 1);
    // Clicking another view takes focus away, and the field's text then ends with the typed "c".
    window->mouseDown(CPoint(5, 60), kLButton);
    EXPECT_EQ(frame->getFocusView(), nullptr);
    EXPECT_EQ(edit->getText(), "abc");
}
