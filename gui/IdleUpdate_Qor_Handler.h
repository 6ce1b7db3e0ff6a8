#pragma once

#include "base/source/fobject.h"

namespace VSTGUI
{
class CVSTGUITimer;
}

namespace Brelvik
{
// The process-wide 33 ms idle timer: delivers the VST 3 SDK's deferred updates
// and, in the AAX deliverable, idles every open editor. Made by the first
// editor, released with the SDK's singletons at module unload.
class IdleUpdate_Qor_Handler : public Steinberg::FObject
{
public:
    OBJ_METHODS(IdleUpdate_Qor_Handler, FObject)

    static constexpr unsigned TickMilliseconds = 33;

    // Null once the SDK's singletons are torn down. Restarts the timer when an
    // earlier platform tear-down stopped it.
    static IdleUpdate_Qor_Handler* instance();

    void onTimer();
    bool hasTimer() const { return timer != nullptr; }

private:
    IdleUpdate_Qor_Handler() = default;
    ~IdleUpdate_Qor_Handler() override;

    void startTimer();
    void stopTimer();
    static void stopOnPlatformExit();

    VSTGUI::CVSTGUITimer* timer = nullptr;
};
} // namespace Brelvik
