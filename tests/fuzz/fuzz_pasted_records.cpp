// The copy buffer's bytes as another process may have left them.

#include "PresetBlock.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PresetBlockHeader header;
    bool swap = false;
    // Bytes without a readable header are dropped before any record parsing.
    if (!readPresetHeader(data, size, &header, &swap)) return 0;
    PresetSetup setup{};
    setSetupName(setup, "before");
    for (float& v : setup.values)
        v = 0.25f;
    // A refused paste must leave the setup byte for byte unchanged. An accepted one must leave
    // every value in 0..1, and NaN fails that test.
    const PresetSetup before = setup;
    bool taken = parsePastedRecords(data + kPresetHeaderSize, size - kPresetHeaderSize, header,
                                    swap, &setup);
    if (!taken && std::memcmp(&setup, &before, sizeof setup) != 0) std::abort();
    if (taken)
        for (float v : setup.values)
            if (!(v >= 0.0f && v <= 1.0f)) std::abort();
    return 0;
}
