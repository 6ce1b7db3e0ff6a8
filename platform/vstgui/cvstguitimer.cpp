/*
 * Runs a repeating tick on whichever timer backend is current when it starts, handing each tick to
 * a callback or, when none is set, to a target object as a kMsgTimer notification. start and stop
 * keep backend and timerId paired: a nonzero id comes with the backend that issued it, so stop
 * unregisters from that same backend.
 */
#include "vstgui/cvstguitimer.h"

namespace VSTGUI
{

IdStringPtr kMsgTimer = "timer";

CVSTGUITimer::CVSTGUITimer(CBaseObject* target, uint32_t time, bool doStart)
    : fireTime(time), timerObject(target)
{
    if (doStart) start();
}

CVSTGUITimer::CVSTGUITimer(const CallbackFunc& cb, uint32_t time, bool doStart)
    : fireTime(time), callback(cb)
{
    if (doStart) start();
}

CVSTGUITimer::~CVSTGUITimer()
{
    stop();
}

bool CVSTGUITimer::start()
{
    // Starting an already running timer does nothing and reports success.
    if (timerId != 0) return true;
    backend = getTimerBackend();
    timerId = backend->startTimer(fireTime, this);
    // A refused start leaves the timer stopped with no backend kept.
    if (timerId == 0) backend = nullptr;
    return timerId != 0;
}

bool CVSTGUITimer::stop()
{
    if (timerId == 0) return false;
    backend->stopTimer(timerId);
    timerId = 0;
    backend = nullptr;
    return true;
}

bool CVSTGUITimer::setFireTime(uint32_t newFireTime)
{
    fireTime = newFireTime;
    if (timerId != 0)
    {
        stop();
        return start();
    }
    return true;
}

void CVSTGUITimer::onTimerFired()
{
    // The target may drop the last reference to this timer.
    CBaseObjectGuard guard(this);
    // A set callback wins; the target object is notified only when there is no callback.
    if (callback)
        callback(this);
    else if (timerObject)
        timerObject->notify(this, kMsgTimer);
}

} // namespace VSTGUI
