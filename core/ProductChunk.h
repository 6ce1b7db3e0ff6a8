#pragma once
// The product state that hosts store, and the message that hands a loaded
// state's IN and Channel to the processor.
//
// ProductChunk, little-endian:
//   0     4    chunk version 0x02000000
//   4     4    the preset block code
//   8     1217 a state block (kind 56, programs 0 to 2)
//   1225  512  ProductStateBlock: 64 doubles, [0] marker, [1] IN, [2] Channel

#include "PresetBlock.h"

#include <cstddef>
#include <cstdint>

constexpr int32_t kProductChunkVersion = 0x02000000;
// The version as it reads when the chunk was written in the other byte order.
constexpr int32_t kProductChunkVersionSwapped = 2;
constexpr size_t kChunkPrefixSize = 8;
constexpr size_t kHostChunkSize = kChunkPrefixSize + kStateBlockSize; // 1225
constexpr int kProductStateValues = 64;
constexpr size_t kProductStateBlockSize = kProductStateValues * sizeof(double); // 512
constexpr size_t kProductChunkSize = kHostChunkSize + kProductStateBlockSize;   // 1737
constexpr double kProductStateMarker = 14197713.0203174;
// Embedded blocks of this version with 1 to 40 parameters come from the
// older layout that had no ProductStateBlock.
constexpr int32_t kOlderStateVersion = 0x01080000;

struct ProductStateBlock
{
    double values[kProductStateValues];
};
static_assert(sizeof(ProductStateBlock) == kProductStateBlockSize, "64 doubles");

constexpr size_t kChunkMessageSize = 1024;
constexpr char kChunkMessageTag[] = "_chunk_";

// Fills a 1024-byte ChunkMessage carrying IN (parameter 0) and Channel (1).
void writeChunkMessage(uint8_t (&message)[kChunkMessageSize], double in, double channel);

// Writes the state block's doubles little-endian.
void writeProductStateBlock(uint8_t* out, double in, double channel);
