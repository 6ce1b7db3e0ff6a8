#pragma once

namespace VSTGUI {
namespace X11 {

// Size in pixels of the screen the user works on ($DISPLAY's default screen). False when
// no display can be reached.
bool primaryScreenSize(int& width, int& height, const char* displayName = nullptr);

} // namespace X11
} // namespace VSTGUI
