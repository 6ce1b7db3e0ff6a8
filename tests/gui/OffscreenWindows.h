#pragma once
// The offscreen window the editors open on in these tests, in place of a
// host's window.

#include "vstgui/offscreenframe.h"
#include "vstgui/platformframe.h"

namespace qortest
{
// While alive, frames open on offscreen windows; the last one is kept.
class OffscreenWindows
{
public:
    OffscreenWindows();
    ~OffscreenWindows();
    OffscreenWindows(const OffscreenWindows&) = delete;
    OffscreenWindows& operator=(const OffscreenWindows&) = delete;
    static VSTGUI::OffscreenPlatformFrame* last();

private:
    VSTGUI::CreatePlatformFrameFunc saved;
};
} // namespace qortest
