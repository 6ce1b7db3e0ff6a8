// Drawing under a window zoom that is not a whole multiple: skin images come from resampled
// copies kept per zoom and place, and backgrounds that opaque children cover are left out.
// Both must give the pixels the plain way gives.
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

TEST(ZoomedDrawing, LevelAndUprightLinesCoverWhatAStrokeCovers)
{
    const CLineStyle::LineCap caps[] = {CLineStyle::kLineCapButt, CLineStyle::kLineCapSquare};
    const CPoint ends[][2] = {{CPoint(20.3, 10.6), CPoint(20.3, 70.2)},
                              {CPoint(80.7, 30.35), CPoint(15.1, 30.35)}};
    for (double zoom : {181. / 259., 1.0, 1.749})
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
