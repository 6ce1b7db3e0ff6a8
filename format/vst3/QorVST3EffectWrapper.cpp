/*
 * Runs one product processor behind the VST3 audio processor interface. The constructor builds the
 * host-contract object, the product processor and the output mailbox. Each process call first
 * drains queued values and messages, then applies automation, renders the block in the host's
 * sample size, and publishes the product's output parameters with a heartbeat. Values that arrive
 * outside process, such as state loads and controller messages, go through the handoff. process
 * drains it at the next block, or the main thread drains it at once while the component is
 * inactive. The cached values and the bypass flag are what getState writes and what setState and
 * the controller's value message replace.
 */
#include "QorVST3EffectWrapper.h"

#include "ConnectionMessage.h"
#include "KestrinUids.h"
#include "MessageIds.h"
#include "NormalizedValue.h"
#include "OutputMailboxMessages.h"
#include "ParameterTable.h"
#include "ProcessingHeartbeat.h"
#include "ProcessorStateStream.h"
#include "ProductProcessorFactory.h"
#include "QorVST3MasterAudioEffect.h"
#include "QorVST3ParameterWrapper.h"

#include "pluginterfaces/base/ustring.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace Brelvik
{
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// Counts the set bits of the speaker mask, one per speaker. Each pass clears the lowest set bit,
// so a mask of 0b11 goes to 0b10, then to 0, and gives 2.
int32 channelCountOf(SpeakerArrangement arrangement)
{
    int32 count = 0;
    for (; arrangement != 0; arrangement &= arrangement - 1)
        ++count;
    return count;
}

// The number of leading channels whose pointers the host actually gave.
template <typename Sample>
int32 usableChannels(const AudioBusBuffers& bus, Sample** pointers, int32 limit)
{
    // No pointer array, or a bus with no channels, gives zero usable channels.
    if (!pointers || bus.numChannels <= 0) return 0;
    // The count is capped at the accepted arrangement's channel count. A host that passes 8
    // channels on a stereo setup yields 2.
    int32 count = bus.numChannels < limit ? bus.numChannels : limit;
    // Counting stops at the first null pointer. A null at channel 1 leaves only channel 0 usable,
    // even if later pointers are set.
    for (int32 c = 0; c < count; ++c)
        if (!pointers[c]) return c;
    return count;
}

// Picks the host's 32-bit or 64-bit pointer array by sample type. Only float and double have
// definitions, so any other type fails to link.
template <typename Sample> Sample** channelsOf(AudioBusBuffers& bus);
template <> float** channelsOf<float>(AudioBusBuffers& bus)
{
    return bus.channelBuffers32;
}
template <> double** channelsOf<double>(AudioBusBuffers& bus)
{
    return bus.channelBuffers64;
}
} // namespace

// The master audio effect is made first because the product processor is created with it. Every
// cache slot starts at kNeverReceived, so getState writes that mark for slots no value has
// reached, and takeValues skips it on load.
QorVST3EffectWrapper::QorVST3EffectWrapper()
{
    setControllerClass(KestrinControllerUID);
    masterAudioEffect = new QorVST3MasterAudioEffect(this);
    productProcessor = createProductProcessor(masterAudioEffect);
    outputMailbox = OutputMailbox::create();
    clearChannelPointers();
    for (auto& value : parameterCache)
        value.store(kNeverReceived, std::memory_order_relaxed);
}

// The product processor is deleted before the master audio effect it was created with.
QorVST3EffectWrapper::~QorVST3EffectWrapper()
{
    delete productProcessor;
    productProcessor = nullptr;
    delete masterAudioEffect;
    masterAudioEffect = nullptr;
    // The controller may keep its reference a while longer.
    if (outputMailbox) outputMailbox->release();
    outputMailbox = nullptr;
}

FUnknown* QorVST3EffectWrapper::createInstance(void* /*context*/)
{
    // The cast picks the IAudioProcessor base as the FUnknown handed to the factory.
    return static_cast<IAudioProcessor*>(new QorVST3EffectWrapper());
}

void QorVST3EffectWrapper::clearChannelPointers()
{
    // renderBlock fills only the leading entries it uses and clears them again at its end.
    // Clearing all entries here also covers changes to setup, activation and arrangement.
    for (int32 c = 0; c < kMaxBusChannels; ++c)
    {
        inputs32[c] = nullptr;
        outputs32[c] = nullptr;
        inputs64[c] = nullptr;
        outputs64[c] = nullptr;
    }
}

tresult PLUGIN_API QorVST3EffectWrapper::initialize(FUnknown* context)
{
    tresult result = AudioEffect::initialize(context);
    // Drops any transport left over from a block. On success, declares one stereo input and one
    // stereo output bus, which setBusArrangements may later replace.
    masterAudioEffect->setProcessContext(nullptr);
    if (result == kResultOk)
    {
        addAudioInput(STR16("AudioInput"), SpeakerArr::kStereo);
        addAudioOutput(STR16("AudioOutput"), SpeakerArr::kStereo);
        clearChannelPointers();
    }
    return result;
}

tresult PLUGIN_API QorVST3EffectWrapper::setActive(TBool state)
{
    masterAudioEffect->setProcessContext(nullptr);
    // No block runs while the host switches activation.
    applyPendingUpdates();
    // takeValues and notify drain the handoff on the main thread only while this is false. While
    // it is true, they leave the draining to the next process call.
    active = state != 0;
    // Only activation resets the product, so each activated stream starts from a cleared
    // processor.
    if (active && productProcessor) productProcessor->reset();
    clearChannelPointers();
    return kResultOk;
}

tresult PLUGIN_API QorVST3EffectWrapper::setupProcessing(ProcessSetup& setup)
{
    masterAudioEffect->setProcessContext(nullptr);
    if (productProcessor)
    {
        // The rate and the reset take effect before the sample size is checked. A refused size
        // still leaves them applied, and only symbolicSampleSize keeps its old value.
        productProcessor->setSampleRate(setup.sampleRate);
        productProcessor->reset();
    }
    clearChannelPointers();
    processSetup.processMode = setup.processMode;
    processSetup.maxSamplesPerBlock = setup.maxSamplesPerBlock;
    processSetup.sampleRate = setup.sampleRate;
    if (canProcessSampleSize(setup.symbolicSampleSize) != kResultTrue) return kResultFalse;
    processSetup.symbolicSampleSize = setup.symbolicSampleSize;
    return kResultOk;
}

tresult PLUGIN_API QorVST3EffectWrapper::canProcessSampleSize(int32 symbolicSampleSize)
{
    // The accepted sizes follow the product's own float and double abilities. Without a product,
    // no size is accepted.
    if (!productProcessor) return kResultFalse;
    if (symbolicSampleSize == kSample32)
        return productProcessor->canProcessFloat() ? kResultTrue : kResultFalse;
    if (symbolicSampleSize == kSample64)
        return productProcessor->canProcessDouble() ? kResultTrue : kResultFalse;
    return kResultFalse;
}

tresult PLUGIN_API QorVST3EffectWrapper::setBusArrangements(SpeakerArrangement* inputs,
                                                            int32 numIns,
                                                            SpeakerArrangement* outputs,
                                                            int32 numOuts)
{
    // The pointers are cleared even when the arrangement is refused.
    clearChannelPointers();
    // Everything is checked before anything is stored, so a refusal leaves
    // the accepted arrangement as it was.
    if (numIns != 1 || numOuts != 1 || !inputs || !outputs) return kResultFalse;
    // Input and output must be the same arrangement, so a stereo input with a mono output is
    // refused.
    if (inputs[0] != outputs[0]) return kResultFalse;
    const int32 channels = channelCountOf(inputs[0]);
    // A mask with six speaker bits gives 6 channels and is accepted. An empty mask, or one wider
    // than kMaxBusChannels, is refused.
    if (channels < 1 || channels > kMaxBusChannels) return kResultFalse;
    AudioBus* inputBus = getAudioInput(0);
    AudioBus* outputBus = getAudioOutput(0);
    if (!inputBus || !outputBus) return kResultFalse;
    inputChannels = channels;
    outputChannels = channels;
    inputBus->setArrangement(inputs[0]);
    outputBus->setArrangement(outputs[0]);
    return kResultOk;
}

uint32 PLUGIN_API QorVST3EffectWrapper::getLatencySamples()
{
    if (!productProcessor) return 0;
    int32 latency = productProcessor->getLatencySamples();
    // A negative latency from the product is reported as 0.
    return latency > 0 ? static_cast<uint32>(latency) : 0;
}

uint32 PLUGIN_API QorVST3EffectWrapper::getTailSamples()
{
    if (!productProcessor) return 0;
    int32 tail = productProcessor->getTailSamples();
    // A negative tail from the product means an endless tail. For example, -1 becomes
    // kInfiniteTail and 4800 stays 4800.
    return tail < 0 ? kInfiniteTail : static_cast<uint32>(tail);
}

void QorVST3EffectWrapper::applyPendingValue(int slot, double value)
{
    // The handoff's bypass slot maps to BypassParameterId. Every other slot number is passed on as
    // the product's parameter index.
    if (slot == kHandoffBypassSlot)
        productProcessor->setParameter(BypassParameterId, value);
    else
        productProcessor->setParameter(slot, value);
}

void QorVST3EffectWrapper::applyPendingUpdates()
{
    // Without a product nothing is drained, so queued updates keep waiting.
    if (!productProcessor) return;
    handoff.drain([this](int slot, double value) { applyPendingValue(slot, value); },
                  [this](const void* data, size_t size)
                  { productProcessor->receiveMessage(data, size); });
}

void QorVST3EffectWrapper::applyInputParameterChanges(IParameterChanges* changes)
{
    if (!changes) return;
    const int32 queueCount = changes->getParameterCount();
    for (int32 q = 0; q < queueCount; ++q)
    {
        IParamValueQueue* queue = changes->getParameterData(q);
        if (!queue) continue;
        const int32 points = queue->getPointCount();
        int32 offset = 0;
        ParamValue value = 0.0;
        // Only the last point of each queue is applied, at the start of the block, and its sample
        // offset is ignored. An empty queue or a failed read is skipped.
        if (points <= 0 || queue->getPoint(points - 1, offset, value) != kResultOk) continue;
        const ParamID id = queue->getParameterId();
        // A value outside 0..1 or not a number would make the bypass switch
        // undefined and the stored state unusable.
        value = limitNormalized(value);
        if (id == static_cast<ParamID>(BypassParameterId))
            bypass.store(static_cast<int32>(value + 0.5), std::memory_order_relaxed);
        if (productProcessor) productProcessor->setParameter(static_cast<int32>(id), value);
        // Only ids below 10 go into the cache that getState writes. The bypass lives in its own
        // flag, and higher ids reach only the product.
        if (id < 10) parameterCache[id].store(value, std::memory_order_relaxed);
    }
}

template <typename Sample>
void QorVST3EffectWrapper::renderBlock(ProcessData& data, const Sample** inputs, Sample** outputs)
{
    // Copies the host's pointers into the wrapper's arrays for as many channels as both sides can
    // use. For example, two usable input pointers and one usable output pointer on a stereo bus
    // give one channel. A negative sample count is treated as zero.
    const int32 frames = data.numSamples > 0 ? data.numSamples : 0;
    AudioBusBuffers& inBus = data.inputs[0];
    AudioBusBuffers& outBus = data.outputs[0];
    Sample** hostInputs = channelsOf<Sample>(inBus);
    Sample** hostOutputs = channelsOf<Sample>(outBus);
    const int32 inCount = usableChannels(inBus, hostInputs, inputChannels);
    const int32 outCount = usableChannels(outBus, hostOutputs, outputChannels);
    const int32 channels = inCount < outCount ? inCount : outCount;

    for (int32 c = 0; c < channels; ++c)
    {
        inputs[c] = hostInputs[c];
        outputs[c] = hostOutputs[c];
    }
    // A block without samples still counts: it refreshes the band results
    // and the activity output. One with samples needs channels to read.
    const bool rendered = productProcessor && (frames == 0 || channels > 0);
    if (rendered)
    {
        // The bypass flag is read once per block, so a change from automation takes effect in this
        // same block.
        if (bypass.load(std::memory_order_relaxed) != 0)
        {
            if constexpr (std::is_same<Sample, float>::value)
                productProcessor->bypassFloat(inputs, outputs, frames);
            else
                productProcessor->bypassDouble(inputs, outputs, frames);
        }
        else
        {
            if constexpr (std::is_same<Sample, float>::value)
                productProcessor->processFloat(inputs, outputs, frames);
            else
                productProcessor->processDouble(inputs, outputs, frames);
        }
        // The product handles a stereo pair; further channels of a wider
        // arrangement pass through here.
        for (int32 c = 2; c < channels; ++c)
            if (outputs[c] != inputs[c])
                std::memmove(outputs[c], inputs[c], sizeof(Sample) * static_cast<size_t>(frames));
    }
    // Output channels that got no input stay silent rather than keep stale
    // samples.
    if (frames > 0 && hostOutputs && outBus.numChannels > 0)
    {
        // When nothing was rendered, every host output channel is zeroed. Otherwise only the
        // channels past those rendered are zeroed: a 6-channel bus with 2 usable output pointers
        // has channels 2 to 5 zeroed where their pointers are set.
        const int32 first = rendered ? channels : 0;
        for (int32 c = first; c < outBus.numChannels; ++c)
            if (hostOutputs[c])
                std::memset(hostOutputs[c], 0, sizeof(Sample) * static_cast<size_t>(frames));
    }
    // No host buffer pointer is kept past the block.
    for (int32 c = 0; c < channels; ++c)
    {
        inputs[c] = nullptr;
        outputs[c] = nullptr;
    }
}

void QorVST3EffectWrapper::collectOutputs(double (&values)[DeliveredOutputs::kCount])
{
    // An output is read only when its index is flagged as a read-only output and the product
    // returns a value. Any other index gets NaN, which publishToHost skips.
    for (int k = 0; k < DeliveredOutputs::kCount; ++k)
    {
        const int index = DeliveredOutputs::kFirst + k;
        double value = 0.0;
        values[k] = (getParameterFlags(index) & kParameterFlagReadOnlyOutput) &&
                            productProcessor->getOutputParameter(index, &value)
                        ? limitOutputValue(value)
                        : std::numeric_limits<double>::quiet_NaN();
    }
}

void QorVST3EffectWrapper::publishToHost(IParameterChanges* changes,
                                         const double (&values)[DeliveredOutputs::kCount])
{
    // Each value becomes a single point at sample offset 0. An output whose queue the host will
    // not add is dropped for this block.
    for (int k = 0; k < DeliveredOutputs::kCount; ++k)
    {
        if (std::isnan(values[k])) continue;
        int32 queueIndex = 0;
        if (IParamValueQueue* queue = changes->addParameterData(
                static_cast<ParamID>(DeliveredOutputs::kFirst + k), queueIndex))
        {
            int32 pointIndex = 0;
            queue->addPoint(0, values[k], pointIndex);
        }
    }
    // The heartbeat is added in every block, even when every output is NaN.
    int32 queueIndex = 0;
    if (IParamValueQueue* queue =
            changes->addParameterData(static_cast<ParamID>(ProcessingParameterId), queueIndex))
    {
        int32 pointIndex = 0;
        queue->addPoint(0, heartbeat, pointIndex);
    }
}

void QorVST3EffectWrapper::publishOutputs(IParameterChanges* changes)
{
    // Without a product, or with neither host changes nor a mailbox, nothing is published and the
    // heartbeat stays still.
    if (!productProcessor || (!changes && !outputMailbox)) return;
    double values[DeliveredOutputs::kCount];
    collectOutputs(values);
    // Advanced once per published block. The editor's idle compares it to tell that blocks are
    // being processed.
    heartbeat = nextHeartbeat(heartbeat);
    // A host that takes the outputs hands them on itself; the mailbox is
    // filled only in blocks where the host takes none, so no block's
    // outputs reach the controller twice. It still counts the host's
    // blocks, so that the controller can tell which way came last.
    if (changes)
    {
        publishToHost(changes, values);
        if (outputMailbox) outputMailbox->noteHostBlock(heartbeat);
    }
    else
    {
        outputMailbox->publish(values, heartbeat);
    }
}

tresult PLUGIN_API QorVST3EffectWrapper::process(ProcessData& data)
{
    // Queued updates run before this block's automation. A host value for the same parameter in
    // this block therefore wins over an earlier queued one.
    applyPendingUpdates();
    applyInputParameterChanges(data.inputParameterChanges);

    // Without buses, the block still applies parameters but renders nothing, publishes nothing and
    // leaves the heartbeat unchanged.
    if (data.numInputs == 0 || data.numOutputs == 0 || !data.inputs || !data.outputs)
        return kResultOk;

    // The transport is readable by the product only between here and the clear after publishing.
    masterAudioEffect->setProcessContext(data.processContext);
    data.outputs[0].silenceFlags = 0;
    // Any sample size other than kSample64 is rendered as float.
    if (data.symbolicSampleSize == kSample64)
        renderBlock<double>(data, inputs64, outputs64);
    else
        renderBlock<float>(data, inputs32, outputs32);

    publishOutputs(data.outputParameterChanges);
    masterAudioEffect->setProcessContext(nullptr);
    return kResultOk;
}

tresult PLUGIN_API QorVST3EffectWrapper::getState(IBStream* stream)
{
    if (!stream) return kResultFalse;
    // The stream holds the cached values followed by the bypass as 1.0 or 0.0.
    double values[kProcessorStateDoubles];
    for (int i = 0; i < kProcessorStateValues; ++i)
        values[i] = parameterCache[i].load(std::memory_order_relaxed);
    values[kProcessorStateValues] = bypass.load(std::memory_order_relaxed) != 0 ? 1.0 : 0.0;
    return writeStateDoubles(stream, values, kProcessorStateDoubles) ? kResultOk : kResultFalse;
}

tresult PLUGIN_API QorVST3EffectWrapper::setState(IBStream* stream)
{
    if (!stream) return kResultFalse;
    double values[kProcessorStateDoubles];
    const StateDoublesRead read = readStateDoubles(stream, values, kProcessorStateDoubles);
    // A stream that ends cleanly after ten values means bypass off; any
    // other state the processor refuses changes nothing.
    if (!isWholeProcessorState(read, values)) return kResultFalse;
    // A stream with only the values gets the bypass slot set to off.
    if (read.count == kProcessorStateValues) values[kProcessorStateValues] = 0.0;
    takeValues(values);
    return kResultOk;
}

void QorVST3EffectWrapper::takeValues(const double (&values)[kProcessorStateDoubles])
{
    // The mask carries one bit per slot that has a value. For example, if slot 3 holds
    // kNeverReceived, bit 3 stays clear and the product keeps its current slot-3 value.
    uint32_t mask = 0;
    double pending[kHandoffValueCount] = {};
    for (int i = 0; i < kProcessorStateValues; ++i)
    {
        // A state without a value for a slot leaves what runs there, and so
        // what the next save holds: the mark in its place would bring the
        // default back at the next load while another value runs.
        if (values[i] == kNeverReceived) continue;
        parameterCache[i].store(values[i], std::memory_order_relaxed);
        mask |= 1u << i;
        pending[i] = values[i];
    }
    const double bypassValue = values[kProcessorStateValues];
    // The bypass is always carried. It counts as on from 0.5 upward, matching the rounding of
    // automation.
    bypass.store(bypassValue >= 0.5 ? 1 : 0, std::memory_order_relaxed);
    mask |= 1u << kHandoffBypassSlot;
    pending[kHandoffBypassSlot] = bypassValue;

    handoff.publishValues(mask, pending);
    // Inactive, no block will drain the handoff, so the main thread applies the values now.
    // Active, the audio thread applies them at the start of its next block.
    if (!active) applyPendingUpdates();
}

tresult PLUGIN_API QorVST3EffectWrapper::connect(IConnectionPoint* other)
{
    const tresult result = AudioEffect::connect(other);
    // The mailbox is offered to the peer as soon as the connection stands.
    if (result == kResultOk && outputMailbox) offerOutputMailbox(*this, *outputMailbox);
    return result;
}

tresult PLUGIN_API QorVST3EffectWrapper::notify(IMessage* message)
{
    if (!message) return kInvalidArgument;
    // The controller can ask for the mailbox again after the connection.
    if (isOutputMailboxRequest(message))
        return outputMailbox && offerOutputMailbox(*this, *outputMailbox) ? kResultOk
                                                                           : kResultFalse;
    const void* data = nullptr;
    size_t size = 0;
    if (readMessageBytes(message, kControllerValuesMessage, kControllerValuesData, data, size))
    {
        // Taken as a state of its own, so that the processor also saves them.
        double values[kProcessorStateDoubles];
        if (!readControllerValues(data, size, values)) return kResultFalse;
        takeValues(values);
        return kResultOk;
    }
    // Messages of neither known kind go to the base class.
    if (!readMessageBytes(message, kControllerToProcessorMessage, kControllerToProcessorData, data,
                          size))
        return AudioEffect::notify(message);
    if (!productProcessor) return kResultFalse;
    // If the handoff refuses the bytes, they are not delivered and the sender gets kResultFalse.
    if (!handoff.pushMessage(data, size)) return kResultFalse;
    if (!active) applyPendingUpdates();
    return kResultOk;
}

} // namespace Brelvik
