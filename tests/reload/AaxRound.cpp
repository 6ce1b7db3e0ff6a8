// An AAX round: the bundle loaded and registered, one stereo instance with
// its GUI object, the GUI handed a host window and woken by the host's timer.

#include "ReloadHost.h"

#include "AAX_IEffectGUI.h"
#include "AaxHost.h"

#include <memory>

namespace QorReloadHost
{
namespace
{
class HostWindowContainer : public AAX_IViewContainer
{
public:
    explicit HostWindowContainer(xcb_window_t window) : window(window) {}
    int32_t GetType() override { return AAX_eViewContainer_Type_HWND; }
    // As the VST hosts on Linux do, the X11 window id in place of a pointer.
    void* GetPtr() override { return reinterpret_cast<void*>(static_cast<uintptr_t>(window)); }
    AAX_Result SetViewSize(AAX_Point&) override { return AAX_SUCCESS; }
    AAX_Result HandleParameterMouseDown(AAX_CParamID, uint32_t) override { return AAX_SUCCESS; }

private:
    xcb_window_t window;
};

bool openAndCloseEditor(const AaxTestHost::Module& module, XTestDisplay& display,
                        std::string& error)
{
    AaxTestHost::Instance instance(module, AAX_FourCC("Qoks"));
    auto createGui = reinterpret_cast<AAX_CCreateEffectGUIProc>(
        module.effect() ? module.effect()->GetProcPtr(kAAX_ProcPtrID_Create_EffectGUI) : nullptr);
    if (!instance.ok() || !createGui)
    {
        error = "no instance with a GUI object";
        return false;
    }
    std::unique_ptr<AAX_IEffectGUI> gui(createGui());
    gui->Initialize(&instance, instance.parameters);
    AAX_Point size{0.0f, 0.0f};
    gui->GetViewSize(&size);
    const int width = static_cast<int>(size.horz);
    const int height = static_cast<int>(size.vert);
    const xcb_window_t window = display.createHostWindow(width, height);
    display.sync();
    HostWindowContainer container(window);
    bool ok = false;
    if (gui->SetViewContainer(&container) != AAX_SUCCESS)
        error = "the GUI refused the host's window";
    else if (!hasChildWindow(display, window))
        error = "the editor opened no window of its own on the host's window";
    // The host's GUI timer alone drives the editor.
    else if (!(ok = waitUntilPainted(display, window, width, height,
                                     [&] { gui->TimerWakeup(); })))
        error = "the editor never painted its window";
    gui->SetViewContainer(nullptr);
    gui->Uninitialize();
    return ok;
}
} // namespace

bool aaxRound(const std::string& bundlePath, XTestDisplay& display, std::string& error)
{
    AaxTestHost::Module module;
    if (!module.loadBundle(bundlePath, &error)) return false;
    return openAndCloseEditor(module, display, error);
}

} // namespace QorReloadHost
