/*
 * Collects the values and messages of one state load in fixed arrays, then replays them on
 * handOver into the parameter value cache and the message ring in their order of arrival. The
 * adders refuse once full instead of growing.
 */
#include "StateLoadStaging.h"

#include "ParameterValueCache.h"

#include <cstring>

namespace Brelvik
{

bool StateLoadStaging::addHostValue(int index, float value)
{
    if (valueCount == kMaxValues) return false;
    // The host's float is widened to double here and narrowed back on handOver, so the host value
    // comes back unchanged.
    values[valueCount++] = {index, true, static_cast<double>(value)};
    return true;
}

bool StateLoadStaging::addProductValue(int index, double value)
{
    if (valueCount == kMaxValues) return false;
    values[valueCount++] = {index, false, value};
    return true;
}

bool StateLoadStaging::addMessage(const void* data, size_t size)
{
    if (messageCount == kMaxMessages || size > kMaxMessageBytes || (size > 0 && !data))
        return false;
    Message& message = messages[messageCount++];
    message.size = size;
    if (size > 0) std::memcpy(message.data, data, size);
    return true;
}

bool StateLoadStaging::handOver(ParameterValueCache& cache, MessageRing& ring)
{
    for (int i = 0; i < valueCount; ++i)
    {
        const Value& v = values[i];
        if (v.fromHost)
            cache.storeHostValue(v.index, static_cast<float>(v.value));
        else
            cache.storeProductValue(v.index, v.value);
    }
    bool queued = true;
    for (int i = 0; i < messageCount; ++i)
        queued = ring.push(messages[i].data, messages[i].size) && queued;
    // Cleared even when a push failed, so messages that did not fit are dropped, not retried.
    clear();
    return queued;
}

void StateLoadStaging::clear()
{
    valueCount = 0;
    messageCount = 0;
}

} // namespace Brelvik
