// Host chunks through the VST 2.4 dispatcher of a live instance: the host's
// bytes are never written; a refused chunk (-1) calls the host for nothing
// and leaves what the plug-in saves, what the host reads and what the
// processor runs as they were; an accepted one (0) leaves the three
// agreeing. Anything else aborts, so that libFuzzer reports it.

#include "ParameterTable.h"
#include "PrivateHome.h"
#include "ProcessorRuns.h"
#include "ProductStateBytes.h"
#include "QorKestrinEffect.h"
#include "QorVST24EffectWrapper.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
// The host answers nothing but its version, and counts what it is asked.
int gHostCalls = 0;

VstIntPtr quietHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
{
    ++gHostCalls;
    return opcode == audioMasterVersion ? kVstVersion : 0;
}

AEffect* gEffect = nullptr;
Brelvik::QorVST24EffectWrapper* gWrapper = nullptr;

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

// After a block, so that the processor has taken what it was handed.
QorTestSupport::ProcessorRuns processorRuns()
{
    float left[16] = {}, right[16] = {};
    float* channels[2] = {left, right};
    gEffect->processReplacing(gEffect, channels, channels, 16);
    return QorTestSupport::runsOf(*static_cast<QorKestrinEffect*>(gWrapper->getProductProcessor()));
}

// The host reads what the plug-in saves, and the processor runs it.
bool agree(const std::vector<uint8_t>& saved, const std::vector<float>& v,
           const QorTestSupport::ProcessorRuns& runs)
{
    const QorTestSupport::SavedState next = QorTestSupport::readSavedState(saved);
    if (!next.valid || v[kParamIn] != static_cast<float>(next.in) ||
        v[kParamChannel] != static_cast<float>(next.channel))
        return false;
    for (int index : {kParamPeak, kParamRms, kParamZeroDbRef, kParamRange, kParamPeakHold})
        if (v[static_cast<size_t>(index)] != next.values[index]) return false;
    return runs == QorTestSupport::runsFor(v[kParamIn], v[kParamChannel], v[kParamZeroDbRef],
                                           v[kParamPeakHold]);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The preset model works under HOME: keep it away from the user's.
    usePrivateHome();
    gWrapper = new Brelvik::QorVST24EffectWrapper(quietHost);
    gEffect = gWrapper->getAeffect();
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
    const QorTestSupport::ProcessorRuns runsBefore = processorRuns();

    gHostCalls = 0;
    const VstIntPtr result =
        dispatch(effSetChunk, static_cast<VstIntPtr>(bytes.size()), bytes.data());
    const int hostCalls = gHostCalls;
    if (bytes != original) std::abort();
    const std::vector<uint8_t> chunkAfter = savedChunk();
    const std::vector<float> valuesAfter = hostValues();
    const QorTestSupport::ProcessorRuns runsAfter = processorRuns();
    if (result == -1)
    {
        if (hostCalls != 0 || chunkAfter != chunkBefore || valuesAfter != valuesBefore ||
            runsAfter != runsBefore)
            std::abort();
    }
    else if (result != 0 || !agree(chunkAfter, valuesAfter, runsAfter))
    {
        std::abort();
    }
    return 0;
}
