/*
 * Answers the processor's questions about the host by forwarding them to the VST 2.4 plug-in
 * wrapper it was built with. When that wrapper is null it reports no transport, refuses messages
 * and reports stereo on both sides.
 */
#include "QorVST24MasterAudioEffect.h"

#include "QorKestrinController.h"
#include "QorVST24EffectWrapper.h"

#include <cstring>

namespace Brelvik
{
namespace
{
constexpr VstInt32 kTimeInfoRequest =
    kVstNanosValid | kVstPpqPosValid | kVstTempoValid | kVstBarsValid | kVstTimeSigValid;
constexpr size_t kMaxControllerMessageBytes = 1024;
} // namespace

VstTimeInfo* QorVST24MasterAudioEffect::getTimeInfo()
{
    if (!plugin) return nullptr;
    const VstTimeInfo* host = plugin->getTimeInfo(kTimeInfoRequest);
    if (!host) return nullptr;
    // The returned pointer points at this object's own copy, which the next call overwrites.
    std::memcpy(&timeInfo, host, sizeof timeInfo);
    return &timeInfo;
}

bool QorVST24MasterAudioEffect::sendMessageToController(const void* data, size_t size)
{
    // Messages over 1024 bytes, or a size with no data, are refused before the controller is
    // looked up.
    if (!plugin || size > kMaxControllerMessageBytes || (size > 0 && !data)) return false;
    QorKestrinController* controller = plugin->getProductController();
    if (!controller) return false;
    controller->receiveMessage(data, size);
    return true;
}

bool QorVST24MasterAudioEffect::isInputStereo()
{
    return plugin ? plugin->isInputStereo() : true;
}

bool QorVST24MasterAudioEffect::isOutputStereo()
{
    return plugin ? plugin->isOutputStereo() : true;
}

} // namespace Brelvik
