#include "runlooptimers.h"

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

RunLoopTimerBackend& getRunLoopTimerBackend()
{
    // Never destroyed: timers stopped from other static destructors must still find it.
    static RunLoopTimerBackend* backend = new RunLoopTimerBackend;
    return *backend;
}

void useRunLoopTimers()
{
    if (getTimerBackend() == &getDefaultTimerBackend()) setTimerBackend(&getRunLoopTimerBackend());
}

} // namespace X11
} // namespace VSTGUI
