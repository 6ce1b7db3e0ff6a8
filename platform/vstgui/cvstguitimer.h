#pragma once

#include "vstgui/platformframe.h"
#include "vstgui/vstguibase.h"

#include <functional>

namespace VSTGUI
{

// The message a timer sends to its target object on every tick.
extern IdStringPtr kMsgTimer;

class CVSTGUITimer : public CBaseObject, private ITimerClient
{
public:
    using CallbackFunc = std::function<void(CVSTGUITimer*)>;

    CVSTGUITimer(CBaseObject* timerObject, uint32_t fireTime = 100, bool doStart = false);
    CVSTGUITimer(const CallbackFunc& callback, uint32_t fireTime = 100, bool doStart = true);
    ~CVSTGUITimer() override;

    // Starts on the current timer backend; false when it refused.
    virtual bool start();
    virtual bool stop();
    bool isRunning() const { return timerId != 0; }
    // A running timer restarts with the new interval.
    virtual bool setFireTime(uint32_t newFireTime);
    uint32_t getFireTime() const { return fireTime; }

private:
    void onTimerFired() override;

    uint32_t fireTime;
    CBaseObject* timerObject = nullptr;
    CallbackFunc callback;
    ITimerBackend* backend = nullptr;
    ITimerBackend::TimerId timerId = 0;
};

} // namespace VSTGUI
