#pragma once
// Byte messages between processor and controller, carried as VST3
// connection messages with one binary attribute.

#include "public.sdk/source/vst/vstcomponentbase.h"

#include <cstddef>

namespace Brelvik
{

// Allocates a message through the host, fills it and hands it to the peer.
// False when there is no peer, no message, the data is too long or the peer
// refuses it.
bool sendBytesToPeer(const Steinberg::Vst::ComponentBase& sender, const char* messageId,
                     const char* attributeId, const void* data, size_t size);

// The binary attribute of a message with the given id: true with data and
// size set when the message matches and carries it.
bool readMessageBytes(Steinberg::Vst::IMessage* message, const char* messageId,
                      const char* attributeId, const void*& data, size_t& size);

} // namespace Brelvik
