/*
 * The variable is read again on every call, so changing it while the process runs takes effect at
 * once.
 */
#include "DebugOutput.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

bool debugOutputEnabled()
{
    const char* value = std::getenv("QOR_DEBUG_OUTPUT");
    return value && value[0] && std::strcmp(value, "0") != 0;
}

void debugOutput(const char* text)
{
    if (!text || !debugOutputEnabled()) return;
    std::fputs(text, stderr);
}
