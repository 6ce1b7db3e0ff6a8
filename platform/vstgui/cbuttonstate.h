/*
 * Defines the mouse button and modifier bit flags, a CButtonState wrapper over one int32_t that
 * combines them, result codes for mouse handlers, wheel axes and key codes in the VST 2.4 key
 * record layout. Buttons, modifiers, double-click and wheel inversion share one bit field, and the
 * two masks split it into buttons and modifiers.
 */
#pragma once

#include <cstdint>

namespace VSTGUI
{

enum CButton : int32_t
{
    // Bit 0 is unused; each flag is a distinct single bit, so any mix fits in one state word.
    kLButton = 1 << 1,
    kMButton = 1 << 2,
    kRButton = 1 << 3,
    kShift = 1 << 4,
    kControl = 1 << 5,
    kAlt = 1 << 6,
    kApple = 1 << 7,
    kButton4 = 1 << 8,
    kButton5 = 1 << 9,
    kDoubleClick = 1 << 10,
    kMouseWheelInverted = 1 << 11
};

constexpr int32_t kAllMouseButtons = kLButton | kMButton | kRButton | kButton4 | kButton5;
constexpr int32_t kAllModifiers = kShift | kControl | kAlt | kApple;

class CButtonState
{
public:
    constexpr CButtonState(int32_t s = 0) : state(s) {}
    constexpr int32_t getButtonState() const { return state; }
    // Keeps only the four modifier bits: kLButton | kShift (2 | 16 = 18) gives 16.
    constexpr int32_t getModifierState() const { return state & kAllModifiers; }
    constexpr bool isLeftButton() const { return (state & kLButton) != 0; }
    constexpr bool isRightButton() const { return (state & kRButton) != 0; }
    constexpr bool isDoubleClick() const { return (state & kDoubleClick) != 0; }
    // The implicit conversion lets a state be masked or compared with the flag constants directly.
    constexpr operator int32_t() const { return state; }
    CButtonState& operator|=(int32_t bits)
    {
        state |= bits;
        return *this;
    }
    // Keeps only the given bits, so passing ~kDoubleClick clears that one flag.
    CButtonState& operator&=(int32_t bits)
    {
        state &= bits;
        return *this;
    }

private:
    int32_t state;
};

enum CMouseEventResult : int32_t
{
    kMouseEventNotImplemented = 0,
    kMouseEventHandled = 1,
    kMouseEventNotHandled = 2,
    kMouseDownEventHandledButDontNeedMovedOrUpEvents = 3
};

enum CMouseWheelAxis : int32_t
{
    kMouseWheelAxisX = 0,
    kMouseWheelAxisY = 1
};

// Key events in the layout of the VST 2.4 key record.
struct VstKeyCode
{
    int32_t character = 0;
    unsigned char virt = 0;
    unsigned char modifier = 0;
};

enum VstVirtualKey : unsigned char
{
    VKEY_BACK = 1,
    VKEY_TAB = 2,
    VKEY_RETURN = 4,
    VKEY_ESCAPE = 6,
    VKEY_SPACE = 7,
    VKEY_END = 9,
    VKEY_HOME = 10,
    VKEY_LEFT = 11,
    VKEY_UP = 12,
    VKEY_RIGHT = 13,
    VKEY_DOWN = 14,
    VKEY_ENTER = 19,
    VKEY_DELETE = 22
};

enum VstModifierKey : unsigned char
{
    // These bits are separate from CButton's modifiers and sit at other positions: shift is 1 here
    // but 16 there.
    MODIFIER_SHIFT = 1 << 0,
    MODIFIER_ALTERNATE = 1 << 1,
    MODIFIER_COMMAND = 1 << 2,
    MODIFIER_CONTROL = 1 << 3
};

} // namespace VSTGUI
