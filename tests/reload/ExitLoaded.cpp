// The deliverables as hosts reach them: each module loaded with dlopen from
// the path it is installed at.

#include "ExitHost.h"

#include "AaxHost.h"
#include "HostModule.h"

#include <dlfcn.h>

namespace QorExitHost
{
namespace
{
// Loads with RTLD_NOW so that any unresolved symbol fails here rather than at its first call.
// RTLD_LOCAL keeps the module's symbols from resolving later loads. On failure it returns null and
// sets error from dlerror, or to "unknown" when dlerror gives nothing.
void* load(const std::string& file, std::string& error)
{
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
    {
        const char* reason = dlerror();
        error = "cannot load " + file + ": " + (reason ? reason : "unknown");
    }
    return library;
}

// Casts the looked-up symbol to the caller's function type; the result is null when the module
// does not export the name, and callers check it before use.
template <typename Function> Function entry(void* library, const char* name)
{
    return reinterpret_cast<Function>(dlsym(library, name));
}
} // namespace

std::unique_ptr<HeldPlugin> holdPlugin(const std::string& kind, const std::string& path,
                                       XTestDisplay& display, EditorAtExit editor,
                                       std::string& error)
{
    // AAX bundles go through the AAX host's own module loader, so the dlopen path below is never
    // taken for them.
    if (kind == "aax")
    {
        auto module = std::make_unique<AaxTestHost::Module>();
        if (!module->loadBundle(path, &error)) return nullptr;
        return holdAax(std::move(module), display, editor, error);
    }
    // A VST3 path names a bundle, so the shared object inside it is loaded; any other kind loads
    // the given path as it stands.
    const std::string file = kind == "vst3" ? QorTestHost::moduleFileOfBundle(path) : path;
    void* library = load(file, error);
    if (!library) return nullptr;
    if (kind == "vst3")
    {
        Vst3Module module{library, entry<bool (*)(void*)>(library, "ModuleEntry"),
                          entry<Steinberg::IPluginFactory* (*)()>(library, "GetPluginFactory"),
                          entry<bool (*)()>(library, "ModuleExit")};
        // All three entry points must exist before holdVst3 takes the handle; from then on the
        // held plug-in closes it, even when its start fails.
        if (module.moduleEntry && module.getFactory && module.moduleExit)
            return holdVst3(module, display, editor, error);
        error = "the module lacks its entry points";
    }
    else
    {
        Vst2Module module{library, entry<AEffect* (*)(audioMasterCallback)>(library, "VSTPluginMain")};
        if (module.pluginMain) return holdVst2(module, display, editor, error);
        error = "the module has no VSTPluginMain";
    }
    // Reached only when an entry point was missing, so no held plug-in owns the handle and it is
    // closed here.
    dlclose(library);
    return nullptr;
}

} // namespace QorExitHost
