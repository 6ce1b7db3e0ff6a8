#pragma once

#include <cstdint>

// The code by which the GUI engine picks the toolkit view for a control. Fixed
// by each control's constructor.
enum ControlTypeCode : std::int32_t
{
    ControlTypeNone = 0,
    ControlTypeOnOffButton = 2,
    ControlTypeHorizontalSwitch = 4,
    ControlTypeAnimKnob = 5,
    ControlTypeKickButton = 8,
    ControlTypeTextLabel = 10,
    ControlTypeTextEdit = 11,
    ControlTypeOptionMenu = 12,
    ControlTypeCustom = 13,
};

// Codes 1 to 9 and 13: controls that draw themselves through the general
// control view.
inline bool isDrawnControlType(std::int32_t code)
{
    return (code >= 1 && code <= 9) || code == ControlTypeCustom;
}
