#pragma once
// One VST 2.4 plug-in instance: plays processor and controller at once. It
// owns the product processor and controller with their host adapters; host
// parameters are the product indices 0 to 9, values travel through the
// instance's value cache, the state is the product chunk and the single
// program shows the preset model's current name.

#include "AudioEffectX.h"
#include "ParameterValueCache.h"
#include "ProcessorMessageQueue.h"

#include <atomic>
#include <thread>

class QorBaseAudioProcessor;
class QorKestrinController;
class QorMasterGraphicalEngine;
struct PresetBarModel;

namespace Brelvik
{

class QorVST24MasterAudioEffect;
class QorVST24MasterController;

constexpr VstInt32 kHostParameterCount = 10;
constexpr VstInt32 kVendorVersion = 0x00010001;
constexpr char kEffectName[] = "Qor Kestrin";
constexpr char kProductString[] = "Qor Kestrin - 31 band spectrum analyzer";
// A state above this size is not ours; the product's is 1737 bytes.
constexpr VstInt32 kMaxChunkBytes = 256 * 1024;
// The highest notification index that travels the parameter path.
constexpr int kLastNotificationIndex = 154;

class QorVST24EffectWrapper : public AudioEffectX
{
public:
    explicit QorVST24EffectWrapper(audioMasterCallback audioMaster);
    ~QorVST24EffectWrapper() override;

    VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                         float opt) override;

    void setProgram(VstInt32) override {}
    VstInt32 getProgram() override { return 0; }
    void setProgramName(char* name) override;
    void getProgramName(char* name) override;
    bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) override;

    void getParameterDisplay(VstInt32 index, char* text) override;
    void getParameterName(VstInt32 index, char* text) override;
    bool canParameterBeAutomated(VstInt32 index) override;
    bool getParameterProperties(VstInt32 index, VstParameterProperties* properties) override;
    void setParameter(VstInt32 index, float value) override;
    float getParameter(VstInt32 index) override;

    void setSampleRate(float rate) override;
    void suspend() override;
    void resume() override;

    VstInt32 getChunk(void** data, bool isPreset) override;
    VstInt32 setChunk(void* data, VstInt32 byteSize, bool isPreset) override;

    bool setSpeakerArrangement(VstSpeakerArrangement* input,
                               VstSpeakerArrangement* output) override;
    bool getEffectName(char* name) override;
    bool getVendorString(char* text) override;
    bool getProductString(char* text) override;
    VstInt32 getVendorVersion() override { return kVendorVersion; }

    void processReplacing(float** inputs, float** outputs, VstInt32 frames) override;
    void processDoubleReplacing(double** inputs, double** outputs, VstInt32 frames) override;

    // The editor push: changed values, meters and a pending refresh go to
    // the product controller (and the editor view, when one exists); then
    // the product controller idles. User-interface thread.
    void updateEditor();

    // Product edits that arrive while the plug-in's own setParameter runs.
    void storeProductValue(int index, double value);
    // Sends a product edit on to the preset model and the editor view.
    void notifyProductSide(int index, double value);
    // Queues a message for the processor; false when it cannot be delivered.
    bool postToProcessor(const void* data, size_t size);
    // Tells the host that the plug-in's state changed without a parameter edit.
    void tellHostStateChanged();

    QorBaseAudioProcessor* getProductProcessor() { return productProcessor; }
    QorKestrinController* getProductController() { return productController; }
    QorVST24MasterController* getMasterController() { return masterController; }
    QorVST24MasterAudioEffect* getMasterAudioEffect() { return masterAudioEffect; }
    PresetBarModel* getPresetBarModel() { return presetBarModel; }
    const ParameterValueCache& getValueCache() const { return cache; }
    bool isInputStereo() const { return inputStereo; }
    bool isOutputStereo() const { return outputStereo; }

private:
    template <typename Sample>
    void processBlock(Sample** inputs, Sample** outputs, VstInt32 frames);
    void applyPendingToProcessor();
    void publishOutputs();
    // What a host edit does on the product side: the product controller,
    // the preset model and the view. User-interface thread only.
    void forwardHostEdit(int index, float value);
    // Host edits that came from another thread, handed over now.
    void forwardDeferredHostEdits();
    bool onUserInterfaceThread() const;
    // The open editor's engine, or null while the editor has no view.
    QorMasterGraphicalEngine* editorView() const;

    char programName[24];
    bool inputStereo = true;
    bool outputStereo = true;
    QorBaseAudioProcessor* productProcessor = nullptr;
    QorVST24MasterAudioEffect* masterAudioEffect = nullptr;
    QorKestrinController* productController = nullptr;
    QorVST24MasterController* masterController = nullptr;
    PresetBarModel* presetBarModel = nullptr;
    ParameterValueCache cache;
    ProcessorMessageQueue toProcessor;
    // Set from resume until suspend (and by any block): messages then wait
    // for the audio thread instead of reaching the processor at once.
    std::atomic<bool> processing{false};
    // The processor's outputs after the last block, for the editor idle.
    std::atomic<double> outputValues[kParameterCount];
    std::atomic<bool> outputAvailable[kParameterCount];
    // The thread that made the instance and runs the host's editor and state
    // calls: the product controller and the preset model live there.
    std::atomic<std::thread::id> userInterfaceThread;
};

} // namespace Brelvik
