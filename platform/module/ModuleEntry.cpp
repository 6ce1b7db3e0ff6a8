// The entry points a Linux VST3 host calls when it loads and unloads the
// module, and the SDK's counted InitDll and ExitDll, which share one user
// count with them.

#include "ModuleInit.h"

#define QOR_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

QOR_MODULE_EXPORT bool ModuleEntry(void* sharedLibraryHandle)
{
    return Qor::enterModule(sharedLibraryHandle);
}

QOR_MODULE_EXPORT bool ModuleExit()
{
    return Qor::leaveModule();
}

QOR_MODULE_EXPORT bool InitDll()
{
    return Qor::enterModule(nullptr);
}

QOR_MODULE_EXPORT bool ExitDll()
{
    return Qor::leaveModule();
}
