// One deliverable's binding linked into the host program with the module's
// own entry points, as the binding tests link it; the build says which.

#include "ExitHost.h"

#if defined(QOR_EXIT_LINKED_VST3)
#include "pluginterfaces/base/ipluginbase.h"
// The binding's entry points are resolved at link time instead of from a loaded library.
extern "C" bool ModuleEntry(void*);
extern "C" bool ModuleExit();
extern "C" Steinberg::IPluginFactory* GetPluginFactory();
constexpr const char* kLinkedKind = "vst3";
#elif defined(QOR_EXIT_LINKED_VST2)
#include "QorVST24EffectWrapper.h"
// What VSTPluginMain does; its source also names a symbol main.
AEffect* makeEffect(audioMasterCallback audioMaster)
{
    // Only the wrapper's AEffect is handed on; the wrapper is not deleted here.
    return (new Brelvik::QorVST24EffectWrapper(audioMaster))->getAeffect();
}
constexpr const char* kLinkedKind = "vst2";
#elif defined(QOR_EXIT_LINKED_AAX)
#include "AAX_IEffect.h"
#include "AaxHost.h"
extern "C" AAX_Result ACFStartup(AAX_IHostServices*);
extern "C" AAX_Result ACFRegisterPlugin(AAX_IHostServices*, AAX_ICollection**);
extern "C" AAX_Result ACFShutdown();
constexpr const char* kLinkedKind = "aax";
#else
#error "say which binding is linked in"
#endif

namespace QorExitHost
{

// The path is unused, since nothing is loaded.
std::unique_ptr<HeldPlugin> holdPlugin(const std::string& kind, const std::string&,
                                       XTestDisplay& display, EditorAtExit editor,
                                       std::string& error)
{
    // The kind must match the build: a host built with QOR_EXIT_LINKED_VST2 and asked for "vst3"
    // returns null with this error.
    if (kind != kLinkedKind)
    {
        error = "this host links in the " + std::string(kLinkedKind) + " binding only";
        return nullptr;
    }
#if defined(QOR_EXIT_LINKED_VST3)
    // A null library marks the module as linked in rather than loaded.
    return holdVst3({nullptr, &ModuleEntry, &GetPluginFactory, &ModuleExit}, display, editor,
                    error);
#elif defined(QOR_EXIT_LINKED_VST2)
    return holdVst2({nullptr, &makeEffect}, display, editor, error);
#else
    auto module = std::make_unique<AaxTestHost::Module>();
    // If registration fails, null is returned before holdAax, so nothing is held until exit.
    if (!module->registerLinked(ACFStartup, ACFRegisterPlugin, ACFShutdown))
    {
        error = "the linked entry points registered nothing";
        return nullptr;
    }
    return holdAax(std::move(module), display, editor, error);
#endif
}

} // namespace QorExitHost
