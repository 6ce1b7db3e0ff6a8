// Feeds outside bytes to every place where the VST3 binding takes them: the
// processor's state as a host restores it (the processor, then the
// controller with the same stream), the processor's messages and the
// controller's own state; then runs a block and saves both states.
//
// A state either side refuses changes nothing: both sides save what they
// saved before, the host reads the same values and the processor runs the
// same. One they take leaves them agreeing: the controller saves what the
// host reads, the processor runs it and saves it. The same holds for the
// values the controller hands the processor: refused, nothing changes;
// taken, the processor runs and saves them. Anything else aborts, so that
// libFuzzer reports it.

#include "HostParameterChanges.h"
#include "PrivateHome.h"
#include "QorVST3ControllerWrapper.h"
#include "QorVST3EffectWrapper.h"
#include "Vst3StateSides.h"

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
// After a block, so that what the processor was handed has been applied.
QorTestHost::Vst3Sides sidesAfterBlock(Brelvik::QorVST3EffectWrapper& processor,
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
    return QorTestHost::sidesOf(processor, controller);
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
    const QorTestHost::Vst3Sides before = sidesAfterBlock(*processor, *controller);

    MemoryStream stream(bytes.data(), static_cast<TSize>(byteCount));
    bool checked = true;
    bool taken = false;
    bool valuesTaken = false;
    double sent[11] = {};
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
        // (The SDK's host attribute list loses an empty binary value.)
        if (byteCount == 0) break;
        const bool values = (selector / 3) % 2 != 0;
        // Of the product's own message only reading within the bytes given
        // is checked; the values the controller holds are taken or refused
        // whole.
        checked = values;
        IPtr<HostMessage> message(new HostMessage(), false);
        message->setMessageID(values ? "QorControllerValues" : "CntToProc");
        message->getAttributes()->setBinary(values ? "Values" : "MyCntData", bytes.data(),
                                            byteCount);
        valuesTaken = processor->notify(message) == kResultOk && values;
        if (valuesTaken)
        {
            if (byteCount != sizeof sent) std::abort();
            std::memcpy(sent, bytes.data(), sizeof sent);
        }
        break;
    }
    default:
        taken = controller->setState(&stream) == kResultOk;
        break;
    }
    if (bytes != original) std::abort();

    const QorTestHost::Vst3Sides after = sidesAfterBlock(*processor, *controller);
    if (valuesTaken)
    {
        if (!QorTestHost::messageDisagreement(before, after, sent).empty()) std::abort();
    }
    else if (checked && (taken ? !QorTestHost::disagreement(after).empty() : !(after == before)))
    {
        std::abort();
    }

    controller->disconnect(processor);
    processor->disconnect(controller);
    controller->terminate();
    processor->terminate();
    return 0;
}
