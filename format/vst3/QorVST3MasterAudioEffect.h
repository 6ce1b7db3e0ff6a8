#pragma once
// The processor-side host contract of the VST3 deliverable: the block's
// transport in the VST 2.4 layout and messages to the controller.

#include "QorMasterAudioProcessor.h"

namespace Steinberg
{
namespace Vst
{
struct ProcessContext;
}
} // namespace Steinberg

namespace Brelvik
{

class QorVST3EffectWrapper;

class QorVST3MasterAudioEffect : public QorMasterAudioProcessor
{
public:
    explicit QorVST3MasterAudioEffect(QorVST3EffectWrapper* owner) : processor(owner) {}

    VstTimeInfo* getTimeInfo() override;
    bool sendMessageToController(const void* data, size_t size) override;
    // Valid only during the block that set it.
    virtual void setProcessContext(Steinberg::Vst::ProcessContext* context)
    {
        processContext = context;
    }

private:
    Steinberg::Vst::ProcessContext* processContext = nullptr;
    VstTimeInfo timeInfo = {};
    QorVST3EffectWrapper* processor;
};

} // namespace Brelvik
