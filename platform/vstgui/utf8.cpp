#include "vstgui/vstguibase.h"

namespace VSTGUI
{

namespace
{

// Length of the valid UTF-8 sequence at s, or 0 when it is not one
// (overlong forms, surrogates and code points above U+10FFFF included).
size_t validSequenceLength(const unsigned char* s)
{
    const unsigned char c = s[0];
    if (c < 0x80) return 1;
    auto cont = [](unsigned char b) { return (b & 0xC0) == 0x80; };
    if (c >= 0xC2 && c <= 0xDF) return cont(s[1]) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF)
    {
        if (!cont(s[1]) || !cont(s[2])) return 0;
        if (c == 0xE0 && s[1] < 0xA0) return 0;
        if (c == 0xED && s[1] >= 0xA0) return 0;
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4)
    {
        if (!cont(s[1]) || !cont(s[2]) || !cont(s[3])) return 0;
        if (c == 0xF0 && s[1] < 0x90) return 0;
        if (c == 0xF4 && s[1] >= 0x90) return 0;
        return 4;
    }
    return 0;
}

} // namespace

void sanitizeUTF8(const char* text, std::string& out)
{
    out.clear();
    if (!text) return;
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    while (*s)
    {
        // A NUL inside a sequence fails the continuation test, so the scan
        // never reads past the terminator.
        const size_t n = validSequenceLength(s);
        if (n == 0)
        {
            out += "\xEF\xBF\xBD";
            ++s;
            continue;
        }
        out.append(reinterpret_cast<const char*>(s), n);
        s += n;
    }
}

std::string sanitizeUTF8(const char* text)
{
    std::string out;
    sanitizeUTF8(text, out);
    return out;
}

} // namespace VSTGUI
