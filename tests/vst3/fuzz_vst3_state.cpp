// Feeds outside bytes to every place where the VST3 binding takes them: the
// processor's state and messages, the controller's state and the processor
// state as the controller reads it; then runs a block and saves both states.

#include "HostParameterChanges.h"
#include "PrivateHome.h"
#include "QorVST3ControllerWrapper.h"
#include "QorVST3EffectWrapper.h"

#include "pluginterfaces/vst/ivstmessage.h"
#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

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
    HostApplication context;
    IPtr<Brelvik::QorVST3EffectWrapper> processor(new Brelvik::QorVST3EffectWrapper(), false);
    IPtr<Brelvik::QorVST3ControllerWrapper> controller(new Brelvik::QorVST3ControllerWrapper(),
                                                       false);
    processor->initialize(&context);
    controller->initialize(&context);
    processor->connect(controller);
    controller->connect(processor);

    MemoryStream stream(bytes.data(), static_cast<TSize>(byteCount));
    switch (selector % 4)
    {
    case 0:
        processor->setState(&stream);
        break;
    case 1:
    {
        // (The SDK's host attribute list loses an empty binary value.)
        if (byteCount == 0) break;
        IPtr<HostMessage> message(new HostMessage(), false);
        message->setMessageID("CntToProc");
        message->getAttributes()->setBinary("MyCntData", bytes.data(), byteCount);
        processor->notify(message);
        break;
    }
    case 2:
        controller->setState(&stream);
        break;
    default:
        controller->setComponentState(&stream);
        break;
    }

    ProcessSetup setup{kRealtime, kSample32, 64, 48000.0};
    processor->setupProcessing(setup);
    processor->setActive(true);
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
    processor->process(block);
    processor->setActive(false);

    MemoryStream saved;
    processor->getState(&saved);
    controller->getState(&saved);
    controller->disconnect(processor);
    processor->disconnect(controller);
    controller->terminate();
    processor->terminate();
    return 0;
}
