#include "x11input.h"

#include <cstdlib>

namespace VSTGUI
{
namespace X11
{

namespace
{
// The core protocol's key and button masks (X.h / xproto.h), spelled out to keep this
// translation free of the X headers.
constexpr uint16_t kMaskShift = 1 << 0;
constexpr uint16_t kMaskControl = 1 << 2;
constexpr uint16_t kMaskMod1 = 1 << 3; // Alt on every common keymap
constexpr uint16_t kMaskMod4 = 1 << 6; // Super
constexpr uint16_t kMaskButton1 = 1 << 8;
constexpr uint16_t kMaskButton2 = 1 << 9;
constexpr uint16_t kMaskButton3 = 1 << 10;
} // namespace

int32_t modifiersFromState(uint16_t state)
{
    int32_t bits = 0;
    if (state & kMaskShift) bits |= kBitShift;
    if (state & kMaskControl) bits |= kBitControl;
    if (state & kMaskMod1) bits |= kBitAlt;
    if (state & kMaskMod4) bits |= kBitSuper;
    return bits;
}

int32_t buttonsFromState(uint16_t state)
{
    int32_t bits = 0;
    if (state & kMaskButton1) bits |= kBitLeft;
    if (state & kMaskButton2) bits |= kBitMiddle;
    if (state & kMaskButton3) bits |= kBitRight;
    return bits;
}

int32_t buttonFromDetail(uint8_t detail)
{
    switch (detail)
    {
    case 1:
        return kBitLeft;
    case 2:
        return kBitMiddle;
    case 3:
        return kBitRight;
    default:
        return 0;
    }
}

WheelStep wheelFromDetail(uint8_t detail)
{
    switch (detail)
    {
    case 4:
        return {true, false, 1.0};
    case 5:
        return {true, false, -1.0};
    case 6:
        return {true, true, 1.0};
    case 7:
        return {true, true, -1.0};
    default:
        return {};
    }
}

bool DoubleClickDetector::press(uint8_t button, int x, int y, uint32_t timeMs)
{
    // X timestamps are milliseconds that wrap; unsigned subtraction survives the wrap.
    bool isDouble = armed && button == lastButton && timeMs - lastTime <= kMaxIntervalMs &&
                    std::abs(x - lastX) <= kMaxDistance && std::abs(y - lastY) <= kMaxDistance;
    armed = !isDouble;
    lastButton = button;
    lastX = x;
    lastY = y;
    lastTime = timeMs;
    return isDouble;
}

} // namespace X11
} // namespace VSTGUI
