/*
 * Tests CBitmap built from PNG bytes, its logical size against its pixel size at scale 2, its
 * rejection of bad input, drawing into offscreen contexts at zoom 1 and 2, and per-pixel access.
 * makePng encodes an image from a function of (x, y) that returns a 0xAARRGGBB colour.
 * scale2Bitmap decodes the bytes through the platform factory and marks the result as scale 2, so
 * a 4-pixel-wide image reports a logical width of 2. pixelAt, alphaAt and inkBounds read back
 * device pixels, so the checks use pixel coordinates while the drawing calls use logical units.
 */
#include "testsupport.h"

#include <gtest/gtest.h>

using namespace VSTGUI;
using qortest::alphaAt;
using qortest::inkBounds;
using qortest::makePng;
using qortest::pixelAt;

namespace
{

// 4 x 4 pixels: the left half red, the right half blue.
std::vector<unsigned char> halfRedHalfBlue()
{
    // Columns 0 and 1 are opaque red and columns 2 and 3 opaque blue, in 0xAARRGGBB form.
    return makePng(4, 4, [](int x, int) { return x < 2 ? 0xFFFF0000u : 0xFF0000FFu; });
}

SharedPointer<CBitmap> scale2Bitmap(const std::vector<unsigned char>& png)
{
    // The factory returns no bitmap for bytes it cannot decode; EXPECT_TRUE records that as a
    // failure.
    auto pb = getPlatformFactory().createBitmapFromMemory(png.data(), uint32_t(png.size()));
    EXPECT_TRUE(pb);
    // The scale factor is set before wrapping, so the CBitmap reports logical sizes: 4 pixels / 2
    // = 2.
    pb->setScaleFactor(2.);
    // makeOwned adopts the new CBitmap's creation reference.
    return makeOwned<CBitmap>(pb);
}

} // namespace

TEST(Bitmap, PngAtScaleTwoHasHalfTheLogicalSize)
{
    auto b = scale2Bitmap(halfRedHalfBlue());
    EXPECT_EQ(b->getWidth(), 2.);
    EXPECT_EQ(b->getHeight(), 2.);
    // pixelAt addresses device pixels, so (3, 3) is valid although the logical size is 2 x 2.
    EXPECT_EQ(pixelAt(b, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(pixelAt(b, 3, 3), 0xFF0000FFu);

    // A default-constructed CBitmap has no platform bitmap and a zero size.
    CBitmap empty;
    EXPECT_EQ(empty.getWidth(), 0.);
    EXPECT_EQ(empty.getPlatformBitmap(), nullptr);
    // The pixel buffer is the logical size times the scale: 200 x 2 = 400 and 175 x 2 = 350, while
    // getWidth stays at 200.
    CBitmap blank(200, 175, 2.);
    EXPECT_EQ(blank.getPlatformBitmap()->getSize(), CPoint(400, 350));
    EXPECT_EQ(blank.getWidth(), 200.);
}

TEST(Bitmap, HostileBytesGiveNoBitmap)
{
    const auto good = halfRedHalfBlue();
    auto tooLarge = good;
    tooLarge[16] = 0x7F; // width 2^31-ish
    // A file cut in half ends in the middle of its data.
    auto truncated = std::vector<unsigned char>(good.begin(), good.begin() + good.size() / 2);
    const std::vector<unsigned char> notPng(64, 0x42);
    const auto& f = getPlatformFactory();
    EXPECT_FALSE(f.createBitmapFromMemory(tooLarge.data(), uint32_t(tooLarge.size())));
    EXPECT_FALSE(f.createBitmapFromMemory(truncated.data(), uint32_t(truncated.size())));
    EXPECT_FALSE(f.createBitmapFromMemory(notPng.data(), uint32_t(notPng.size())));
    // A null buffer is refused even when a nonzero size is given.
    EXPECT_FALSE(f.createBitmapFromMemory(nullptr, 100));
    // Valid bytes with a length of 10 stop before the image header is complete.
    EXPECT_FALSE(f.createBitmapFromMemory(good.data(), 10));
    // A zero width is refused, and so is a width of 1e9 below.
    EXPECT_FALSE(f.createBitmap(CPoint(0, 10)));
    EXPECT_FALSE(f.createBitmap(CPoint(1e9, 10)));
}

TEST(Bitmap, DrawsWithOffsetAtScaleTwo)
{
    auto b = scale2Bitmap(halfRedHalfBlue());
    // Offset (1, 0) picks the blue half; a one-unit square at (3, 3) of a
    // zoom-2 surface is 2 x 2 device pixels.
    auto c = COffscreenContext::create(nullptr, 6, 6, 2.);
    // Offset (1, 0) is in logical units, which is 2 source pixels, exactly where the blue columns
    // start. The destination (3, 3, 4, 4) times zoom 2 gives device pixels (6, 6, 8, 8).
    c->drawBitmap(b, CRect(3, 3, 4, 4), CPoint(1, 0));
    EXPECT_EQ(inkBounds(c->getBitmap()), CRect(6, 6, 8, 8));
    EXPECT_EQ(pixelAt(c->getBitmap(), 6, 6), 0xFF0000FFu);
    EXPECT_EQ(pixelAt(c->getBitmap(), 7, 7), 0xFF0000FFu);

    // At zoom 1 the 4 x 4 pixels shrink to 2 x 2, each averaging its area;
    // a destination larger than the bitmap draws only the bitmap's part.
    auto d = COffscreenContext::create(nullptr, 6, 6, 1.);
    // The bitmap is only 2 logical units wide, so ink covers (1, 1)..(3, 3). Device pixel 1
    // averages source columns 0 and 1, which are red, and pixel 2 averages columns 2 and 3, which
    // are blue.
    d->drawBitmap(b, CRect(1, 1, 6, 6));
    EXPECT_EQ(inkBounds(d->getBitmap()), CRect(1, 1, 3, 3));
    EXPECT_EQ(pixelAt(d->getBitmap(), 1, 1), 0xFFFF0000u);
    EXPECT_EQ(pixelAt(d->getBitmap(), 2, 2), 0xFF0000FFu);

    auto e = COffscreenContext::create(nullptr, 4, 4, 1.);
    // An alpha of 0.5 scales the opaque pixels to about 255 * 0.5, which is about 128.
    e->drawBitmap(b, CRect(0, 0, 2, 2), CPoint(), 0.5f);
    EXPECT_NEAR(alphaAt(e->getBitmap(), 0, 0), 128, 1);
}

TEST(Bitmap, DownsamplingAveragesInsteadOfPickingPixels)
{
    // One-pixel stripes at scale 2 drawn at zoom 1: each device pixel covers
    // one black and one white stripe and must come out grey, not either.
    auto b =
        scale2Bitmap(makePng(8, 8, [](int x, int) { return x % 2 ? 0xFFFFFFFFu : 0xFF000000u; }));
    // The 8-pixel stripes at scale 2 are 4 logical units, so at zoom 1 each of the 4 device pixels
    // covers source columns 2x and 2x + 1.
    auto c = COffscreenContext::create(nullptr, 4, 4, 1.);
    c->drawBitmap(b, CRect(0, 0, 4, 4));
    for (int x = 0; x < 4; ++x)
    {
        // Takes the green byte of the 0xAARRGGBB value. Black and white averaged give about 128; a
        // tolerance of 20 allows for filtering.
        const int grey = int((pixelAt(c->getBitmap(), x, 1) >> 8) & 0xFF);
        EXPECT_NEAR(grey, 128, 20) << x;
    }
}

TEST(Bitmap, OffscreenBitmapDrawsBackSharp)
{
    auto off = COffscreenContext::create(nullptr, 4, 4, 2.);
    off->setFillColor(kBlackCColor);
    // At scale 2 the square (1, 1, 2, 2) fills device pixels 2..3 of the 8 x 8 buffer.
    off->drawRect(CRect(1, 1, 2, 2), kDrawFilled);
    auto c = COffscreenContext::create(nullptr, 8, 8, 2.);
    // Drawn at (2, 2) on another scale-2 surface, the square lands at logical (3, 3, 4, 4), which
    // is device (6, 6, 8, 8). Exact bounds show the pixels were not blurred across neighbours.
    off->getBitmap()->draw(c, CRect(2, 2, 6, 6));
    EXPECT_EQ(inkBounds(c->getBitmap()), CRect(6, 6, 8, 8));
}

TEST(Bitmap, PixelAccessWalksRowsAndWraps)
{
    // Red holds x and green holds y, so each pixel's colour tells where it came from.
    auto png = makePng(2, 2, [](int x, int y) { return 0xFF000000u | (x << 16) | (y << 8); });
    auto b = scale2Bitmap(png);
    SharedPointer<CBitmapPixelAccess> pa = owned(CBitmapPixelAccess::create(b));
    ASSERT_TRUE(pa);
    // The accessor walks device pixels: (1, 1) is inside the 2 x 2 buffer, although the logical
    // size is 1 x 1.
    EXPECT_TRUE(pa->setPosition(1, 1));
    EXPECT_FALSE(pa->setPosition(2, 0));
    EXPECT_EQ(pa->getX(), 1u); // a refused position leaves it
    ASSERT_TRUE(pa->setPosition(1, 0));
    // Stepping forward from the last column wraps to the start of the next row: (1, 0) becomes (0,
    // 1).
    EXPECT_TRUE(++*pa);
    EXPECT_EQ(pa->getX(), 0u);
    EXPECT_EQ(pa->getY(), 1u);
    EXPECT_TRUE(--*pa);
    EXPECT_EQ(pa->getX(), 1u);
    EXPECT_EQ(pa->getY(), 0u);
    pa->setPosition(1, 1);
    // Stepping past the last pixel fails and leaves the position unchanged; stepping back from (0,
    // 0) fails the same way.
    EXPECT_FALSE(++*pa);
    EXPECT_EQ(pa->getX(), 1u);
    pa->setPosition(0, 0);
    EXPECT_FALSE(--*pa);

    CColor c;
    pa->setPosition(1, 0);
    pa->getColor(c);
    // Pixel (1, 0) was encoded with red = x = 1 and green = y = 0.
    EXPECT_EQ(c, CColor(1, 0, 0, 255));
    pa->setColor(CColor(10, 20, 30, 255));
    pa->getColor(c);
    EXPECT_EQ(c, CColor(10, 20, 30, 255));
    // The written colour is checked only after the accessor is released: 10, 20, 30 read back as
    // 0x0A141E.
    pa = nullptr;
    EXPECT_EQ(pixelAt(b, 1, 0), 0xFF0A141Eu);

    CBitmap none;
    // A bitmap with no platform bitmap gives no accessor.
    EXPECT_EQ(CBitmapPixelAccess::create(&none), nullptr);
}

TEST(Bitmap, PixelAccessStraightAlphaRoundTrips)
{
    auto b = makeOwned<CBitmap>(1, 1);
    // With false, colours are read and written with straight alpha. Storing 200, 100, 50 at alpha
    // 128 and reading them back can drift by rounding, hence the tolerance of 2.
    SharedPointer<CBitmapPixelAccess> pa = owned(CBitmapPixelAccess::create(b, false));
    pa->setColor(CColor(200, 100, 50, 128));
    CColor c;
    pa->getColor(c);
    EXPECT_NEAR(c.red, 200, 2);
    EXPECT_NEAR(c.green, 100, 2);
    EXPECT_EQ(c.alpha, 128);
    // Premultiplied, the stored channels never exceed alpha.
    SharedPointer<CBitmapPixelAccess> pre = owned(CBitmapPixelAccess::create(b, true));
    // The premultiplied view shows the stored red, about 200 * 128 / 255 = 100, which does not
    // exceed the alpha of 128.
    pre->getColor(c);
    EXPECT_LE(c.red, 128);
}
