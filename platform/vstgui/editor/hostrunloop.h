#pragma once

#include "vstgui/x11/runloop.h"

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/gui/iplugview.h"

#include <map>

namespace Steinberg
{
namespace Vst
{

// The host's Linux run loop (offered through its plug frame) as the run loop of our X11
// layer: each of our handlers is registered with the host through a small bridge object.
class HostRunLoop final : public VSTGUI::X11::IHostRunLoop
{
public:
    explicit HostRunLoop(Linux::IRunLoop* hostLoop);
    ~HostRunLoop();
    HostRunLoop(const HostRunLoop&) = delete;
    HostRunLoop& operator=(const HostRunLoop&) = delete;

    // The host's run loop behind a plug frame; null when the host offers none.
    static IPtr<Linux::IRunLoop> query(IPlugFrame* plugFrame);

    bool registerEventHandler(VSTGUI::X11::IEventHandler* handler, int fd) override;
    void unregisterEventHandler(VSTGUI::X11::IEventHandler* handler) override;
    bool registerTimer(VSTGUI::X11::ITimerHandler* handler, uint32_t intervalMs) override;
    void unregisterTimer(VSTGUI::X11::ITimerHandler* handler) override;

private:
    class EventBridge;
    class TimerBridge;

    IPtr<Linux::IRunLoop> host;
    std::map<VSTGUI::X11::IEventHandler*, IPtr<EventBridge>> events;
    std::map<VSTGUI::X11::ITimerHandler*, IPtr<TimerBridge>> timers;
};

} // namespace Vst
} // namespace Steinberg
