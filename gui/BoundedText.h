#pragma once

#include <cstddef>
#include <cstring>

// Copies a text into a fixed-size buffer: a null text counts as empty, and
// the copy is cut to fit and always terminated.
inline void copyBounded(char* target, const char* source, std::size_t size)
{
    if (!target || size == 0) return;
    if (!source) source = "";
    const std::size_t length = strnlen(source, size - 1);
    std::memcpy(target, source, length);
    target[length] = '\0';
}
