// Feeds outside bytes to every place where the VST3 binding takes them: the
// processor's state as a host restores it (the processor, then the
// controller with the same stream), the processor's messages and the
// controller's own state; then runs a block and saves both states.
//
// A state either side refuses changes nothing: both sides save what they
// saved before, the host reads the same values and the processor runs the
// same. One they take leaves them agreeing: the controller saves what the
// host reads, the processor runs it, and the processor saves the values it
// took. (A controller state carries IN and Channel to the processor; the
// other values reach it with the processor's own state.) Anything else
// aborts, so that libFuzzer reports it.

#include "HostParameterChanges.h"
#include "ParameterTable.h"
#include "PrivateHome.h"
#include "ProcessorRuns.h"
#include "ProductStateBytes.h"
#include "QorVST3ControllerWrapper.h"
#include "QorVST3EffectWrapper.h"

#include "pluginterfaces/vst/ivstmessage.h"
#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
constexpr ParamID kHostIds[] = {kParamIn,        kParamChannel, kParamPeak,     kParamRms,
                                kParamZeroDbRef, kParamRange,   kParamPeakHold, 76};

struct Sides
{
    std::vector<char> component, controller;
    std::vector<double> hostValues;
    QorTestSupport::ProcessorRuns runs;
    bool bypassed = false;

    bool operator==(const Sides& o) const
    {
        return component == o.component && controller == o.controller &&
               hostValues == o.hostValues && runs == o.runs && bypassed == o.bypassed;
    }
};

std::vector<char> bytesOf(MemoryStream& stream)
{
    return std::vector<char>(stream.getData(), stream.getData() + stream.getSize());
}

// After a block, so that what the processor was handed has been applied.
Sides sidesOf(Brelvik::QorVST3EffectWrapper& processor,
              Brelvik::QorVST3ControllerWrapper& controller)
{
    ProcessSetup setup{kRealtime, kSample32, 64, 48000.0};
    processor.setupProcessing(setup);
    processor.setActive(true);
    std::vector<float> left(64, 0.1f), right(64, -0.1f);
    float* channels[2] = {left.data(), right.data()};
    AudioBusBuffers bus;
    bus.numChannels = 2;
    bus.channelBuffers32 = channels;
    QorTestHost::HostParameterChanges outputs;
    ProcessData block;
    block.numSamples = 64;
    block.numInputs = block.numOutputs = 1;
    block.inputs = block.outputs = &bus;
    block.outputParameterChanges = &outputs;
    processor.process(block);
    processor.setActive(false);

    Sides sides;
    MemoryStream component, controllerState;
    processor.getState(&component);
    controller.getState(&controllerState);
    sides.component = bytesOf(component);
    sides.controller = bytesOf(controllerState);
    for (ParamID id : kHostIds)
        sides.hostValues.push_back(controller.getParamNormalized(id));
    sides.runs =
        QorTestSupport::runsOf(*static_cast<QorKestrinEffect*>(processor.getProductProcessor()));
    sides.bypassed = processor.isBypassed();
    return sides;
}

// The controller saves what the host reads; the processor runs IN and
// Channel as the host reads them, and with everTookComponent all of it.
bool agree(const Sides& s, bool everTookComponent)
{
    const std::vector<double>& v = s.hostValues;
    const QorTestSupport::SavedState next = QorTestSupport::readSavedState(
        std::vector<uint8_t>(s.controller.begin(), s.controller.end()));
    if (!next.valid || v[0] != next.in || v[1] != next.channel ||
        (v[7] >= 0.5) != (next.bypass != 0))
        return false;
    for (size_t k = 2; k < 7; ++k)
        if (static_cast<float>(v[k]) != next.values[kHostIds[k]]) return false;
    const QorTestSupport::ProcessorRuns shown = QorTestSupport::runsFor(v[0], v[1], v[4], v[6]);
    if (s.runs.in != shown.in || s.runs.channel != shown.channel) return false;
    if (!everTookComponent) return true;
    if (s.runs != shown || s.bypassed != (v[7] >= 0.5) || s.component.size() != 88) return false;
    double saved[11];
    std::memcpy(saved, s.component.data(), sizeof saved);
    for (size_t k = 0; k < 7; ++k)
    {
        const double value = saved[kHostIds[k]];
        if (value >= 0.0 && value <= 1.0 && value != v[k]) return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    usePrivateHome();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const uint8_t selector = data[0];
    // Never empty: the SDK's host classes copy from the pointer even for
    // zero bytes.
    std::vector<char> bytes(data + 1, data + size);
    const uint32 byteCount = static_cast<uint32>(bytes.size());
    bytes.push_back(0);
    const std::vector<char> original = bytes;
    HostApplication context;
    IPtr<Brelvik::QorVST3EffectWrapper> processor(new Brelvik::QorVST3EffectWrapper(), false);
    IPtr<Brelvik::QorVST3ControllerWrapper> controller(new Brelvik::QorVST3ControllerWrapper(),
                                                       false);
    processor->initialize(&context);
    controller->initialize(&context);
    processor->connect(controller);
    controller->connect(processor);
    const Sides before = sidesOf(*processor, *controller);

    MemoryStream stream(bytes.data(), static_cast<TSize>(byteCount));
    bool checked = true;
    bool taken = false;
    switch (selector % 3)
    {
    case 0:
    {
        const tresult processorResult = processor->setState(&stream);
        stream.seek(0, IBStream::kIBSeekSet, nullptr);
        const tresult controllerResult = controller->setComponentState(&stream);
        if (processorResult != controllerResult) std::abort();
        taken = processorResult == kResultOk;
        break;
    }
    case 1:
    {
        // The controller's private channel: only reading within the bytes
        // given is checked.
        checked = false;
        // (The SDK's host attribute list loses an empty binary value.)
        if (byteCount == 0) break;
        IPtr<HostMessage> message(new HostMessage(), false);
        message->setMessageID("CntToProc");
        message->getAttributes()->setBinary("MyCntData", bytes.data(), byteCount);
        processor->notify(message);
        break;
    }
    default:
        taken = controller->setState(&stream) == kResultOk;
        break;
    }
    if (bytes != original) std::abort();

    const Sides after = sidesOf(*processor, *controller);
    if (checked && (taken ? !agree(after, selector % 3 == 0) : !(after == before))) std::abort();

    controller->disconnect(processor);
    processor->disconnect(controller);
    controller->terminate();
    processor->terminate();
    return 0;
}
