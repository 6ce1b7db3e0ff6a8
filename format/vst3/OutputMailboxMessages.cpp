/*
 * Builds and reads the mailbox handshake messages. The processor sends the raw bytes of its
 * OutputMailboxHandle under the offer id, and the controller sends a one-byte request under the
 * request id. A reader accepts an offer only when its data is exactly one handle long.
 */
#include "OutputMailboxMessages.h"

#include "ConnectionMessage.h"
#include "MessageIds.h"

#include <cstring>

namespace Brelvik
{

bool offerOutputMailbox(const Steinberg::Vst::ComponentBase& sender, const OutputMailbox& mailbox)
{
    const OutputMailboxHandle handle = mailbox.handle();
    return sendBytesToPeer(sender, kOutputMailboxOfferMessage, kOutputMailboxData, &handle,
                           sizeof handle);
}

bool askForOutputMailbox(const Steinberg::Vst::ComponentBase& sender)
{
    // One byte: the SDK's own host classes never free an empty binary value.
    const unsigned char request = 1;
    return sendBytesToPeer(sender, kOutputMailboxRequestMessage, kOutputMailboxData, &request,
                           sizeof request);
}

bool readOutputMailboxOffer(Steinberg::Vst::IMessage* message, OutputMailboxHandle& handle)
{
    const void* data = nullptr;
    size_t size = 0;
    // A payload of any other size is refused before copying, so a short or padded message never
    // fills part of the handle.
    if (!readMessageBytes(message, kOutputMailboxOfferMessage, kOutputMailboxData, data, size) ||
        size != sizeof handle || !data)
        return false;
    // Copied out rather than cast, so the message buffer needs no particular alignment.
    std::memcpy(&handle, data, sizeof handle);
    return true;
}

bool isOutputMailboxRequest(Steinberg::Vst::IMessage* message)
{
    const void* data = nullptr;
    size_t size = 0;
    // The request byte's value is never looked at; the result of readMessageBytes alone decides.
    return readMessageBytes(message, kOutputMailboxRequestMessage, kOutputMailboxData, data, size);
}

} // namespace Brelvik
