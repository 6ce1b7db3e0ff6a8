// Writes the seed corpus of fuzz_aax_chunks: the product's golden chunk in
// both byte orders as a host stores it ('All ', with its trailer), and the
// controls chunk as the parameters object saves it once it has loaded it. The
// fuzzer's first byte picks the chunk: odd 'All ', even the controls chunk.

#include "GoldenBlocks.h"
#include "PrivateHome.h"
#include "Qor_Qokn_0x010001_AAX_Parameters_Wrapper.h"
#include "SeedFile.h"

#include <cstring>

namespace
{
std::vector<uint8_t> allChunk(const std::vector<uint8_t>& productChunk)
{
    std::vector<uint8_t> bytes = productChunk;
    // The two words that follow the product state, 0x300000 in little-endian.
    for (int word = 0; word < 2; ++word)
        bytes.insert(bytes.end(), {0x00, 0x00, 0x30, 0x00});
    return bytes;
}

std::vector<uint8_t> savedChunk(Qor_Qokn_0x010001_AAX_Parameters_Wrapper& parameters, AAX_CTypeID id)
{
    uint32_t size = 0;
    if (parameters.GetChunkSize(id, &size) != AAX_SUCCESS || size == 0) return {};
    std::vector<char> chunk(AAX_ChunkAllocationSize(size));
    auto* header = reinterpret_cast<AAX_SPlugInChunk*>(chunk.data());
    if (parameters.GetChunk(id, header) != AAX_SUCCESS) return {};
    return std::vector<uint8_t>(header->fData, header->fData + header->fSize);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    usePrivateHome();
    const std::string folder = argv[1];
    const AAX_CTypeID all = AAX_FourCC("All ");
    const AAX_CTypeID controls = AAX_FourCC("elck");
    bool ok = true;
    for (bool big : {false, true})
    {
        const std::vector<uint8_t> stored = allChunk(goldenSeedProductChunk(big));
        ok &= writeSeed(folder, big ? "all-big-endian" : "all-little-endian", withSelector(1, stored));
        if (big) continue;

        Qor_Qokn_0x010001_AAX_Parameters_Wrapper parameters;
        parameters.Initialize(nullptr, nullptr);
        std::vector<char> chunk(AAX_ChunkAllocationSize(static_cast<uint32_t>(stored.size())));
        auto* header = reinterpret_cast<AAX_SPlugInChunk*>(chunk.data());
        header->fSize = static_cast<int32_t>(stored.size());
        header->fChunkID = all;
        std::memcpy(header->fData, stored.data(), stored.size());
        ok &= parameters.SetChunk(all, header) == AAX_SUCCESS;
        // (Its 'All ' chunk saves as the little-endian one it loaded.)
        const std::vector<uint8_t> savedControls = savedChunk(parameters, controls);
        ok &= !savedControls.empty();
        ok &= writeSeed(folder, "controls", withSelector(0, savedControls));
    }
    return ok ? 0 : 1;
}
