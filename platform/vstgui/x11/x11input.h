#pragma once

#include <cstdint>

namespace VSTGUI
{
namespace X11
{

// Button-state bits in the toolkit's encoding (CButtonState).
enum InputBits : int32_t
{
    kBitLeft = 1 << 1,
    kBitMiddle = 1 << 2,
    kBitRight = 1 << 3,
    kBitShift = 1 << 4,
    kBitControl = 1 << 5,
    kBitAlt = 1 << 6,
    kBitSuper = 1 << 7,
    kBitDoubleClick = 1 << 10,
};

// Modifier keys of an X event's state field.
int32_t modifiersFromState(uint16_t state);
// Mouse buttons that an X event's state field reports as held.
int32_t buttonsFromState(uint16_t state);
// The bit of one X button number (1 left, 2 middle, 3 right); 0 for any other.
int32_t buttonFromDetail(uint8_t detail);

// X has no wheel events: the wheel arrives as presses of buttons 4 to 7.
struct WheelStep
{
    bool isWheel = false;
    bool horizontal = false;
    double distance = 0.0;
};
// 4 up (+1 vertical), 5 down (-1 vertical), 6 left (+1 horizontal), 7 right (-1 horizontal).
WheelStep wheelFromDetail(uint8_t detail);

// X reports every press alone; a second press of the same button, close in time and place,
// is what the toolkit calls a double-click. A third press starts counting again.
class DoubleClickDetector
{
public:
    static constexpr uint32_t kMaxIntervalMs = 400;
    static constexpr int kMaxDistance = 4;

    bool press(uint8_t button, int x, int y, uint32_t timeMs);
    void reset() { armed = false; }

private:
    bool armed = false;
    uint8_t lastButton = 0;
    int lastX = 0;
    int lastY = 0;
    uint32_t lastTime = 0;
};

} // namespace X11
} // namespace VSTGUI
