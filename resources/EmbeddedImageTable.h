#pragma once

#include <cstdint>

// The skin's PNG files, compiled into the library: one read-only blob in which
// each file starts on a 16-byte boundary, and an index sorted by image id.
struct EmbeddedImageEntry
{
    std::uint32_t imageId;
    std::uint32_t offset; // from the start of the blob
    std::uint32_t size;
};

constexpr int EmbeddedImageCount = 52;

extern "C" __attribute__((visibility("hidden")))
const EmbeddedImageEntry EmbeddedImageTable[EmbeddedImageCount];
extern "C" __attribute__((visibility("hidden"))) const unsigned char EmbeddedImageBlob[];

// The bytes of one image's PNG file, with its length stored through `size`;
// null and 0 for an id the skin does not have.
const unsigned char* findEmbeddedImage(std::uint32_t imageId, int* size);
