// Hands arbitrary bytes to the parameters object as either of its chunks,
// then saves both again. The first byte picks the chunk.

#include "PrivateHome.h"
#include "Qor_Qokn_0x010001_AAX_Parameters_Wrapper.h"

#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = []
    {
        usePrivateHome();
        return true;
    }();
    (void)ready;
    if (size < 1 || size > 64 * 1024) return 0;
    static Qor_Qokn_0x010001_AAX_Parameters_Wrapper* parameters = []
    {
        auto* made = new Qor_Qokn_0x010001_AAX_Parameters_Wrapper();
        made->Initialize(nullptr, nullptr);
        return made;
    }();
    const AAX_CTypeID id = data[0] & 1 ? AAX_FourCC("All ") : AAX_FourCC("elck");
    std::vector<char> chunk(AAX_ChunkAllocationSize(static_cast<uint32_t>(size - 1)));
    auto* header = reinterpret_cast<AAX_SPlugInChunk*>(chunk.data());
    header->fSize = static_cast<int32_t>(size - 1);
    header->fChunkID = id;
    std::memcpy(header->fData, data + 1, size - 1);
    parameters->SetChunk(id, header);
    for (AAX_CTypeID saved : {AAX_FourCC("All "), AAX_FourCC("elck")})
    {
        uint32_t bytes = 0;
        if (parameters->GetChunkSize(saved, &bytes) != AAX_SUCCESS) continue;
        std::vector<char> out(AAX_ChunkAllocationSize(bytes));
        parameters->GetChunk(saved, reinterpret_cast<AAX_SPlugInChunk*>(out.data()));
    }
    return 0;
}
