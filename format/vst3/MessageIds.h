#pragma once
// Ids of the connection messages between processor and controller.

namespace Brelvik
{
constexpr const char* kControllerToProcessorMessage = "CntToProc";
constexpr const char* kControllerToProcessorData = "MyCntData";
constexpr const char* kProcessorToControllerMessage = "ProcToCntr";
constexpr const char* kProcessorToControllerData = "MyProcData";
} // namespace Brelvik
