// An AAX round: the bundle loaded and registered, one stereo instance with
// its GUI object, the GUI handed a host window and woken by the host's timer.

#include "ReloadHost.h"

#include "AAX_IEffectGUI.h"
#include "AaxHost.h"
#include "HostViewContainer.h"

#include <memory>

namespace QorReloadHost
{

// On success the container is returned still attached to the GUI, and the caller must detach it
// before the container is destroyed; on any failure the GUI is detached here and null comes back
// with error set.
std::unique_ptr<AaxTestHost::HostViewContainer>
openAaxEditor(AAX_IEffectGUI& gui, XTestDisplay& display, std::string& error)
{
    AAX_Point size{0.0f, 0.0f};
    gui.GetViewSize(&size);
    const int width = static_cast<int>(size.horz);
    const int height = static_cast<int>(size.vert);
    const xcb_window_t window = display.createHostWindow(width, height);
    display.sync();
    auto container = std::make_unique<AaxTestHost::HostViewContainer>(window);
    if (gui.SetViewContainer(container.get()) != AAX_SUCCESS)
        error = "the GUI refused the host's window";
    else if (!hasChildWindow(display, window))
        error = "the editor opened no window of its own on the host's window";
    // The host's GUI timer alone drives the editor.
    else if (!waitUntilPainted(display, window, width, height, [&] { gui.TimerWakeup(); }))
        error = "the editor never painted its window";
    else
        return container;
    // Every failure branch reaches this, including a refused SetViewContainer, so the GUI never
    // keeps a pointer to the container destroyed on return.
    gui.SetViewContainer(nullptr);
    return nullptr;
}

bool openAndCloseAaxEditor(AAX_IEffectGUI& gui, XTestDisplay& display, std::string& error)
{
    const auto container = openAaxEditor(gui, display, error);
    if (!container) return false;
    // Detaches before the container goes at the end of this scope.
    gui.SetViewContainer(nullptr);
    return true;
}

bool aaxRound(const std::string& bundlePath, XTestDisplay& display, std::string& error)
{
    AaxTestHost::Module module;
    if (!module.loadBundle(bundlePath, &error)) return false;
    AaxTestHost::Instance instance(module, AAX_FourCC("Qoks"));
    auto createGui = reinterpret_cast<AAX_CCreateEffectGUIProc>(
        module.effect() ? module.effect()->GetProcPtr(kAAX_ProcPtrID_Create_EffectGUI) : nullptr);
    if (!instance.ok() || !createGui)
    {
        error = "no instance with a GUI object";
        return false;
    }
    std::unique_ptr<AAX_IEffectGUI> gui(createGui());
    // Uninitialize follows whether or not the editor opened; gui is declared after instance and
    // module, so it is destroyed before them.
    gui->Initialize(&instance, instance.parameters);
    const bool ok = openAndCloseAaxEditor(*gui, display, error);
    gui->Uninitialize();
    return ok;
}

} // namespace QorReloadHost
