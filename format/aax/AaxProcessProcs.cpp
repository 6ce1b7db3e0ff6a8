// The real-time half of the AAX deliverable: per block and instance, the
// parameter ports and pending values reach the product processor, the
// transport fills its time info, messages cross the mailbox and the meter
// taps receive the input and output peaks and the processor's outputs.
// Everything lives in the host's private blocks: nothing here allocates,
// locks or calls the system.

#include "AaxProcessProcs.h"
#include "AAX_HostInterfaces.h"
#include "AaxPrivateData.h"
#include "NormalizedValue.h"
#include "QorKestrinEffect.h"

#include <cmath>
#include <cstring>

namespace
{
constexpr int kMaxChannels = 24;
// This is the mark customMeterTap returns when the processor reports no value for a meter.
constexpr float kNoOutputValue = 1.2345679f;
constexpr float kMeterOffset = 0.1f;
// A tick position divided by this gives quarter notes: 1,920,000 ticks is 2.0.
constexpr double kTicksPerQuarter = 960000.0;

enum VstTimeInfoFlag : int32_t
{
    kTransportChanged = 0x1,
    kTransportPlaying = 0x2,
    kPpqPositionValid = 0x200,
    kTempoValid = 0x400,
};

struct ChannelLayout
{
    int inputs;
    int outputs;
};

// Values that compare unequal to themselves (NaN) still count as unchanged
// when their bits are.
bool sameFloat(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The flags persist in master.timeInfo from block to block. The play state is therefore compared
// with the previous block's, and kTransportChanged is only ever set here, never cleared. If the
// tempo query fails, the earlier tempo stays.
void fillTimeInfo(VstTimeInfo& info, AAX_ITransport& transport)
{
    double tempo = 0.0;
    if (transport.GetCurrentTempo(&tempo) == AAX_SUCCESS) info.tempo = tempo;
    info.flags |= kTempoValid;
    int64_t sample = 0;
    if (transport.GetCurrentNativeSampleLocation(&sample) == AAX_SUCCESS)
        info.samplePos = static_cast<double>(sample);
    int64_t ticks = 0;
    transport.GetCurrentTickPosition(&ticks);
    // A tick position of 0, including a query that leaves it at 0, clears the position-valid flag.
    if (ticks != 0)
        info.flags |= kPpqPositionValid;
    else
        info.flags &= ~kPpqPositionValid;
    info.ppqPos =
        static_cast<float>(static_cast<float>(ticks) / static_cast<float>(kTicksPerQuarter));
    bool playing = false;
    transport.IsTransportPlaying(&playing);
    if (playing != ((info.flags & kTransportPlaying) != 0))
    {
        info.flags |= kTransportChanged;
        if (playing)
            info.flags |= kTransportPlaying;
        else
            info.flags &= ~kTransportPlaying;
    }
}

// Returns 0 when length is 0.
float largestMagnitude(const float* samples, int32_t length)
{
    float largest = 0.0f;
    for (int32_t i = 0; i < length; ++i)
    {
        const float magnitude = std::fabs(samples[i]);
        if (magnitude > largest) largest = magnitude;
    }
    return largest;
}

// Runs one block for one instance in a fixed order: time info, then sample rate, then ports and
// pending values, then latency, then the mailbox, then audio, then meters. This way the processor
// sees the current transport, rate and parameters before it renders.
void processInstance(void* const* fields, ChannelLayout layout)
{
    auto* block = static_cast<AaxProcessorParameterBlock*>(fields[kFieldParameterBlock]);
    auto* lastRate = static_cast<float*>(fields[kFieldLastSampleRate]);
    auto* effect = static_cast<QorKestrinEffect*>(fields[kFieldEffect]);
    auto* latency = static_cast<int32_t*>(fields[kFieldLatency]);
    auto* mailbox = static_cast<AaxMessageMailbox*>(fields[kFieldMailbox]);
    // Without any of the private blocks, the instance is skipped entirely, meters included.
    if (!block || !lastRate || !effect || !latency || !mailbox) return;

    const auto* bypassPort = static_cast<const int32_t*>(fields[kFieldMasterBypass]);
    const auto* lengthField = static_cast<const int32_t*>(fields[kFieldBufferLength]);
    const auto* rateField = static_cast<const float*>(fields[kFieldSampleRate]);
    auto* taps = static_cast<float*>(fields[kFieldMeterTaps]);
    auto* transportNode = static_cast<AAX_IMIDINode*>(fields[kFieldTransportNode]);
    const auto* const* hostInputs = static_cast<const float* const*>(fields[kFieldAudioIn]);
    auto* const* hostOutputs = static_cast<float* const*>(fields[kFieldAudioOut]);

    const int32_t bypass = bypassPort ? *bypassPort : 0;
    int32_t length = lengthField ? *lengthField : 0;
    // A negative length becomes 0, so neither the processor nor the peak scans see any samples.
    if (length < 0) length = 0;
    Qor_AAX_MasterAudioEffectWrapper& master = block->master;

    if (AAX_ITransport* transport = transportNode ? transportNode->GetTransport() : nullptr)
        fillTimeInfo(master.timeInfo, *transport);

    // Compared by bits, so a NaN rate with unchanged bits does not trigger setSampleRate again.
    if (rateField && !sameFloat(*rateField, *lastRate))
    {
        *lastRate = *rateField;
        effect->setSampleRate(*rateField);
    }

    for (int i = 0; i < kPortParameterCount; ++i)
    {
        const auto* port = static_cast<const float*>(fields[kFieldFirstParameterPort + i]);
        if (!aaxPortParameterEnabled[i] || !port) continue;
        // cache[i] holds the value last applied, so the processor hears about a port only when it
        // changes.
        if (!sameFloat(*port, block->cache[i]))
        {
            block->cache[i] = *port;
            effect->setParameter(i, *port);
        }
    }
    // The timer may write pending values while this block runs (see
    // AaxPrivateData.h): each is taken with one exchange.
    for (int i = kPortParameterCount; i < kParameterCount; ++i)
        if (loadSharedValue(block->cache[i]) >= 0.0f)
        {
            // The exchange leaves kCacheConsumed, which is negative, so a value is applied at most
            // once. A value the timer writes after this exchange stays for the next block.
            const float value = exchangeSharedValue(block->cache[i], kCacheConsumed);
            if (value >= 0.0f) effect->setParameter(i, value);
        }

    // The latency is republished every block, so the controller side always reads the processor's
    // current figure.
    storeSharedLatency(*latency, effect->getLatencySamples());
    // Given every block, so the processor's outgoing messages and time info go to this instance's
    // wrapper.
    effect->setMaster(&master);

    if (const uint64_t length = loadSharedLength(mailbox->toProcessorLength))
    {
        // The mailbox holds 1024 bytes, per its layout asserts, so a published length of 5000 is
        // read as 1024.
        const uint64_t size =
            length <= kMaxControllerMessageSize ? length : kMaxControllerMessageSize;
        effect->receiveMessage(mailbox->toProcessor, static_cast<size_t>(size));
        // The slot is handed back only after receiveMessage returns. Until then the timer must not
        // write toProcessor again.
        publishSharedLength(mailbox->toProcessorLength, 0);
    }
    // A message the timer has not collected yet keeps the slot: this one
    // waits in the wrapper (a newer one replaces it there).
    if (master.outgoingLength != 0 && loadSharedLength(mailbox->toControllerLength) == 0)
    {
        // The whole buffer is copied before the length is published with release, so a timer that
        // sees the length also sees the bytes.
        std::memcpy(mailbox->toController, master.outgoing, sizeof mailbox->toController);
        publishSharedLength(mailbox->toControllerLength, master.outgoingLength);
        std::memset(master.outgoing, 0, sizeof master.outgoing);
        master.outgoingLength = 0;
    }

    // Lists of channel pointers as the processor takes them; a component
    // whose host buffers are missing renders nothing.
    const float* inputs[kMaxChannels] = {};
    float* outputs[kMaxChannels] = {};
    // The first missing channel pointer stops the scan. An incomplete instance renders no audio
    // and gets no peak meters, but its custom meters are still updated.
    bool complete = hostInputs && hostOutputs;
    for (int c = 0; complete && c < layout.inputs; ++c)
        complete = (inputs[c] = hostInputs[c]) != nullptr;
    for (int c = 0; complete && c < layout.outputs; ++c)
        complete = (outputs[c] = hostOutputs[c]) != nullptr;
    if (complete)
    {
        if (bypass != 0)
            effect->bypassFloat(inputs, outputs, length);
        else
            effect->processFloat(inputs, outputs, length);
    }

    if (!taps) return;
    if (complete)
    {
        // Peaks come from channel 0 only. This code only ever raises taps 0 and 1, so they hold
        // the largest peak seen.
        const float in = largestMagnitude(inputs[0], length);
        const float out = largestMagnitude(outputs[0], length);
        if (in > taps[0]) taps[0] = in;
        if (out > taps[1]) taps[1] = out;
    }
    // Stops at the first -1 or after 64 meters.
    for (int k = 0; k < kCustomMeterCount && meterParameterIndices[k] != -1; ++k)
    {
        double value = 0.0;
        const bool hasValue = effect->getOutputParameter(meterParameterIndices[k], &value);
        // Custom meter k goes to tap k + 2, because taps 0 and 1 carry the input and output peaks.
        taps[k + 2] = customMeterTap(hasValue, value);
    }
}

} // namespace

float customMeterTap(bool hasValue, double value)
{
    if (!hasValue) return kNoOutputValue;
    // A value of 0.5 gives 0.6f.
    return static_cast<float>(limitOutputValue(value)) + kMeterOffset;
}

namespace
{
// instancesEnd points one past the last context pointer, and null contexts are skipped.
void processInstances(void* const instancesBegin[], const void* instancesEnd, ChannelLayout layout)
{
    if (!instancesBegin) return;
    for (void* const* instance = instancesBegin; instance < instancesEnd; ++instance)
        if (*instance) processInstance(static_cast<void* const*>(*instance), layout);
}
} // namespace

void processProcMono(void* const instancesBegin[], const void* instancesEnd)
{
    processInstances(instancesBegin, instancesEnd, ChannelLayout{1, 1});
}

void processProcStereo(void* const instancesBegin[], const void* instancesEnd)
{
    processInstances(instancesBegin, instancesEnd, ChannelLayout{2, 2});
}

void processProcMonoToStereo(void* const instancesBegin[], const void* instancesEnd)
{
    // One input and two outputs, so both outputs[0] and outputs[1] must be non-null for the block
    // to render.
    processInstances(instancesBegin, instancesEnd, ChannelLayout{1, 2});
}
