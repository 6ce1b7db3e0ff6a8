#include "Qor_AAX_DirectData.h"

#include "AaxPrivateData.h"
#include "QorBaseParametersController.h"
#include "Qor_Qokn_0x010001_AAX_Parameters_Wrapper.h"

#include <cstddef>
#include <cstring>

namespace
{
// Only the entries the timer owns are written back: the processing keeps
// writing its own fields of the same blocks while the timer runs.
// The cache opens the parameter block.
constexpr uint32_t kPendingOffset = kPortParameterCount * sizeof(float);
constexpr uint32_t kPendingBytes = (kParameterCount - kPortParameterCount) * sizeof(float);
constexpr uint32_t kToProcessorBytes =
    offsetof(AaxMessageMailbox, toProcessorLength) + sizeof(uint64_t);
constexpr uint32_t kToControllerLengthOffset = offsetof(AaxMessageMailbox, toControllerLength);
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

    bool any = false;
    for (int i = kPortParameterCount; i < kParameterCount; ++i)
        any = any || pendingCopy[i] != kNoPendingValue;
    if (!any) return AAX_SUCCESS;
    float cache[kParameterCount - kPortParameterCount];
    const AAX_Result read =
        access.ReadPortDirect(kFieldParameterBlock, kPendingOffset, kPendingBytes, cache);
    if (read != AAX_SUCCESS) return read;
    for (int i = kPortParameterCount; i < kParameterCount; ++i)
        if (pendingCopy[i] != kNoPendingValue)
            cache[i - kPortParameterCount] = static_cast<float>(pendingCopy[i]);
    const AAX_Result written =
        access.WritePortDirect(kFieldParameterBlock, kPendingOffset, kPendingBytes, cache);
    // Values that could not be written are tried again on the next tick.
    if (written == AAX_SUCCESS)
        for (double& value : pendingCopy)
            value = kNoPendingValue;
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
    const AAX_Result read = access.ReadPortDirect(kFieldMailbox, 0, kMailboxBlockSize, copy);
    if (read != AAX_SUCCESS)
    {
        readFailed = true;
        return read;
    }

    AAX_Result written = AAX_SUCCESS;
    if (copy->toControllerLength != 0)
    {
        const uint64_t length = copy->toControllerLength;
        if (length <= kMaxControllerMessageSize)
            if (QorBaseParametersController* controller = adapter.getParametersController())
                controller->receiveMessage(copy->toController, static_cast<size_t>(length));
        std::memset(copy->toController, 0, sizeof copy->toController);
        copy->toControllerLength = 0;
        written =
            access.WritePortDirect(kFieldMailbox, kToControllerLengthOffset,
                                   sizeof copy->toControllerLength, &copy->toControllerLength);
    }

    // A message not read by a block yet stays until a newer one replaces it.
    uint64_t length = 0;
    if (adapter.takeOutgoingMessage(copy->toProcessor, length))
    {
        // The length goes last: a block that sees it sees the bytes.
        copy->toProcessorLength = 0;
        AAX_Result bytes = access.WritePortDirect(kFieldMailbox, 0, kToProcessorBytes, copy);
        copy->toProcessorLength = length;
        if (bytes == AAX_SUCCESS)
            bytes = access.WritePortDirect(kFieldMailbox,
                                           offsetof(AaxMessageMailbox, toProcessorLength),
                                           sizeof length, &length);
        if (written == AAX_SUCCESS) written = bytes;
    }
    std::memset(copy->toProcessor, 0, sizeof copy->toProcessor);
    copy->toProcessorLength = 0;
    return written;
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
