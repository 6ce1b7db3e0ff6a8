#pragma once
// One VST 2.4 plug-in instance: plays processor and controller at once. It
// owns the product processor and controller with their host adapters; host
// parameters are the product indices 0 to 9, values travel through the
// instance's value cache, the state is the product chunk and the single
// program shows the preset model's current name.
//
// The processor has one owner at a time: the host's calls that drive it (a
// block, switching on and off, a new sample rate), which a host never makes
// at once. The controller side only hands values and messages over; the
// owner takes them in without locking or allocating.

#include "AudioEffectX.h"
#include "HostCallOutbox.h"
#include "MessageRing.h"
#include "ParameterValueCache.h"
#include "PublicationSequence.h"
#include "PublishedName.h"
#include "SavedStates.h"
#include "StateLoadStaging.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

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
    // Both answer from copies, on any thread, without the controller-side
    // lock: a modal dialog may hold it for as long as it is open.
    void getProgramName(char* name) override;
    bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) override;
    // Under the controller-side lock, as its holder lets go.
    void keepProgramNameCurrent();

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
    // the product controller idles.
    void updateEditor();

    // What the controller side does with an edit (the product's own, or a
    // host edit being handed over): the value cache, the product controller,
    // the preset model and the view, at once. Under the controller-side lock.
    void takeEdit(int index, float value);
    // Product edits that arrive while the plug-in's own edit runs.
    void storeProductValue(int index, double value);
    // Sends a product edit on to the preset model and the editor view.
    void notifyProductSide(int index, double value);
    // Queues a message for the processor; false when it cannot be delivered.
    bool postToProcessor(const void* data, size_t size);
    // Tells the host that the plug-in's state changed without a parameter edit.
    void tellHostStateChanged();

    // A call to the host from the controller side: it waits until the
    // controller-side lock is let go (ControllerSideLock).
    void tellHost(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, float opt = 0.0f);
    // True while the host's own effSetChunk applies a state; under the lock.
    bool isApplyingHostState() const { return applyingHostState; }
    // True until the host's effSetChunk returns, the calls to the host sent
    // on its way out included (a host may idle the editor from inside them).
    bool isInHostStateCall() const { return hostStateCalls.load(std::memory_order_acquire) > 0; }
    // The lock's side of the outbox.
    int takeHostCalls(HostCallOutbox::Batch& batch) { return hostCalls.takeAll(batch); }
    void sendHostCalls(const HostCallOutbox::Batch& batch, int count);
    // A host that answers 0 to a window size request left its window as it
    // was: the editor resizes it itself.
    void hostIgnoredSizeRequest(int width, int height);

    QorBaseAudioProcessor* getProductProcessor() { return productProcessor; }
    QorKestrinController* getProductController() { return productController; }
    QorVST24MasterController* getMasterController() { return masterController; }
    QorVST24MasterAudioEffect* getMasterAudioEffect() { return masterAudioEffect; }
    PresetBarModel* getPresetBarModel() { return presetBarModel; }
    const ParameterValueCache& getValueCache() const { return cache; }
    bool isInputStereo() const { return inputStereo.load(std::memory_order_relaxed); }
    bool isOutputStereo() const { return outputStereo.load(std::memory_order_relaxed); }

private:
    VstIntPtr dispatchOnControllerSide(VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                       void* ptr, float opt);
    template <typename Sample>
    void processBlock(Sample** inputs, Sample** outputs, VstInt32 frames);
    // The processor's owner takes what waits for it: at each block, when
    // switched on or off and with a new sample rate.
    void applyPendingToProcessor();
    void publishOutputs();
    // What a host edit does on the product side: the product controller,
    // the preset model and the view.
    void forwardHostEdit(int index, float value);
    // Host edits the controller side has not seen yet, handed over now.
    void forwardDeferredHostEdits();
    // The open editor's engine, or null while the editor has no view.
    QorMasterGraphicalEngine* editorView() const;
    // Ends the gesture of a control the user still holds in the editor,
    // while the host can still hear it.
    void endEditorGestures();
    // The program's name as the preset model has it; under the lock.
    void currentProgramName(char* name);
    void copyIndexedProgramNames();

    char programName[24];
    std::atomic<bool> inputStereo{true};
    std::atomic<bool> outputStereo{true};
    QorBaseAudioProcessor* productProcessor = nullptr;
    QorVST24MasterAudioEffect* masterAudioEffect = nullptr;
    QorKestrinController* productController = nullptr;
    QorVST24MasterController* masterController = nullptr;
    PresetBarModel* presetBarModel = nullptr;
    ParameterValueCache cache;
    MessageRing toProcessor;
    // What a state load writes for the processor waits here until the load
    // ends (under the controller-side lock) ...
    StateLoadStaging staging;
    bool loadingState = false;
    // ... and is handed over under this sequence, odd for that moment: a
    // block takes the whole state or nothing of it.
    PublicationSequence stateLoad;
    // The whole of the host's effSetChunk: what the state brings is the
    // host's own, not an edit to tell the host of. Under the lock.
    bool applyingHostState = false;
    // The host's effSetChunk calls under way, on any thread.
    std::atomic<int> hostStateCalls{0};
    // Between effMainsChanged on and off; the host may switch on any thread.
    std::atomic<bool> switchedOn{false};
    // The processor's outputs after the last block, for the editor idle.
    std::atomic<double> outputValues[kParameterCount];
    std::atomic<bool> outputAvailable[kParameterCount];
    // Under the controller-side lock.
    HostCallOutbox hostCalls;
    // Under the controller-side lock.
    SavedStates savedStates;
    // The program name as of the last time the lock was let go, and the
    // names of the factory folder, which stay as they are while the
    // instance lives; written under the lock, read without it.
    PublishedName programNameCopy;
    std::vector<std::array<char, kVstMaxProgNameLen + 1>> indexedProgramNames;
};

} // namespace Brelvik
