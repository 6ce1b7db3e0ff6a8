// Any bytes become a bounded, valid UTF-8 text; valid input that fits passes
// through unchanged. glib's validator is the independent judge.
#include "SafeText.h"

#include <cstdint>
#include <cstring>
#include <glib.h>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const SafeText text(input.c_str());
    const size_t length = std::strlen(text.get());
    if (length != text.length() || length >= SafeText::Capacity) __builtin_trap();
    if (!g_utf8_validate(text.get(), static_cast<gssize>(length), nullptr)) __builtin_trap();
    const size_t terminated = std::strlen(input.c_str());
    if (terminated < SafeText::Capacity &&
        g_utf8_validate(input.c_str(), static_cast<gssize>(terminated), nullptr) &&
        std::strcmp(text.get(), input.c_str()) != 0)
        __builtin_trap();
    return 0;
}
