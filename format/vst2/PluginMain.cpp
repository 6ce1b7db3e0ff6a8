// The entry function a VST 2.4 host looks up after loading the module, under
// its current name and under the older name "main".

#include "QorVST24EffectWrapper.h"

#include <new>

namespace
{
AEffect* createEffect(audioMasterCallback audioMaster)
{
    if (!audioMaster) return nullptr;
    if (audioMaster(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) return nullptr;
    auto* plugin = new (std::nothrow) Brelvik::QorVST24EffectWrapper(audioMaster);
    return plugin ? plugin->getAeffect() : nullptr;
}
} // namespace

extern "C" __attribute__((visibility("default"))) AEffect*
VSTPluginMain(audioMasterCallback audioMaster)
{
    return createEffect(audioMaster);
}

// A C++ function may not be called main, so the older name is given to the
// symbol alone.
extern "C" __attribute__((visibility("default"))) AEffect*
qorVstLegacyMain(audioMasterCallback audioMaster) asm("main");

AEffect* qorVstLegacyMain(audioMasterCallback audioMaster)
{
    return createEffect(audioMaster);
}
