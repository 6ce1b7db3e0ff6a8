#pragma once

#include "runloop.h"

#include "vstgui/platformframe.h"

#include <map>
#include <memory>

namespace VSTGUI
{
namespace X11
{

// CVSTGUITimer's clock on Linux: every timer becomes a run-loop timer, so it ticks on the
// host's run loop when there is one and from the editor idle's pump otherwise.
class RunLoopTimerBackend : public ITimerBackend
{
public:
    ~RunLoopTimerBackend() override;
    TimerId startTimer(uint32_t intervalMs, ITimerClient* client) override;
    void stopTimer(TimerId id) override;
    std::size_t activeTimers() const { return timers.size(); }

private:
    struct Entry;
    std::map<TimerId, std::unique_ptr<Entry>> timers;
    TimerId nextId = 1;
};

RunLoopTimerBackend& getRunLoopTimerBackend();

// Makes timers started from now on run on the process-wide run loop (the host's when one is
// attached, else the editor idle's pump), unless someone installed a timer backend of their
// own. Timers already running keep their clock.
void useRunLoopTimers();

} // namespace X11
} // namespace VSTGUI
