/*
 * Tests the drawing-context wrapper over a 60 x 60 toolkit offscreen at scale 1, judging results
 * by which pixels gained alpha. Rectangle operations, points and the pen take the origin, while
 * lines given by coordinates or points do not. Clips set under an origin stay fixed on the
 * surface, bitmap destinations are doubled then shifted, and line widths are halved. Rotated
 * strings get a box exactly the text width. A context with no toolkit object only moves its pen. A
 * bitmap taken from the context outlives it and can be copied into a control's context.
 */
#include "CQorBitmapWrapper.h"
#include "CQorFontWrapper.h"
#include "CQorOffscreenContextWrapper.h"
#include "PixelCanvas.h"
#include "QorDrawContext_VSTGUI.h"

#include <algorithm>
#include <gtest/gtest.h>

using Brelvik::CQorBitmapWrapper;
using Brelvik::CQorFontWrapper;
using Brelvik::CQorOffscreenContextWrapper;

namespace
{
constexpr SkinColor red = makeSkinColor(255, 0, 0, 255);
constexpr SkinColor white = makeSkinColor(255, 255, 255, 255);

// An offscreen context of 60 x 60 at scale 1 and the pixels it draws into.
struct Offscreen
{
    Offscreen()
        : toolkit(VSTGUI::COffscreenContext::create(nullptr, 60, 60, 1.0)),
          context(new CQorOffscreenContextWrapper(toolkit.get()))
    {
        // Everything drawn is opaque red, so inked() only needs to check alpha.
        context->setFillColor(&red);
        context->setFrameColor(&red);
    }
    // The destructor body runs before members are destroyed, so the wrapper's reference is dropped
    // before the SharedPointer releases the offscreen.
    ~Offscreen() { context->forget(); }
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    cairo_surface_t* surface() const
    {
        // Pixels are read straight from the toolkit bitmap's cairo surface, bypassing the wrapper.
        return toolkit->getBitmap()->getPlatformBitmap()->getSurface();
    }
    bool inked(int x, int y) const { return pixelOf(surface(), x, y).a > 0; }
    bool inkBox(int& l, int& t, int& r, int& b) const
    {
        // The bounds start inverted, so the first inked pixel sets all four. r stays -1 when
        // nothing is inked, which is the false return. The bounds are inclusive: {0,0,5,5} at
        // origin (10,20) inks 10..14 and 20..24.
        l = 60, t = 60, r = -1, b = -1;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                if (inked(x, y))
                {
                    l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
                }
        return r >= 0;
    }

    VSTGUI::SharedPointer<VSTGUI::COffscreenContext> toolkit;
    CQorOffscreenContextWrapper* context;
};

void expectBox(const Offscreen& o, int l, int t, int r, int b)
{
    int L, T, R, B;
    // ASSERT in a void helper leaves only the helper, so callers carry on after a failure.
    ASSERT_TRUE(o.inkBox(L, T, R, B));
    EXPECT_EQ(L, l);
    EXPECT_EQ(T, t);
    EXPECT_EQ(R, r);
    EXPECT_EQ(B, b);
}
} // namespace

TEST(OffscreenContext, RectanglesClipAndPointsGetTheOrigin)
{
    // Both styles must give the same box, so the stroke adds no pixel outside the fill.
    for (int style : {QorDrawFilled, QorDrawFilledAndStroked})
    {
        Offscreen o;
        o.context->setOrigin({10, 20});
        o.context->drawRect({0, 0, 5, 5}, style);
        expectBox(o, 10, 20, 14, 24);
    }
    {
        Offscreen o;
        o.context->setOrigin({10, 20});
        o.context->drawEllipse({0, 0, 20, 20}, QorDrawFilled);
        int l, t, r, b;
        ASSERT_TRUE(o.inkBox(l, t, r, b));
        // A tolerance of one pixel allows for antialiased ellipse edges.
        EXPECT_NEAR(l, 10, 1);
        EXPECT_NEAR(t, 20, 1);
        EXPECT_NEAR(r, 29, 1);
    }
    {
        Offscreen o;
        o.context->setOrigin({10, 20});
        o.context->setClipRect({0, 0, 50, 50});
        QorRect clip{};
        // getClipRect hands back the rect as it was given, not shifted by the origin.
        o.context->getClipRect(clip);
        EXPECT_EQ(clip.left, 0.0);
        EXPECT_EQ(clip.top, 0.0);
        EXPECT_EQ(clip.right, 50.0);
        EXPECT_EQ(clip.bottom, 50.0);
        // The clip itself lies at the origin: a fill over everything stays inside.
        o.context->setClipRect({0, 0, 5, 5});
        // With the origin back at 0, a full-surface fill is still held to 10..14 and 20..24. The
        // clip was fixed on the surface when it was set.
        o.context->setOrigin({0, 0});
        o.context->drawRect({0, 0, 60, 60}, QorDrawFilled);
        expectBox(o, 10, 20, 14, 24);
    }
}

TEST(OffscreenContext, LinesByCoordinatesOrPointsIgnoreTheOrigin)
{
    for (bool byPoints : {false, true})
    {
        Offscreen o;
        o.context->setOrigin({10, 20});
        if (byPoints)
            o.context->drawLine(QorPoint{0, 2.5}, QorPoint{5, 2.5});
        else
        {
            const double x1 = 0, y1 = 2.5, x2 = 5, y2 = 2.5;
            o.context->drawLine(x1, y1, x2, y2);
        }
        int l, t, r, b;
        ASSERT_TRUE(o.inkBox(l, t, r, b));
        // Had the origin applied, ink would begin at column 10. A line from x 0 to 5 at y 2.5 must
        // stay within column 5 and row 4.
        EXPECT_LE(r, 5);
        EXPECT_LE(b, 4);
    }
}

TEST(OffscreenContext, PenRunsInOriginCoordinatesExceptAfterDrawLine)
{
    Offscreen o;
    o.context->setOrigin({10, 20});
    // The pen is kept in surface terms: moveTo (0,0) stores (10,20), and lineTo (5,0) stores
    // (15,20). The ink bounds allow one pixel of slack.
    o.context->moveTo({0, 0});
    EXPECT_EQ(o.context->getPen().x, 10.0);
    EXPECT_EQ(o.context->getPen().y, 20.0);
    o.context->lineTo({5, 0});
    EXPECT_EQ(o.context->getPen().x, 15.0);
    EXPECT_EQ(o.context->getPen().y, 20.0);
    int l, t, r, b;
    ASSERT_TRUE(o.inkBox(l, t, r, b));
    EXPECT_GE(l, 9);
    EXPECT_LE(r, 16);
    EXPECT_GE(t, 19);
    EXPECT_LE(b, 21);

    o.context->drawLine(QorPoint{0, 0}, QorPoint{1, 1});
    // drawLine leaves the pen at its raw end (1,1), while the next lineTo is shifted again to
    // (15,20).
    EXPECT_EQ(o.context->getPen().x, 1.0);
    EXPECT_EQ(o.context->getPen().y, 1.0);
    o.context->lineTo({5, 0});
    EXPECT_EQ(o.context->getPen().x, 15.0);
    EXPECT_EQ(o.context->getPen().y, 20.0);
}

TEST(OffscreenContext, BitmapDestinationIsDoubledThenShifted)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    auto* bitmap = new VSTGUI::CBitmap(VSTGUI::owned(new VSTGUI::PlatformBitmap(s)));
    CQorBitmapWrapper wrapper(bitmap);
    // The test gives up its reference once the wrapper has been made.
    bitmap->forget();

    Offscreen o;
    o.context->setOrigin({10, 20});
    o.context->drawBitmap(&wrapper, {1, 1, 3, 3}, {0, 0}, 1.0f);
    // Destination {1,1,3,3} is doubled to {2,2,6,6} and shifted by (10,20) to {12,22,16,26}. That
    // inks 12..15 and 22..25 inclusive.
    expectBox(o, 12, 22, 15, 25);
}

TEST(OffscreenContext, LineWidthIsHalved)
{
    // Counts the inked pixels across row 30, which is the line's width in whole pixels.
    auto columnsInked = [](const Offscreen& o)
    {
        int n = 0;
        for (int x = 0; x < 60; ++x)
            n += o.inked(x, 30);
        return n;
    };
    const double x = 30, top = 0, bottom = 60;
    Offscreen halved, wide;
    halved.context->setLineWidth(2.0);
    halved.context->drawLine(x, top, x, bottom);
    wide.context->setLineWidth(8.0);
    wide.context->drawLine(x, top, x, bottom);

    // The reference line is drawn straight through the toolkit with width 1. The wrapper's width 2
    // must match it, and width 8 must come out more than one column wider.
    PixelCanvas reference(60, 60);
    reference.context->setFrameColor(VSTGUI::CColor(255, 0, 0, 255));
    reference.context->setLineWidth(1.0);
    reference.context->drawLine(VSTGUI::CPoint(x, top), VSTGUI::CPoint(x, bottom));
    int referenceColumns = 0;
    for (int c = 0; c < 60; ++c)
        referenceColumns += reference.inked(c, 30);

    EXPECT_EQ(columnsInked(halved), referenceColumns);
    EXPECT_GT(columnsInked(wide), columnsInked(halved) + 1);
}

TEST(OffscreenContext, RotatedStringBoxIsExactlyTheTextWidthAndAlwaysFilled)
{
    CQorFontWrapper font("Arial", 14, 0);
    constexpr SkinColor opaque = makeSkinColor(0, 255, 0, 255);
    constexpr SkinColor clear = makeSkinColor(0, 255, 0, 0);

    Offscreen boxed;
    boxed.context->setFont(&font);
    boxed.context->setFontColor(&white);
    const double width = boxed.context->getStringWidth("RMS");
    ASSERT_GT(width, 0.0);
    boxed.context->setOrigin({5, 5}); // not used by rotated text
    boxed.context->drawStringRotated("RMS", QorPoint{10, 40}, 0.0, 20.0, &opaque);
    int l, t, r, b;
    ASSERT_TRUE(boxed.inkBox(l, t, r, b));
    // The point is (10,40), and 20.0 is the fourth argument. An opaque box is expected from column
    // 10 and row 20, so 20 rows above the point, ending about one text width later.
    EXPECT_EQ(l, 10);
    EXPECT_EQ(t, 20);
    EXPECT_NEAR(r, 10 + width - 1, 1.0);

    Offscreen clearBox;
    clearBox.context->setFont(&font);
    clearBox.context->setFontColor(&white);
    clearBox.context->drawStringRotated("RMS", QorPoint{10, 40}, 0.0, 20.0, &clear);
    // An alpha-0 box leaves its corner (10,20) empty, so any ink is glyphs alone.
    EXPECT_FALSE(clearBox.inked(10, 20));
    ASSERT_TRUE(clearBox.inkBox(l, t, r, b));
    // Centred in a box as wide as the text, the glyphs stay inside it.
    EXPECT_GE(l, 10);
    EXPECT_LE(r, 10 + width + 1);
}

TEST(OffscreenContext, EmptyContextMovesThePenAndDrawsNothing)
{
    auto* empty = new CQorOffscreenContextWrapper(nullptr);
    // With no toolkit context the origin still applies to the pen: (1,1) becomes (11,21), and
    // (2,2) becomes (12,22). drawLine leaves it at the raw (3,4). Drawing does nothing, queries
    // return 0 or null, and getClipRect writes zeros.
    empty->setOrigin({10, 20});
    empty->moveTo({1, 1});
    EXPECT_EQ(empty->getPen().x, 11.0);
    empty->lineTo({2, 2});
    EXPECT_EQ(empty->getPen().y, 22.0);
    empty->drawLine(QorPoint{0, 0}, QorPoint{3, 4});
    EXPECT_EQ(empty->getPen().x, 3.0);
    empty->drawRect({0, 0, 5, 5}, QorDrawFilled);
    empty->fillRadialGradient(nullptr, nullptr, {0, 0}, 1, {0, 0}, false, nullptr);
    EXPECT_EQ(empty->getStringWidth("x"), 0.0);
    EXPECT_EQ(empty->createGraphicsPath(), nullptr);
    EXPECT_EQ(empty->getBitmap(), nullptr);
    QorRect clip{1, 1, 1, 1};
    empty->getClipRect(clip);
    EXPECT_EQ(clip.right, 0.0);

    // Calling remember after new means the first forget does not delete the object.
    empty->remember();
    empty->forget();
    empty->moveTo({0, 0}); // still alive
    empty->forget();       // deleted; the sanitizer tree checks it
}

TEST(OffscreenContext, BitmapOutlivesTheContextAndCopiesIntoAControl)
{
    QorBitmap* bitmap = nullptr;
    {
        Offscreen o;
        o.context->drawRect({0, 0, 60, 60}, QorDrawFilled);
        bitmap = o.context->getBitmap();
        ASSERT_NE(bitmap, nullptr);

        PixelCanvas canvas(80, 80);
        Brelvik::QorDrawContext_VSTGUI control;
        // The first copy would have inked from column 0. The box starting at 5 shows it drew
        // nothing.
        o.context->copyTo(&control, {0, 0, 10, 10}); // outside a draw: nothing
        control.setCurrentContext(canvas.context);
        o.context->setOrigin({30, 30}); // copies ignore the origin
        // Copying to {5,5,25,25} inks 5..24 inclusive, with the origin (30,30) ignored.
        o.context->copyTo(&control, {5, 5, 25, 25});
        int l, t, r, b;
        ASSERT_TRUE(canvas.inkBox(l, t, r, b));
        EXPECT_EQ(l, 5);
        EXPECT_EQ(t, 5);
        EXPECT_EQ(r, 24);
        EXPECT_EQ(b, 24);
    }
    // The bitmap keeps its 60 x 60 size and red pixels after the Offscreen is gone. The test frees
    // the pixel access and the bitmap itself.
    EXPECT_EQ(bitmap->getWidth(), 60.0);
    EXPECT_EQ(bitmap->getHeight(), 60.0);
    QorBitmapPixelAcces* pixels = bitmap->createPixelAccess();
    ASSERT_TRUE(pixels->setPosition(30, 30));
    unsigned char rgba[4] = {};
    pixels->getColor(rgba);
    EXPECT_EQ(rgba[0], 255);
    EXPECT_EQ(rgba[3], 255);
    pixels->forget();
    delete bitmap;
}

TEST(OffscreenContext, EveryRectangleOperationAndPointsTakeTheOrigin)
{
    CQorFontWrapper font("Arial", 12, 0);
    const struct
    {
        const char* name;
        void (*draw)(QorOffscreenContext&);
    } operations[] = {
        {"arc",
         [](QorOffscreenContext& c) {
             c.drawArc({0, 0, 10, 10}, 0.f, 360.f, QorDrawFilled);
         }},
        {"point",
         [](QorOffscreenContext& c) {
             c.drawPoint({0, 0}, &red);
         }},
        {"string in rect",
         [](QorOffscreenContext& c) {
             c.drawString("II", QorRect{0, 0, 20, 12}, QorAlignLeft);
         }},
    };
    // Each operation at origin (10,20) must begin inking within columns 10..12 and no higher than
    // row 20.
    for (const auto& op : operations)
    {
        Offscreen o;
        o.context->setFont(&font);
        o.context->setFontColor(&white);
        o.context->setOrigin({10, 20});
        op.draw(*o.context);
        int l, t, r, b;
        ASSERT_TRUE(o.inkBox(l, t, r, b)) << op.name;
        EXPECT_GE(l, 10) << op.name;
        EXPECT_GE(t, 20) << op.name;
        EXPECT_LE(l, 12) << op.name;
    }

    Offscreen cleared;
    cleared.context->drawRect({0, 0, 60, 60}, QorDrawFilled);
    cleared.context->setOrigin({10, 20});
    // After a full fill, clearRect at origin (10,20) removes alpha only from 10..14 and 20..24.
    // The neighbours (9,20) and (15,25) stay inked.
    cleared.context->clearRect({0, 0, 5, 5});
    EXPECT_FALSE(cleared.inked(10, 20));
    EXPECT_FALSE(cleared.inked(14, 24));
    EXPECT_TRUE(cleared.inked(9, 20));
    EXPECT_TRUE(cleared.inked(15, 25));
}
