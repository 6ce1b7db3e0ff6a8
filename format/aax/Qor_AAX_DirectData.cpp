#include "Qor_AAX_DirectData.h"

#include "AaxPrivateData.h"
#include "QorBaseParametersController.h"
#include "Qor_Qokn_0x010001_AAX_Parameters_Wrapper.h"

#include <cstddef>
#include <cstring>

namespace
{
// The timer writes and reads only single fields of the blocks while a block
// may run: the protocol is told in AaxPrivateData.h.
// The cache opens the parameter block.
uint32_t cacheOffset(int index)
{
    return static_cast<uint32_t>(static_cast<size_t>(index) * sizeof(float));
}
constexpr uint32_t kToProcessorLengthOffset = offsetof(AaxMessageMailbox, toProcessorLength);
constexpr uint32_t kToControllerLengthOffset = offsetof(AaxMessageMailbox, toControllerLength);
constexpr uint32_t kToControllerOffset = offsetof(AaxMessageMailbox, toController);
} // namespace

Qor_AAX_DirectData::Qor_AAX_DirectData()
{
    for (double& value : pendingCopy)
        value = kNoPendingValue;
}

AAX_IEffectDirectData* Qor_AAX_DirectData::createInstance()
{
    return new Qor_AAX_DirectData();
}

AAX_Result Qor_AAX_DirectData::updateLatency(AAX_IPrivateDataAccess& access)
{
    AAX_IController* controller = Controller();
    if (!controller) return AAX_SUCCESS;
    int32_t hostLatency = 0;
    const AAX_Result queried = controller->GetSignalLatency(&hostLatency);
    const AAX_Result read =
        access.ReadPortDirect(kFieldLatency, 0, sizeof lastLatency, &lastLatency);
    AAX_Result set = AAX_SUCCESS;
    if (read == AAX_SUCCESS && lastLatency >= 0 && lastLatency != hostLatency)
        set = controller->SetSignalLatency(lastLatency);
    if (set != AAX_SUCCESS) return set;
    return read != AAX_SUCCESS ? read : queried;
}

AAX_Result Qor_AAX_DirectData::deliverPendingValues(AAX_IPrivateDataAccess& access)
{
    auto* parameters = dynamic_cast<Qor_Qokn_0x010001_AAX_Parameters_Wrapper*>(EffectParameters());
    if (!parameters) return AAX_SUCCESS;
    double taken[kParameterCount];
    if (parameters->controllerWrapper().takePendingValues(taken))
        for (int i = kPortParameterCount; i < kParameterCount; ++i)
            if (taken[i] != kNoPendingValue) pendingCopy[i] = taken[i];

    // One entry at a time: a block takes each with one exchange, so writing
    // the whole range back would bring back values it already took.
    AAX_Result written = AAX_SUCCESS;
    for (int i = kPortParameterCount; i < kParameterCount; ++i)
    {
        if (pendingCopy[i] == kNoPendingValue) continue;
        const float value = static_cast<float>(pendingCopy[i]);
        const AAX_Result result =
            access.WritePortDirect(kFieldParameterBlock, cacheOffset(i), sizeof value, &value);
        // A value that could not be written is tried again on the next tick.
        if (result == AAX_SUCCESS)
            pendingCopy[i] = kNoPendingValue;
        else if (written == AAX_SUCCESS)
            written = result;
    }
    return written;
}

AAX_Result Qor_AAX_DirectData::exchangeMessages(AAX_IPrivateDataAccess& access, bool& readFailed)
{
    readFailed = false;
    auto* parameters = dynamic_cast<Qor_Qokn_0x010001_AAX_Parameters_Wrapper*>(EffectParameters());
    if (!parameters) return AAX_SUCCESS;
    Qor_AAX_ControllerWrapper& adapter = parameters->controllerWrapper();
    AaxMessageMailbox* copy = adapter.getMailbox();
    if (!copy) return AAX_SUCCESS;

    // Processor to controller: the length first, then the bytes it covers.
    uint64_t length = 0;
    const AAX_Result read =
        access.ReadPortDirect(kFieldMailbox, kToControllerLengthOffset, sizeof length, &length);
    if (read != AAX_SUCCESS)
    {
        readFailed = true;
        return read;
    }
    AAX_Result written = AAX_SUCCESS;
    if (length != 0)
    {
        // A length beyond a message's size is no message: the slot is only
        // handed back.
        if (length <= kMaxControllerMessageSize &&
            access.ReadPortDirect(kFieldMailbox, kToControllerOffset,
                                  static_cast<uint32_t>(length), copy->toController) == AAX_SUCCESS)
            if (QorBaseParametersController* controller = adapter.getParametersController())
                controller->receiveMessage(copy->toController, static_cast<size_t>(length));
        std::memset(copy->toController, 0, sizeof copy->toController);
        copy->toControllerLength = 0;
        const uint64_t handedBack = 0;
        written = access.WritePortDirect(kFieldMailbox, kToControllerLengthOffset,
                                         sizeof handedBack, &handedBack);
    }

    // Controller to processor: a newer message replaces the one held here;
    // it goes out once the block has read the last one.
    uint8_t bytes[kMaxControllerMessageSize];
    uint64_t outgoing = 0;
    if (adapter.takeOutgoingMessage(bytes, outgoing))
    {
        std::memcpy(copy->toProcessor, bytes, sizeof bytes);
        copy->toProcessorLength = outgoing;
    }
    if (copy->toProcessorLength == 0) return written;
    uint64_t unread = 0;
    AAX_Result result =
        access.ReadPortDirect(kFieldMailbox, kToProcessorLengthOffset, sizeof unread, &unread);
    if (result == AAX_SUCCESS && unread != 0) return written;
    if (result == AAX_SUCCESS)
        result = access.WritePortDirect(kFieldMailbox, 0, sizeof copy->toProcessor,
                                        copy->toProcessor);
    // The length goes last: a block that sees it sees the bytes.
    if (result == AAX_SUCCESS)
        result = access.WritePortDirect(kFieldMailbox, kToProcessorLengthOffset,
                                        sizeof copy->toProcessorLength, &copy->toProcessorLength);
    if (result == AAX_SUCCESS)
    {
        std::memset(copy->toProcessor, 0, sizeof copy->toProcessor);
        copy->toProcessorLength = 0;
    }
    return written != AAX_SUCCESS ? written : result;
}

AAX_Result Qor_AAX_DirectData::TimerWakeup_PrivateDataAccess(AAX_IPrivateDataAccess* access)
{
    if (!access) return AAX_ERROR_NULL_OBJECT;
    const AAX_Result latency = updateLatency(*access);
    const AAX_Result values = deliverPendingValues(*access);
    bool readFailed = false;
    const AAX_Result messages = exchangeMessages(*access, readFailed);
    if (readFailed || messages != AAX_SUCCESS) return messages;
    if (values != AAX_SUCCESS) return values;
    return latency;
}
