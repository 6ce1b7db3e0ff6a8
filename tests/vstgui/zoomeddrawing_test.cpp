// Drawing under a window zoom that is not a whole multiple: skin images come from resampled
// copies kept per zoom and place, and backgrounds that opaque children cover are left out;
// both must give the pixels the plain way gives. Level and upright lines take whole device
// pixels there.
#include "testsupport.h"
#include "vstgui/scaledbitmapcopies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace VSTGUI;

namespace
{

// A 64 x 48 pixel image (32 x 24 logical at scale 2) with edges and half-transparent parts,
// so that resampling shows.
std::vector<unsigned char> patternPng(bool opaque)
{
    return qortest::makePng(64, 48,
                            [opaque](int x, int y) -> uint32_t
                            {
                                const uint32_t a = opaque || (x / 8 + y / 8) % 3 ? 0xFF : 0x80;
                                const uint32_t r = (x * 4) & 0xFF;
                                const uint32_t g = ((x ^ y) & 4) ? 0xF0 : 0x10;
                                const uint32_t b = (y * 5) & 0xFF;
                                // Premultiplied, as cairo keeps it.
                                return a << 24 | (r * a / 255) << 16 | (g * a / 255) << 8 |
                                       (b * a / 255);
                            });
}

SharedPointer<CBitmap> decoded(bool opaque)
{
    const std::vector<unsigned char> png = patternPng(opaque);
    auto pb = getPlatformFactory().createBitmapFromMemory(png.data(), uint32_t(png.size()));
    pb->setScaleFactor(2.);
    return makeOwned<CBitmap>(pb);
}

// The same pixels in a bitmap that keeps no copies (as one others draw into).
SharedPointer<CBitmap> plainTwin(CBitmap* source)
{
    cairo_surface_t* from = source->getPlatformBitmap()->getSurface();
    auto pb = getPlatformFactory().createBitmap(CPoint(64, 48));
    pb->setScaleFactor(2.);
    cairo_t* cr = cairo_create(pb->getSurface());
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, from, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    EXPECT_FALSE(pb->keepsScaledCopies());
    return makeOwned<CBitmap>(pb);
}

struct Canvas
{
    explicit Canvas(int w = 120, int h = 90)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)), cr(cairo_create(surface))
    {
        // Something already there, as in a window's back buffer.
        cairo_set_source_rgb(cr, 0.1, 0.6, 0.2);
        cairo_paint(cr);
    }
    ~Canvas()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    uint32_t at(int x, int y) const
    {
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        return *reinterpret_cast<const uint32_t*>(
            data + y * cairo_image_surface_get_stride(surface) + x * 4);
    }
    int width() const { return cairo_image_surface_get_width(surface); }
    int height() const { return cairo_image_surface_get_height(surface); }
    cairo_surface_t* surface;
    cairo_t* cr;
};

int largestChannelDifference(const Canvas& a, const Canvas& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            for (int shift : {0, 8, 16, 24})
                worst = std::max(worst, std::abs(int(a.at(x, y) >> shift & 0xFF) -
                                                 int(b.at(x, y) >> shift & 0xFF)));
    return worst;
}

void drawZoomed(Canvas& canvas, CBitmap* bitmap, double zoom, const CRect& dest,
                const CPoint& offset, float alpha)
{
    CDrawContext context(canvas.cr, CRect(0, 0, canvas.width(), canvas.height()));
    CDrawContext::Transform zoomed(context, CGraphicsTransform().scale(zoom, zoom));
    context.drawBitmap(bitmap, dest, offset, alpha);
}

} // namespace

TEST(ZoomedDrawing, KeptCopiesGiveThePixelsOfTheDirectDraw)
{
    const struct
    {
        double zoom;
        CRect dest;
        CPoint offset;
        float alpha;
    } cases[] = {
        {181. / 259., CRect(10.3, 7.77, 42.3, 31.77), CPoint(), 1.f},    // whole image, 70 %
        {323. / 259., CRect(3.1, 2.45, 19.1, 14.45), CPoint(8, 12), 1.f}, // one frame, 125 %
        {1.498, CRect(5, 5, 37, 29), CPoint(), 0.5f},                      // see-through
        {1.0, CRect(20.5, 10.25, 52.5, 34.25), CPoint(), 1.f},             // half size
        {4.0, CRect(1.25, 1, 17.25, 12), CPoint(16, 0), 1.f},              // whole multiple
    };
    for (bool opaque : {true, false})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << (opaque ? " opaque" : ""));
            auto kept = decoded(opaque);
            EXPECT_TRUE(kept->getPlatformBitmap()->keepsScaledCopies());
            EXPECT_EQ(kept->getPlatformBitmap()->isOpaque(), opaque);
            auto plain = plainTwin(kept);
            Canvas fromCopy, direct;
            // Twice: the second draw comes from the copy the first one made.
            drawZoomed(fromCopy, kept, c.zoom, c.dest, c.offset, c.alpha);
            drawZoomed(fromCopy, kept, c.zoom, c.dest, c.offset, c.alpha);
            drawZoomed(direct, plain, c.zoom, c.dest, c.offset, c.alpha);
            drawZoomed(direct, plain, c.zoom, c.dest, c.offset, c.alpha);
            // Rounding of the kept copy's own pixels, twice over for see-through ones.
            EXPECT_LE(largestChannelDifference(fromCopy, direct), 4);
        }
}

TEST(ZoomedDrawing, CopiesGoWhenThePixelsChangeAndStayFewAtAnyPlace)
{
    auto bitmap = decoded(true);
    PlatformBitmap* pb = bitmap->getPlatformBitmap();
    Canvas canvas;
    drawZoomed(canvas, bitmap, 0.7, CRect(0, 0, 32, 24), CPoint(), 1.f);
    EXPECT_EQ(pb->scaledCopies().count(), 1u);

    // Written through a pixel access: the next draw shows the new pixel.
    {
        auto* access = CBitmapPixelAccess::create(bitmap, true);
        ASSERT_NE(access, nullptr);
        access->setPosition(0, 0);
        access->setColor(CColor(255, 255, 255, 255));
        EXPECT_EQ(pb->scaledCopies().count(), 0u);
        access->forget();
    }
    EXPECT_FALSE(pb->isOpaque());
    Canvas after;
    drawZoomed(after, bitmap, 1.0, CRect(0, 0, 32, 24), CPoint(), 1.f);
    EXPECT_GT(after.at(0, 0) >> 16 & 0xFF, 0x30);

    // A bitmap drawn at ever new places keeps a bounded number of copies.
    for (int k = 0; k < 60; ++k)
        drawZoomed(canvas, bitmap, 0.7, CRect(k * 0.37, 0, k * 0.37 + 32, 24), CPoint(), 1.f);
    EXPECT_LE(pb->scaledCopies().count(), ScaledBitmapCopies::kMaxCopies);
    EXPECT_LE(pb->scaledCopies().bytes(), ScaledBitmapCopies::kMaxTotalBytes);
}

TEST(ZoomedDrawing, OpaqueChildrenHideTheBackgroundOnlyWherePixelsAreWhollyTheirs)
{
    // A red window with a blue panel whose edges fall inside device pixels at 70 %, and a
    // half-transparent panel through which the red must still show. A panel one step short
    // of opaque hides nothing, so the window's background is drawn in full below it: both
    // pictures must agree, whatever was in the window before.
    const auto render = [](Canvas& canvas, uint8_t panelAlpha, CDrawMode mode)
    {
        auto* frame = new CFrame(CRect(0, 0, 100, 60), nullptr);
        frame->setBackgroundColor(CColor(255, 0, 0, 255));
        frame->setTransform(CGraphicsTransform().scale(0.7, 0.7));
        auto* solid = new CViewContainer(CRect(10.3, 10.3, 60.3, 50.3));
        solid->setBackgroundColor(CColor(0, 0, 255, panelAlpha));
        frame->addView(solid);
        auto* veil = new CViewContainer(CRect(70, 10, 90, 50));
        veil->setBackgroundColor(CColor(0, 0, 255, 128));
        frame->addView(veil);
        CDrawContext context(canvas.cr, CRect(0, 0, 70, 42));
        context.setDrawMode(mode);
        frame->drawRect(&context, CRect(0, 0, 100, 60));
        solid->forget();
        veil->forget();
        frame->forget();
    };
    for (CDrawMode mode : {CDrawMode(kAliasing), CDrawMode(kAntiAliasing | kNonIntegralMode)})
    {
        Canvas hidden(70, 42), shown(70, 42);
        render(hidden, 255, mode);
        render(shown, 254, mode);
        EXPECT_LE(largestChannelDifference(hidden, shown), 2);
        EXPECT_EQ(hidden.at(20, 20), 0xFF0000FFu);
        EXPECT_EQ(hidden.at(3, 20), 0xFFFF0000u);
        const uint32_t veiled = hidden.at(56, 20);
        EXPECT_GT(veiled >> 16 & 0xFF, 100u);
        EXPECT_GT(veiled & 0xFF, 100u);
        EXPECT_EQ(veiled >> 8 & 0xFF, 0u);
    }
}

TEST(ZoomedDrawing, LevelAndUprightLinesCoverWhatAStrokeCoversAtWholeZooms)
{
    const CLineStyle::LineCap caps[] = {CLineStyle::kLineCapButt, CLineStyle::kLineCapSquare};
    const CPoint ends[][2] = {{CPoint(20.3, 10.6), CPoint(20.3, 70.2)},
                              {CPoint(80.7, 30.35), CPoint(15.1, 30.35)}};
    for (double zoom : {1.0, 2.0})
        for (CLineStyle::LineCap cap : caps)
            for (double width : {1., 2.5, 9.})
                for (const auto& line : ends)
                    for (bool smooth : {true, false})
                    {
                        SCOPED_TRACE(testing::Message() << "zoom " << zoom << " cap " << cap
                                                        << " width " << width << " smooth "
                                                        << smooth);
                        const CColor colour(250, 150, 0, 160);
                        Canvas drawn(160, 140), stroked(160, 140);
                        {
                            CDrawContext context(drawn.cr, CRect(0, 0, 160, 140));
                            CDrawContext::Transform zoomed(context,
                                                           CGraphicsTransform().scale(zoom, zoom));
                            context.setDrawMode(smooth ? kAntiAliasing | kNonIntegralMode
                                                       : kAliasing | kNonIntegralMode);
                            context.setLineStyle(CLineStyle(cap));
                            context.setLineWidth(width);
                            context.setFrameColor(colour);
                            context.drawLine(line[0], line[1]);
                        }
                        cairo_t* cr = stroked.cr;
                        cairo_save(cr);
                        cairo_scale(cr, zoom, zoom);
                        cairo_set_antialias(cr, smooth ? CAIRO_ANTIALIAS_DEFAULT
                                                       : CAIRO_ANTIALIAS_NONE);
                        cairo_set_line_cap(cr, cap == CLineStyle::kLineCapSquare
                                                   ? CAIRO_LINE_CAP_SQUARE
                                                   : CAIRO_LINE_CAP_BUTT);
                        cairo_set_line_width(cr, width);
                        cairo_set_source_rgba(cr, 250 / 255., 150 / 255., 0, 160 / 255.);
                        cairo_move_to(cr, line[0].x, line[0].y);
                        cairo_line_to(cr, line[1].x, line[1].y);
                        cairo_stroke(cr);
                        cairo_restore(cr);
                        EXPECT_LE(largestChannelDifference(drawn, stroked), 2);
                    }
}

namespace
{
struct PixelRun
{
    int first;
    int length;
    bool whole; // every pixel of it fully the line's
};

// The runs of pixels that differ from the background along one row (or column).
std::vector<PixelRun> runsAlong(const Canvas& canvas, bool row, int at, uint32_t background,
                           uint32_t full)
{
    std::vector<PixelRun> runs;
    const int n = row ? canvas.width() : canvas.height();
    for (int i = 0; i < n; ++i)
    {
        const uint32_t p = row ? canvas.at(i, at) : canvas.at(at, i);
        if (p == background) continue;
        if (runs.empty() || runs.back().first + runs.back().length != i)
            runs.push_back({i, 0, true});
        ++runs.back().length;
        runs.back().whole = runs.back().whole && p == full;
    }
    return runs;
}
} // namespace

TEST(ZoomedDrawing, LinesUnderAFractionalZoomTakeWholePixelsAlikeAndEvenlySpaced)
{
    // Evenly spaced upright and level lines, and short marks as a meter draws them, all at
    // places that fall inside device pixels. Each pixel is untouched or wholly the line's; each
    // line is as wide as its width at this zoom rounded (one pixel at least) and lies within
    // half a pixel of where it was asked to be, so the spacing holds; marks of one length come
    // out alike wherever they fall.
    const CColor colour(250, 150, 0, 160);
    const uint32_t background = Canvas().at(0, 0);
    uint32_t full = 0;
    {
        Canvas one;
        cairo_rectangle(one.cr, 0, 0, 1, 1);
        cairo_set_source_rgba(one.cr, 250 / 255., 150 / 255., 0, 160 / 255.);
        cairo_fill(one.cr);
        full = one.at(0, 0);
    }
    for (double zoom : {181. / 259., 1.25, 1.5, 1.749})
        for (double width : {1., 2.5, 9.})
            for (bool smooth : {true, false})
            {
                SCOPED_TRACE(testing::Message() << "zoom " << zoom << " width " << width
                                                << " smooth " << smooth);
                Canvas canvas(360, 260);
                const auto xOf = [](int k) { return 10.3 + k * 13.7; };
                const auto yOf = [](int k) { return 70.45 + k * 11.3; };
                const auto markXOf = [](int k) { return 112.2 + k * 12.3; };
                const auto markYOf = [](int k) { return 135.13 + k * 0.29; };
                {
                    CDrawContext context(canvas.cr, CRect(0, 0, 360, 260));
                    CDrawContext::Transform zoomed(context, CGraphicsTransform().scale(zoom, zoom));
                    context.setDrawMode(smooth ? kAntiAliasing | kNonIntegralMode
                                               : kAliasing | kNonIntegralMode);
                    context.setLineWidth(width);
                    context.setFrameColor(colour);
                    for (int k = 0; k < 6; ++k)
                    {
                        context.drawLine(CPoint(xOf(k), 60.6), CPoint(xOf(k), 5.2));
                        context.drawLine(CPoint(8.1, yOf(k)), CPoint(100.9, yOf(k)));
                    }
                    context.setLineWidth(9);
                    for (int k = 0; k < 7; ++k)
                        context.drawLine(CPoint(markXOf(k), markYOf(k) + 1),
                                         CPoint(markXOf(k), markYOf(k) - 1));
                }
                const double across = std::max(1., std::round(width * zoom));
                const auto check = [&](bool row, int at, double (*placeOf)(int), int count)
                {
                    const std::vector<PixelRun> runs = runsAlong(canvas, row, at, background, full);
                    ASSERT_EQ(runs.size(), size_t(count));
                    for (int k = 0; k < count; ++k)
                    {
                        EXPECT_TRUE(runs[k].whole) << k;
                        EXPECT_EQ(runs[k].length, across) << k;
                        EXPECT_LE(std::fabs(runs[k].first + runs[k].length / 2. -
                                            placeOf(k) * zoom),
                                  0.5 + 1e-9)
                            << k;
                    }
                };
                check(true, int(30 * zoom), +xOf, 6);
                check(false, int(16.5 * zoom), +yOf, 6); // between the upright lines
                // Along their length, the lines end on the pixel edges nearest their ends.
                const std::vector<PixelRun> upright =
                    runsAlong(canvas, false, int(xOf(2) * zoom), background, full);
                ASSERT_FALSE(upright.empty());
                EXPECT_EQ(upright[0].first, std::floor(5.2 * zoom + 0.5));
                EXPECT_EQ(upright[0].first + upright[0].length, std::floor(60.6 * zoom + 0.5));
                const std::vector<PixelRun> level =
                    runsAlong(canvas, true, int(yOf(2) * zoom), background, full);
                ASSERT_FALSE(level.empty());
                EXPECT_EQ(level[0].first, std::floor(8.1 * zoom + 0.5));
                EXPECT_EQ(level[0].first + level[0].length, std::floor(100.9 * zoom + 0.5));
                for (int k = 0; k < 7; ++k)
                {
                    const std::vector<PixelRun> mark =
                        runsAlong(canvas, false, int(markXOf(k) * zoom), background, full);
                    ASSERT_EQ(mark.size(), 1u) << k;
                    EXPECT_TRUE(mark[0].whole) << k;
                    EXPECT_EQ(mark[0].length, std::max(1., std::round(2 * zoom))) << k;
                }
            }
}

TEST(ZoomedDrawing, ClipEdgesInsidePixelsTakeThoseWholePixels)
{
    // A clip whose edges fall inside device pixels: what is drawn there shows whole in the
    // pixels the edges pass through, and nothing reaches the pixels beyond them. The clip the
    // context reports stays the one it was given.
    const CColor colour(250, 150, 0, 160);
    for (double zoom : {181. / 259., 1.0, 1.75})
    {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        const CRect local(10.3, 5.45, 40.3, 30.45);
        const CRect device(local.left * zoom, local.top * zoom, local.right * zoom,
                           local.bottom * zoom);
        Canvas clipped(120, 90), open(120, 90);
        for (Canvas* canvas : {&clipped, &open})
        {
            CDrawContext context(canvas->cr, CRect(0, 0, 120, 90));
            CDrawContext::Transform zoomed(context, CGraphicsTransform().scale(zoom, zoom));
            if (canvas == &clipped)
            {
                context.setClipRect(local);
                CRect reported;
                context.getClipRect(reported);
                EXPECT_NEAR(reported.left, local.left, 1e-9);
                EXPECT_NEAR(reported.top, local.top, 1e-9);
                EXPECT_NEAR(reported.right, local.right, 1e-9);
                EXPECT_NEAR(reported.bottom, local.bottom, 1e-9);
            }
            context.setFillColor(colour);
            context.drawRect(CRect(0, 0, 100, 80), kDrawFilled);
        }
        const int left = int(std::floor(device.left)), right = int(std::ceil(device.right));
        const int top = int(std::floor(device.top)), bottom = int(std::ceil(device.bottom));
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x)
            {
                const bool inside = x >= left && x < right && y >= top && y < bottom;
                const uint32_t expected = inside ? open.at(x, y) : Canvas().at(x, y);
                ASSERT_EQ(clipped.at(x, y), expected) << x << ", " << y;
            }
    }
}
