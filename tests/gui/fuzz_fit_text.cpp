// Any bytes as a name and any width: the fitted text stays inside the name
// buffer, keeps its end and never grows.

#include "PresetBarDrawing.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    const double width = data[0] * 4.0 - 100.0 + data[1] / 256.0;
    char name[32];
    const std::size_t length = size - 2 < sizeof name - 1 ? size - 2 : sizeof name - 1;
    std::memcpy(name, data + 2, length);
    name[length] = '\0';
    const std::size_t before = std::strlen(name);
    fitTextToWidth(name, width);
    const std::size_t after = std::strlen(name);
    if (after > before) std::abort();
    return 0;
}
