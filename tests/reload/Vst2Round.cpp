// A VST 2.4 round: the module loaded as Linux hosts load it, one effect, its
// editor opened on a host window and idled until it paints.

#include "ReloadHost.h"

#include "Vst2Abi.h"

#include <dlfcn.h>

namespace QorReloadHost
{

// Answers only the version and a 48000 Hz sample rate; every other request gets 0.
VstIntPtr vst2HostCallback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
{
    switch (opcode)
    {
    case audioMasterVersion:
        return kVstVersion;
    case audioMasterGetSampleRate:
        return 48000;
    default:
        return 0;
    }
}

bool openVst2Editor(AEffect* effect, XTestDisplay& display, std::string& error,
                    xcb_window_t* shownOn)
{
    auto dispatch = [effect](VstInt32 opcode, VstIntPtr value = 0, void* ptr = nullptr)
    { return effect->dispatcher(effect, opcode, 0, value, ptr, 0.0f); };
    ERect* rect = nullptr;
    // The editor counts as present only when the opcode returns 1 and sets the rectangle pointer.
    if (dispatch(effEditGetRect, 0, &rect) != 1 || !rect)
    {
        error = "no editor rectangle";
        return false;
    }
    // The host window takes the editor's rectangle size; for example, left 0 and right 400 give a
    // width of 400.
    const int width = rect->right - rect->left;
    const int height = rect->bottom - rect->top;
    const xcb_window_t window = display.createHostWindow(width, height);
    // The sync makes the window exist on the server before its id is handed to the plug-in.
    display.sync();
    // On Linux the host hands over its X11 window id in place of a pointer.
    if (dispatch(effEditOpen, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(window))) != 1)
    {
        error = "the editor did not open on the host's window";
        return false;
    }
    const bool painted =
        waitUntilPainted(display, window, width, height, [&] { dispatch(effEditIdle); });
    // The window id is given back before painted is checked, so the caller receives it on failure
    // too.
    if (shownOn) *shownOn = window;
    if (painted) return true;
    error = "the editor never painted its window";
    dispatch(effEditClose);
    return false;
}

bool openAndCloseVst2Editor(AEffect* effect, XTestDisplay& display, std::string& error)
{
    // Closing happens only after a successful open, since openVst2Editor already closes the editor
    // when it fails to paint.
    if (!openVst2Editor(effect, display, error)) return false;
    effect->dispatcher(effect, effEditClose, 0, 0, nullptr, 0.0f);
    return true;
}

bool vst2Round(const std::string& modulePath, XTestDisplay& display, std::string& error)
{
    void* library = dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
    {
        const char* reason = dlerror();
        error = reason ? reason : "dlopen failed";
        return false;
    }
    auto entry = reinterpret_cast<AEffect* (*)(audioMasterCallback)>(dlsym(library, "VSTPluginMain"));
    AEffect* effect = entry ? entry(&vst2HostCallback) : nullptr;
    bool ok = false;
    // The effect is opened, set to 48 kHz and switched on before its editor opens, then switched
    // off and closed whether or not the editor passed.
    if (!effect)
        error = "VSTPluginMain gave no effect";
    else
    {
        effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
        effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, 48000.0f);
        effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.0f);
        ok = openAndCloseVst2Editor(effect, display, error);
        effect->dispatcher(effect, effMainsChanged, 0, 0, nullptr, 0.0f);
        effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    }
    // The library is closed on every path that loaded it, so the module's only reference is gone
    // when the round returns.
    dlclose(library);
    return ok;
}

} // namespace QorReloadHost
