#include "runloop.h"

#include "vstgui/vstguiinit.h"

#include <algorithm>

namespace VSTGUI
{
namespace X11
{

namespace
{
// Not a static object: windows and timers unregister from static destructors too. The
// platform's tear-down takes it along once nothing is registered, so an unloaded module
// leaves nothing allocated behind; the next user makes a fresh one.
RunLoop* theLoop = nullptr;

void releaseIdleLoop()
{
    if (!theLoop || !theLoop->isIdle()) return;
    delete theLoop;
    theLoop = nullptr;
}
} // namespace

RunLoop& RunLoop::get()
{
    if (!theLoop)
    {
        theLoop = new RunLoop;
        VSTGUI::addExitHandler(&releaseIdleLoop);
    }
    return *theLoop;
}

bool RunLoop::isIdle() const
{
    return hosts.empty() && events.empty() && timers.empty();
}

RunLoop::Clock::time_point RunLoop::now() const
{
    return clock ? clock() : Clock::now();
}

void RunLoop::setClockForTesting(std::function<Clock::time_point()> testClock)
{
    clock = std::move(testClock);
}

void RunLoop::attachHost(IHostRunLoop* host)
{
    if (!host) return;
    for (HostEntry& h : hosts)
        if (h.host == host)
        {
            ++h.count;
            return;
        }
    hosts.push_back({host, 1});
    if (currentHost() != host) return;
    // What was registered before any host came (a timer made with the editor, before the
    // host attached it) runs on the host from now on, as if registered there.
    for (EventEntry& e : events)
        if (!e.host && host->registerEventHandler(e.handler, e.fd)) e.host = host;
    for (TimerEntry& t : timers)
        if (!t.host && host->registerTimer(t.handler, t.intervalMs)) t.host = host;
}

void RunLoop::detachHost(IHostRunLoop* host)
{
    auto it = std::find_if(hosts.begin(), hosts.end(),
                           [host](const HostEntry& h) { return h.host == host; });
    if (it == hosts.end() || --it->count > 0) return;
    hosts.erase(it);
    moveOffHost(host);
}

IHostRunLoop* RunLoop::currentHost() const
{
    return hosts.empty() ? nullptr : hosts.front().host;
}

// A host loop that goes away must not keep calling into us: whatever is still registered on
// it moves to the next host, or to our own pump.
void RunLoop::moveOffHost(IHostRunLoop* host)
{
    IHostRunLoop* next = currentHost();
    for (EventEntry& e : events)
        if (e.host == host)
        {
            host->unregisterEventHandler(e.handler);
            e.host = (next && next->registerEventHandler(e.handler, e.fd)) ? next : nullptr;
        }
    for (TimerEntry& t : timers)
        if (t.host == host)
        {
            host->unregisterTimer(t.handler);
            t.host = (next && next->registerTimer(t.handler, t.intervalMs)) ? next : nullptr;
            t.due = now() + std::chrono::milliseconds(t.intervalMs);
        }
}

bool RunLoop::addEventHandler(IEventHandler* handler, int fd)
{
    if (!handler || fd < 0) return false;
    removeEventHandler(handler);
    IHostRunLoop* host = currentHost();
    if (host && !host->registerEventHandler(handler, fd)) host = nullptr;
    events.push_back({handler, fd, host});
    return true;
}

void RunLoop::removeEventHandler(IEventHandler* handler)
{
    auto it = std::find_if(events.begin(), events.end(),
                           [handler](const EventEntry& e) { return e.handler == handler; });
    if (it == events.end()) return;
    if (it->host) it->host->unregisterEventHandler(handler);
    events.erase(it);
}

bool RunLoop::addTimer(ITimerHandler* handler, uint32_t intervalMs)
{
    if (!handler || intervalMs == 0) return false;
    removeTimer(handler);
    IHostRunLoop* host = currentHost();
    if (host && !host->registerTimer(handler, intervalMs)) host = nullptr;
    timers.push_back({handler, intervalMs, host, now() + std::chrono::milliseconds(intervalMs)});
    return true;
}

void RunLoop::removeTimer(ITimerHandler* handler)
{
    auto it = std::find_if(timers.begin(), timers.end(),
                           [handler](const TimerEntry& t) { return t.handler == handler; });
    if (it == timers.end()) return;
    if (it->host) it->host->unregisterTimer(handler);
    timers.erase(it);
}

void RunLoop::pump()
{
    // Timers first: what they invalidate is painted by the windows' handlers right after,
    // in the same idle call. Handlers may add or remove handlers (a timer that closes a
    // window): walk snapshots and call only those still registered.
    Clock::time_point t = now();
    std::vector<ITimerHandler*> due;
    for (TimerEntry& e : timers)
        if (!e.host && e.due <= t)
        {
            due.push_back(e.handler);
            e.due = t + std::chrono::milliseconds(e.intervalMs);
        }
    for (ITimerHandler* h : due)
        if (std::any_of(timers.begin(), timers.end(),
                        [h](const TimerEntry& e) { return e.handler == h && !e.host; }))
            h->onTimer();

    std::vector<IEventHandler*> readers;
    for (const EventEntry& e : events)
        if (!e.host) readers.push_back(e.handler);
    for (IEventHandler* h : readers)
        if (std::any_of(events.begin(), events.end(),
                        [h](const EventEntry& e) { return e.handler == h && !e.host; }))
            h->onEvent();
}

} // namespace X11
} // namespace VSTGUI
