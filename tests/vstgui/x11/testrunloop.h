#pragma once
// The Linux run loop a VST3 host lends the views it opens: it keeps the connections and timers
// a view registers and serves them only when the test turns it, as a host's GUI thread would.
// The host's plug frame derives from it and adds the frame's own calls and reference counting.

#include "pluginterfaces/gui/iplugview.h"

#include <poll.h>

#include <chrono>
#include <functional>
#include <map>
#include <vector>

class TestRunLoop : public Steinberg::Linux::IRunLoop
{
public:
    std::map<Steinberg::Linux::IEventHandler*, int> fds;
    std::map<Steinberg::Linux::ITimerHandler*, Steinberg::Linux::TimerInterval> timers;

    Steinberg::tresult PLUGIN_API registerEventHandler(Steinberg::Linux::IEventHandler* h,
                                                       Steinberg::Linux::FileDescriptor fd) override
    {
        h->addRef();
        fds[h] = fd;
        return Steinberg::kResultTrue;
    }
    Steinberg::tresult PLUGIN_API unregisterEventHandler(Steinberg::Linux::IEventHandler* h) override
    {
        if (!fds.erase(h)) return Steinberg::kInvalidArgument;
        h->release();
        return Steinberg::kResultTrue;
    }
    Steinberg::tresult PLUGIN_API registerTimer(Steinberg::Linux::ITimerHandler* h,
                                                Steinberg::Linux::TimerInterval ms) override
    {
        h->addRef();
        timers[h] = ms;
        return Steinberg::kResultTrue;
    }
    Steinberg::tresult PLUGIN_API unregisterTimer(Steinberg::Linux::ITimerHandler* h) override
    {
        if (!timers.erase(h)) return Steinberg::kInvalidArgument;
        h->release();
        return Steinberg::kResultTrue;
    }

    // A handler may unregister itself or another one from its callback, so each pass works
    // through a copy and skips whatever has gone meanwhile.
    void fireTimers()
    {
        std::vector<Steinberg::Linux::ITimerHandler*> due;
        for (const auto& t : timers)
            due.push_back(t.first);
        for (auto* h : due)
            if (timers.count(h)) h->onTimer();
    }
    void readConnections()
    {
        const std::vector<std::pair<Steinberg::Linux::IEventHandler*, int>> ready(fds.begin(),
                                                                                 fds.end());
        for (const auto& e : ready)
            if (fds.count(e.first)) e.first->onFDIsSet(e.second);
    }
    // Waits up to `ms` for a connection to become readable; true when one did.
    bool waitForConnections(int ms)
    {
        std::vector<pollfd> watched;
        for (const auto& e : fds)
            watched.push_back({e.second, POLLIN, 0});
        return ::poll(watched.data(), watched.size(), ms) > 0;
    }
    // One turn of the loop: every timer once, then whatever the connections hold.
    void turn(int pollMs)
    {
        fireTimers();
        waitForConnections(pollMs);
        readConnections();
    }
    // Turns the loop until the condition holds; the deadline only bounds a failing test.
    bool turnUntil(const std::function<bool()>& done, int pollMs)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done())
        {
            if (std::chrono::steady_clock::now() >= end) return false;
            turn(pollMs);
        }
        return true;
    }
    bool empty() const { return fds.empty() && timers.empty(); }
};
