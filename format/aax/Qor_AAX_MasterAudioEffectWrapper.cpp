/*
 * Copies one message of 1 to kMaxControllerMessageSize bytes into the zeroed outgoing buffer,
 * replacing any message not yet collected.
 */
#include "Qor_AAX_MasterAudioEffectWrapper.h"

#include <cstring>

bool Qor_AAX_MasterAudioEffectWrapper::sendMessageToController(const void* data, size_t size)
{
    if (!data || size == 0 || size > kMaxControllerMessageSize) return false;
    std::memset(outgoing, 0, sizeof outgoing);
    std::memcpy(outgoing, data, size);
    outgoingLength = size;
    return true;
}
