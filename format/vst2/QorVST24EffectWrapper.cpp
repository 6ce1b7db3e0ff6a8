#include "QorVST24EffectWrapper.h"

#include "ControllerSideLock.h"
#include "FactoryPresets.h"
#include "GuiNotification.h"
#include "MakerInfo.h"
#include "PresetBarModel.h"
#include "PresetLibrary.h"
#include "QorKestrinController.h"
#include "QorKestrinEffect.h"
#include "QorVST24EditorWrapper.h"
#include "QorVST24MasterAudioEffect.h"
#include "QorVST24MasterController.h"
#include "QorViewWrapper.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Brelvik
{

static_assert(kDeliverableBypassFeed == BypassFeed::DelayedInput,
              "the VST 2.4 deliverable keeps measuring the delayed input while bypassed");

namespace
{
constexpr VstInt32 kUniqueId = vstFourCharCode('Q', 'o', 'k', 'n');
constexpr int kLastIndexedProgram = kMaxFolderEntries - 1;

// The product takes parameter values in 0..1 only: a host value outside
// would travel into the saved state, which then no longer loads.
// Notifications keep their values (a zoom factor lies above 1).
float productValueOf(int index, float value)
{
    if (index < 0 || index >= kParameterCount) return value;
    return static_cast<float>(limitNormalized(value));
}

// A source shorter than 23 characters is copied whole over a cleared name,
// a longer one is cut to 23 characters and terminated.
void copyPresetName(char (&destination)[kPresetNameSize], const char (&source)[kPresetNameSize])
{
    size_t length = 0;
    while (length < kPresetNameSize && source[length] != 0)
        ++length;
    if (length < kPresetNameSize - 1)
    {
        std::memset(destination, 0, sizeof destination);
        std::memcpy(destination, source, length + 1);
        return;
    }
    std::memcpy(destination, source, kPresetNameSize - 1);
    destination[kPresetNameSize - 1] = 0;
}

// The opcodes that reach the product controller, the preset model, the
// editor or the preset library. The others read constant tables, copies or
// the value cache, or drive the processor, and some hosts send them from
// their audio thread: they never take the controller-side lock.
bool touchesControllerSide(VstInt32 opcode)
{
    switch (opcode)
    {
    case effOpen:
    case effClose:
    case effSetProgramName:
    case effEditGetRect:
    case effEditOpen:
    case effEditClose:
    case effEditIdle:
    case effGetChunk:
    case effSetChunk:
    case effEditKeyDown:
    case effEditKeyUp:
    case effSetEditKnobMode:
        return true;
    default:
        return false;
    }
}

// The channel count of a speaker arrangement the host hands over, 0 for none.
VstInt32 channelsOf(const VstSpeakerArrangement* arrangement)
{
    return arrangement ? arrangement->numChannels : 0;
}
} // namespace

QorVST24EffectWrapper::QorVST24EffectWrapper(audioMasterCallback audioMaster)
    : AudioEffectX(audioMaster, 1, kHostParameterCount)
{
    // The preset library and the toolkit are the module's: instances made on
    // two threads at once take turns.
    ControllerSideLock lock(nullptr);
    copyVstString(programName, "Default", sizeof programName - 1);
    for (int i = 0; i < kParameterCount; ++i)
    {
        outputValues[i].store(0.0, std::memory_order_relaxed);
        outputAvailable[i].store(false, std::memory_order_relaxed);
    }

    masterController = new QorVST24MasterController(this);
    masterController->presetBarModel = createPresetBarModel(masterController);
    presetBarModel = masterController->getPresetBarModel();

    productController = new QorKestrinController(masterController);
    masterController->productController = productController;

    masterAudioEffect = new QorVST24MasterAudioEffect(this);
    auto* effect = new QorKestrinEffect(kDeliverableBypassFeed);
    effect->setMaster(masterAudioEffect);
    productProcessor = effect;

    canProcessReplacing(productProcessor->canProcessFloat());
    canDoubleReplacing(productProcessor->canProcessDouble());
    setInitialDelay(productProcessor->getLatencySamples());
    setNumInputs(2);
    setNumOutputs(2);
    inputStereo = true;
    outputStereo = true;
    setUniqueID(kUniqueId);
    programsAreChunks(true);

    setEditor(new QorVST24EditorWrapper(this));

    for (int i = 0; i < 3; ++i)
        productProcessor->reset();
    productController->initialize();
    copyIndexedProgramNames();
    keepProgramNameCurrent();
}

QorVST24EffectWrapper::~QorVST24EffectWrapper()
{
    ControllerSideLock lock(nullptr);
    // The editor's view reads the product objects: it goes first.
    if (AEffEditor* adapter = getEditor()) adapter->close();
    delete productProcessor;
    productProcessor = nullptr;
    delete productController;
    productController = nullptr;
    if (masterController) masterController->productController = nullptr;
    delete masterController;
    masterController = nullptr;
    presetBarModel = nullptr;
    delete masterAudioEffect;
    masterAudioEffect = nullptr;
}

QorMasterGraphicalEngine* QorVST24EffectWrapper::editorView() const
{
    auto* adapter = static_cast<QorVST24EditorWrapper*>(editor);
    return adapter ? adapter->getView() : nullptr;
}

VstIntPtr QorVST24EffectWrapper::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                            void* ptr, float opt)
{
    if (!touchesControllerSide(opcode))
        return AudioEffectX::dispatcher(opcode, index, value, ptr, opt);
    if (opcode == effClose)
    {
        endEditorGestures();
        // The object is gone when the call returns: nothing is sent for it.
        ControllerSideLock lock(nullptr);
        return AudioEffectX::dispatcher(opcode, index, value, ptr, opt);
    }
    if (opcode == effSetChunk)
    {
        hostStateCalls.fetch_add(1, std::memory_order_acq_rel);
        const VstIntPtr result = dispatchOnControllerSide(opcode, index, value, ptr, opt);
        hostStateCalls.fetch_sub(1, std::memory_order_acq_rel);
        return result;
    }
    return dispatchOnControllerSide(opcode, index, value, ptr, opt);
}

VstIntPtr QorVST24EffectWrapper::dispatchOnControllerSide(VstInt32 opcode, VstInt32 index,
                                                          VstIntPtr value, void* ptr, float opt)
{
    ControllerSideLock lock(this);
    // The host's edits come first, so that a state saved or a name shown
    // holds every edit the host made before this call.
    forwardDeferredHostEdits();
    return AudioEffectX::dispatcher(opcode, index, value, ptr, opt);
}

void QorVST24EffectWrapper::endEditorGestures()
{
    auto* adapter = static_cast<QorVST24EditorWrapper*>(editor);
    bool held = false;
    {
        // A close with nothing held sends the host nothing, as before.
        ControllerSideLock lock(nullptr);
        QorViewWrapper* view = adapter ? adapter->getView() : nullptr;
        held = view && view->anyGestureOpen();
    }
    if (!held) return;
    // The ends go out as this lock lets go, before the close destroys the
    // editor.
    ControllerSideLock lock(this);
    if (QorViewWrapper* view = adapter ? adapter->getView() : nullptr) view->endGestures();
}

void QorVST24EffectWrapper::tellHost(VstInt32 opcode, VstInt32 index, VstIntPtr value, float opt)
{
    // Hosts that record automation or keep an undo history take every
    // automated value as the user's edit: the values of a state the host
    // restores itself are none, and the load's end asks the host once to
    // read them all again.
    if (applyingHostState && opcode != audioMasterSizeWindow) return;
    hostCalls.add(opcode, index, value, opt);
}

void QorVST24EffectWrapper::sendHostCalls(const HostCallOutbox::Batch& batch, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const VstIntPtr answer =
            callHost(batch[i].opcode, batch[i].index, batch[i].value, nullptr, batch[i].opt);
        if (batch[i].opcode == audioMasterSizeWindow && answer == 0)
            hostIgnoredSizeRequest(batch[i].index, static_cast<int>(batch[i].value));
    }
}

void QorVST24EffectWrapper::hostIgnoredSizeRequest(int width, int height)
{
    ControllerSideLock lock(this);
    if (editor) static_cast<QorVST24EditorWrapper*>(editor)->resizeHostWindow(width, height);
}

// ---- parameters

void QorVST24EffectWrapper::setParameter(VstInt32 index, float value)
{
    // The host may be on any thread here, its audio thread included, which
    // never waits for the controller side: the value goes to the cache at
    // once, and the controller side takes the edit at its next entry.
    if (index >= 0 && index < kParameterCount)
    {
        cache.storeHostValue(index, value);
        cache.leaveForProductSide(index);
    }
    else if (index >= kParameterCount && index <= kLastNotificationIndex)
    {
        cache.notificationPending.store(true, std::memory_order_release);
    }
}

void QorVST24EffectWrapper::takeEdit(int index, float value)
{
    ControllerSideLock lock(this);
    if (index >= 0 && index < kParameterCount)
    {
        if (!loadingState || !staging.addHostValue(index, value))
            cache.storeHostValue(index, value);
    }
    else if (index >= kParameterCount && index <= kLastNotificationIndex)
        cache.notificationPending.store(true, std::memory_order_release);
    forwardHostEdit(index, value);
}

void QorVST24EffectWrapper::forwardHostEdit(int index, float hostValue)
{
    const float value = productValueOf(index, hostValue);
    QorVST24MasterController* master = masterController;
    if (master && !master->inHostAutomate && master->productController && !master->inControllerCall)
    {
        master->inControllerCall = true;
        master->productController->setParameter(index, value);
        master->inControllerCall = false;
    }
    notifyProductSide(index, value);
}

void QorVST24EffectWrapper::forwardDeferredHostEdits()
{
    if (!cache.anyProductPending.exchange(false, std::memory_order_acquire)) return;
    for (int i = 0; i < kParameterCount; ++i)
        if (cache.productPending[i].exchange(false, std::memory_order_acquire))
            forwardHostEdit(i, cache.hostValue(i));
}

void QorVST24EffectWrapper::storeProductValue(int index, double value)
{
    if (index >= 0 && index < kParameterCount)
    {
        if (!loadingState || !staging.addProductValue(index, value))
            cache.storeProductValue(index, value);
    }
    else if (index >= kParameterCount && index <= GuiNotification::RefreshAll)
        cache.notificationPending.store(true, std::memory_order_release);
}

void QorVST24EffectWrapper::notifyProductSide(int index, double value)
{
    if (presetBarModel && (getParameterFlags(index) & kParameterFlagPreset))
        presetBarModel->parameterChanged(index, value);
    if (QorMasterGraphicalEngine* view = editorView()) view->parameterChanged(index, value);
}

void QorVST24EffectWrapper::tellHostStateChanged()
{
    // The placeholder just past the host's parameters records the change;
    // the host hears of it as a display update, since an automated index
    // outside its parameter range is not one it has to expect.
    takeEdit(kHostParameterCount, 0.0f);
    tellHost(audioMasterUpdateDisplay);
}

float QorVST24EffectWrapper::getParameter(VstInt32 index)
{
    if (index < 0 || index >= kParameterCount) return 0.0f;
    return cache.hostValue(index);
}

void QorVST24EffectWrapper::getParameterDisplay(VstInt32 index, char* text)
{
    // The table's texts hold for values in 0..1; a host value outside shows
    // as the value it is limited to.
    double value = 0.0;
    if (index >= 0 && index < kParameterCount)
        value = limitNormalized(cache.hostValue(index));
    char display[256] = {};
    ::getParameterDisplay(index, value, display, sizeof display);
    copyVstString(text, display, kVstMaxParamStrLen);
}

void QorVST24EffectWrapper::getParameterName(VstInt32 index, char* text)
{
    char name[256] = {};
    ::getParameterName(index, name, sizeof name);
    copyVstString(text, name, kVstMaxParamStrLen);
}

bool QorVST24EffectWrapper::canParameterBeAutomated(VstInt32 index)
{
    return (getParameterFlags(index) & kParameterFlagAutomatable) != 0;
}

bool QorVST24EffectWrapper::getParameterProperties(VstInt32 index,
                                                   VstParameterProperties* properties)
{
    std::memset(properties, 0, sizeof *properties);
    const int32_t steps = getParameterStepCount(index);
    const float step = 1.0f / static_cast<float>(steps > 0 ? steps : 1000);
    properties->flags = kVstParameterUsesFloatStep | (steps == 1 ? kVstParameterIsSwitch : 0);
    properties->stepFloat = step;
    properties->smallStepFloat = step;
    properties->largeStepFloat = step;
    char name[256] = {};
    if (index == kParamIn)
        copyVstString(name, "IN", sizeof name - 1);
    else if (index == kParamChannel)
        copyVstString(name, "Channel", sizeof name - 1);
    else
        ::getParameterName(index, name, sizeof name);
    copyVstString(properties->label, name, 7);
    copyVstString(properties->shortLabel, name, 7);
    return true;
}

// ---- programs

void QorVST24EffectWrapper::getProgramName(char* name)
{
    programNameCopy.copyTo(name, kVstMaxProgNameLen + 1);
}

void QorVST24EffectWrapper::keepProgramNameCurrent()
{
    char name[kVstMaxProgNameLen + 1] = {};
    currentProgramName(name);
    programNameCopy.publish(name);
}

void QorVST24EffectWrapper::currentProgramName(char* name)
{
    if (!presetBarModel)
    {
        copyVstString(name, programName, kVstMaxProgNameLen);
        return;
    }
    if (presetBarModel->activeSetup)
        copyVstString(name, presetBarModel->activeSetup->name, kVstMaxProgNameLen);
    else
        copyVstString(name, "current", kVstMaxProgNameLen);
}

void QorVST24EffectWrapper::setProgramName(char* name)
{
    if (!presetBarModel) return;
    char buffer[kPresetNameSize] = {};
    size_t length = 0;
    while (length < kPresetNameSize && name[length] != 0)
        ++length;
    std::memcpy(buffer, name, length);
    if (presetBarModel->activeSetup) copyPresetName(presetBarModel->activeSetup->name, buffer);
    if (QorMasterGraphicalEngine* view = editorView())
        view->parameterChanged(GuiNotification::RefreshAll, 0.0);
}

bool QorVST24EffectWrapper::getProgramNameIndexed(VstInt32 /*category*/, VstInt32 index, char* text)
{
    if (indexedProgramNames.empty()) return false;
    text[0] = 0;
    if (static_cast<uint32_t>(index) < indexedProgramNames.size())
        copyVstString(text, indexedProgramNames[static_cast<size_t>(index)].data(),
                      kVstMaxProgNameLen);
    return true;
}

void QorVST24EffectWrapper::copyIndexedProgramNames()
{
    indexedProgramNames.clear();
    if (!presetBarModel) return;
    std::array<char, kVstMaxProgNameLen + 1> name{};
    // Up to the last program with a name: the others answer empty.
    size_t named = 0;
    for (int index = 0; index <= kLastIndexedProgram; ++index)
    {
        name.fill(0);
        char entryName[kFolderNameSize] = {};
        if (getPresetEntryName(kApplicationTree, 0, index, entryName, sizeof entryName))
            copyVstString(name.data(), entryName, kVstMaxProgNameLen);
        else if (index < kFactoryPresetSlots)
        {
            // The browser's folder leaves out the last factory slot ("Init"), but the model's
            // program table holds all of them: the host is told every one of their names.
            char factoryName[kPresetNameSize] = {};
            getFactoryPreset(index, nullptr, factoryName, nullptr);
            copyVstString(name.data(), factoryName, kVstMaxProgNameLen);
        }
        indexedProgramNames.push_back(name);
        if (name[0]) named = indexedProgramNames.size();
    }
    indexedProgramNames.resize(std::max<size_t>(named, 1));
}

// ---- set-up

void QorVST24EffectWrapper::setSampleRate(float rate)
{
    applyPendingToProcessor();
    AudioEffectX::setSampleRate(rate);
    productProcessor->setSampleRate(rate);
    setInitialDelay(productProcessor->getLatencySamples());
    noTail(true);
}

void QorVST24EffectWrapper::suspend()
{
    switchedOn.store(false, std::memory_order_relaxed);
    applyPendingToProcessor();
    productProcessor->reset();
}

void QorVST24EffectWrapper::resume()
{
    applyPendingToProcessor();
    productProcessor->reset();
    switchedOn.store(true, std::memory_order_relaxed);
}

bool QorVST24EffectWrapper::setSpeakerArrangement(VstSpeakerArrangement* input,
                                                  VstSpeakerArrangement* output)
{
    const VstInt32 in = channelsOf(input);
    const VstInt32 out = channelsOf(output);
    const bool accepted = (in == 1 && out == 1) || (in == 1 && out == 2) || (in == 2 && out == 2);
    inputStereo = accepted ? in == 2 : true;
    outputStereo = accepted ? out == 2 : true;
    return accepted;
}

bool QorVST24EffectWrapper::getEffectName(char* name)
{
    copyVstString(name, kEffectName, kVstMaxEffectNameLen);
    return true;
}

bool QorVST24EffectWrapper::getVendorString(char* text)
{
    copyVstString(text, kMakerName, kVstMaxVendorStrLen);
    return true;
}

bool QorVST24EffectWrapper::getProductString(char* text)
{
    copyVstString(text, kProductString, kVstMaxProductStrLen);
    return true;
}

// ---- state

VstInt32 QorVST24EffectWrapper::getChunk(void** data, bool /*isPreset*/)
{
    *data = nullptr;
    if (!productController) return 0;
    void* bytes = nullptr;
    const int size = productController->getChunk(&bytes);
    if (size <= 0 || !bytes) return 0;
    // The product's buffer lasts until its next call, whichever thread
    // makes it; ours lasts until this thread saves again.
    *data = const_cast<uint8_t*>(savedStates.keep(bytes, static_cast<size_t>(size)));
    return size;
}

VstInt32 QorVST24EffectWrapper::setChunk(void* data, VstInt32 byteSize, bool isPreset)
{
    if (!data) return -1;
    if (byteSize <= 0 || byteSize > kMaxChunkBytes) return -1;
    VstInt32 result = -1;
    float hostValuesBefore[kHostParameterCount];
    for (int i = 0; i < kHostParameterCount; ++i)
        hostValuesBefore[i] = cache.hostValue(i);
    applyingHostState = true;
    if (productController)
    {
        // The state's values and its message reach the processor in one
        // block (or switch): they wait for the load's end and go over together.
        // A state the product refuses changes nothing and leaves none.
        loadingState = true;
        const bool taken = productController->setChunk(data, byteSize, isPreset);
        loadingState = false;
        const uint32_t start = stateLoad.begin();
        staging.handOver(cache, toProcessor);
        stateLoad.end(start);
        result = taken ? 0 : -1;
    }
    takeEdit(GuiNotification::RefreshAll, 1.0f);
    applyingHostState = false;
    if (result != 0) return result;
    // A load is no edit: no begin or end, which hosts take for the user's
    // gesture. A running plug-in still reports each value the load changed,
    // since Ardour updates its own copy of a value only on an automate, and
    // its presets load into a running plug-in. One not switched on reports
    // none: Qtractor makes every automate an undoable edit, and it loads a
    // session before it switches the plug-in on. Either way the host hears
    // that the state changed; Qtractor reads all values again on that.
    if (switchedOn.load(std::memory_order_relaxed))
        for (int i = 0; i < kHostParameterCount; ++i)
        {
            const float value = cache.hostValue(i);
            if (canParameterBeAutomated(i) && value != hostValuesBefore[i])
                tellHost(audioMasterAutomate, i, 0, value);
        }
    tellHost(audioMasterUpdateDisplay);
    return result;
}

// ---- processing

bool QorVST24EffectWrapper::postToProcessor(const void* data, size_t size)
{
    if (size > kMaxMessageBytes || (size > 0 && !data)) return false;
    if (!productProcessor) return false;
    // Inside a state load it waits for the load's end with the load's values.
    if (loadingState) return staging.addMessage(data, size);
    const uint32_t start = stateLoad.begin();
    const bool queued = toProcessor.push(data, size);
    stateLoad.end(start);
    return queued;
}

void QorVST24EffectWrapper::applyPendingToProcessor()
{
    // Messages and values as of one moment: none of a state that is still
    // being loaded, all of one that was.
    uint32_t start = 0;
    if (stateLoad.startReading(start))
    {
        const uint32_t end = toProcessor.end();
        TakenValues taken;
        cache.takeDspChanges(taken);
        if (stateLoad.readWasWhole(start))
        {
            // Messages first: a value set after a message must win over it.
            toProcessor.deliverUpTo(end, [this](uint32_t, const void* data, size_t size)
                                    { productProcessor->receiveMessage(data, size); });
            if (taken.count > 0)
                for (int i = 0; i < kParameterCount; ++i)
                    if (taken.taken[i]) productProcessor->setParameter(i, taken.values[i]);
        }
        else
        {
            cache.returnDspChanges(taken);
        }
    }
}

template <typename Sample>
void QorVST24EffectWrapper::processBlock(Sample** inputs, Sample** outputs, VstInt32 frames)
{
    applyPendingToProcessor();
    if (!inputs || !outputs || !inputs[0] || !outputs[0] || frames < 0) return;
    if constexpr (sizeof(Sample) == sizeof(float))
        productProcessor->processFloat(inputs, outputs, frames);
    else
        productProcessor->processDouble(inputs, outputs, frames);
    publishOutputs();
}

void QorVST24EffectWrapper::processReplacing(float** inputs, float** outputs, VstInt32 frames)
{
    processBlock(inputs, outputs, frames);
}

void QorVST24EffectWrapper::processDoubleReplacing(double** inputs, double** outputs,
                                                   VstInt32 frames)
{
    processBlock(inputs, outputs, frames);
}

void QorVST24EffectWrapper::publishOutputs()
{
    for (int index = 0; index < kParameterCount; ++index)
    {
        // Activity is judged against the user-interface clock when it is read.
        if (index == kParamActivity || !(getParameterFlags(index) & kParameterFlagReadOnlyOutput))
            continue;
        double value = 0.0;
        if (!productProcessor->getOutputParameter(index, &value)) continue;
        outputValues[index].store(value, std::memory_order_relaxed);
        outputAvailable[index].store(true, std::memory_order_release);
    }
}

// ---- editor push

void QorVST24EffectWrapper::updateEditor()
{
    ControllerSideLock lock(this);
    if (!productProcessor || !productController) return;
    forwardDeferredHostEdits();
    QorMasterGraphicalEngine* view = editorView();
    for (int index = 0; index < kParameterCount; ++index)
    {
        // Without a view the GUI's flags are cleared with nobody to tell.
        if (cache.guiDirty[index].exchange(false, std::memory_order_acquire) && view)
            view->parameterChanged(index, cache.processorValue(index));

        double value = 0.0;
        bool available = false;
        if (index == kParamActivity)
            available = productProcessor->getOutputParameter(index, &value);
        else if (outputAvailable[index].load(std::memory_order_acquire))
        {
            value = outputValues[index].load(std::memory_order_relaxed);
            available = true;
        }
        if (!available) continue;
        value = limitOutputValue(value);
        if (view) view->parameterChanged(index, value);
        productController->setParameter(index, value);
    }
    if (cache.notificationPending.exchange(false, std::memory_order_acquire) && view)
        view->parameterChanged(GuiNotification::RefreshAll, 1.0);
    productController->idle();
}

} // namespace Brelvik
