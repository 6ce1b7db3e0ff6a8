#pragma once

#include "base/source/fobject.h"
#include "pluginterfaces/base/smartpointer.h"

namespace VSTGUI
{
class CVSTGUITimer;
}
namespace Steinberg
{
class UpdateHandler;
}

namespace Brelvik
{
// The process-wide 33 ms idle timer: delivers the VST 3 SDK's deferred updates
// and, in the AAX deliverable, idles every open editor. Made by the first
// editor. The SDK's singletons hold the module's reference and let it go with
// the module's static objects; every editor holds one more, so a host that
// idles its editors after those statics are gone (from its exit handler, or
// on a thread of its own while the statics go) still finds it. The last
// reference deletes it; an unloaded module leaves nothing behind.
class IdleUpdate_Qor_Handler : public Steinberg::FObject
{
public:
    OBJ_METHODS(IdleUpdate_Qor_Handler, FObject)

    static constexpr unsigned TickMilliseconds = 33;

    // Null once the SDK's singletons are torn down. Restarts the timer when an
    // earlier platform tear-down stopped it.
    static IdleUpdate_Qor_Handler* instance();

    // Starts the timer again when a platform tear-down stopped it.
    void keepTicking();
    void onTimer();
    bool hasTimer() const { return timer != nullptr; }

private:
    IdleUpdate_Qor_Handler();
    ~IdleUpdate_Qor_Handler() override;

    void startTimer();
    void stopTimer();
    static void tick();
    static void stopOnPlatformExit();

    VSTGUI::CVSTGUITimer* timer = nullptr;
    // The SDK's update handler, kept as long as the editors keep this.
    Steinberg::IPtr<Steinberg::UpdateHandler> updates;
};
} // namespace Brelvik
