/*
 * Gives the product processor the host's transport in the VST 2.4 time-info layout, and a path for
 * its bytes to the controller. The effect wrapper sets the process context during each block and
 * clears it afterwards, so time info exists only inside a block.
 */
#include "QorVST3MasterAudioEffect.h"

#include "ConnectionMessage.h"
#include "MessageIds.h"
#include "QorVST3EffectWrapper.h"

#include "pluginterfaces/vst/ivstprocesscontext.h"

namespace Brelvik
{

VstTimeInfo* QorVST3MasterAudioEffect::getTimeInfo()
{
    // Outside a block there is no context, so the product gets null.
    if (!processContext) return nullptr;
    const Steinberg::Vst::ProcessContext& context = *processContext;
    // One struct is refilled on each call, and the returned pointer always refers to it.
    timeInfo.samplePos = static_cast<double>(context.projectTimeSamples);
    timeInfo.sampleRate = context.sampleRate;
    timeInfo.nanoSeconds = static_cast<double>(context.systemTime);
    timeInfo.ppqPos = context.projectTimeMusic;
    timeInfo.tempo = context.tempo;
    timeInfo.barStartPos = context.barPositionMusic;
    timeInfo.cycleStartPos = context.cycleStartMusic;
    timeInfo.cycleEndPos = context.cycleEndMusic;
    timeInfo.timeSigNumerator = context.timeSigNumerator;
    timeInfo.timeSigDenominator = context.timeSigDenominator;
    timeInfo.smpteOffset = context.smpteOffsetSubframes;
    timeInfo.smpteFrameRate = static_cast<int32_t>(context.frameRate.framesPerSecond);
    timeInfo.samplesToNextClock = context.samplesToNextClock;
    // The VST3 transport bits in use coincide with the VST 2.4 flags.
    timeInfo.flags = static_cast<int32_t>(context.state);
    return &timeInfo;
}

bool QorVST3MasterAudioEffect::sendMessageToController(const void* data, size_t size)
{
    // Without an owning effect wrapper, nothing is sent.
    if (!processor) return false;
    return sendBytesToPeer(*processor, kProcessorToControllerMessage, kProcessorToControllerData,
                           data, size);
}

} // namespace Brelvik
