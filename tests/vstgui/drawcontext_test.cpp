/*
 * Tests CDrawContext drawing into offscreen bitmaps: pixel snapping against fractional
 * coordinates, clip and transform state, scale factors, strokes and dashes, clearing, global
 * alpha, gradients and paths. It also checks that NaN, infinite or degenerate geometry draws
 * nothing and leaves the context able to draw afterwards. Each test starts from a new transparent
 * context from makeContext and reads device pixels back through alphaAt, pixelAt and inkBounds.
 */
#include "testsupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VSTGUI;
using qortest::alphaAt;
using qortest::inkBounds;
using qortest::pixelAt;

namespace
{

SharedPointer<COffscreenContext> makeContext(CCoord w, CCoord h, double scale = 1.)
{
    auto c = COffscreenContext::create(nullptr, w, h, scale);
    // A context that cannot be created is recorded as a failure, and the test goes on with the
    // null pointer.
    EXPECT_TRUE(c);
    return c;
}

} // namespace

TEST(DrawContext, IntegralModeSnapsAndNonIntegralKeepsFractions)
{
    // A fill from x = 2.333 to 5.333: snapped, it covers whole pixels 2..4;
    // kept fractional and anti-aliased, pixel 2 is only partly covered.
    for (uint32_t mode : {uint32_t(kAliasing), uint32_t(kAntiAliasing | kNonIntegralMode)})
    {
        auto c = makeContext(8, 4);
        c->setDrawMode(mode);
        c->setFillColor(kBlackCColor);
        // The fill runs from x = 2.333 to 5.333, a width of 3 pixels.
        c->drawRect(CRect(2.333, 0, 5.333, 4), kDrawFilled);
        CBitmap* b = c->getBitmap();
        if (mode == kAliasing)
        {
            // Snapped, the fill covers whole pixels 2, 3 and 4 and leaves 1 and 5 empty.
            EXPECT_EQ(alphaAt(b, 1, 1), 0);
            EXPECT_EQ(alphaAt(b, 2, 1), 255);
            EXPECT_EQ(alphaAt(b, 4, 1), 255);
            EXPECT_EQ(alphaAt(b, 5, 1), 0);
        }
        else
        {
            // Pixel 2 is covered from 2.333 to 3, which is 0.667 * 255, about 170. Pixel 5 is
            // covered to 5.333, which is 0.333 * 255, about 85.
            EXPECT_NEAR(alphaAt(b, 2, 1), 170, 3);
            EXPECT_EQ(alphaAt(b, 3, 1), 255);
            EXPECT_NEAR(alphaAt(b, 5, 1), 85, 3);
        }
    }
}

TEST(DrawContext, ClipIsLocalThroughTheTransformAndRestoredWithState)
{
    auto c = makeContext(20, 20);
    c->setFillColor(kBlackCColor);
    c->saveGlobalState();
    {
        // Moves the origin to (10, 10) until the end of this scope.
        CDrawContext::Transform t(*c, CGraphicsTransform().translate(10, 10));
        // The clip is given in the translated coordinates and read back in the same coordinates.
        c->setClipRect(CRect(0, 0, 5, 5));
        CRect clip;
        EXPECT_EQ(c->getClipRect(clip), CRect(0, 0, 5, 5));
        // The fill spans the origin but is clipped to device pixels (10, 10)..(15, 15).
        c->drawRect(CRect(-10, -10, 10, 10), kDrawFilled);
    }
    // After the transform is gone the clip still sits at device (10, 10).
    CRect clip;
    EXPECT_EQ(c->getClipRect(clip), CRect(10, 10, 15, 15));
    c->setFillColor(kRedCColor);
    // Restoring the saved state brings back the black fill colour and the full 20 x 20 clip.
    c->restoreGlobalState();
    EXPECT_EQ(c->getFillColor(), kBlackCColor);
    EXPECT_EQ(c->getClipRect(clip), CRect(0, 0, 20, 20));
    EXPECT_EQ(inkBounds(c->getBitmap()), CRect(10, 10, 15, 15));
}

TEST(DrawContext, ScaledContextDrawsInLogicalUnits)
{
    auto c = makeContext(10, 10, 2.);
    ASSERT_EQ(c->getBitmap()->getWidth(), 10.);
    EXPECT_EQ(c->getBitmap()->getPlatformBitmap()->getSize(), CPoint(20, 20));
    c->setFillColor(kBlackCColor);
    // At scale 2 the logical (1, 2, 3, 4) becomes device (2, 4, 6, 8).
    c->drawRect(CRect(1, 2, 3, 4), kDrawFilled);
    EXPECT_EQ(inkBounds(c->getBitmap()), CRect(2, 4, 6, 8));
}

TEST(DrawContext, StrokesFramesLinesAndPointsWhereAsked)
{
    auto c = makeContext(10, 10);
    c->setFrameColor(kBlackCColor);
    c->setLineWidth(1);
    // The one-unit frame around (2, 2, 8, 8) fills pixel columns 2 and 7, inside the right edge at
    // 8.
    c->drawRect(CRect(2, 2, 8, 8), kDrawStroked);
    // An integral one-pixel frame covers the outer pixel ring exactly.
    EXPECT_EQ(alphaAt(c->getBitmap(), 2, 5), 255);
    EXPECT_EQ(alphaAt(c->getBitmap(), 7, 5), 255);
    EXPECT_EQ(alphaAt(c->getBitmap(), 8, 5), 0);
    EXPECT_EQ(alphaAt(c->getBitmap(), 5, 5), 0);

    auto l = makeContext(10, 10);
    l->setFrameColor(kBlackCColor);
    // A one-unit horizontal line at y = 4 inks exactly pixel row 4.
    l->drawLine(CPoint(0, 4), CPoint(10, 4));
    EXPECT_EQ(inkBounds(l->getBitmap()), CRect(0, 4, 10, 5));
    // drawPoint sets the single pixel (3, 8) to the given colour.
    l->drawPoint(CPoint(3, 8), kRedCColor);
    EXPECT_EQ(pixelAt(l->getBitmap(), 3, 8), 0xFFFF0000u);

    // Styles outside 0..2 draw nothing.
    auto n = makeContext(10, 10);
    n->drawRect(CRect(0, 0, 10, 10), static_cast<CDrawStyle>(3));
    n->drawEllipse(CRect(0, 0, 10, 10), static_cast<CDrawStyle>(-1));
    n->drawPolygon({{0, 0}, {10, 0}, {10, 10}}, static_cast<CDrawStyle>(7));
    EXPECT_TRUE(inkBounds(n->getBitmap()).isEmpty());
}

TEST(DrawContext, DashedLineLeavesGaps)
{
    auto c = makeContext(20, 3);
    c->setFrameColor(kBlackCColor);
    const CCoord dashes[] = {2., 2.};
    // The dashes array alternates two units drawn with two units skipped, with butt caps, so each
    // dash ends square.
    c->setLineStyle(CLineStyle(CLineStyle::kLineCapButt, CLineStyle::kLineJoinMiter, 0, 2, dashes));
    c->drawLine(CPoint(0, 1), CPoint(20, 1));
    // Pixels 0 and 1 are inside the first dash, 2 and 3 fall in the gap, and the next dash starts
    // at 4.
    EXPECT_EQ(alphaAt(c->getBitmap(), 0, 1), 255);
    EXPECT_EQ(alphaAt(c->getBitmap(), 1, 1), 255);
    EXPECT_EQ(alphaAt(c->getBitmap(), 2, 1), 0);
    EXPECT_EQ(alphaAt(c->getBitmap(), 4, 1), 255);
}

TEST(DrawContext, ClearRectMakesTransparent)
{
    auto c = makeContext(6, 6);
    c->setFillColor(kBlackCColor);
    c->drawRect(CRect(0, 0, 6, 6), kDrawFilled);
    // Clearing (1, 1, 3, 3) resets pixels 1 and 2 in each direction; pixel 3 keeps its black.
    c->clearRect(CRect(1, 1, 3, 3));
    EXPECT_EQ(alphaAt(c->getBitmap(), 1, 1), 0);
    EXPECT_EQ(alphaAt(c->getBitmap(), 3, 3), 255);
}

TEST(DrawContext, GlobalAlphaScalesColours)
{
    auto c = makeContext(2, 2);
    // Half global alpha turns an opaque fill into alpha 0.5 * 255, about 128.
    c->setGlobalAlpha(0.5f);
    c->setFillColor(kBlackCColor);
    c->drawRect(CRect(0, 0, 2, 2), kDrawFilled);
    EXPECT_NEAR(alphaAt(c->getBitmap(), 0, 0), 128, 1);
}

TEST(DrawContext, NonFiniteGeometryDrawsNothing)
{
    auto c = makeContext(4, 4);
    c->setFillColor(kBlackCColor);
    const double nan = std::nan("");
    c->drawRect(CRect(0, 0, nan, 4), kDrawFilled);
    c->drawLine(CPoint(nan, 0), CPoint(4, 4));
    c->drawString("x", CPoint(nan, 2));
    // A clip with NaN is ignored, so the clip stays the full 4 x 4 surface.
    c->setClipRect(CRect(nan, 0, 1, 1));
    CRect clip;
    EXPECT_EQ(c->getClipRect(clip), CRect(0, 0, 4, 4));
    EXPECT_TRUE(inkBounds(c->getBitmap()).isEmpty());
}

TEST(DrawContext, DegenerateTransformsDrawNothingAndLeaveTheContextWorking)
{
    // Each would make cairo refuse the matrix and stop drawing for good.
    const double nan = std::nan(""), inf = HUGE_VAL;
    // Scales to zero, NaN angles or offsets, and infinite scales.
    const CGraphicsTransform degenerate[] = {
        CGraphicsTransform().scale(0, 0),   CGraphicsTransform().scale(1, 0),
        CGraphicsTransform().rotate(nan),   CGraphicsTransform().translate(nan, 0),
        CGraphicsTransform().scale(inf, 1),
    };
    for (const CGraphicsTransform& t : degenerate)
    {
        auto c = makeContext(8, 8);
        c->setFillColor(kBlackCColor);
        {
            // Every fill under the degenerate transform, including one under a second nested
            // transform, must draw nothing.
            CDrawContext::Transform inside(*c, t);
            c->drawRect(CRect(0, 0, 8, 8), kDrawFilled);
            {
                CDrawContext::Transform nested(*c, CGraphicsTransform().translate(1, 1));
                c->drawRect(CRect(0, 0, 8, 8), kDrawFilled);
            }
            c->drawRect(CRect(0, 0, 8, 8), kDrawFilled);
        }
        EXPECT_TRUE(inkBounds(c->getBitmap()).isEmpty()) << t.m11 << " " << t.m22;
        // After the degenerate transform ends, the same context must still clip and fill normally.
        c->saveGlobalState();
        c->setClipRect(CRect(2, 2, 6, 6));
        c->drawRect(CRect(0, 0, 8, 8), kDrawFilled);
        c->restoreGlobalState();
        EXPECT_EQ(inkBounds(c->getBitmap()), CRect(2, 2, 6, 6)) << t.m11 << " " << t.m22;
    }
}

TEST(DrawContext, TextTooLargeOrTooStretchedIsLeftOutAndTheContextGoesOn)
{
    // FreeType refuses such glyphs, which would stop the context for good.
    CFontDesc font("Arial", 12);
    const CGraphicsTransform unreadable[] = {
        CGraphicsTransform(0, -180, 2, 0, 0, 0), // turned and stretched 90 times
        // sheared: the columns' lengths hide a stretch of 60 and a size of 8600 pixels
        CGraphicsTransform(90, 90, 2, -1, -1, -1),
        CGraphicsTransform(-2, 720, 40, 14.5, 95.25, -1),
        CGraphicsTransform().scale(1000, 1000),
        CGraphicsTransform().scale(1e-4, 1e-4),
    };
    for (const CGraphicsTransform& t : unreadable)
    {
        auto c = makeContext(8, 8);
        c->setFont(&font);
        {
            CDrawContext::Transform inside(*c, t);
            // Both overloads of drawString are exercised, at a point and in a rectangle.
            c->drawString("Peak", CPoint(1, 1));
            c->drawString("Peak", CRect(0, 0, 8, 8));
        }
        c->setFillColor(kBlackCColor);
        // A plain fill after the refused text shows that the context still draws.
        c->drawRect(CRect(2, 2, 6, 6), kDrawFilled);
        EXPECT_EQ(inkBounds(c->getBitmap()), CRect(2, 2, 6, 6)) << t.m11 << " " << t.m12;
    }
}

TEST(DrawContext, GradientRunsFromStartToEnd)
{
    auto c = makeContext(11, 1);
    // A gradient from opaque black at 0 to fully transparent at 1; the reference from create is
    // released at the end of the test.
    auto* g = CGradient::create(0., 1., kBlackCColor, CColor(0, 0, 0, 0));
    CGraphicsPath path;
    path.addRect(CRect(0, 0, 11, 1));
    // Over 11 pixels, pixel 5 is centred at 5.5, half way along, so its alpha is about 128.
    c->fillLinearGradient(&path, *g, CPoint(0, 0), CPoint(11, 0));
    EXPECT_GT(alphaAt(c->getBitmap(), 0, 0), 240);
    EXPECT_NEAR(alphaAt(c->getBitmap(), 5, 0), 128, 8);
    EXPECT_LT(alphaAt(c->getBitmap(), 10, 0), 20);

    // An identity transform draws the same as none.
    auto d = makeContext(11, 1);
    CGraphicsTransform identity;
    // Passing the identity transform must give the same pixels as passing no transform.
    d->fillLinearGradient(&path, *g, CPoint(0, 0), CPoint(11, 0), false, &identity);
    for (int x = 0; x < 11; ++x)
        EXPECT_EQ(pixelAt(c->getBitmap(), x, 0), pixelAt(d->getBitmap(), x, 0));

    auto r = makeContext(21, 21);
    CGraphicsPath all;
    all.addRect(CRect(0, 0, 21, 21));
    // Centre (10.5, 10.5), radius 10. The centre pixel is near opaque, and pixel (0, 10), centred
    // 10 units away, is at the transparent end.
    r->fillRadialGradient(&all, *g, CPoint(10.5, 10.5), 10.);
    EXPECT_GT(alphaAt(r->getBitmap(), 10, 10), 230);
    EXPECT_LT(alphaAt(r->getBitmap(), 0, 10), 10);
    g->forget();
}

TEST(DrawContext, PathsFillStrokeAndEvenOdd)
{
    auto c = makeContext(20, 20);
    CGraphicsPath path;
    path.addRect(CRect(0, 0, 20, 20));
    // The inner square lies inside the outer one, giving a path with two nested rectangles.
    path.addRect(CRect(5, 5, 15, 15));
    c->setFillColor(kBlackCColor);
    // Even-odd leaves the area covered twice as a hole, so (10, 10) stays transparent while (2, 2)
    // is filled.
    c->drawGraphicsPath(&path, CDrawContext::kPathFilledEvenOdd);
    EXPECT_EQ(alphaAt(c->getBitmap(), 2, 2), 255);
    EXPECT_EQ(alphaAt(c->getBitmap(), 10, 10), 0);
    auto d = makeContext(20, 20);
    d->setFillColor(kBlackCColor);
    // With kPathFilled the inner square is filled as well.
    d->drawGraphicsPath(&path, CDrawContext::kPathFilled);
    EXPECT_EQ(alphaAt(d->getBitmap(), 10, 10), 255);
}
