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
// The module's reference, in the SDK's singleton registry.
Steinberg::FObject* handler = nullptr;
// The handler while it exists, whoever holds it.
IdleUpdate_Qor_Handler* living = nullptr;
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
    self->keepTicking();
    return self;
}

IdleUpdate_Qor_Handler::IdleUpdate_Qor_Handler()
    : updates(Steinberg::UpdateHandler::instance(false))
{
    living = this;
}

IdleUpdate_Qor_Handler::~IdleUpdate_Qor_Handler()
{
    living = nullptr;
    if (Steinberg::Singleton::isTerminated())
    {
        abandonedTimer = timer;
        timer = nullptr;
    }
    stopTimer();
}

void IdleUpdate_Qor_Handler::keepTicking()
{
    if (!timer) startTimer();
}

void IdleUpdate_Qor_Handler::startTimer()
{
    // The timer finds the handler afresh on each tick: an abandoned one then
    // ticks nothing.
    auto* made =
        new VSTGUI::CVSTGUITimer([](VSTGUI::CVSTGUITimer*) { tick(); }, TickMilliseconds, true);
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

void IdleUpdate_Qor_Handler::tick()
{
    if (living) living->onTimer();
}

void IdleUpdate_Qor_Handler::stopOnPlatformExit()
{
    // The living handler, not the registry's: editors may still hold it after
    // the SDK's singletons let it go.
    if (living) living->stopTimer();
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
    if (updates) updates->triggerDeferedUpdates();
    if (getGuiDeliverable() != GuiDeliverable::Aax) return;
    // The list is read afresh after each idle: an editor may open or close in it.
    for (int i = 0; i < OpenEditorList::size(); ++i)
        if (QorMasterGraphicalEngine* editor = OpenEditorList::at(i)) editor->idle();
}
} // namespace Brelvik
