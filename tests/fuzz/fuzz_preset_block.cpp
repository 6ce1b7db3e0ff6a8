// A preset file's bytes: header, kind and records, as the file reader walks them.

#include "PresetBlock.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PresetBlockHeader header;
    bool swap = false;
    if (!readPresetHeader(data, size, &header, &swap) || header.kind != kPresetKindPreset) return 0;
    PresetSetup setup{};
    setSetupName(setup, "seed");
    if (parsePresetRecords(data + kPresetHeaderSize, size - kPresetHeaderSize, header, swap,
                           &setup))
    {
        if (setup.name[kPresetNameSize - 1] != '\0') std::abort();
        for (float v : setup.values)
            if (!(v >= 0.0f && v <= 1.0f)) std::abort();
    }
    return 0;
}
