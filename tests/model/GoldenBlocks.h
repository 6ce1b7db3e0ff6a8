#pragma once
// Expected bytes of the product's stored formats, written field by field from
// their layout tables rather than by the code under test.

#include <cstdint>
#include <cstring>
#include <vector>

struct GoldenWriter
{
    std::vector<uint8_t>& bytes;
    bool bigEndian;

    void u32(size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<uint8_t>(bigEndian ? v >> (24 - 8 * i) : v >> (8 * i));
    }
    void f32(size_t at, float v)
    {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        u32(at, bits);
    }
    void f64(size_t at, double v)
    {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        for (int i = 0; i < 8; ++i)
            bytes[at + i] =
                static_cast<uint8_t>(bigEndian ? bits >> (56 - 8 * i) : bits >> (8 * i));
    }
    void code(size_t at)
    {
        const char* order = bigEndian ? "Qokn" : "nkoQ";
        std::memcpy(&bytes[at], order, 4);
    }
};

struct GoldenProgram
{
    const char* name;
    float values[10];
};

// The factory "Default": IN 1, Channel, Peak, RMS, 0dB Ref, Range 0.5, PeakHold 0.
inline GoldenProgram goldenDefaultProgram()
{
    return {"Default", {1.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f}};
}

inline size_t writeGoldenProgram(GoldenWriter& w, size_t at, const GoldenProgram& p, int slot)
{
    w.u32(at, 0);
    w.u32(at + 4, 156);
    w.u32(at + 8, static_cast<uint32_t>(slot));
    std::memcpy(&w.bytes[at + 12], p.name, std::strlen(p.name));
    at += 168;
    for (int index : {0, 1, 2, 3, 4, 5, 9})
    {
        w.u32(at, 1);
        w.u32(at + 4, 20);
        w.u32(at + 8, static_cast<uint32_t>(slot));
        w.u32(at + 12, static_cast<uint32_t>(index));
        w.f32(at + 24, p.values[index]);
        at += 32;
    }
    return at;
}

inline void writeGoldenHeader(GoldenWriter& w, size_t at, uint8_t kind, uint32_t records,
                              uint32_t dataSize, uint32_t bypass, uint32_t zoom)
{
    w.code(at);
    w.bytes[at + 4] = kind;
    w.u32(at + 5, 0x02000000);
    w.u32(at + 9, 10);
    w.u32(at + 13, records);
    w.u32(at + 17, 0);
    w.u32(at + 21, dataSize);
    w.u32(at + 25, 13);
    w.u32(at + 29, bypass);
    w.u32(at + 33, zoom);
    w.u32(at + 37, 0);
}

// The 433-byte preset block of the "Default" preset, bypass 0, zoom 100 %.
inline std::vector<uint8_t> goldenDefaultPresetBlock(bool bigEndian)
{
    std::vector<uint8_t> bytes(433, 0);
    GoldenWriter w{bytes, bigEndian};
    writeGoldenHeader(w, 0, 34, 8, 392, 0, 100);
    writeGoldenProgram(w, 41, goldenDefaultProgram(), 0);
    return bytes;
}

// The 1737-byte product chunk: programs 0 to 2 given, then the state block.
inline std::vector<uint8_t> goldenProductChunk(bool bigEndian, const GoldenProgram (&programs)[3],
                                               uint32_t bypass, uint32_t zoom, double in,
                                               double channel)
{
    std::vector<uint8_t> bytes(1737, 0);
    GoldenWriter w{bytes, bigEndian};
    w.u32(0, 0x02000000);
    w.code(4);
    writeGoldenHeader(w, 8, 56, 24, 1176, bypass, zoom);
    size_t at = 49;
    for (int slot = 0; slot < 3; ++slot)
        at = writeGoldenProgram(w, at, programs[slot], slot);
    w.f64(1225, 14197713.0203174);
    w.f64(1233, in);
    w.f64(1241, channel);
    return bytes;
}

// A product chunk with three different programs, bypass on, zoom 125 and
// channel 0.75: the state the fuzz targets' seeds start from.
inline std::vector<uint8_t> goldenSeedProductChunk(bool bigEndian)
{
    const GoldenProgram programs[3] = {
        goldenDefaultProgram(),
        {"Peak Curves Only", {1.0f, 0.5f, 1.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f}},
        {"RMS Bars Only", {1.0f, 0.5f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f}},
    };
    return goldenProductChunk(bigEndian, programs, 1, 125, 0.0, 0.75);
}
