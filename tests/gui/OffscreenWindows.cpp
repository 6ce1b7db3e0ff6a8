/*
 * Swaps the toolkit's global platform-frame factory for one that builds offscreen frames, for as
 * long as an OffscreenWindows object lives, and remembers the newest frame for last().
 */
#include "OffscreenWindows.h"

namespace qortest
{
namespace
{
VSTGUI::OffscreenPlatformFrame* lastWindow = nullptr;

VSTGUI::IPlatformFrame* createWindow(VSTGUI::IPlatformFrameCallback* frame,
                                     const VSTGUI::CRect& size, void*, VSTGUI::PlatformType)
{
    lastWindow = new VSTGUI::OffscreenPlatformFrame(frame, size);
    return lastWindow;
}
} // namespace

OffscreenWindows::OffscreenWindows() : saved(VSTGUI::gCreatePlatformFrame)
{
    VSTGUI::gCreatePlatformFrame = &createWindow;
}

OffscreenWindows::~OffscreenWindows()
{
    VSTGUI::gCreatePlatformFrame = saved;
    // Cleared so that last() returns null once the factory swap is undone.
    lastWindow = nullptr;
}

VSTGUI::OffscreenPlatformFrame* OffscreenWindows::last()
{
    return lastWindow;
}
} // namespace qortest
