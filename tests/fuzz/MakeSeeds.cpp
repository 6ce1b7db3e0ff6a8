// Writes the seed corpus of the fuzz targets from the golden vectors: the
// "Default" preset block and a product chunk, in both byte orders.

#include "GoldenBlocks.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace
{
bool writeSeed(const std::string& folder, const char* name, const std::vector<uint8_t>& bytes)
{
    mkdir(folder.c_str(), 0755);
    std::string path = folder + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    std::string root = argv[1];
    mkdir(root.c_str(), 0755);
    const GoldenProgram programs[3] = {
        goldenDefaultProgram(),
        {"Peak Curves Only", {1.0f, 0.5f, 1.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f}},
        {"RMS Bars Only", {1.0f, 0.5f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f}},
    };
    bool ok = true;
    for (bool big : {false, true})
    {
        const char* order = big ? "big-endian" : "little-endian";
        std::vector<uint8_t> preset = goldenDefaultPresetBlock(big);
        ok &= writeSeed(root + "/fuzz_preset_block", order, preset);
        ok &= writeSeed(root + "/fuzz_pasted_records", order, preset);
        ok &= writeSeed(root + "/fuzz_state_chunk", order,
                        goldenProductChunk(big, programs, 1, 125, 0.0, 0.75));
    }
    return ok ? 0 : 1;
}
