#include "runlooptimers.h"

#include "vstgui/vstguiinit.h"

namespace VSTGUI
{
namespace X11
{

struct RunLoopTimerBackend::Entry final : ITimerHandler
{
    explicit Entry(ITimerClient* c) : client(c) {}
    // The client may stop (and so delete) this entry from inside its tick: touch nothing after.
    void onTimer() override { client->onTimerFired(); }
    ITimerClient* client;
};

RunLoopTimerBackend::~RunLoopTimerBackend()
{
    for (auto& t : timers)
        RunLoop::get().removeTimer(t.second.get());
}

ITimerBackend::TimerId RunLoopTimerBackend::startTimer(uint32_t intervalMs, ITimerClient* client)
{
    if (!client || intervalMs == 0) return 0;
    auto entry = std::make_unique<Entry>(client);
    if (!RunLoop::get().addTimer(entry.get(), intervalMs)) return 0;
    TimerId id = nextId++;
    timers.emplace(id, std::move(entry));
    return id;
}

void RunLoopTimerBackend::stopTimer(TimerId id)
{
    auto it = timers.find(id);
    if (it == timers.end()) return;
    RunLoop::get().removeTimer(it->second.get());
    timers.erase(it);
}

namespace
{
// Not a static object: timers stopped from other static destructors must still find it.
// Once no timer runs on it, the platform's tear-down takes it along (and the clock back).
RunLoopTimerBackend* theBackend = nullptr;

void releaseIdleBackend()
{
    if (!theBackend || theBackend->activeTimers() != 0) return;
    if (getTimerBackend() == theBackend) setTimerBackend(nullptr);
    delete theBackend;
    theBackend = nullptr;
}
} // namespace

RunLoopTimerBackend& getRunLoopTimerBackend()
{
    if (!theBackend)
    {
        theBackend = new RunLoopTimerBackend;
        VSTGUI::addExitHandler(&releaseIdleBackend);
    }
    return *theBackend;
}

void useRunLoopTimers()
{
    if (getTimerBackend() == &getDefaultTimerBackend()) setTimerBackend(&getRunLoopTimerBackend());
}

} // namespace X11
} // namespace VSTGUI
