/*
 * Shared drawing constants: shape styles, text alignment, font face bits and window kinds, plus
 * CDrawMode, which wraps a uint32_t of mode flags. The low bit selects anti-aliasing, while the
 * high nibble kNonIntegralMode marks that coordinates keep their fractions. Face values are single
 * bits meant to be combined with bitwise or; fonts test kBoldFace and kItalicFace.
 */
#pragma once

#include <cstdint>

namespace VSTGUI
{

enum CDrawStyle : int32_t
{
    kDrawStroked = 0,
    kDrawFilled = 1,
    kDrawFilledAndStroked = 2
};

enum CDrawModeFlags : uint32_t
{
    kAliasing = 0,
    kAntiAliasing = 1,
    // Keeps fractional coordinates instead of snapping them to pixels.
    kNonIntegralMode = 0xF0000000
};

class CDrawMode
{
public:
    constexpr CDrawMode(uint32_t m = kAliasing) : mode(m) {}
    constexpr uint32_t get() const { return mode; }
    // Masks out the integral bits. For example, CDrawMode(kAntiAliasing | kNonIntegralMode) gives
    // 1 here, antiAliasing() true and integralMode() false.
    constexpr uint32_t modeIgnoringIntegralMode() const { return mode & ~kNonIntegralMode; }
    constexpr bool integralMode() const { return (mode & kNonIntegralMode) == 0; }
    constexpr bool antiAliasing() const { return (mode & kAntiAliasing) != 0; }
    constexpr bool operator==(const CDrawMode& o) const { return mode == o.mode; }
    constexpr bool operator!=(const CDrawMode& o) const { return mode != o.mode; }

private:
    uint32_t mode;
};

enum CHoriTxtAlign : int32_t
{
    kLeftText = 0,
    kCenterText = 1,
    kRightText = 2
};

enum CTxtFace : int32_t
{
    kNormalFace = 0,
    kBoldFace = 1 << 1,
    kItalicFace = 1 << 2,
    kUnderlineFace = 1 << 3,
    kStrikethroughFace = 1 << 4
};

enum class PlatformType : int32_t
{
    kHWND = 0,
    kWindowRef = 1,
    kNSView = 2,
    kUIView = 3,
    kHWNDTopLevel = 4,
    kX11EmbedWindowID = 5,
    kDefaultNative = -1
};

} // namespace VSTGUI
