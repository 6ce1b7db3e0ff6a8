/*
 * Wraps byte payloads in VST3 connection messages with one binary attribute and unpacks them
 * again. The sender allocates the message through its component base and releases it after the
 * peer's notify. The reader hands back the pointer the attribute list gives, without copying the
 * bytes.
 */
#include "ConnectionMessage.h"

#include "AudioThreadHandoff.h"

#include "pluginterfaces/vst/ivstmessage.h"

#include <cstring>

namespace Brelvik
{
using namespace Steinberg;

bool sendBytesToPeer(const Vst::ComponentBase& sender, const char* messageId,
                     const char* attributeId, const void* data, size_t size)
{
    // The same byte limit as the audio-thread handoff's message check, so a payload accepted here
    // is not refused there for its length.
    if (size > kMaxMessageBytes || (size > 0 && !data)) return false;
    Vst::IConnectionPoint* peer = sender.getPeer();
    if (!peer) return false;
    Vst::IMessage* message = sender.allocateMessage();
    if (!message) return false;
    bool sent = false;
    // Some hosts copy the bytes even when there are none.
    static const unsigned char noBytes = 0;
    if (size == 0) data = &noBytes;
    message->setMessageID(messageId);
    Vst::IAttributeList* attributes = message->getAttributes();
    if (attributes &&
        attributes->setBinary(attributeId, data, static_cast<uint32>(size)) == kResultOk)
        sent = peer->notify(message) == kResultOk;
    // Released after allocation whether or not the attribute was set or the notify succeeded.
    message->release();
    return sent;
}

bool readMessageBytes(Vst::IMessage* message, const char* messageId, const char* attributeId,
                      const void*& data, size_t& size)
{
    if (!message) return false;
    const char* id = message->getMessageID();
    // A null id or a different id is not this kind of message and is turned down.
    if (!id || std::strcmp(id, messageId) != 0) return false;
    Vst::IAttributeList* attributes = message->getAttributes();
    if (!attributes) return false;
    const void* bytes = nullptr;
    uint32 byteCount = 0;
    if (attributes->getBinary(attributeId, bytes, byteCount) != kResultOk) return false;
    data = bytes;
    size = byteCount;
    return true;
}

} // namespace Brelvik
