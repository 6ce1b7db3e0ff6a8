// Hands arbitrary bytes to an instance of our test host as either of its
// chunks; the first byte picks the chunk. A chunk the plug-in refuses leaves
// both chunks it saves, the values the host reads and what the processor
// runs as they were; one it takes leaves them agreeing (a controls chunk
// sets the host's values, not the product state). Anything else aborts, so
// that libFuzzer reports it.

#include "AaxStateSides.h"
#include "PrivateHome.h"

#include <cstdlib>
#include <vector>

extern "C" AAX_Result ACFStartup(AAX_IHostServices*);
extern "C" AAX_Result ACFRegisterPlugin(AAX_IHostServices*, AAX_ICollection**);
extern "C" AAX_Result ACFShutdown();

namespace
{
AaxTestHost::Instance* gInstance = nullptr;
// Whether the product state agrees with the host: no longer once a
// controls chunk loaded, again once a product state did.
bool gProductAgrees = true;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    usePrivateHome();
    static AaxTestHost::Module module;
    if (!module.registerLinked(ACFStartup, ACFRegisterPlugin, ACFShutdown)) std::abort();
    gInstance = new AaxTestHost::Instance(module, AAX_FourCC("Qoks"));
    if (!gInstance->ok()) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace AaxTestHost;
    if (size < 1 || size > 64 * 1024) return 0;
    const AAX_CTypeID id = data[0] & 1 ? kProductChunk : kControlsChunkId;
    const AaxSides before = sidesOf(*gInstance);
    const AAX_Result result =
        loadChunkData(*gInstance->parameters, id, std::vector<uint8_t>(data + 1, data + size));
    const AaxSides after = sidesOf(*gInstance);
    if (result != AAX_SUCCESS)
    {
        if (!(after == before)) std::abort();
        return 0;
    }
    gProductAgrees = id == kProductChunk || (gProductAgrees && after.product == before.product &&
                                             after.hostValues == before.hostValues);
    if (!disagreement(after, gProductAgrees).empty()) std::abort();
    return 0;
}
