/*
 * Builds the shared inputs of the AAX host tests: the bundle, loaded once and kept for the whole
 * process, test signals, chunk buffers in the layout the AAX chunk calls expect, and the decoding
 * of packed band meter values. The fixture in the header skips a test whenever bundle() holds no
 * collection.
 */
#include "AaxTestSupport.h"

#include <cstring>
#include <random>

namespace AaxTestHost
{

Module& bundle()
{
    // The lambda runs on first use only, and the module is never deleted. A failed load is
    // reported in the test that triggered it, but the module is still returned.
    static Module* module = []
    {
        auto* loaded = new Module();
        std::string reason;
        if (!loaded->loadBundle(QOR_AAX_BUNDLE_PATH, &reason))
            ADD_FAILURE() << "cannot load the AAX bundle: " << reason;
        return loaded;
    }();
    return *module;
}

std::vector<float> sine(double frequency, double rate, int frames, double amplitude)
{
    // Sample i is amplitude times sin(2π·frequency·i/rate); 1000 Hz at 48000 gives one cycle every
    // 48 samples.
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        samples[static_cast<size_t>(i)] =
            static_cast<float>(amplitude * std::sin(2.0 * M_PI * frequency * i / rate));
    return samples;
}

std::vector<float> noise(int frames, unsigned seed)
{
    // A fixed seed gives the same sequence on every run, uniform in -1 to 1.
    std::mt19937 generator(seed);
    std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
    std::vector<float> samples(static_cast<size_t>(frames));
    for (float& sample : samples)
        sample = uniform(generator);
    return samples;
}

std::vector<char> getChunk(AAX_IEffectParameters& parameters, AAX_CTypeID id, AAX_Result* result)
{
    uint32_t size = 0;
    AAX_Result sized = parameters.GetChunkSize(id, &size);
    // The buffer is zero-filled at the allocation size for the reported data size. When sizing
    // fails, GetChunk is never called, and the sizing error is returned with an empty buffer.
    std::vector<char> bytes(AAX_ChunkAllocationSize(size), 0);
    AAX_Result got =
        sized == AAX_SUCCESS
            ? parameters.GetChunk(id, reinterpret_cast<AAX_SPlugInChunk*>(bytes.data()))
            : sized;
    if (result) *result = got;
    return bytes;
}

std::vector<char> makeChunk(AAX_CTypeID id, const void* data, int32_t size)
{
    std::vector<char> bytes(AAX_ChunkAllocationSize(static_cast<uint32_t>(size)), 0);
    auto* chunk = reinterpret_cast<AAX_SPlugInChunk*>(bytes.data());
    chunk->fSize = size;
    chunk->fChunkID = id;
    if (size > 0) std::memcpy(chunk->fData, data, static_cast<size_t>(size));
    return bytes;
}

double packedPeak(double packed)
{
    // The value is scaled, rounded and reduced modulo 1024, then normalized by 1023, raised to the
    // fourth power and scaled by 16. For example, packed 1.0 gives n 1048575, remainder 1023, peak
    // 16; packed 0.5 gives 524288, remainder 0, peak 0.
    const long n = static_cast<long>(packed * 1048575.0 + 0.5);
    return std::pow(static_cast<double>(n % 1024) / 1023.0, 4.0) * 16.0;
}

} // namespace AaxTestHost
