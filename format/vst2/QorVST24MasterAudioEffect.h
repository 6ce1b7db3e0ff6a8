#pragma once
// The processor-side host contract of the VST 2.4 deliverable: the host's
// transport, messages to the controller side of the same object and the
// speaker arrangement last accepted.

#include "QorMasterAudioProcessor.h"

namespace Brelvik
{

class QorVST24EffectWrapper;

class QorVST24MasterAudioEffect : public QorMasterAudioProcessor
{
public:
    explicit QorVST24MasterAudioEffect(QorVST24EffectWrapper* plugin) : plugin(plugin) {}

    VstTimeInfo* getTimeInfo() override;
    bool sendMessageToController(const void* data, size_t size) override;
    bool isInputStereo() override;
    bool isOutputStereo() override;

private:
    QorVST24EffectWrapper* plugin;
    VstTimeInfo timeInfo = {};
};

} // namespace Brelvik
