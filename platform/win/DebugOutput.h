#pragma once
// Diagnostics meant for a debugger. Silent unless the environment variable
// QOR_DEBUG_OUTPUT is set to something other than "0"; then each text goes to
// standard error as it is.

bool debugOutputEnabled();
void debugOutput(const char* text);
