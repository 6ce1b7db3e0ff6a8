/*
 * Collects damaged rectangles, keeping them pairwise non-touching. Each added rectangle is clipped
 * to the bounds, then absorbs every stored rectangle it touches into their bounding box until none
 * touches. Past kMaxRects, the list collapses into one bounding box. take hands the list over and
 * leaves it empty.
 */
#include "damageregion.h"

#include <algorithm>
#include <utility>

namespace VSTGUI
{
namespace X11
{

namespace
{

bool touches(const PixelRect& a, const PixelRect& b)
{
    // The comparison uses <=, so rectangles that only share an edge or a corner count as touching.
    // For example, {0,0,10,10} and {10,0,20,10} merge into {0,0,20,10}.
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

PixelRect bounding(const PixelRect& a, const PixelRect& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

} // namespace

void DamageRegion::add(PixelRect r, const PixelRect& bounds)
{
    r = {std::max(r.left, bounds.left), std::max(r.top, bounds.top),
         std::min(r.right, bounds.right), std::min(r.bottom, bounds.bottom)};
    // A rectangle lying wholly outside the bounds, or an empty one, adds nothing.
    if (r.empty()) return;
    // A merged rectangle may now touch others, so merge until nothing changes.
    bool merged = true;
    while (merged)
    {
        merged = false;
        for (auto it = rects.begin(); it != rects.end(); ++it)
            if (touches(*it, r))
            {
                r = bounding(*it, r);
                // erase invalidates the iterator, so the loop breaks and starts the scan over with
                // the grown rectangle.
                rects.erase(it);
                merged = true;
                break;
            }
    }
    rects.push_back(r);
    if (rects.size() > kMaxRects)
    {
        PixelRect all = rects.front();
        for (const PixelRect& x : rects)
            all = bounding(all, x);
        rects.assign(1, all);
    }
}

std::vector<PixelRect> DamageRegion::take()
{
    std::vector<PixelRect> out;
    out.swap(rects);
    return out;
}

} // namespace X11
} // namespace VSTGUI
