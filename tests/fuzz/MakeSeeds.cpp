// Writes the seed corpus of the fuzz targets from the golden vectors: the
// "Default" preset block and a product chunk, in both byte orders, and the
// VST3 states made of them. The VST3 fuzzer's first byte picks the receiver
// (modulo 3): 0 the processor's state, which the host restores to both
// sides, 1 a message to the processor (the values the controller holds when
// the selector divided by 3 is odd), 2 the controller's state.

#include "GoldenBlocks.h"
#include "SeedFile.h"

namespace
{
// The processor's VST3 state: product values 0 to 9 and bypass, as eleven
// little-endian doubles.
std::vector<uint8_t> goldenProcessorState(const GoldenProgram& program, double bypass)
{
    std::vector<uint8_t> bytes(88, 0);
    GoldenWriter w{bytes, false};
    for (int i = 0; i < 10; ++i)
        w.f64(8 * i, program.values[i]);
    w.f64(80, bypass);
    return bytes;
}

// The values the controller hands the processor: the same layout, with the
// never-received mark where the controller has no host parameter.
std::vector<uint8_t> goldenControllerValues(const GoldenProgram& program)
{
    GoldenProgram held = program;
    for (int i : {6, 7, 8})
        held.values[i] = -1.0f;
    return goldenProcessorState(held, 0.0);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    std::string root = argv[1];
    mkdir(root.c_str(), 0755);
    bool ok = true;
    for (bool big : {false, true})
    {
        const char* order = big ? "big-endian" : "little-endian";
        std::vector<uint8_t> preset = goldenDefaultPresetBlock(big);
        ok &= writeSeed(root + "/fuzz_preset_block", order, preset);
        ok &= writeSeed(root + "/fuzz_pasted_records", order, preset);
        const std::vector<uint8_t> chunk = goldenSeedProductChunk(big);
        ok &= writeSeed(root + "/fuzz_state_chunk", order, chunk);
        ok &= writeSeed(root + "/fuzz_vst3_state", (std::string("controller-") + order).c_str(),
                        withSelector(2, chunk));
    }
    const std::vector<uint8_t> processor = goldenProcessorState(goldenDefaultProgram(), 0.0);
    ok &= writeSeed(root + "/fuzz_vst3_state", "processor", withSelector(0, processor));
    ok &= writeSeed(root + "/fuzz_vst3_state", "controller-values",
                    withSelector(4, goldenControllerValues(goldenDefaultProgram())));
    return ok ? 0 : 1;
}
