#pragma once
// Ids of the connection messages between processor and controller.

namespace Brelvik
{
constexpr const char* kControllerToProcessorMessage = "CntToProc";
constexpr const char* kControllerToProcessorData = "MyCntData";
constexpr const char* kProcessorToControllerMessage = "ProcToCntr";
constexpr const char* kProcessorToControllerData = "MyProcData";
// The processor names its output mailbox; the controller asks for it.
constexpr const char* kOutputMailboxOfferMessage = "QorOutputMailbox";
constexpr const char* kOutputMailboxRequestMessage = "QorOutputMailboxAsk";
constexpr const char* kOutputMailboxData = "Handle";
// After each state it takes, the controller hands the processor the values
// the host now reads from it, in the processor state's layout.
constexpr const char* kControllerValuesMessage = "QorControllerValues";
constexpr const char* kControllerValuesData = "Values";
} // namespace Brelvik
