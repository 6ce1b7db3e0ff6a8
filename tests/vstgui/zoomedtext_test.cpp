// Small text under a window zoom: the letters of a label keep their spacing at every zoom, so
// that "500" does not read "5 00" and "Peak" not "Pcak" at 70 %.
#include "vstgui/vstgui.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace VSTGUI;

namespace
{

// One label drawn as the spectrum display draws its labels (Arial 10, centred in a box), in
// a window zoomed by `zoom`, with the box at a fractional place as the editor's layout gives.
struct ZoomedLabel
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha; // per device pixel

    ZoomedLabel(const char* text, double zoom, double boxLeft = 101.37)
    {
        width = static_cast<int>(std::ceil(200 * zoom));
        height = static_cast<int>(std::ceil(30 * zoom));
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(s);
        // The font outlives the context, which holds it while it draws.
        CFontDesc font("Arial", 10);
        {
            CDrawContext context(cr, CRect(0, 0, width, height));
            CDrawContext::Transform zoomed(context, CGraphicsTransform().scale(zoom, zoom));
            context.setDrawMode(kAntiAliasing | kNonIntegralMode);
            context.setFont(&font);
            context.setFontColor(kBlackCColor);
            context.drawString(text, CRect(boxLeft - 100, 8.5, boxLeft + 50, 22.5), kCenterText);
        }
        cairo_destroy(cr);
        cairo_surface_flush(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                alpha.push_back(
                    static_cast<uint8_t>(*reinterpret_cast<const uint32_t*>(data + y * stride + x * 4) >>
                                         24));
        cairo_surface_destroy(s);
    }

    // The strongest ink in each column.
    std::vector<int> columns() const
    {
        std::vector<int> c(width, 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                c[x] = std::max<int>(c[x], alpha[y * width + x]);
        return c;
    }
    // Width of the columns that carry visible ink.
    int inkWidth(int threshold = 60) const
    {
        const std::vector<int> c = columns();
        int first = -1, last = -1;
        for (int x = 0; x < width; ++x)
            if (c[x] > threshold)
            {
                if (first < 0) first = x;
                last = x;
            }
        return first < 0 ? 0 : last - first + 1;
    }
    // The widest run of nearly empty columns between the first and the last inked one.
    int widestGap(int threshold = 60) const
    {
        const std::vector<int> c = columns();
        int widest = 0, run = 0;
        bool inked = false;
        for (int x = 0; x < width; ++x)
        {
            if (c[x] > threshold)
            {
                if (inked) widest = std::max(widest, run);
                inked = true;
                run = 0;
            }
            else
                ++run;
        }
        return widest;
    }
    // Where each glyph of a run of the same digit starts: the first inked column after a
    // nearly empty one.
    std::vector<int> glyphStarts(int threshold = 60) const
    {
        const std::vector<int> c = columns();
        std::vector<int> starts;
        for (int x = 0; x < width; ++x)
            if (c[x] > threshold && (x == 0 || c[x - 1] <= threshold)) starts.push_back(x);
        return starts;
    }
};

// The window zooms the editor by a factor that gives it a whole-pixel height.
constexpr double kZoom70 = 181.0 / 259.0;
constexpr double kZoom125 = 323.0 / 259.0;

// Cuts the empty columns off both ends.
std::vector<int> trimmed(std::vector<int> c)
{
    while (!c.empty() && c.front() == 0)
        c.erase(c.begin());
    while (!c.empty() && c.back() == 0)
        c.pop_back();
    return c;
}

} // namespace

TEST(ZoomedText, ALabelLooksTheSameWhereverTheLayoutPutsIt)
{
    // Boxes fall on any fraction of a device pixel; the letters must not shift against one
    // another with it, or a label opens a gap here ("5 00") and closes one there.
    for (double zoom : {kZoom70, kZoom125})
        for (const char* text : {"500", "-15.2", "Peak"})
        {
            SCOPED_TRACE(std::string(text) + " at " + std::to_string(zoom));
            const std::vector<int> first = trimmed(ZoomedLabel(text, zoom, 101.0).columns());
            ASSERT_FALSE(first.empty());
            for (int k = 1; k < 20; ++k)
                EXPECT_EQ(trimmed(ZoomedLabel(text, zoom, 101.0 + k * 0.05).columns()), first)
                    << "box moved by " << k * 0.05;
        }
}

TEST(ZoomedText, LabelsShrinkAndGrowWithTheZoomWithoutWideGaps)
{
    for (double zoom : {kZoom70, kZoom125})
        for (const char* text : {"500", "-15.2"})
        {
            SCOPED_TRACE(std::string(text) + " at " + std::to_string(zoom));
            const ZoomedLabel plain(text, 1.0);
            for (int k = 0; k < 10; ++k)
            {
                const ZoomedLabel zoomed(text, zoom, 101.0 + k * 0.1);
                EXPECT_NEAR(zoomed.inkWidth(), zoom * plain.inkWidth(), 1.0);
                const int expectedGap = std::max(1, int(std::lround(zoom * plain.widestGap())));
                EXPECT_LE(zoomed.widestGap(), expectedGap);
            }
        }
}
