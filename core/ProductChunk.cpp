/*
 * Writes IN and Channel into two fixed little-endian layouts, the ChunkMessage and the
 * ProductStateBlock, zeroing each first so unused bytes are 0.
 */
#include "ProductChunk.h"

#include <cstring>

namespace
{
// Stores the double's bit pattern low byte first, whatever the host's byte order.
void putLe64(uint8_t* at, double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i)
        at[i] = static_cast<uint8_t>(bits >> (8 * i));
}
} // namespace

void writeChunkMessage(uint8_t (&message)[kChunkMessageSize], double in, double channel)
{
    std::memset(message, 0, sizeof message);
    std::memcpy(message, kChunkMessageTag, sizeof kChunkMessageTag);
    message[8] = 2;
    putLe32(message + 10, 0);
    putLe64(message + 18, in);
    putLe32(message + 26, 1);
    putLe64(message + 34, channel);
}

void writeProductStateBlock(uint8_t* out, double in, double channel)
{
    std::memset(out, 0, kProductStateBlockSize);
    putLe64(out, kProductStateMarker);
    putLe64(out + 8, in);
    putLe64(out + 16, channel);
}
