/*
 * Copies text into a fixed host buffer, cut to maxChars characters, then terminated.
 */
#include "Vst2Abi.h"

void copyVstString(char* destination, const char* source, size_t maxChars)
{
    if (!destination) return;
    size_t n = 0;
    if (source)
        for (; n < maxChars && source[n] != 0; ++n)
            destination[n] = source[n];
    destination[n] = 0;
}
