/*
 * Keeps the host's services in one atomic pointer, so threads that trace or assert read either the
 * installed object or null. Calls are forwarded only when an object is present.
 */
#include "AAX_HostServices.h"

#include "AAX_HostInterfaces.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace AAX_HostServices
{
namespace
{
std::atomic<AAX_IHostServices*> installed{nullptr};
}

void Set(AAX_IHostServices* host)
{
    installed.store(host);
}

AAX_IHostServices* Get()
{
    return installed.load();
}

void HandleAssertFailure(const char* file, int32_t line, const char* note)
{
    if (AAX_IHostServices* host = Get()) host->HandleAssertFailure(file, line, note);
}

void Trace(int32_t priority, const char* format, ...)
{
    AAX_IHostServices* host = Get();
    if (!host) return;
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    // Messages longer than 511 characters are cut to fit the buffer.
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    host->Trace(priority, text);
}
} // namespace AAX_HostServices
