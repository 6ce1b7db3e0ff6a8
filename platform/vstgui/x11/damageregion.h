#pragma once

#include "pixelrect.h"

#include <vector>

namespace VSTGUI
{
namespace X11
{

// The parts of a window that need painting, gathered from exposes and invalidations and
// painted together later. Overlapping or touching rectangles merge; past a handful the
// region becomes their bounding box, which repaints a little more but never less.
class DamageRegion
{
public:
    static constexpr std::size_t kMaxRects = 8;

    // `bounds` is the window; what lies outside it is dropped.
    void add(PixelRect rect, const PixelRect& bounds);
    bool empty() const { return rects.empty(); }
    const std::vector<PixelRect>& rectangles() const { return rects; }
    // Hands over the collected rectangles and starts empty.
    std::vector<PixelRect> take();

private:
    std::vector<PixelRect> rects;
};

} // namespace X11
} // namespace VSTGUI
