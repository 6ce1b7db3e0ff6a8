#include "SafeText.h"

namespace
{
// Length of the well-formed UTF-8 sequence at `s` (at most `available` bytes),
// or 0 when it is malformed, overlong, a surrogate or beyond U+10FFFF.
std::size_t sequenceLength(const unsigned char* s, std::size_t available)
{
    const unsigned char c = s[0];
    if (c < 0x80) return 1;
    std::size_t length;
    unsigned char low = 0x80, high = 0xbf; // bounds of the second byte
    if (c >= 0xc2 && c <= 0xdf)
        length = 2;
    else if (c >= 0xe0 && c <= 0xef)
    {
        length = 3;
        if (c == 0xe0)
            low = 0xa0;
        else if (c == 0xed)
            high = 0x9f;
    }
    else if (c >= 0xf0 && c <= 0xf4)
    {
        length = 4;
        if (c == 0xf0)
            low = 0x90;
        else if (c == 0xf4)
            high = 0x8f;
    }
    else
        return 0;
    if (length > available) return 0;
    if (s[1] < low || s[1] > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (s[i] < 0x80 || s[i] > 0xbf) return 0;
    return length;
}
} // namespace

SafeText::SafeText(const char* text)
{
    buffer[0] = 0;
    if (!text) return;
    std::size_t inputLength = 0;
    while (inputLength < Capacity && text[inputLength])
        ++inputLength;
    const auto* in = reinterpret_cast<const unsigned char*>(text);
    std::size_t i = 0;
    while (i < inputLength && used < Capacity - 1)
    {
        const std::size_t n = sequenceLength(in + i, inputLength - i);
        if (n == 0)
        {
            buffer[used++] = '?';
            ++i;
            continue;
        }
        if (used + n > Capacity - 1) break; // never cut a character in half
        for (std::size_t k = 0; k < n; ++k)
            buffer[used++] = text[i + k];
        i += n;
    }
    buffer[used] = 0;
}
