/*
 * Checks QorDrawContext_VSTGUI by drawing onto a PixelCanvas and reading pixels back. Drawing
 * pairs a canvas with a context bound to it, as a view does before a draw, and makeStrip builds
 * film-strip bitmaps in memory. The tests cover several behaviours: what happens with no current
 * context, how the pen moves, the draw styles and path fill modes, text alignment and rotated
 * boxes, gradient matrices, bitmap frame offsets, font reference counts, dashing and clipping.
 * Colour checks use loose thresholds so that antialiased edges still pass.
 */
#include "CQorBitmapWrapper.h"
#include "CQorFontWrapper.h"
#include "PixelCanvas.h"
#include "QorDrawContext_VSTGUI.h"
#include "QorGraphicsPath_VSTGUI.h"

#include <gtest/gtest.h>

#include <cmath>

using Brelvik::CQorBitmapWrapper;
using Brelvik::CQorFontWrapper;
using Brelvik::QorDrawContext_VSTGUI;

namespace
{
constexpr SkinColor red = makeSkinColor(255, 0, 0, 255);
constexpr SkinColor blue = makeSkinColor(0, 0, 255, 255);
constexpr SkinColor white = makeSkinColor(255, 255, 255, 255);

bool isRed(const Rgba8& p)
{
    // The thresholds allow for antialiasing and blending, so a pixel only nearly red still counts.
    return p.r > 200 && p.g < 50 && p.b < 50 && p.a > 200;
}

bool isBlue(const Rgba8& p)
{
    return p.b > 200 && p.r < 50 && p.g < 50 && p.a > 200;
}

// Both corners are inclusive; for example, (0, 0, 8, 39) checks a 9 by 40 block.
bool anyInk(PixelCanvas& c, int x0, int y0, int x1, int y1)
{
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (c.inked(x, y)) return true;
    return false;
}

// A control's context drawing on a canvas, as a view sets it up for a draw.
struct Drawing
{
    explicit Drawing(int width = 40, int height = 40) : canvas(width, height)
    {
        // Binds the context to the canvas, so draws land in pixels the test can read.
        context.setCurrentContext(canvas.context);
    }
    PixelCanvas canvas;
    QorDrawContext_VSTGUI context;
};

// A bitmap of `frames` square frames of `size` logical units stacked
// vertically, frame i filled with colours[i], at the given scale factor.
VSTGUI::CBitmap* makeStrip(const Rgba8* colours, int frames, int size, double scale)
{
    // The pixel size of one frame; for example, size 10 at scale 2 gives 20-pixel frames on a 20
    // by 80 surface.
    const int px = int(size * scale);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, px, px * frames);
    cairo_t* cr = cairo_create(s);
    for (int i = 0; i < frames; ++i)
    {
        // Alpha is always 1 here, whatever the colours' own a values are.
        cairo_set_source_rgba(cr, colours[i].r / 255.0, colours[i].g / 255.0, colours[i].b / 255.0,
                              1);
        // Frame i starts i * px pixels down, so the logical offset of frame i is i * size.
        cairo_rectangle(cr, 0, i * px, px, px);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    auto* platform = new VSTGUI::PlatformBitmap(s);
    // With this scale factor the bitmap's logical size stays size by size * frames at any scale,
    // which FilmStripOffsetSelectsTheFrame checks as 10 by 40.
    platform->setScaleFactor(scale);
    // The caller gets the bitmap holding one reference and must forget it.
    auto* bitmap = new VSTGUI::CBitmap(VSTGUI::owned(platform));
    return bitmap;
}
} // namespace

TEST(DrawContext, OutsideADrawNothingIsDrawnButThePenMoves)
{
    Drawing d;
    QorDrawContext_VSTGUI& c = d.context;
    // With no current context, the draws below do nothing, but the state the context keeps still
    // changes.
    c.setCurrentContext(nullptr);
    c.setFillColor(&red);
    c.drawRect({5, 5, 30, 30}, QorDrawFilled);
    c.drawEllipse({5, 5, 30, 30}, QorDrawFilled);
    c.drawString("text", QorPoint{5, 20});
    c.clearRect({0, 0, 40, 40});
    EXPECT_EQ(c.getStringWidth("text"), 0.0);
    QorRect clip{1, 2, 3, 4};
    // With no context, the clip reads back as all zeros and not as the rect passed in.
    c.getClipRect(clip);
    EXPECT_EQ(clip.left, 0.0);
    EXPECT_EQ(clip.top, 0.0);
    EXPECT_EQ(clip.right, 0.0);
    EXPECT_EQ(clip.bottom, 0.0);
    EXPECT_EQ(c.createGraphicsPath(), nullptr);
    QorGradient* gradient = c.createGradient(0, 1, &red, &blue);
    ASSERT_NE(gradient, nullptr); // gradients need no context
    gradient->release();
    delete gradient;

    // The pen moves even with nothing to draw on.
    c.moveTo({2, 20});
    EXPECT_EQ(c.getPen().x, 2.0);
    c.lineTo({10, 20});
    EXPECT_EQ(c.getPen().x, 10.0);
    EXPECT_TRUE(d.canvas.blank());

    // The next draw starts its line where the pen was left.
    c.setCurrentContext(d.canvas.context);
    c.setFrameColor(&blue);
    c.lineTo({30, 20});
    // The line starts at the pen's x of 10, so no ink appears left of x = 8.
    EXPECT_FALSE(anyInk(d.canvas, 0, 0, 8, 39));
    EXPECT_TRUE(anyInk(d.canvas, 12, 18, 28, 22));
}

TEST(DrawContext, OnlyLinesByPointsAndLineToMoveThePen)
{
    // The pen starts at the point given to the constructor.
    QorDrawContext_VSTGUI c(QorPoint{3, 4});
    EXPECT_EQ(c.getPen().x, 3.0);
    EXPECT_EQ(c.getPen().y, 4.0);
    const double x1 = 1, y1 = 1, x2 = 9, y2 = 9;
    // drawLine given four doubles draws without moving the pen.
    c.drawLine(x1, y1, x2, y2);
    EXPECT_EQ(c.getPen().x, 3.0);
    // drawLine given two points leaves the pen at its end point.
    c.drawLine(QorPoint{1, 2}, QorPoint{7, 8});
    EXPECT_EQ(c.getPen().x, 7.0);
    EXPECT_EQ(c.getPen().y, 8.0);
    c.lineTo({5, 6});
    EXPECT_EQ(c.getPen().x, 5.0);
    EXPECT_EQ(c.getPen().y, 6.0);
}

TEST(DrawContext, DrawStylesStrokeFillBothOrNothing)
{
    using Shape = void (*)(QorDrawContext&, int);
    const struct
    {
        const char* name;
        Shape draw;
    } shapes[] = {
        {"rect",
         [](QorDrawContext& c, int s) {
             c.drawRect({5, 5, 35, 35}, s);
         }},
        {"ellipse",
         [](QorDrawContext& c, int s) {
             c.drawEllipse({5, 5, 35, 35}, s);
         }},
        {"polygon",
         [](QorDrawContext& c, int s)
         {
             const QorPoint square[5] = {{5, 5}, {35, 5}, {35, 35}, {5, 35}, {5, 5}};
             c.drawPolygon(square, 5, s);
         }},
        {"arc",
         [](QorDrawContext& c, int s) {
             c.drawArc({5, 5, 35, 35}, 0.f, 360.f, s);
         }},
    };
    for (const auto& shape : shapes)
        for (int style : {0, 1, 2, 3, -1})
        {
            SCOPED_TRACE(std::string(shape.name) + " style " + std::to_string(style));
            Drawing d;
            d.context.setFillColor(&red);
            d.context.setFrameColor(&blue);
            d.context.setLineWidth(2);
            shape.draw(d.context, style);
            // Style 0 strokes, 1 fills, 2 does both, and 3 or -1 draws nothing.
            const bool filled = style == 1 || style == 2;
            const bool stroked = style == 0 || style == 2;
            // (20, 20) is the shape's centre, so it is red only when the shape is filled.
            EXPECT_EQ(isRed(d.canvas.at(20, 20)), filled);
            if (style < 0 || style > 2)
            {
                EXPECT_TRUE(d.canvas.blank());
            }
            if (stroked)
            {
                bool blueEdge = false;
                // A stroke of width 2 on the left edge at x = 5 falls within columns 3 to 8.
                for (int x = 3; x <= 8; ++x)
                    blueEdge |= isBlue(d.canvas.at(x, 20));
                EXPECT_TRUE(blueEdge);
            }
        }
}

TEST(DrawContext, PathModesFillEvenOddOrStroke)
{
    // Mode 5 is outside the modes the expectations treat as drawing.
    for (int mode : {0, 1, 2, 5})
    {
        Drawing d;
        d.context.setFillColor(&red);
        d.context.setFrameColor(&blue);
        d.context.setLineWidth(2);
        QorGraphicsPath* path = d.context.createGraphicsPath();
        ASSERT_NE(path, nullptr);
        // An outer and an inner square: the inner one is a hole only under even-odd.
        path->addRect({5, 5, 35, 35});
        path->addRect({15, 15, 25, 25});
        d.context.drawGraphicsPath(path, mode);
        path->release();
        delete path;
        // (10, 10) lies between the two squares: mode 0 and mode 1 fill it, while mode 2 only
        // strokes the edges at 5 and 15 and leaves it blank.
        EXPECT_EQ(isRed(d.canvas.at(10, 10)), mode == 0 || mode == 1) << mode;
        // (20, 20) is inside the inner square, so even-odd (mode 1) leaves it as a hole.
        EXPECT_EQ(isRed(d.canvas.at(20, 20)), mode == 0) << mode;
        EXPECT_EQ(d.canvas.inked(10, 10), mode == 0 || mode == 1) << mode;
    }
}

TEST(DrawContext, AlignmentMapsLeftRightAndCentresEverythingElse)
{
    CQorFontWrapper font("Arial", 14, 0);
    auto draw = [&](Drawing& d, int alignment)
    {
        d.context.setFont(&font);
        d.context.setFontColor(&white);
        d.context.drawString("Hold", QorRect{0, 0, 200, 30}, alignment);
    };
    int left[4], right[4];
    // Alignment 0 is left, 2 is right, and both 1 and the unknown 7 are centred.
    const int alignments[4] = {0, 1, 2, 7};
    Drawing drawings[4] = {Drawing(200, 30), Drawing(200, 30), Drawing(200, 30), Drawing(200, 30)};
    for (int i = 0; i < 4; ++i)
    {
        draw(drawings[i], alignments[i]);
        int top, bottom;
        ASSERT_TRUE(drawings[i].canvas.inkBox(left[i], top, right[i], bottom)) << alignments[i];
        // The text is centred vertically in the 30-high rect in every case.
        EXPECT_GT(top, 3);
        EXPECT_LT(bottom, 27);
    }
    EXPECT_LT(left[0], 5);
    EXPECT_GT(right[2], 194);
    EXPECT_NEAR((left[1] + right[1]) / 2.0, 100.0, 3.0);
    // Alignment 7 gives the same pixels as alignment 1, centring.
    EXPECT_TRUE(drawings[3].canvas.samePixels(drawings[1].canvas));
}

TEST(DrawContext, StringWidthNeedsAFont)
{
    Drawing d;
    // Without a font, the width is -1, not 0 as it is with no context.
    EXPECT_EQ(d.context.getStringWidth("abc"), -1.0);
    CQorFontWrapper font("Arial", 12, 0);
    d.context.setFont(&font);
    const double narrow = d.context.getStringWidth("i");
    const double wide = d.context.getStringWidth("WWWW");
    EXPECT_GT(narrow, 0.0);
    EXPECT_GT(wide, narrow * 3);
}

TEST(DrawContext, RotatedStringWithoutFontUsesATwelveHighBox)
{
    Drawing d(60, 60);
    // Empty text with no font still draws the box in blue: it spans 12 units up from the point and
    // 4 units across.
    d.context.drawStringRotated("", QorPoint{20, 30}, 0.0, 0.0, &blue);
    int l, t, r, b;
    ASSERT_TRUE(d.canvas.inkBox(l, t, r, b));
    // The top is 30 - 12 = 18, and the bottom is 29, the last row above the point.
    EXPECT_EQ(t, 18);
    EXPECT_EQ(b, 29);
    EXPECT_EQ(l, 20);
    EXPECT_EQ(r, 23); // an empty text's box is the 4 units of widening
}

TEST(DrawContext, RotatedStringBoxIsFourWiderThanTheTextAndRestoresTheFill)
{
    CQorFontWrapper font("Arial", 14, 0);
    // An alpha of 1 out of 255 still draws the box, while alpha 0 draws none.
    constexpr SkinColor faint = makeSkinColor(0, 255, 0, 1);
    constexpr SkinColor clear = makeSkinColor(0, 255, 0, 0);

    Drawing withBox(120, 60);
    withBox.context.setFont(&font);
    withBox.context.setFontColor(&white);
    withBox.context.setFillColor(&red);
    const double width = withBox.context.getStringWidth("Peak");
    const double angle = 0.0;
    // The box is 20 high from (10, 40), so its top is 40 - 20 = 20.
    withBox.context.drawStringRotated("Peak", QorPoint{10, 40}, angle, 20.0, &faint);
    int l, t, r, b;
    ASSERT_TRUE(withBox.canvas.inkBox(l, t, r, b));
    EXPECT_EQ(l, 10);
    EXPECT_EQ(t, 20);
    // The box is the text width plus 4, minus 1 because r is the last pixel column inked.
    EXPECT_NEAR(r, 10 + width + 4 - 1, 1.0);
    // The fill colour is the caller's again.
    withBox.context.drawRect({100, 50, 110, 58}, QorDrawFilled);
    EXPECT_TRUE(isRed(withBox.canvas.at(105, 54)));

    Drawing noBox(120, 60);
    noBox.context.setFont(&font);
    noBox.context.setFontColor(&white);
    noBox.context.drawStringRotated("Peak", QorPoint{10, 40}, angle, 20.0, &clear);
    EXPECT_FALSE(noBox.canvas.inked(10, 20)); // corner of where a box would be
    EXPECT_TRUE(anyInk(noBox.canvas, 10, 20, 70, 40));
}

TEST(DrawContext, RotatedStringTurnsAboutItsPoint)
{
    Drawing d(60, 60);
    // A quarter turn clockwise: the box (0, -12)..(4, 0) now lies right of and
    // below the point, 12 wide and 4 high.
    d.context.drawStringRotated("", QorPoint{30, 30}, 90.0, 0.0, &blue);
    int l, t, r, b;
    ASSERT_TRUE(d.canvas.inkBox(l, t, r, b));
    EXPECT_EQ(r - l + 1, 12);
    EXPECT_EQ(b - t + 1, 4);
    EXPECT_TRUE(l == 30 || r == 29);
}

TEST(DrawContext, GradientFillWithIdentityMatrixEqualsOneWithout)
{
    // The matrix is in the order a, b, c, d, tx, ty; shifted moves x by 10.
    const double identity[6] = {1, 0, 0, 1, 0, 0};
    const double shifted[6] = {1, 0, 0, 1, 10, 0};
    auto fill = [](Drawing& d, const double* matrix, bool radial)
    {
        QorGraphicsPath* path = d.context.createGraphicsPath();
        path->addRect({5, 5, 25, 25});
        QorGradient* gradient = d.context.createGradient(0, 1, &red, &blue);
        if (radial && matrix)
            d.context.fillRadialGradient(path, gradient, {15, 15}, 10, {0, 0}, false, matrix);
        else if (radial)
            d.context.fillRadialGradient(path, gradient, {15, 15}, 10, {0, 0}, false);
        else if (matrix)
            d.context.fillLinearGradient(path, gradient, {5, 5}, {25, 5}, false, matrix);
        else
            d.context.fillLinearGradient(path, gradient, {5, 5}, {25, 5}, false);
        path->release();
        gradient->release();
        delete path;
        delete gradient;
    };
    for (bool radial : {false, true})
    {
        Drawing plain, withIdentity, moved;
        fill(plain, nullptr, radial);
        fill(withIdentity, identity, radial);
        fill(moved, shifted, radial);
        EXPECT_FALSE(plain.canvas.blank());
        EXPECT_TRUE(withIdentity.canvas.samePixels(plain.canvas)) << radial;
        int l, t, r, b;
        ASSERT_TRUE(moved.canvas.inkBox(l, t, r, b));
        // The path's left edge at 5 moves by tx = 10 to 15.
        EXPECT_EQ(l, 15) << radial;
    }
}

TEST(DrawContext, GradientFillsIgnoreForeignOrReleasedObjects)
{
    Drawing d;
    QorGraphicsPath* path = d.context.createGraphicsPath();
    path->addRect({5, 5, 25, 25});
    QorGradient* gradient = d.context.createGradient(0, 1, &red, &blue);
    // A null path or a null gradient makes the fill do nothing.
    d.context.fillLinearGradient(nullptr, gradient, {5, 5}, {25, 5}, false);
    d.context.fillLinearGradient(path, nullptr, {5, 5}, {25, 5}, false);
    gradient->release();
    d.context.fillLinearGradient(path, gradient, {5, 5}, {25, 5}, false);
    d.context.fillRadialGradient(path, gradient, {15, 15}, 10, {0, 0}, false);
    EXPECT_TRUE(d.canvas.blank());
    path->release();
    delete path;
    delete gradient;
}

TEST(DrawContext, NoMatrixOrAngleStopsTheRestOfTheDraw)
{
    // flat cannot be inverted, and lost has a NaN entry.
    const double flat[6] = {0, 0, 0, 0, 0, 0};
    const double lost[6] = {1, 0, 0, std::nan(""), 0, 0};
    CQorFontWrapper font("Arial", 12, 0);
    for (const double* matrix : {flat, lost})
    {
        Drawing d;
        d.context.setFont(&font);
        d.context.setFillColor(&red);
        QorGraphicsPath* path = d.context.createGraphicsPath();
        path->addRect({0, 0, 40, 40});
        QorGradient* gradient = d.context.createGradient(0, 1, &red, &blue);
        d.context.fillLinearGradient(path, gradient, {0, 0}, {40, 0}, false, matrix);
        d.context.fillRadialGradient(path, gradient, {20, 20}, 10, {0, 0}, false, matrix);
        EXPECT_FALSE(path->hitTest({20, 20}, false, matrix));
        // A NaN angle draws nothing.
        d.context.drawStringRotated("x", QorPoint{20, 20}, std::nan(""), 0.0, &blue);
        EXPECT_TRUE(d.canvas.blank());
        // The control's next operations still draw.
        d.context.drawRect({10, 10, 20, 20}, QorDrawFilled);
        EXPECT_TRUE(isRed(d.canvas.at(15, 15)));
        EXPECT_TRUE(path->hitTest({20, 20}, false, nullptr));
        path->release();
        gradient->release();
        delete path;
        delete gradient;
    }
}

TEST(DrawContext, FilmStripOffsetSelectsTheFrame)
{
    const Rgba8 colours[4] = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
    for (double scale : {1.0, 2.0})
    {
        VSTGUI::CBitmap* strip = makeStrip(colours, 4, 10, scale);
        CQorBitmapWrapper wrapper(strip);
        // The wrapper keeps its own reference, so the test drops the one from makeStrip.
        strip->forget();
        // The size is logical, so it is 10 by 40 at both scales.
        EXPECT_EQ(wrapper.getWidth(), 10.0);
        EXPECT_EQ(wrapper.getHeight(), 40.0);
        for (int frame = 0; frame < 4; ++frame)
        {
            Drawing d(30, 30);
            // The source offset 10 * frame picks frame `frame`, whatever the scale.
            d.context.drawBitmap(&wrapper, {10, 10, 20, 20}, {0, 10.0 * frame}, 1.0f);
            const Rgba8 inside = d.canvas.at(15, 15);
            EXPECT_EQ(inside.r, colours[frame].r) << scale << " " << frame;
            EXPECT_EQ(inside.g, colours[frame].g) << scale << " " << frame;
            EXPECT_EQ(inside.b, colours[frame].b) << scale << " " << frame;
            EXPECT_FALSE(d.canvas.inked(9, 15));
            // The destination is 10 to 20, so x = 9 and y = 20 stay clear.
            EXPECT_FALSE(d.canvas.inked(15, 20)); // clipped to the destination
        }
    }
}

TEST(DrawContext, BitmapWithoutImageDrawsNothing)
{
    Drawing d;
    // A wrapper built with -1 has no image, and drawing it is skipped.
    CQorBitmapWrapper empty(-1);
    d.context.drawBitmap(&empty, {0, 0, 40, 40}, {0, 0}, 1.0f);
    EXPECT_TRUE(d.canvas.blank());
}

TEST(DrawContext, SkinImagesDrawAtScaleTwo)
{
    // The IN button: two 39 x 19 frames; only the lower one shows the lit LED.
    CQorBitmapWrapper button(19928);
    auto amberPixels = [](PixelCanvas& c)
    {
        int n = 0;
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x)
            {
                const Rgba8 p = c.at(x, y);
                // Counts pixels that are strongly red, fairly green and low in blue.
                n += p.r > 200 && p.g > 120 && p.b < 90;
            }
        return n;
    };
    Drawing off(39, 19), on(39, 19);
    off.context.drawBitmap(&button, {0, 0, 39, 19}, {0, 0}, 1.0f);
    // An offset of 19 selects the second frame, of the 19-high frames.
    on.context.drawBitmap(&button, {0, 0, 39, 19}, {0, 19}, 1.0f);
    EXPECT_FALSE(off.canvas.blank());
    EXPECT_EQ(amberPixels(off.canvas), 0);
    EXPECT_GT(amberPixels(on.canvas), 3);
}

TEST(DrawContext, FontReferencesStayBalanced)
{
    auto* a = new CQorFontWrapper("Arial", 12, 0);
    auto* b = new CQorFontWrapper("Arial", 14, 0);
    VSTGUI::CFontDesc* descA = a->getFontDesc();
    VSTGUI::CFontDesc* descB = b->getFontDesc();
    // Only the wrapper holds descA so far.
    EXPECT_EQ(descA->getNbReference(), 1);
    {
        Drawing d;
        d.context.setFont(a);
        // setFont adds at least one reference held by the context.
        const int inContext = descA->getNbReference();
        EXPECT_GE(inContext, 2);
        d.context.setFont(a); // the same font again changes nothing
        EXPECT_EQ(descA->getNbReference(), inContext);
        d.context.setFont(b); // replacing it gives its reference back
        // Switching to b gives back the context's reference to a.
        EXPECT_EQ(descA->getNbReference(), 1);
        EXPECT_GE(descB->getNbReference(), 2);
        a->remember();
        EXPECT_EQ(descA->getNbReference(), 2);
        a->forget();
        EXPECT_EQ(descA->getNbReference(), 1);
        // The font wrapper goes while the context still draws with it.
        descB->remember();
        b->forget();
        EXPECT_GE(descB->getNbReference(), 2);
        // The context still draws with descB after its wrapper is gone.
        d.context.drawString("ok", QorPoint{2, 20});
    }
    // Destroying the Drawing releases the context's reference, which leaves only the one taken at
    // 573.
    EXPECT_EQ(descB->getNbReference(), 1);
    descB->forget();
    a->forget();
}

TEST(DrawContext, DotAndPointUseTheirOwnColourAndLeaveTheFill)
{
    Drawing d;
    d.context.setFillColor(&red);
    // Both take their own colour; the fill stays red, as the rect at 589 shows.
    d.context.drawDot({10.5, 10.5}, &blue);
    d.context.drawPoint({20, 20}, &blue);
    d.context.drawRect({30, 30, 38, 38}, QorDrawFilled);
    EXPECT_TRUE(isRed(d.canvas.at(34, 34)));
    // The dot is blended, so its pixel is only partly blue.
    EXPECT_GT(d.canvas.at(10, 10).b, 0);
    EXPECT_EQ(d.canvas.at(10, 10).r, 0);
    EXPECT_TRUE(isBlue(d.canvas.at(20, 20)));
    PixelCanvas& c = d.canvas;
    // The dot is a quarter-unit square: it touches one pixel only.
    int dotPixels = 0;
    // The region stops short of 20, so the point at (20, 20) is not counted.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            dotPixels += c.inked(x, y);
    EXPECT_EQ(dotPixels, 1);
}

// Columns of a horizontal line near y = 20 that carry ink.
static int inkedColumns(PixelCanvas& c)
{
    int n = 0;
    for (int x = 0; x < c.width(); ++x)
        n += c.inked(x, 19) || c.inked(x, 20) || c.inked(x, 21);
    return n;
}

TEST(DrawContext, LineStylesDashOnlyWithCountAndLengths)
{
    const double dashes[2] = {4, 4};
    auto inkedAlongLine = [&](unsigned count, const double* lengths)
    {
        Drawing d;
        d.context.setFrameColor(&blue);
        d.context.setLineStyle(0, 0, 0.0, count, lengths);
        // y = 20.5 centres a 1-wide line on row 20.
        const double y = 20.5, x1 = 0, x2 = 40;
        d.context.drawLine(x1, y, x2, y);
        return inkedColumns(d.canvas);
    };
    // A dash count of 0 or null lengths leaves the line solid across all 40 columns.
    EXPECT_EQ(inkedAlongLine(0, dashes), 40);
    EXPECT_EQ(inkedAlongLine(2, nullptr), 40);
    const int dashed = inkedAlongLine(2, dashes);
    // With 4 on and 4 off, about 20 of the 40 columns carry ink; the bounds leave room for caps
    // and antialiasing.
    EXPECT_GT(dashed, 12);
    EXPECT_LT(dashed, 28);

    Drawing solidAgain;
    solidAgain.context.setLineStyle(1, 1, 0.0, 2, dashes);
    // Undoes the dashes set just above.
    solidAgain.context.setSolidLineStyle();
    solidAgain.context.setFrameColor(&blue);
    solidAgain.context.drawLine(QorPoint{0, 20.5}, QorPoint{40, 20.5});
    EXPECT_EQ(inkedColumns(solidAgain.canvas), 40);
}

TEST(DrawContext, ClipRectLimitsDrawingUntilReset)
{
    Drawing d;
    d.context.setFillColor(&red);
    // A reversed rect is stored with left below right and top below bottom.
    d.context.setClipRect({30, 5, 10, 15}); // given reversed: read back normalised
    QorRect clip{};
    d.context.getClipRect(clip);
    EXPECT_EQ(clip.left, 10.0);
    EXPECT_EQ(clip.top, 5.0);
    EXPECT_EQ(clip.right, 30.0);
    EXPECT_EQ(clip.bottom, 15.0);
    d.context.setClipRect({10, 5, 30, 15});
    d.context.drawRect({0, 0, 40, 40}, QorDrawFilled);
    int l, t, r, b;
    ASSERT_TRUE(d.canvas.inkBox(l, t, r, b));
    EXPECT_EQ(l, 10);
    EXPECT_EQ(t, 5);
    // The right and bottom edges are exclusive, so ink stops at 29 and 14.
    EXPECT_EQ(r, 29);
    EXPECT_EQ(b, 14);
    d.context.resetClipRect();
    d.context.drawRect({0, 0, 40, 40}, QorDrawFilled);
    EXPECT_TRUE(isRed(d.canvas.at(39, 39)));
    // clearRect removes ink in its rect only.
    d.context.clearRect({0, 0, 20, 20});
    EXPECT_FALSE(d.canvas.inked(5, 5));
    EXPECT_TRUE(d.canvas.inked(25, 25));
}
