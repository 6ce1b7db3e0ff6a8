/*
 * Keeps resampled copies of a bitmap at device resolution and draws from them. drawFromScaledCopy
 * reads the context's scale-and-translate matrix and splits the image origin's device position
 * into whole pixels and a phase in 1/256 pixel. From these it builds a Key naming the scale, phase
 * and device-pixel span to draw. find returns a matching copy or renders one with cairo, dropping
 * stale and least recently used copies to stay within count and byte limits. The copy is placed on
 * whole device pixels with a nearest filter, so it shows the resampled pixels without resampling
 * again.
 */
#include "vstgui/scaledbitmapcopies.h"

#include "vstgui/cbitmap.h"
#include "vstgui/crect.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI
{

namespace
{

// Phases are quantised to 256 steps per device pixel, so origins less than 1/256 px apart share a
// copy.
constexpr double kPhaseSteps = 256.;
// A copy for a scale the window no longer shows goes once it has not been drawn for this long;
// copies in use by another window at another zoom stay.
constexpr std::chrono::milliseconds kStaleAfter(2000);

// Rejects non-finite and very large values before they are converted to int32.
bool finite(double v)
{
    return std::isfinite(v) && std::fabs(v) < 1e7;
}

} // namespace

bool ScaledBitmapCopies::Key::operator==(const Key& o) const
{
    // Scales compare as exact doubles: a copy is reused only at the identical matrix scale.
    return scaleX == o.scaleX && scaleY == o.scaleY && phaseX == o.phaseX && phaseY == o.phaseY &&
           left == o.left && top == o.top && right == o.right && bottom == o.bottom &&
           smooth == o.smooth;
}

ScaledBitmapCopies::~ScaledBitmapCopies()
{
    clear();
}

void ScaledBitmapCopies::clear()
{
    for (Copy& c : copies)
        cairo_surface_destroy(c.surface);
    copies.clear();
    totalBytes = 0;
}

// Only copies at another scale than the incoming key's can go as stale; copies at the current
// scale stay whatever their age and leave only through the LRU limits.
void ScaledBitmapCopies::dropStale(const Key& incoming, std::chrono::steady_clock::time_point now)
{
    for (auto it = copies.begin(); it != copies.end();)
    {
        const bool otherScale =
            it->key.scaleX != incoming.scaleX || it->key.scaleY != incoming.scaleY;
        if (otherScale && now - it->lastUse > kStaleAfter)
        {
            totalBytes -= it->bytes;
            cairo_surface_destroy(it->surface);
            it = copies.erase(it);
        }
        else
            ++it;
    }
}

void ScaledBitmapCopies::dropLeastRecentlyUsed()
{
    if (copies.empty()) return;
    auto oldest = std::min_element(copies.begin(), copies.end(), [](const Copy& a, const Copy& b)
                                   { return a.lastUse < b.lastUse; });
    totalBytes -= oldest->bytes;
    cairo_surface_destroy(oldest->surface);
    copies.erase(oldest);
}

cairo_surface_t* ScaledBitmapCopies::find(const Key& key, cairo_surface_t* source,
                                          double sourceScale, bool sourceOpaque)
{
    const auto now = std::chrono::steady_clock::now();
    // Copies for a zoom the windows have left go soon after, not only when new ones come.
    if (copies.size() > 1) dropStale(key, now);
    for (Copy& c : copies)
        if (c.key == key)
        {
            c.lastUse = now;
            return c.surface;
        }

    const int width = key.right - key.left;
    const int height = key.bottom - key.top;
    if (width <= 0 || height <= 0 || !source) return nullptr;
    // Both formats use 4 bytes per pixel: a 512 x 512 copy takes 1 MiB.
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
    if (bytes > kMaxCopyBytes) return nullptr;

    cairo_surface_t* copy = cairo_image_surface_create(
        sourceOpaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(copy);
        return nullptr;
    }
    // Copy pixel (u, v) is the device pixel the drawing would fill there: its centre maps to
    // the same source point as in a direct draw, through the same smooth filter.
    cairo_t* cr = cairo_create(copy);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(source);
    // Source pixels per device pixel: a source at 2 drawn at scale 1.5 gives 1.333. Copy pixel u
    // lies u + left - phaseX/256 device pixels from the image origin, so the matrix maps it to
    // source x = sx * (u + left - phaseX/256).
    const double sx = sourceScale / key.scaleX;
    const double sy = sourceScale / key.scaleY;
    cairo_matrix_t m;
    cairo_matrix_init(&m, sx, 0., 0., sy, sx * (key.left - key.phaseX / kPhaseSteps),
                      sy * (key.top - key.phaseY / kPhaseSteps));
    cairo_pattern_set_matrix(pattern, &m);
    // PAD repeats the source's border pixels instead of reading transparent beyond them.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, key.smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    // SOURCE replaces the new surface's pixels outright, alpha included.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source(cr, pattern);
    cairo_paint(cr);
    cairo_pattern_destroy(pattern);
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_flush(copy);
    if (!ok)
    {
        cairo_surface_destroy(copy);
        return nullptr;
    }

    // A copy passing the size check is at most 16 MiB, under the 40 MiB total, so emptying the
    // list always makes room.
    while (!copies.empty() &&
           (copies.size() >= kMaxCopies || totalBytes + bytes > kMaxTotalBytes))
        dropLeastRecentlyUsed();
    copies.push_back(Copy{key, copy, bytes, now});
    totalBytes += bytes;
    return copy;
}

bool drawFromScaledCopy(cairo_t* cr, PlatformBitmap& bitmap, const CRect& area,
                        const CPoint& origin, double alpha, bool smooth)
{
    if (!bitmap.keepsScaledCopies()) return false;
    // Pixels that land on whole device pixels are only worth a copy when it sheds their alpha.
    if (!smooth && !bitmap.isOpaque()) return false;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // Only positive scale plus translation qualifies; any rotation, shear or flip draws the usual
    // way.
    if (m.xy != 0. || m.yx != 0. || !(m.xx > 0.) || !(m.yy > 0.)) return false;

    // The image origin and the drawn area on the device.
    const double dx = m.xx * origin.x + m.x0;
    const double dy = m.yy * origin.y + m.y0;
    const double x0 = m.xx * area.left + m.x0;
    const double x1 = m.xx * area.right + m.x0;
    const double y0 = m.yy * area.top + m.y0;
    const double y1 = m.yy * area.bottom + m.y0;
    if (!finite(dx) || !finite(dy) || !finite(x0) || !finite(x1) || !finite(y0) || !finite(y1))
        return false;

    // Example: dx = 10.3 gives whole 10 and phase lround(76.8) = 77; dx = 10.999 rounds to phase
    // 256, which becomes whole 11 with phase 0.
    double wholeX = std::floor(dx);
    double wholeY = std::floor(dy);
    auto phaseX = static_cast<int32_t>(std::lround((dx - wholeX) * kPhaseSteps));
    auto phaseY = static_cast<int32_t>(std::lround((dy - wholeY) * kPhaseSteps));
    if (phaseX == int32_t(kPhaseSteps))
    {
        phaseX = 0;
        wholeX += 1.;
    }
    if (phaseY == int32_t(kPhaseSteps))
    {
        phaseY = 0;
        wholeY += 1.;
    }
    ScaledBitmapCopies::Key key;
    key.scaleX = m.xx;
    key.scaleY = m.yy;
    key.phaseX = phaseX;
    key.phaseY = phaseY;
    // The span rounds outward and is relative to the whole origin pixel: x0 = 12.4 and x1 = 40.2
    // with whole 10 give left 2 and right 31.
    key.left = static_cast<int32_t>(std::floor(x0) - wholeX);
    key.top = static_cast<int32_t>(std::floor(y0) - wholeY);
    key.right = static_cast<int32_t>(std::ceil(x1) - wholeX);
    key.bottom = static_cast<int32_t>(std::ceil(y1) - wholeY);
    key.smooth = smooth;

    cairo_surface_t* copy =
        bitmap.scaledCopies().find(key, bitmap.getSurface(), bitmap.getScaleFactor(),
                                   bitmap.isOpaque());
    if (!copy) return false;

    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    // The fill covers the exact device area, fractional edges included, while the copy's pixels
    // reach out to whole pixels around it.
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    // The copy sits on whole device pixels, and the nearest filter makes the draw a one-to-one
    // pixel copy.
    cairo_set_source_surface(cr, copy, wholeX + key.left, wholeY + key.top);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    if (alpha >= 1.)
    {
        cairo_fill(cr);
    }
    else
    {
        // Below full alpha, the area becomes a clip and the copy is painted through it at that
        // alpha.
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
    return true;
}

} // namespace VSTGUI
