/*
 * Adapts the host's Linux run loop to the X11 layer's run-loop interface. Each registered handler
 * gets a fresh reference-counted bridge, kept in events or timers under the handler's pointer; the
 * host calls the bridge, which forwards to the handler while its target is set. Registering a
 * handler again first drops its old bridge, so a handler has at most one registration. Every path
 * that lets a bridge go clears its target first, so a bridge the host still holds cannot reach a
 * handler that may be gone.
 */
#include "hostrunloop.h"

#include "base/source/fobject.h"

namespace Steinberg
{
namespace Vst
{

// The host may keep its own reference to a bridge a little longer than we keep the handler:
// once unregistered, a bridge forgets its target and ignores late calls.
class HostRunLoop::EventBridge : public FObject, public Linux::IEventHandler
{
public:
    explicit EventBridge(VSTGUI::X11::IEventHandler* t) : target(t) {}
    void PLUGIN_API onFDIsSet(Linux::FileDescriptor) override
    {
        if (target) target->onEvent();
    }
    VSTGUI::X11::IEventHandler* target;

    OBJ_METHODS(EventBridge, FObject)
    DEFINE_INTERFACES
    DEF_INTERFACE(Linux::IEventHandler)
    END_DEFINE_INTERFACES(FObject)
    REFCOUNT_METHODS(FObject)
};

class HostRunLoop::TimerBridge : public FObject, public Linux::ITimerHandler
{
public:
    explicit TimerBridge(VSTGUI::X11::ITimerHandler* t) : target(t) {}
    void PLUGIN_API onTimer() override
    {
        if (target) target->onTimer();
    }
    VSTGUI::X11::ITimerHandler* target;

    OBJ_METHODS(TimerBridge, FObject)
    DEFINE_INTERFACES
    DEF_INTERFACE(Linux::ITimerHandler)
    END_DEFINE_INTERFACES(FObject)
    REFCOUNT_METHODS(FObject)
};

HostRunLoop::HostRunLoop(Linux::IRunLoop* hostLoop) : host(hostLoop) {}

HostRunLoop::~HostRunLoop()
{
    // Unregisters every bridge still held, so the host stops calling into handlers once this
    // object is destroyed.
    for (auto& e : events)
    {
        e.second->target = nullptr;
        host->unregisterEventHandler(e.second);
    }
    for (auto& t : timers)
    {
        t.second->target = nullptr;
        host->unregisterTimer(t.second);
    }
}

IPtr<Linux::IRunLoop> HostRunLoop::query(IPlugFrame* plugFrame)
{
    // A null plug frame and a frame without the run-loop interface both answer null.
    if (!plugFrame) return nullptr;
    Linux::IRunLoop* loop = nullptr;
    if (plugFrame->queryInterface(Linux::IRunLoop::iid, reinterpret_cast<void**>(&loop)) !=
            kResultOk ||
        !loop)
        return nullptr;
    // queryInterface handed out a reference; owned adopts it instead of adding another.
    return owned(loop);
}

bool HostRunLoop::registerEventHandler(VSTGUI::X11::IEventHandler* handler, int fd)
{
    unregisterEventHandler(handler);
    // owned adopts the new bridge's initial reference, so the map entry is what keeps it alive
    // here.
    IPtr<EventBridge> bridge = owned(new EventBridge(handler));
    if (host->registerEventHandler(bridge, fd) != kResultTrue)
    {
        // On refusal the bridge is not stored; clearing its target covers a host that kept a
        // reference anyway.
        bridge->target = nullptr;
        return false;
    }
    events[handler] = bridge;
    return true;
}

void HostRunLoop::unregisterEventHandler(VSTGUI::X11::IEventHandler* handler)
{
    auto it = events.find(handler);
    // Unknown handlers are ignored, which lets the register methods call this unconditionally.
    if (it == events.end()) return;
    it->second->target = nullptr;
    host->unregisterEventHandler(it->second);
    events.erase(it);
}

bool HostRunLoop::registerTimer(VSTGUI::X11::ITimerHandler* handler, uint32_t intervalMs)
{
    unregisterTimer(handler);
    IPtr<TimerBridge> bridge = owned(new TimerBridge(handler));
    if (host->registerTimer(bridge, intervalMs) != kResultTrue)
    {
        bridge->target = nullptr;
        return false;
    }
    timers[handler] = bridge;
    return true;
}

void HostRunLoop::unregisterTimer(VSTGUI::X11::ITimerHandler* handler)
{
    auto it = timers.find(handler);
    if (it == timers.end()) return;
    it->second->target = nullptr;
    host->unregisterTimer(it->second);
    timers.erase(it);
}

} // namespace Vst
} // namespace Steinberg
