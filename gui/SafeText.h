#pragma once

#include <cstddef>

// A text on its way to the toolkit: cut to the largest text buffer of the
// system and made valid UTF-8 (every byte that does not start or continue a
// well-formed sequence becomes '?'), so no unbounded or malformed string ever
// reaches the layer below. Lives on the stack; no allocation.
class SafeText
{
public:
    static constexpr std::size_t Capacity = 1024;

    explicit SafeText(const char* text);
    const char* get() const { return buffer; }
    std::size_t length() const { return used; }

private:
    char buffer[Capacity];
    std::size_t used = 0;
};
