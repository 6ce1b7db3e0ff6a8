/*
 * Registers the entry points linked into the test binary as one module, through the same host the
 * bundle tests use; it is never freed.
 */
#include "BindingSupport.h"

extern "C" AAX_Result ACFStartup(AAX_IHostServices*);
extern "C" AAX_Result ACFRegisterPlugin(AAX_IHostServices*, AAX_ICollection**);
extern "C" AAX_Result ACFShutdown();

namespace AaxTestHost
{

Module& linkedModule()
{
    static Module* module = []
    {
        auto* linked = new Module();
        linked->registerLinked(ACFStartup, ACFRegisterPlugin, ACFShutdown);
        return linked;
    }();
    return *module;
}

} // namespace AaxTestHost
