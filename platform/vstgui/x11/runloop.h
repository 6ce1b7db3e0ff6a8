#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace VSTGUI
{
namespace X11
{

class IEventHandler
{
public:
    // Called when the handler's file descriptor may have something to read.
    virtual void onEvent() = 0;

protected:
    ~IEventHandler() = default;
};

class ITimerHandler
{
public:
    virtual void onTimer() = 0;

protected:
    ~ITimerHandler() = default;
};

// A run loop the host owns (VST3's IRunLoop on Linux); the editor adapts the host's object.
class IHostRunLoop
{
public:
    virtual bool registerEventHandler(IEventHandler* handler, int fd) = 0;
    virtual void unregisterEventHandler(IEventHandler* handler) = 0;
    virtual bool registerTimer(ITimerHandler* handler, uint32_t intervalMs) = 0;
    virtual void unregisterTimer(ITimerHandler* handler) = 0;

protected:
    ~IHostRunLoop() = default;
};

// The process-wide place where windows register their X connection and timers register
// themselves. With a host run loop attached everything runs on it; without one (a VST 2.4
// host that only calls the editor's idle, or a test) `pump` runs due timers and lets every
// window read its connection.
class RunLoop
{
public:
    using Clock = std::chrono::steady_clock;

    static RunLoop& get();

    // Host loops are counted: each open window that was given one attaches it once. The
    // first host also takes over what the pump was running until then.
    void attachHost(IHostRunLoop* host);
    void detachHost(IHostRunLoop* host);
    IHostRunLoop* currentHost() const;

    bool addEventHandler(IEventHandler* handler, int fd);
    void removeEventHandler(IEventHandler* handler);
    bool addTimer(ITimerHandler* handler, uint32_t intervalMs);
    void removeTimer(ITimerHandler* handler);

    // Runs the loop once for the handlers that no host runs: due timers first (each fires
    // once, however late the call comes), then every window reads its connection and paints.
    void pump();

    // Tests drive time by hand.
    void setClockForTesting(std::function<Clock::time_point()> clock);

    std::size_t eventHandlerCount() const { return events.size(); }
    std::size_t timerCount() const { return timers.size(); }
    bool isIdle() const;

private:
    struct HostEntry
    {
        IHostRunLoop* host;
        int count;
    };
    struct EventEntry
    {
        IEventHandler* handler;
        int fd;
        IHostRunLoop* host;
    };
    struct TimerEntry
    {
        ITimerHandler* handler;
        uint32_t intervalMs;
        IHostRunLoop* host;
        Clock::time_point due;
    };

    Clock::time_point now() const;
    void moveOffHost(IHostRunLoop* host);

    std::vector<HostEntry> hosts;
    std::vector<EventEntry> events;
    std::vector<TimerEntry> timers;
    std::function<Clock::time_point()> clock;
};

} // namespace X11
} // namespace VSTGUI
