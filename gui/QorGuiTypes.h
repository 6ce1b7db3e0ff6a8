#pragma once

#include <cstdint>

// Values that cross the GUI interfaces. Geometry is in logical pixels at zoom 1
// and may be fractional.
struct QorPoint
{
    double x;
    double y;
};

struct QorRect
{
    double left;
    double top;
    double right;
    double bottom;
};

// Mouse buttons and modifiers, the bits of VSTGUI's CButtonState. The engine
// never reports bits outside QorButtonMask.
using QorButtonState = std::int32_t;
enum QorButton : QorButtonState
{
    QorLeftButton = 0x2,
    QorMiddleButton = 0x4,
    QorRightButton = 0x8,
    QorShift = 0x10,
    QorControl = 0x20,
    QorAlt = 0x40,
    QorApple = 0x80,
    QorButton4 = 0x100,
    QorButton5 = 0x200,
    QorDoubleClick = 0x400,
    QorButtonMask = 0x7fe,
};

// A colour as the skin stores it: red, green, blue, alpha, then red, green and
// blue again. Every interface reads the first four bytes only.
struct SkinColor
{
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    std::uint8_t alpha;
    std::uint8_t red2;
    std::uint8_t green2;
    std::uint8_t blue2;
};
static_assert(sizeof(SkinColor) == 7, "SkinColor is a packed 7-byte record");

constexpr SkinColor makeSkinColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    return SkinColor{r, g, b, a, r, g, b};
}
