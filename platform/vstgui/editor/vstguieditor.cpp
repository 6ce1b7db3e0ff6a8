/*
 * Implements the plug-in view for editors embedded as X11 windows. Attaching plugs the host's run
 * loop into the X11 layer when one is offered, opens the subclass's frame, then starts the idle
 * timer; removing undoes these steps in reverse. The timer targets the editor itself, so each tick
 * arrives in notify and drives the frame's idle. Host key and wheel calls are turned into toolkit
 * key codes and window-pixel points and passed to the frame's platform handlers.
 */
#include "vstguieditor.h"

#include "hostrunloop.h"

#include "vstgui/cview.h"
#include "vstgui/x11/runloop.h"
#include "vstgui/x11/runlooptimers.h"

#include <cstring>

namespace Steinberg
{
namespace Vst
{

namespace
{

constexpr uint32_t kDefaultIdleRateMs = 100;

// The host's key record uses the same virtual-key numbers and modifier bits as the toolkit's
// (both descend from the VST 2 key codes); letters arrive as typed and are matched lower-case.
VSTGUI::VstKeyCode toKeyCode(char16 key, int16 keyMsg, int16 modifiers)
{
    VSTGUI::VstKeyCode code;
    // Only ASCII capitals are folded: 'Q' (81) becomes 'q' (113); every other character passes
    // unchanged.
    code.character = (key >= 'A' && key <= 'Z') ? key - 'A' + 'a' : key;
    // Key messages outside 1..255 become 0.
    code.virt = (keyMsg > 0 && keyMsg < 256) ? static_cast<unsigned char>(keyMsg) : 0;
    // Only the low four modifier bits are kept; for example 0x13 becomes 0x03.
    code.modifier = static_cast<unsigned char>(modifiers & 0x0F);
    return code;
}

} // namespace

// The timer is created stopped with this editor as its target; it starts only once attached has
// opened the frame.
VSTGUIEditor::VSTGUIEditor(EditController* controller, ViewRect* size)
    : EditorView(controller, size),
      timer(new VSTGUI::CVSTGUITimer(static_cast<VSTGUI::CBaseObject*>(this), kDefaultIdleRateMs,
                                     false))
{
    // Timers that editors and their helpers start from here on tick on the run loop: the
    // host's once it attaches a view, the editor idle's pump where there is none.
    VSTGUI::X11::useRunLoopTimers();
}

VSTGUIEditor::~VSTGUIEditor()
{
    // Stopped before forget so no backend keeps a registration for the timer while it is released.
    timer->stop();
    timer->forget();
    // Covers destruction while still attached, so the shared RunLoop keeps no pointer to the
    // HostRunLoop being destroyed.
    if (hostRunLoop) VSTGUI::X11::RunLoop::get().detachHost(hostRunLoop.get());
}

void VSTGUIEditor::setIdleRate(int32 millisec)
{
    // Zero and negative rates are ignored and the current interval stays.
    if (millisec > 0) timer->setFireTime(static_cast<uint32_t>(millisec));
}

tresult PLUGIN_API VSTGUIEditor::isPlatformTypeSupported(FIDString type)
{
    // A null type is rejected; only the X11 embed-window type is accepted.
    return (type && std::strcmp(type, kPlatformTypeX11EmbedWindowID) == 0) ? kResultTrue
                                                                           : kResultFalse;
}

tresult PLUGIN_API VSTGUIEditor::attached(void* parent, FIDString type)
{
    // A second attach without a removal in between is refused.
    if (isPlatformTypeSupported(type) != kResultTrue || isAttached()) return kResultFalse;

    // Registered before the window opens, so its connection and our timer go to the host.
    if (IPtr<Linux::IRunLoop> loop = HostRunLoop::query(plugFrame))
    {
        hostRunLoop = std::make_unique<HostRunLoop>(loop);
        VSTGUI::X11::RunLoop::get().attachHost(hostRunLoop.get());
    }
    // If the subclass cannot open, the host loop is detached again so the X11 layer keeps no
    // pointer to the HostRunLoop about to be reset.
    if (!open(parent, VSTGUI::PlatformType::kX11EmbedWindowID))
    {
        if (hostRunLoop) VSTGUI::X11::RunLoop::get().detachHost(hostRunLoop.get());
        hostRunLoop.reset();
        return kResultFalse;
    }
    // Started only after a successful open, so ticks always find a frame to idle.
    timer->start();
    return EditorView::attached(parent, type);
}

tresult PLUGIN_API VSTGUIEditor::removed()
{
    if (!isAttached()) return kResultFalse;
    // Mirrors attached in reverse: the timer stops, the frame closes, then the host loop is
    // detached, so nothing ticks on a loop that is gone.
    timer->stop();
    close();
    if (hostRunLoop) VSTGUI::X11::RunLoop::get().detachHost(hostRunLoop.get());
    hostRunLoop.reset();
    return EditorView::removed();
}

tresult PLUGIN_API VSTGUIEditor::onSize(ViewRect* newSize)
{
    if (!newSize) return kInvalidArgument;
    // Only width and height reach the frame; the host's rect position is not used here.
    if (frame) frame->setSize(newSize->getWidth(), newSize->getHeight());
    return EditorView::onSize(newSize);
}

tresult PLUGIN_API VSTGUIEditor::onKeyDown(char16 key, int16 keyMsg, int16 modifiers)
{
    if (!frame) return kResultFalse;
    VSTGUI::VstKeyCode code = toKeyCode(key, keyMsg, modifiers);
    // The frame answers -1 for an unhandled key; any other value reports the key as used.
    return frame->platformOnKeyDown(code) != -1 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API VSTGUIEditor::onKeyUp(char16 key, int16 keyMsg, int16 modifiers)
{
    if (!frame) return kResultFalse;
    VSTGUI::VstKeyCode code = toKeyCode(key, keyMsg, modifiers);
    return frame->platformOnKeyUp(code) != -1 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API VSTGUIEditor::onWheel(float distance)
{
    if (!frame) return kResultFalse;
    VSTGUI::CPoint where;
    // The host's wheel call carries no position, so the frame's current mouse location is used.
    frame->getCurrentMouseLocation(where);
    frame->getTransform().transform(where); // logical back to window pixels
    return frame->platformOnMouseWheel(where, VSTGUI::kMouseWheelAxisY, distance,
                                       frame->getCurrentMouseButtons())
               ? kResultTrue
               : kResultFalse;
}

void VSTGUIEditor::beginEdit(int32_t index)
{
    if (controller) controller->beginEdit(static_cast<ParamID>(index));
}

void VSTGUIEditor::endEdit(int32_t index)
{
    if (controller) controller->endEdit(static_cast<ParamID>(index));
}

int32_t VSTGUIEditor::getKnobMode() const
{
    // The knob mode is the host's setting held by EditController, not a per-editor value.
    return EditController::getHostKnobMode();
}

VSTGUI::CMessageResult VSTGUIEditor::notify(VSTGUI::CBaseObject* sender,
                                            VSTGUI::IdStringPtr message)
{
    // A pointer match is tried first, then a string compare for an equal message from elsewhere; a
    // null message is answered as unknown.
    if (message != VSTGUI::kMsgTimer && (!message || std::strcmp(message, VSTGUI::kMsgTimer) != 0))
        return VSTGUI::kMessageUnknown;
    (void)sender;
    // The tick is reported as notified even when there is no frame to idle.
    if (frame && !VSTGUI::CView::kDirtyCallAlwaysOnMainThread) frame->idle();
    return VSTGUI::kMessageNotified;
}

} // namespace Vst
} // namespace Steinberg
