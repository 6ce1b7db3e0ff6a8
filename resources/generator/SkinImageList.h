#pragma once

#include <cstdint>

// Every image the skin consists of, in ascending id order: the order in which
// the files are laid into the library. Pixel sizes are twice the logical sizes
// the panels place them at.
struct SkinImageEntry
{
    std::uint32_t imageId;
    int pixelWidth;
    int pixelHeight;
    bool hasAlpha;
};

constexpr int SkinImageCount = 52;

// 90001 to 90033, 90063, 90064 and 91001 are the credit pictures.
extern const SkinImageEntry SkinImageList[SkinImageCount];
