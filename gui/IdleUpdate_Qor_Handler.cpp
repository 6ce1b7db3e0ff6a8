#include "IdleUpdate_Qor_Handler.h"

#include "GuiDeliverable.h"
#include "OpenEditorList.h"
#include "QorMasterGraphicalEngine.h"

#include "base/source/updatehandler.h"
#include "vstgui/cview.h"
#include "vstgui/cvstguitimer.h"
#include "vstgui/vstguiinit.h"

namespace Brelvik
{
namespace
{
Steinberg::FObject* handler = nullptr;
// A timer whose clock may already be gone at static teardown is kept here
// rather than stopped on a dead clock.
VSTGUI::CVSTGUITimer* abandonedTimer = nullptr;
} // namespace

IdleUpdate_Qor_Handler* IdleUpdate_Qor_Handler::instance()
{
    if (!handler)
    {
        if (Steinberg::Singleton::isTerminated()) return nullptr;
        // Made outside the registration lock, which its own creation takes.
        Steinberg::UpdateHandler::instance();
        Steinberg::Singleton::lockRegister();
        if (!handler)
        {
            handler = new IdleUpdate_Qor_Handler;
            VSTGUI::CView::kDirtyCallAlwaysOnMainThread =
                getGuiDeliverable() == GuiDeliverable::Aax;
            Steinberg::Singleton::registerInstance(&handler);
        }
        Steinberg::Singleton::unlockRegister();
    }
    auto* self = static_cast<IdleUpdate_Qor_Handler*>(handler);
    if (!self->timer) self->startTimer();
    return self;
}

IdleUpdate_Qor_Handler::~IdleUpdate_Qor_Handler()
{
    if (Steinberg::Singleton::isTerminated())
    {
        abandonedTimer = timer;
        timer = nullptr;
    }
    stopTimer();
}

void IdleUpdate_Qor_Handler::startTimer()
{
    auto* made = new VSTGUI::CVSTGUITimer([this](VSTGUI::CVSTGUITimer*) { onTimer(); },
                                          TickMilliseconds, true);
    if (!made->isRunning())
    {
        made->forget();
        return;
    }
    timer = made;
    // The platform's tear-down takes the clock away: the timer goes first.
    VSTGUI::addExitHandler(&IdleUpdate_Qor_Handler::stopOnPlatformExit);
}

void IdleUpdate_Qor_Handler::stopTimer()
{
    if (!timer) return;
    timer->stop();
    timer->forget();
    timer = nullptr;
}

void IdleUpdate_Qor_Handler::stopOnPlatformExit()
{
    if (handler) static_cast<IdleUpdate_Qor_Handler*>(handler)->stopTimer();
    // The clock is still there now: a timer left behind by an earlier static teardown stops.
    if (abandonedTimer)
    {
        abandonedTimer->stop();
        abandonedTimer->forget();
        abandonedTimer = nullptr;
    }
}

void IdleUpdate_Qor_Handler::onTimer()
{
    if (Steinberg::UpdateHandler* updates = Steinberg::UpdateHandler::instance(false))
        updates->triggerDeferedUpdates();
    if (getGuiDeliverable() != GuiDeliverable::Aax) return;
    // The list is read afresh after each idle: an editor may open or close in it.
    for (int i = 0; i < OpenEditorList::size(); ++i)
        if (QorMasterGraphicalEngine* editor = OpenEditorList::at(i)) editor->idle();
}
} // namespace Brelvik
