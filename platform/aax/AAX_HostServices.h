#pragma once
// The host's assertion and trace service as the library sees it. ACFStartup
// installs the host's object and ACFShutdown removes it; without one, asserts
// and traces go nowhere.

#include "AAX.h"

class AAX_IHostServices;

namespace AAX_HostServices
{
void Set(AAX_IHostServices* host);
AAX_IHostServices* Get();
void HandleAssertFailure(const char* file, int32_t line, const char* note);
void Trace(int32_t priority, const char* format, ...) __attribute__((format(printf, 2, 3)));
} // namespace AAX_HostServices

// Reports a failed condition to the host and carries on. file is the
// library's own name for the source, never a build path.
#define AAX_ASSERT_IN(file, condition)                                                             \
    do                                                                                             \
    {                                                                                              \
        if (!(condition)) AAX_HostServices::HandleAssertFailure(file, __LINE__, #condition);       \
    } while (0)
