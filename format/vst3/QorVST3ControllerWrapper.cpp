#include "QorVST3ControllerWrapper.h"

#include "AudioThreadHandoff.h"
#include "ConnectionMessage.h"
#include "ControllerParameters.h"
#include "FactoryPresets.h"
#include "GuiNotification.h"
#include "MessageIds.h"
#include "OutputMailboxMessages.h"
#include "ParameterTable.h"
#include "PresetBarModel.h"
#include "ProcessorStateStream.h"
#include "QorKestrinController.h"
#include "QorVST3EditorWrapper.h"
#include "QorVST3EffectWrapper.h"
#include "QorVST3ParameterWrapper.h"
#include "RegistrySettings.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Brelvik
{
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// The host sees the factory preset "Default" as the initial value of the
// user parameters, the table's default for the others.
double hostDefaultOf(int index)
{
    if (index >= 0 && index < kFactoryValueCount)
    {
        double values[kFactoryValueCount] = {};
        getFactoryPreset(0, values, nullptr, nullptr);
        return values[index];
    }
    return getParameterDefault(index);
}

// Reads until the stream ends, fails or has given `limit` bytes; false for
// a stream that reports more bytes read than it was asked for.
bool readUpTo(IBStream* stream, std::vector<unsigned char>& data, int64 limit)
{
    unsigned char block[4096];
    while (static_cast<int64>(data.size()) < limit)
    {
        const int64 left = limit - static_cast<int64>(data.size());
        const int32 wanted = static_cast<int32>(left < int64(sizeof block) ? left : sizeof block);
        int32 got = 0;
        if (stream->read(block, wanted, &got) != kResultOk || got <= 0) return true;
        if (got > wanted) return false;
        data.insert(data.end(), block, block + got);
    }
    return true;
}

// The whole stream from its first byte is the chunk. Where seeking tells
// its size, that size must be sane before anything is read, and all of it
// must come. Some hosts' streams ignore the seek mode: the end of such a
// stream is where reading it ends, within the same bound.
bool readControllerState(IBStream* stream, std::vector<unsigned char>& chunk)
{
    int64 start = -1;
    if (stream->seek(0, IBStream::kIBSeekSet, &start) != kResultOk || start < 0) return false;
    int64 end = -1;
    const bool sized = stream->seek(0, IBStream::kIBSeekEnd, &end) == kResultOk && end > start;
    if (stream->seek(start, IBStream::kIBSeekSet, nullptr) != kResultOk) return false;
    if (!sized)
        return readUpTo(stream, chunk, kMaxControllerStateBytes + 1) && !chunk.empty() &&
               static_cast<int64>(chunk.size()) <= kMaxControllerStateBytes;
    const int64 size = end - start;
    if (size > kMaxControllerStateBytes) return false;
    chunk.reserve(static_cast<size_t>(size));
    return readUpTo(stream, chunk, size) && static_cast<int64>(chunk.size()) == size;
}
} // namespace

QorVST3ControllerWrapper::QorVST3ControllerWrapper() = default;

QorVST3ControllerWrapper::~QorVST3ControllerWrapper()
{
    releaseProductObjects();
    dropOutputMailbox();
}

FUnknown* QorVST3ControllerWrapper::createInstance(void* /*context*/)
{
    return static_cast<IEditController*>(new QorVST3ControllerWrapper());
}

void QorVST3ControllerWrapper::releaseProductObjects()
{
    // A host may terminate before it removes the view: editors still open
    // must not keep the objects that go now. What their users hold ends
    // first, while the host's handler can still hear it; the host may close
    // any window from inside an end, whose own close then ends what it holds.
    for (const IPtr<QorVST3EditorWrapper>& editor : editorsNow())
        if (isOpen(editor)) editor->endGestures();
    for (const OpenEditor& open : openEditors)
    {
        open.editor->setController(nullptr);
        open.editor->setPresetBarModel(nullptr);
    }
    // The product controller goes before the model it reads.
    delete productController;
    productController = nullptr;
    if (presetBarModel) destroyPresetBarModel(presetBarModel);
    presetBarModel = nullptr;
    pendingMessages.clear();
}

tresult PLUGIN_API QorVST3ControllerWrapper::initialize(FUnknown* context)
{
    // A second initialize is refused before anything is touched, so the
    // product objects and the model's instance count stay as they are.
    if (getHostContext()) return kResultFalse;
    tresult result = EditController::initialize(context);
    if (result != kResultOk) return result;
    inSetParameter = false;
    registerControllerParameters(parameters, hostDefaultOf);
    heartbeat = 0.0;
    previousHeartbeat = 0.0;
    idleTicks = 0;
    forgetOutputs(deliveredOutputs);
    resetOutputPaths(outputPaths);
    valuesDueAtConnection = false;
    productController = new QorKestrinController(this);
    presetBarModel = createPresetBarModel(this);
    productController->initialize();
    return kResultOk;
}

tresult PLUGIN_API QorVST3ControllerWrapper::terminate()
{
    releaseProductObjects();
    dropOutputMailbox();
    return EditControllerEx1::terminate();
}

QorBaseParametersController* QorVST3ControllerWrapper::getParametersController()
{
    return productController;
}

tresult PLUGIN_API QorVST3ControllerWrapper::connect(IConnectionPoint* other)
{
    tresult result = EditController::connect(other);
    if (result != kResultOk) return result;
    // What the product sent before the processor was reachable goes now.
    std::vector<std::vector<unsigned char>> waiting;
    waiting.swap(pendingMessages);
    for (const auto& message : waiting)
        sendBytesToPeer(*this, kControllerToProcessorMessage, kControllerToProcessorData,
                        message.data(), message.size());
    if (valuesDueAtConnection) handValuesToProcessor();
    // The processor's offer may have gone out before this side was reachable.
    if (!outputMailbox) askForOutputMailbox(*this);
    return result;
}

tresult PLUGIN_API QorVST3ControllerWrapper::disconnect(IConnectionPoint* other)
{
    dropOutputMailbox();
    return EditController::disconnect(other);
}

bool QorVST3ControllerWrapper::adoptOutputMailbox(const OutputMailboxHandle& handle)
{
    // A relayed, late or foreign handle names nothing and changes nothing.
    OutputMailbox* offered = OutputMailbox::retain(handle);
    if (!offered) return false;
    if (offered == outputMailbox)
    {
        offered->release();
        return true;
    }
    dropOutputMailbox();
    outputMailbox = offered;
    // The same mailbox taken up again after a disconnect keeps what was
    // shown from it, so its old values are never shown again.
    takeUpMailboxNumbers(outputPaths, handle.key);
    return true;
}

void QorVST3ControllerWrapper::dropOutputMailbox()
{
    if (outputMailbox) outputMailbox->release();
    outputMailbox = nullptr;
}

void QorVST3ControllerWrapper::collectProcessorOutputs()
{
    OutputSnapshot snapshot;
    if (!outputMailbox || !outputMailbox->read(snapshot)) return;
    showNewerOutputs(chooseNewer(outputPaths, snapshot), &snapshot);
}

void QorVST3ControllerWrapper::followHostHeartbeat(double value)
{
    noteHostHeartbeat(outputPaths, value);
    if (!outputMailbox)
    {
        showNewerOutputs(chooseWithoutMailbox(outputPaths), nullptr);
        return;
    }
    // While the processor writes a block the editors' next tick places it
    // and decides.
    OutputSnapshot snapshot;
    if (!outputMailbox->read(snapshot)) return;
    placeHostHeartbeat(outputPaths, snapshot);
    if (!outputPaths.showingHost) showNewerOutputs(chooseNewer(outputPaths, snapshot), &snapshot);
}

void QorVST3ControllerWrapper::showNewerOutputs(NewerOutputs newer, const OutputSnapshot* mailbox)
{
    if (newer == NewerOutputs::Mailbox && mailbox)
    {
        showOutputs(mailbox->values, nullptr);
        // The editors' watchdog sees the processor run.
        heartbeat = mailbox->heartbeat;
    }
    else if (newer == NewerOutputs::Host)
    {
        // A copy: the editors may take values while it is walked.
        const DeliveredOutputs host = outputPaths.host;
        showOutputs(host.values, host.seen);
    }
}

void QorVST3ControllerWrapper::showOutputs(const double* values, const bool* known)
{
    // As a host that forwards outputs does: only what changed.
    for (int k = 0; k < DeliveredOutputs::kCount; ++k)
    {
        const double value = values[k];
        if ((known && !known[k]) || std::isnan(value) ||
            (deliveredOutputs.seen[k] && deliveredOutputs.values[k] == value))
            continue;
        passOn(DeliveredOutputs::kFirst + k, value);
    }
}

tresult PLUGIN_API QorVST3ControllerWrapper::notify(IMessage* message)
{
    if (!message) return kInvalidArgument;
    OutputMailboxHandle offered{};
    if (readOutputMailboxOffer(message, offered))
        return adoptOutputMailbox(offered) ? kResultOk : kResultFalse;
    const void* data = nullptr;
    size_t size = 0;
    if (!readMessageBytes(message, kProcessorToControllerMessage, kProcessorToControllerData, data,
                          size))
        return EditController::notify(message);
    if (!productController || size > kMaxMessageBytes) return kResultFalse;
    return productController->receiveMessage(data, size) ? kResultOk : kResultFalse;
}

tresult PLUGIN_API QorVST3ControllerWrapper::setComponentState(IBStream* stream)
{
    if (!stream) return kResultOk;
    double values[kProcessorStateDoubles];
    const StateDoublesRead read = readStateDoubles(stream, values, kProcessorStateDoubles);
    // The processor refused the same stream: its values must not show here.
    if (!isWholeProcessorState(read, values)) return kResultFalse;
    applyingHostState = true;
    setParamNormalized(GuiNotification::BeginEditGroup, 1.0);
    for (int i = 0; i < kProcessorStateValues; ++i)
        if (values[i] >= 0.0 && values[i] <= 1.0)
            setParamNormalized(static_cast<ParamID>(i), values[i]);
    // Without an eleventh value the processor switches bypass off.
    setParamNormalized(BypassParameterId,
                       read.count == kProcessorStateDoubles ? values[kProcessorStateValues] : 0.0);
    setParamNormalized(GuiNotification::EndEditGroup, 1.0);
    applyingHostState = false;
    // Values the state had none for keep what the host reads here; a
    // controller state restored before this one may have brought others
    // than the processor runs.
    handValuesToProcessor();
    componentStateJustSet = true;
    hostReadComponentState = false;
    return kResultOk;
}

tresult PLUGIN_API QorVST3ControllerWrapper::setState(IBStream* stream)
{
    std::vector<unsigned char> chunk;
    if (!stream || !readControllerState(stream, chunk)) return kResultFalse;
    const int64 size = static_cast<int64>(chunk.size());
    // A restore is no edit: the host is told of none. A host that read the
    // values back after setComponentState and not after this (JUCE's) keeps
    // the values from before the restore wherever the processor's state had
    // none (values never sent to it): it is asked once to read them again.
    // Only such a host is asked: Ardour 7.3 reads them itself after its
    // restore, and it loads its presets holding the lock its
    // restartComponent waits for.
    const bool hostReadBack = componentStateJustSet && hostReadComponentState;
    componentStateJustSet = false;
    applyingHostState = true;
    const bool taken = productController &&
                       productController->setChunk(chunk.data(), static_cast<int>(size), false);
    applyingHostState = false;
    if (!taken) return kResultFalse;
    // The processor's own state may hold other values (an edit it was not
    // handed before the save, a state it refused, another save's): the
    // host reads these.
    handValuesToProcessor();
    if (hostReadBack && componentHandler) componentHandler->restartComponent(kParamValuesChanged);
    return kResultOk;
}

void QorVST3ControllerWrapper::handValuesToProcessor()
{
    valuesDueAtConnection = !getPeer();
    if (valuesDueAtConnection) return;
    // Indices without a host parameter count as never received.
    double values[kProcessorStateDoubles];
    for (int i = 0; i < kProcessorStateValues; ++i)
        values[i] = keepsParameterObject(static_cast<ParamID>(i))
                        ? heldValue(static_cast<ParamID>(i))
                        : kNeverReceived;
    values[kProcessorStateValues] = heldValue(BypassParameterId);
    unsigned char bytes[kProcessorStateBytes];
    packStateDoubles(values, bytes);
    sendBytesToPeer(*this, kControllerValuesMessage, kControllerValuesData, bytes, sizeof bytes);
}

tresult PLUGIN_API QorVST3ControllerWrapper::getState(IBStream* stream)
{
    if (!stream) return kResultFalse;
    void* data = nullptr;
    const int size = productController ? productController->getChunk(&data) : 0;
    if (size <= 0 || !data) return kResultOk;
    int32 written = 0;
    if (stream->write(data, size, &written) != kResultOk || written != size) return kResultFalse;
    return kResultOk;
}

ParamValue PLUGIN_API QorVST3ControllerWrapper::getParamNormalized(ParamID id)
{
    if (componentStateJustSet) hostReadComponentState = true;
    return heldValue(id);
}

ParamValue QorVST3ControllerWrapper::heldValue(ParamID id)
{
    return EditController::getParamNormalized(id);
}

tresult PLUGIN_API QorVST3ControllerWrapper::setParamNormalized(ParamID id, ParamValue value)
{
    componentStateJustSet = false;
    tresult result = kResultOk;
    const int index = static_cast<int>(id);
    if (keepsParameterObject(id))
    {
        // Host values outside 0..1 or not numbers reach nobody unlimited.
        value = limitNormalized(value);
        if (Parameter* parameter = getParameterObject(id))
            parameter->setNormalized(value);
        else
            result = kResultFalse;
    }
    if (id == static_cast<ParamID>(ProcessingParameterId))
    {
        heartbeat = value;
        followHostHeartbeat(value);
        return result;
    }
    if (isDeliveredOutput(index))
    {
        rememberOutput(outputPaths.host, index, value);
        // While the mailbox's values are shown these wait for the heartbeat
        // that tells whether they are newer.
        if (!outputPaths.showingHost) return result;
    }
    passOn(index, value);
    return result;
}

void QorVST3ControllerWrapper::passOn(int index, double value)
{
    rememberOutput(deliveredOutputs, index, value);
    if (productController) productController->setParameter(index, value);
    if (presetBarModel)
    {
        if (getParameterFlags(index) & kParameterFlagPreset)
            presetBarModel->parameterChanged(index, value);
        else if (index == BypassParameterId)
            presetBarModel->bypass = static_cast<int>(value + 0.5);
    }
    notifyEditors(index, value);
}

tresult PLUGIN_API QorVST3ControllerWrapper::getParameterInfo(int32 paramIndex, ParameterInfo& info)
{
    if (paramIndex < 0 || paramIndex >= parameters.getParameterCount()) return kInvalidArgument;
    return EditController::getParameterInfo(paramIndex, info);
}

IPlugView* PLUGIN_API QorVST3ControllerWrapper::createView(FIDString name)
{
    if (!name || std::strcmp(name, ViewType::kEditor) != 0) return nullptr;
    return new QorVST3EditorWrapper(this);
}

void QorVST3ControllerWrapper::editorAttached(EditorView* editor)
{
    if (auto* view = dynamic_cast<QorVST3EditorWrapper*>(editor))
        openEditors.push_back({editor, view});
}

void QorVST3ControllerWrapper::editorRemoved(EditorView* editor)
{
    forgetEditor(editor);
}

void QorVST3ControllerWrapper::editorDestroyed(EditorView* editor)
{
    // Ours leave on removal, also when released attached; this keeps the
    // list from ever naming a view that is gone.
    forgetEditor(editor);
}

void QorVST3ControllerWrapper::forgetEditor(EditorView* editor)
{
    auto found = std::find_if(openEditors.begin(), openEditors.end(),
                              [editor](const OpenEditor& open) { return open.view == editor; });
    if (found != openEditors.end()) openEditors.erase(found);
}

void QorVST3ControllerWrapper::notifyEditors(int id, double value)
{
    // An editor may reach the host while it takes a value, and the host may
    // close any window from inside that call: one closed meanwhile hears no
    // more.
    for (const IPtr<QorVST3EditorWrapper>& editor : editorsNow())
        if (isOpen(editor)) editor->parameterChanged(id, value);
}

std::vector<IPtr<QorVST3EditorWrapper>> QorVST3ControllerWrapper::editorsNow() const
{
    std::vector<IPtr<QorVST3EditorWrapper>> editors;
    editors.reserve(openEditors.size());
    for (const OpenEditor& open : openEditors)
        editors.emplace_back(open.editor);
    return editors;
}

bool QorVST3ControllerWrapper::isOpen(const QorVST3EditorWrapper* editor) const
{
    return std::any_of(openEditors.begin(), openEditors.end(),
                       [editor](const OpenEditor& open) { return open.editor == editor; });
}

bool QorVST3ControllerWrapper::heldInOtherEditor(int parameter,
                                                 const QorVST3EditorWrapper* editor) const
{
    for (const OpenEditor& open : openEditors)
        if (open.editor != editor && open.editor->isGestureOpen(parameter)) return true;
    return false;
}

QorBaseEditor* QorVST3ControllerWrapper::getEditor()
{
    return openEditors.empty() ? nullptr : openEditors.front().editor->getEditor();
}

void QorVST3ControllerWrapper::setParameter(int index, double value)
{
    if (inSetParameter) return;
    inSetParameter = true;
    const ParamID id = static_cast<ParamID>(index);
    const bool automatable =
        (getParameterFlags(index) & kParameterFlagAutomatable) || index == BypassParameterId;
    if (automatable && !applyingHostState)
    {
        beginEdit(id);
        setParamNormalized(id, value);
        performEdit(id, limitNormalized(value));
        endEdit(id);
    }
    else
    {
        setParamNormalized(id, value);
    }
    inSetParameter = false;
    // A preset, paste, undo, redo or A/B switch ends its group of values
    // here. A host that keeps its own copy of the parameter values (and
    // saves that copy with the processor's state) re-reads it on this; not
    // every such host takes the group's single edits into its copy.
    if (index == GuiNotification::EndEditGroup && componentHandler && !applyingHostState)
        componentHandler->restartComponent(kParamValuesChanged);
}

int QorVST3ControllerWrapper::writeSetting(int index, double value)
{
    return ::writeSetting(index, value);
}

int QorVST3ControllerWrapper::readSetting(int index, double* value)
{
    return ::readSetting(index, value);
}

bool QorVST3ControllerWrapper::sendMessageToProcessor(const void* data, size_t size)
{
    if (size > kMaxMessageBytes || (size > 0 && !data)) return false;
    if (getPeer())
        return sendBytesToPeer(*this, kControllerToProcessorMessage, kControllerToProcessorData,
                               data, size);
    // Not connected yet: kept for the connection, when there is room.
    if (pendingMessages.size() >= kMaxPendingMessages) return false;
    const auto* bytes = static_cast<const unsigned char*>(data);
    pendingMessages.emplace_back(bytes, bytes + size);
    return true;
}

} // namespace Brelvik
