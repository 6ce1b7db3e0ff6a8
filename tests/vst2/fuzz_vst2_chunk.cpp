// Host chunks through the VST 2.4 dispatcher of a live instance: the host's
// bytes are never written, a refused chunk changes nothing the host can see,
// and an accepted one leaves a whole state to save.

#include "PrivateHome.h"
#include "QorVST24EffectWrapper.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
VstIntPtr quietHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
{
    return opcode == audioMasterVersion ? kVstVersion : 0;
}

AEffect* gEffect = nullptr;

VstIntPtr dispatch(VstInt32 opcode, VstIntPtr value = 0, void* ptr = nullptr)
{
    return gEffect->dispatcher(gEffect, opcode, 0, value, ptr, 0.0f);
}

std::vector<uint8_t> savedChunk()
{
    void* data = nullptr;
    const VstIntPtr size = dispatch(effGetChunk, 0, &data);
    if (size <= 0 || !data) return {};
    return std::vector<uint8_t>(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

std::vector<float> hostValues()
{
    std::vector<float> values;
    for (VstInt32 i = 0; i < 10; ++i)
        values.push_back(gEffect->getParameter(gEffect, i));
    return values;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The preset model works under HOME: keep it away from the user's.
    usePrivateHome();
    gEffect = (new Brelvik::QorVST24EffectWrapper(quietHost))->getAeffect();
    dispatch(effSetSampleRate);
    dispatch(effMainsChanged, 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exact-size copy, so any read past the host's bytes is caught.
    std::vector<uint8_t> bytes(data, data + size);
    const std::vector<uint8_t> original = bytes;
    const std::vector<uint8_t> chunkBefore = savedChunk();
    const std::vector<float> valuesBefore = hostValues();

    const VstIntPtr result =
        dispatch(effSetChunk, static_cast<VstIntPtr>(bytes.size()), bytes.data());
    if (bytes != original) std::abort();
    if (result != 0 && result != -1) std::abort();
    if (result == -1 && (savedChunk() != chunkBefore || hostValues() != valuesBefore)) std::abort();
    if (savedChunk().size() != 1737) std::abort();

    // The processor takes what was loaded at its next block.
    float left[16] = {}, right[16] = {};
    float* channels[2] = {left, right};
    gEffect->processReplacing(gEffect, channels, channels, 16);
    return 0;
}
