#pragma once
// The connection messages by which processor and controller of one instance
// come to share the processor's output mailbox. Hosts may relay, delay or
// copy these messages; nothing is shared unless the handle names a live
// mailbox of this process.

#include "OutputMailbox.h"

#include "public.sdk/source/vst/vstcomponentbase.h"

namespace Brelvik
{

// Processor: names its mailbox to the peer.
bool offerOutputMailbox(const Steinberg::Vst::ComponentBase& sender, const OutputMailbox& mailbox);
// Controller: asks the peer to name its mailbox again.
bool askForOutputMailbox(const Steinberg::Vst::ComponentBase& sender);

// True with the handle when the message is an offer of the right form.
bool readOutputMailboxOffer(Steinberg::Vst::IMessage* message, OutputMailboxHandle& handle);
bool isOutputMailboxRequest(Steinberg::Vst::IMessage* message);

} // namespace Brelvik
