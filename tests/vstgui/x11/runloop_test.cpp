/*
 * Tests the process-wide X11 run loop. It serves timers and event handlers itself whenever pump is
 * called, until a host run loop is attached. While a host is attached, registrations move to the
 * host and pump leaves them alone. Attachments are counted, and the last detach hands everything
 * back to pump. The fixture replaces the loop's clock with a value the test advances by hand, so
 * timer deadlines are exact. Because the loop is a singleton, each test removes what it
 * registered.
 */
#include "vstgui/vstguiinit.h"
#include "vstgui/x11/runloop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace VSTGUI::X11;

namespace
{

// Host run loop that records registrations instead of running them. With refuse set, it rejects
// every registration.
struct FakeHost : IHostRunLoop
{
    std::vector<std::pair<IEventHandler*, int>> fds;
    std::vector<std::pair<ITimerHandler*, uint32_t>> timers;
    bool refuse = false;

    bool registerEventHandler(IEventHandler* h, int fd) override
    {
        if (refuse) return false;
        fds.push_back({h, fd});
        return true;
    }
    void unregisterEventHandler(IEventHandler* h) override
    {
        fds.erase(std::remove_if(fds.begin(), fds.end(), [h](auto& e) { return e.first == h; }),
                  fds.end());
    }
    bool registerTimer(ITimerHandler* h, uint32_t ms) override
    {
        if (refuse) return false;
        timers.push_back({h, ms});
        return true;
    }
    void unregisterTimer(ITimerHandler* h) override
    {
        timers.erase(
            std::remove_if(timers.begin(), timers.end(), [h](auto& e) { return e.first == h; }),
            timers.end());
    }
};

// One object registered both as a connection handler and as a timer, counting calls of each kind.
// onTick lets a test act from inside a timer callback.
struct Counter : IEventHandler, ITimerHandler
{
    int events = 0;
    int ticks = 0;
    std::function<void()> onTick;
    void onEvent() override { ++events; }
    void onTimer() override
    {
        ++ticks;
        if (onTick) onTick();
    }
};

class RunLoopTest : public ::testing::Test
{
protected:
    // RunLoop::get returns the one shared loop, so state left by one test is seen by the next.
    RunLoop& loop = RunLoop::get();
    RunLoop::Clock::time_point t{};

    void SetUp() override
    {
        // The loop reads time only from this lambda, so only advance() moves it.
        loop.setClockForTesting([this] { return t; });
    }
    void TearDown() override { loop.setClockForTesting(nullptr); }
    void advance(int ms) { t += std::chrono::milliseconds(ms); }
};

} // namespace

TEST_F(RunLoopTest, PumpFiresDueTimersOnceAndReadsEveryConnection)
{
    Counter a, b;
    loop.addTimer(&a, 30);
    // The handler's fd is a plain number that the test never opens, yet onEvent runs on every pump
    // while the handler is registered.
    loop.addEventHandler(&b, 7);
    loop.pump();
    EXPECT_EQ(a.ticks, 0);
    EXPECT_EQ(b.events, 1);
    advance(29);
    // At 29 of 30 ms the timer is not yet due. At 30 ms it fires.
    loop.pump();
    EXPECT_EQ(a.ticks, 0);
    advance(1);
    loop.pump();
    EXPECT_EQ(a.ticks, 1);
    advance(1000); // a late idle does not replay the missed ticks
    // After a 1000 ms gap, pump fires the timer once, not 33 times.
    loop.pump();
    EXPECT_EQ(a.ticks, 2);
    loop.removeTimer(&a);
    loop.removeEventHandler(&b);
    advance(1000);
    loop.pump();
    EXPECT_EQ(a.ticks, 2);
    // b was read on each of the four pumps before it was removed, and not on the pump after
    // removal.
    EXPECT_EQ(b.events, 4); // once per pump while registered
    EXPECT_EQ(loop.timerCount(), 0u);
    EXPECT_EQ(loop.eventHandlerCount(), 0u);
}

TEST_F(RunLoopTest, TimerMayRemoveAnotherDuringThePump)
{
    Counter a, b;
    a.onTick = [&] { loop.removeTimer(&b); };
    b.onTick = [&] { loop.removeTimer(&a); };
    loop.addTimer(&a, 10);
    loop.addTimer(&b, 10);
    advance(10);
    loop.pump();
    // Both timers are due on the same pump. Whichever runs first removes the other, which is then
    // skipped, so only one tick happens.
    EXPECT_EQ(a.ticks + b.ticks, 1);
    loop.removeTimer(&a);
    // Removing a timer that is already gone is harmless here.
    loop.removeTimer(&b);
}

TEST_F(RunLoopTest, HostRunsWhatIsRegisteredWhileAttachedAndHandsBackOnDetach)
{
    FakeHost host;
    Counter c;
    loop.attachHost(&host);
    // Attaching the same host twice is counted and does not register anything twice.
    loop.attachHost(&host); // a second window on the same host
    loop.addEventHandler(&c, 5);
    loop.addTimer(&c, 30);
    ASSERT_EQ(host.fds.size(), 1u);
    EXPECT_EQ(host.fds[0].second, 5);
    ASSERT_EQ(host.timers.size(), 1u);
    EXPECT_EQ(host.timers[0].second, 30u);

    advance(100);
    // With a host attached, pump runs nothing even though the timer is 100 ms overdue.
    loop.pump(); // the host runs them, not the pump
    EXPECT_EQ(c.events, 0);
    EXPECT_EQ(c.ticks, 0);

    loop.detachHost(&host);
    // The first detach only lowers the count, so the host keeps the registrations.
    EXPECT_EQ(host.timers.size(), 1u);
    // The last detach unregisters everything from the host and returns it to pump, which then
    // serves both again.
    loop.detachHost(&host);
    EXPECT_TRUE(host.fds.empty());
    EXPECT_TRUE(host.timers.empty());
    advance(30);
    loop.pump();
    EXPECT_EQ(c.events, 1);
    EXPECT_EQ(c.ticks, 1);
    loop.removeTimer(&c);
    loop.removeEventHandler(&c);
}

TEST_F(RunLoopTest, FirstHostTakesOverWhatThePumpRan)
{
    Counter c;
    loop.addEventHandler(&c, 9);
    loop.addTimer(&c, 30);
    FakeHost host;
    // Registrations made before any host are moved to the host on its first attach.
    loop.attachHost(&host);
    EXPECT_EQ(host.fds.size(), 1u);
    EXPECT_EQ(host.timers.size(), 1u);
    advance(30);
    loop.pump();
    EXPECT_EQ(c.ticks + c.events, 0);
    loop.detachHost(&host);
    // After detaching, the timer runs on pump again.
    EXPECT_TRUE(host.timers.empty());
    advance(30);
    loop.pump();
    EXPECT_EQ(c.ticks, 1);
    loop.removeTimer(&c);
    loop.removeEventHandler(&c);
}

TEST_F(RunLoopTest, RefusingHostFallsBackToThePump)
{
    FakeHost host;
    host.refuse = true;
    Counter c;
    // Every registration on this host fails, so the timer stays with pump and still ticks.
    loop.attachHost(&host);
    loop.addTimer(&c, 10);
    advance(10);
    loop.pump();
    EXPECT_EQ(c.ticks, 1);
    loop.removeTimer(&c);
    loop.detachHost(&host);
}

TEST_F(RunLoopTest, ZeroIntervalAndNullHandlersAreRefused)
{
    Counter c;
    // A zero interval, a null handler and a negative descriptor are each refused, and nothing is
    // registered.
    EXPECT_FALSE(loop.addTimer(&c, 0));
    EXPECT_FALSE(loop.addTimer(nullptr, 10));
    EXPECT_FALSE(loop.addEventHandler(&c, -1));
    EXPECT_EQ(loop.timerCount(), 0u);
    EXPECT_EQ(loop.eventHandlerCount(), 0u);
}

// The platform's tear-down frees the loop only when nothing is registered on it: a window or
// timer that outlives it must still find its registration.
TEST(RunLoopTeardown, PlatformExitKeepsABusyLoopAndTheNextUserFindsAnIdleOne)
{
    Counter c;
    RunLoop* busy = &RunLoop::get();
    ASSERT_TRUE(busy->addTimer(&c, 10));
    // A timer is still registered, so exit keeps the loop and its registration.
    VSTGUI::exit();
    EXPECT_EQ(&RunLoop::get(), busy);
    EXPECT_EQ(RunLoop::get().timerCount(), 1u);
    RunLoop::get().removeTimer(&c);
    // With the loop now idle, exit is allowed to free it. get still returns an idle loop that
    // accepts new timers.
    VSTGUI::exit();
    EXPECT_TRUE(RunLoop::get().isIdle());
    EXPECT_TRUE(RunLoop::get().addTimer(&c, 10));
    RunLoop::get().removeTimer(&c);
}
