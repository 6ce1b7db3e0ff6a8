/*
 * Chooses the window factory CFrame::open uses and supplies a timer backend driven only by
 * explicit calls. ManualTimerBackend keeps its timers in an unordered vector; advance and fireDue
 * move its millisecond clock and fire every timer that came due, earliest first, with ties going
 * to the lower id. The process-wide backend is whatever setTimerBackend installed, else a static
 * ManualTimerBackend.
 */
#include "vstgui/platformframe.h"

#include <algorithm>
#include <vector>

namespace VSTGUI
{

CreatePlatformFrameFunc gCreatePlatformFrame = nullptr;

CreatePlatformFrameFunc getPlatformFrameFactory()
{
    if (gCreatePlatformFrame) return gCreatePlatformFrame;
#if defined(QOR_VSTGUI_HAS_X11)
    return &createX11PlatformFrame;
#else
    return nullptr;
#endif
}

struct ManualTimerBackend::Entry
{
    TimerId id;
    uint32_t interval;
    uint64_t due;
    ITimerClient* client;
};

struct ManualTimerBackend::Impl
{
    std::vector<Entry> entries;
    TimerId nextId = 1;
};

ManualTimerBackend::ManualTimerBackend() : impl(new Impl) {}

ManualTimerBackend::~ManualTimerBackend()
{
    delete impl;
}

ITimerBackend::TimerId ManualTimerBackend::startTimer(uint32_t intervalMs, ITimerClient* client)
{
    // 0 is the "no timer" id, so a null client starts nothing.
    if (!client) return 0;
    // A zero interval would fire forever within one advance.
    const uint32_t interval = std::max<uint32_t>(intervalMs, 1);
    const TimerId id = impl->nextId++;
    // The first firing is one interval after the current clock: at clock 100 with interval 30 it
    // is due at 130.
    impl->entries.push_back({id, interval, clockMs + interval, client});
    return id;
}

void ManualTimerBackend::stopTimer(TimerId id)
{
    auto& e = impl->entries;
    e.erase(std::remove_if(e.begin(), e.end(), [id](const Entry& x) { return x.id == id; }),
            e.end());
}

size_t ManualTimerBackend::activeTimers() const
{
    return impl->entries.size();
}

void ManualTimerBackend::advance(uint64_t ms)
{
    fireDue(clockMs + ms);
}

void ManualTimerBackend::fireDue(uint64_t nowMs)
{
    // A time before the clock is raised to it, so the clock never runs backwards.
    if (nowMs < clockMs) nowMs = clockMs;
    // Fire the earliest due timer, one at a time: a callback may stop or
    // start timers, so the list is searched afresh after each.
    for (;;)
    {
        auto& e = impl->entries;
        auto it = std::min_element(e.begin(), e.end(),
                                   [](const Entry& a, const Entry& b)
                                   { return a.due < b.due || (a.due == b.due && a.id < b.id); });
        if (it == e.end() || it->due > nowMs) break;
        // The clock stands at the due time while the callback runs, so a timer started from it
        // counts from that moment.
        clockMs = it->due;
        it->due += it->interval;
        // The callback may start or stop timers and so move the vector's elements; `it` is not
        // touched after it. Example: due 130, interval 30, fireDue(200) fires at 130, 160 and 190,
        // then stops at 220 and leaves the clock at 200.
        ITimerClient* client = it->client;
        client->onTimerFired();
    }
    clockMs = nowMs;
}

namespace
{
ITimerBackend* gTimerBackend = nullptr;
}

ManualTimerBackend& getDefaultTimerBackend()
{
    static ManualTimerBackend backend;
    return backend;
}

ITimerBackend* getTimerBackend()
{
    return gTimerBackend ? gTimerBackend : &getDefaultTimerBackend();
}

void setTimerBackend(ITimerBackend* backend)
{
    gTimerBackend = backend;
}

} // namespace VSTGUI
