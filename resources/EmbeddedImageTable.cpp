/*
 * Finds an embedded image by binary search over the id-sorted table. A hit returns a pointer into
 * the blob at the entry's offset with its size; a miss returns null and size 0.
 */
#include "EmbeddedImageTable.h"

#include <algorithm>
#include <iterator>

const unsigned char* findEmbeddedImage(std::uint32_t imageId, int* size)
{
    const EmbeddedImageEntry* end = std::end(EmbeddedImageTable);
    const EmbeddedImageEntry* hit = std::lower_bound(
        std::begin(EmbeddedImageTable), end, imageId,
        [](const EmbeddedImageEntry& e, std::uint32_t id) { return e.imageId < id; });
    const bool found = hit != end && hit->imageId == imageId;
    if (size) *size = found ? static_cast<int>(hit->size) : 0;
    return found ? EmbeddedImageBlob + hit->offset : nullptr;
}
