#pragma once
// Skin images are stored at twice their logical size and drawn at whatever the window's zoom
// makes of that. Resampling them smoothly on every redraw costs far more than the rest of a
// frame at any zoom that is not a whole multiple, so the resampled pixels are kept: per
// decoded image, a few copies already at device resolution, each for one device scale, one
// sub-pixel position of the image and one part of it (a frame of a film strip). Drawing from
// a copy is then a plain copy of whole pixels, and it gives the pixels the smooth resampling
// gives.

#include <cairo.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace VSTGUI
{

class PlatformBitmap;
struct CRect;
struct CPoint;

class ScaledBitmapCopies
{
public:
    ScaledBitmapCopies() = default;
    ~ScaledBitmapCopies();
    ScaledBitmapCopies(const ScaledBitmapCopies&) = delete;
    ScaledBitmapCopies& operator=(const ScaledBitmapCopies&) = delete;

    void clear();
    std::size_t count() const { return copies.size(); }
    std::size_t bytes() const { return totalBytes; }

    struct Key
    {
        double scaleX = 0., scaleY = 0.;  // device pixels per logical unit
        int32_t phaseX = 0, phaseY = 0;   // sub-pixel place of the image origin, in 1/256 px
        int32_t left = 0, top = 0;        // the copy's pixels, relative to the whole
        int32_t right = 0, bottom = 0;    // pixel at or left of / above the image origin
        bool smooth = true;               // resampled smoothly, else nearest pixel
        bool operator==(const Key& o) const;
    };

    // The copy for key, made from source (whose pixels are sourceScale per logical unit) when
    // missing. Copies of an opaque source carry no alpha, so that drawing them is a plain copy.
    // Null when it cannot be made or would be too large to keep.
    cairo_surface_t* find(const Key& key, cairo_surface_t* source, double sourceScale,
                          bool sourceOpaque);

    // Limits: a copy larger than kMaxCopyBytes is never kept; past kMaxCopies or
    // kMaxTotalBytes the least recently used copies go.
    static constexpr std::size_t kMaxCopies = 24;
    static constexpr std::size_t kMaxCopyBytes = std::size_t(16) << 20;
    static constexpr std::size_t kMaxTotalBytes = std::size_t(40) << 20;

private:
    struct Copy
    {
        Key key;
        cairo_surface_t* surface = nullptr;
        std::size_t bytes = 0;
        std::chrono::steady_clock::time_point lastUse;
    };
    void dropStale(const Key& incoming, std::chrono::steady_clock::time_point now);
    void dropLeastRecentlyUsed();

    std::vector<Copy> copies;
    std::size_t totalBytes = 0;
};

// Draws the part `area` (user coordinates) of a bitmap whose logical top-left lies at `origin`
// from a kept copy, when the context maps user space onto the device by scale and translation
// only and the bitmap's pixels do not change. `smooth` as the direct draw would filter. False
// when it did not draw (the caller then draws the usual way).
bool drawFromScaledCopy(cairo_t* cr, PlatformBitmap& bitmap, const CRect& area,
                        const CPoint& origin, double alpha, bool smooth);

} // namespace VSTGUI
