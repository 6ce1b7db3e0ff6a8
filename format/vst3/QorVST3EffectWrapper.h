#pragma once
// The audio processor component of the VST3 deliverable: drives one product
// processor from the host's blocks, applies automation, reports the product's
// output parameters and a heartbeat, keeps the processor state stream and
// takes the controller's messages.

#include "AudioEffect.h"
#include "AudioThreadHandoff.h"
#include "DeliveredOutputs.h"
#include "ProcessorStateStream.h"
#include "QorBaseAudioProcessor.h"

#include <atomic>

namespace Brelvik
{

class OutputMailbox;
class QorVST3MasterAudioEffect;

// The read-only parameter that moves while blocks are processed.
constexpr int ProcessingParameterId = 120;
constexpr int BypassParameterId = 76;
constexpr int kMaxBusChannels = 24;

class QorVST3EffectWrapper : public Steinberg::Vst::AudioEffect
{
public:
    QorVST3EffectWrapper();
    ~QorVST3EffectWrapper() override;

    static Steinberg::FUnknown* createInstance(void* context);

    Steinberg::tresult PLUGIN_API initialize(Steinberg::FUnknown* context) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API setActive(Steinberg::TBool state) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API setupProcessing(Steinberg::Vst::ProcessSetup& setup)
        SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API canProcessSampleSize(Steinberg::int32 symbolicSampleSize)
        SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API setBusArrangements(Steinberg::Vst::SpeakerArrangement* inputs,
                                                     Steinberg::int32 numIns,
                                                     Steinberg::Vst::SpeakerArrangement* outputs,
                                                     Steinberg::int32 numOuts) SMTG_OVERRIDE;
    Steinberg::uint32 PLUGIN_API getLatencySamples() SMTG_OVERRIDE;
    Steinberg::uint32 PLUGIN_API getTailSamples() SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API process(Steinberg::Vst::ProcessData& data) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API setState(Steinberg::IBStream* stream) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API getState(Steinberg::IBStream* stream) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API notify(Steinberg::Vst::IMessage* message) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API connect(Steinberg::Vst::IConnectionPoint* other) SMTG_OVERRIDE;

    void clearChannelPointers();
    QorBaseAudioProcessor* getProductProcessor() const { return productProcessor; }
    // Whether the processor runs bypassed, for tests.
    bool isBypassed() const { return bypass.load(std::memory_order_relaxed) != 0; }

private:
    template <typename Sample>
    void renderBlock(Steinberg::Vst::ProcessData& data, const Sample** inputs, Sample** outputs);
    void applyInputParameterChanges(Steinberg::Vst::IParameterChanges* changes);
    // The product's outputs of this block, not a number where it gives none.
    void collectOutputs(double (&values)[DeliveredOutputs::kCount]);
    // To the host's output changes when it gives them, else to the mailbox.
    void publishOutputs(Steinberg::Vst::IParameterChanges* changes);
    void publishToHost(Steinberg::Vst::IParameterChanges* changes,
                       const double (&values)[DeliveredOutputs::kCount]);
    // Values and messages that arrived outside process, applied in the order
    // they came. Runs on the audio thread at the start of a block, or on the
    // main thread while the component is inactive.
    void applyPendingUpdates();
    void applyPendingValue(int slot, double value);
    // Runs and saves the values of a whole state: one from the host, or the
    // values the controller holds after a state it took, each checked whole
    // before it comes here.
    void takeValues(const double (&values)[kProcessorStateDoubles]);

    std::atomic<double> parameterCache[10];
    QorBaseAudioProcessor* productProcessor = nullptr;
    QorVST3MasterAudioEffect* masterAudioEffect = nullptr;
    std::atomic<Steinberg::int32> bypass{0};
    double heartbeat = 0.0;
    Steinberg::int32 inputChannels = 1;
    Steinberg::int32 outputChannels = 1;
    const float* inputs32[kMaxBusChannels];
    float* outputs32[kMaxBusChannels];
    const double* inputs64[kMaxBusChannels];
    double* outputs64[kMaxBusChannels];

    AudioThreadHandoff handoff;
    // Shared with the controller for hosts that take no output changes.
    OutputMailbox* outputMailbox = nullptr;
    bool active = false; // main thread only
};

} // namespace Brelvik
