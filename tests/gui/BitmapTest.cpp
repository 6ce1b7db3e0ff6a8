/*
 * Tests skin bitmaps that decode their image only on first use, the wrapper that hands them out,
 * pixel access, and the table of thirteen holders built when the module loads. A global
 * environment records the decode counter and each holder's loaded flag before any test runs. It
 * does this because tests in one process may run in any order and any of them could decode a skin
 * bitmap. The tests check logical sizes against decoded pixels, decoding once whichever use comes
 * first, how wrappers, holders and bitmaps share references, row-wise pixel walking, and designer
 * credits resolving their photos through findSkinBitmap.
 */
#include "CQorBitmap.h"
#include "CQorBitmapWrapper.h"
#include "FactoryPresets.h"
#include "PixelCanvas.h"
#include "SkinBitmaps.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>

using Brelvik::CQorBitmapWrapper;

namespace
{
// The skin bitmaps as the program found them after loading, before any test could draw one:
// tests of this binary may run in one process in any order.
class SkinBitmapsAtStart : public ::testing::Environment
{
public:
    // gtest calls this once before the first test. A holder whose bitmap is not a CQorBitmap
    // counts as not loaded.
    void SetUp() override
    {
        decodes = CQorBitmap::decodeCount();
        for (int i = 0; i < SkinBitmapCount; ++i)
        {
            const auto* bitmap =
                dynamic_cast<const CQorBitmap*>(SkinBitmaps[i].wrapper->getCBitmap());
            loaded[i] = bitmap && bitmap->isLoaded();
        }
    }
    static std::uint64_t decodes;
    static bool loaded[SkinBitmapCount];
};
std::uint64_t SkinBitmapsAtStart::decodes = 0;
bool SkinBitmapsAtStart::loaded[SkinBitmapCount] = {};
// Registering from a namespace-scope initializer adds the environment before main runs any test;
// gtest owns and deletes it.
const ::testing::Environment* const skinBitmapsAtStart =
    ::testing::AddGlobalTestEnvironment(new SkinBitmapsAtStart);

// The new bitmap starts with one reference, which the caller must release.
VSTGUI::CBitmap* twoByTwo()
{
    auto* bitmap =
        new VSTGUI::CBitmap(VSTGUI::getPlatformFactory().createBitmap(VSTGUI::CPoint(2, 2)));
    return bitmap;
}
} // namespace

TEST(SkinBitmap, SizesAreHalfThePixelsAndUnknownIdsAreBlank)
{
    struct Case
    {
        int id;
        double width, height;
    } cases[] = {
        {19910, 778, 231}, {12175, 357, 357}, {19928, 39, 38}, {19906, 200, 175}, {-5, 200, 175}};
    for (const Case& c : cases)
    {
        CQorBitmapWrapper wrapper(c.id);
        EXPECT_EQ(wrapper.getWidth(), c.width) << c.id;
        EXPECT_EQ(wrapper.getHeight(), c.height) << c.id;
    }
    // The blank bitmap draws nothing visible.
    PixelCanvas canvas(40, 40);
    CQorBitmap blank(19906);
    blank.draw(canvas.context, VSTGUI::CRect(0, 0, 40, 40));
    EXPECT_TRUE(canvas.blank());
}

TEST(SkinBitmap, DecodesOnceOnWhicheverFirstUse)
{
    PixelCanvas canvas(10, 10);
    // The three ways a bitmap can first be used: asking its width, asking its height, or drawing
    // it.
    const std::function<void(CQorBitmap&)> uses[3] = {
        [](CQorBitmap& b) { b.getWidth(); },
        [](CQorBitmap& b) { b.getHeight(); },
        [&](CQorBitmap& b) { b.draw(canvas.context, VSTGUI::CRect(0, 0, 10, 10)); },
    };
    // Each pass starts a fresh bitmap with a different first use. The counter must not move at
    // construction, must rise by one on that use, and must not rise again when all three uses
    // follow.
    for (int first = 0; first < 3; ++first)
    {
        const auto before = CQorBitmap::decodeCount();
        auto* bitmap = new CQorBitmap(12140);
        EXPECT_FALSE(bitmap->isLoaded());
        EXPECT_EQ(bitmap->getNumPlatformBitmaps(), 0u);
        EXPECT_EQ(CQorBitmap::decodeCount(), before);
        uses[first](*bitmap);
        EXPECT_EQ(CQorBitmap::decodeCount(), before + 1) << first;
        for (const auto& use : uses)
            use(*bitmap);
        EXPECT_EQ(CQorBitmap::decodeCount(), before + 1) << first;
        EXPECT_EQ(bitmap->getNumPlatformBitmaps(), 1u);
        // A scale factor of 2 matches the decoded pixels being twice the logical size.
        EXPECT_EQ(bitmap->getPlatformBitmap()->getScaleFactor(), 2.0);
        bitmap->forget();
    }
}

TEST(SkinBitmap, PixelAccessHasPixelsOnlyAfterLoading)
{
    CQorBitmapWrapper wrapper(19928);
    // Before anything decodes the bitmap, the access object exists but has no pixels. Every move
    // fails, both coordinates stay 0, and getColor leaves the buffer as it was.
    QorBitmapPixelAcces* before = wrapper.createPixelAccess();
    ASSERT_NE(before, nullptr);
    EXPECT_FALSE(before->setPosition(0, 0));
    EXPECT_FALSE(before->nextPixel());
    EXPECT_FALSE(before->previousPixel());
    EXPECT_EQ(before->getX(), 0u);
    EXPECT_EQ(before->getY(), 0u);
    unsigned char untouched[4] = {1, 2, 3, 4};
    before->getColor(untouched);
    EXPECT_EQ(untouched[0], 1);
    EXPECT_EQ(untouched[3], 4);
    before->forget();

    // Asking the width decodes the image. A logical 39 x 38 becomes 78 x 76 pixels, so x runs
    // 0..77 and y runs 0..75.
    EXPECT_EQ(wrapper.getWidth(), 39.0);
    QorBitmapPixelAcces* after = wrapper.createPixelAccess();
    EXPECT_TRUE(after->setPosition(77, 75)); // decoded pixels: twice the logical size
    EXPECT_FALSE(after->setPosition(78, 0));
    EXPECT_FALSE(after->setPosition(0, 76));
    after->forget();
}

TEST(SkinBitmap, EmptyWrapperAnswersZeroAndNull)
{
    // Unlike the unknown id -5 above, which gets a blank bitmap, id -1 leaves the wrapper with no
    // bitmap at all.
    CQorBitmapWrapper empty(-1);
    EXPECT_EQ(empty.getCBitmap(), nullptr);
    EXPECT_EQ(empty.getWidth(), 0.0);
    EXPECT_EQ(empty.getHeight(), 0.0);
    EXPECT_EQ(empty.createPixelAccess(), nullptr);
}

// The wrapper's remember and forget change nothing, so two forgets after one remember leave it
// alive. Only delete ends it and releases its reference to the bitmap, taking the count from 2
// down to 1.
TEST(SkinBitmap, WrapperIgnoresReferenceCounting)
{
    auto* wrapper = new CQorBitmapWrapper(19916);
    VSTGUI::CBitmap* bitmap = wrapper->getCBitmap();
    bitmap->remember(); // watch the bitmap outlive the wrapper
    wrapper->remember();
    wrapper->forget();
    wrapper->forget();
    EXPECT_EQ(wrapper->getWidth(), 36.0); // still alive
    EXPECT_EQ(bitmap->getNbReference(), 2);
    delete wrapper;
    EXPECT_EQ(bitmap->getNbReference(), 1);
    bitmap->forget();
}

// On a 2 x 2 bitmap, nextPixel from the end of row 0 wraps to the start of row 1, and
// previousPixel wraps back. Each fails at the last or first pixel and leaves the position where it
// was.
TEST(PixelAccess, WalksRowsAndKeepsColours)
{
    VSTGUI::CBitmap* bitmap = twoByTwo();
    CQorBitmapWrapper wrapper(bitmap);
    bitmap->forget();
    QorBitmapPixelAcces* p = wrapper.createPixelAccess();
    ASSERT_NE(p, nullptr);

    EXPECT_TRUE(p->setPosition(1, 1));
    EXPECT_FALSE(p->setPosition(2, 0));
    EXPECT_FALSE(p->setPosition(0, 2));

    ASSERT_TRUE(p->setPosition(1, 0));
    EXPECT_EQ(p->getX(), 1u);
    EXPECT_EQ(p->getY(), 0u);
    EXPECT_TRUE(p->nextPixel());
    EXPECT_EQ(p->getX(), 0u);
    EXPECT_EQ(p->getY(), 1u);
    EXPECT_TRUE(p->previousPixel());
    EXPECT_EQ(p->getX(), 1u);
    EXPECT_EQ(p->getY(), 0u);

    ASSERT_TRUE(p->setPosition(1, 1));
    EXPECT_FALSE(p->nextPixel());
    EXPECT_EQ(p->getX(), 1u);
    EXPECT_EQ(p->getY(), 1u);
    ASSERT_TRUE(p->setPosition(0, 0));
    EXPECT_FALSE(p->previousPixel());

    const unsigned char opaque[4] = {10, 200, 30, 255};
    ASSERT_TRUE(p->setPosition(0, 1));
    p->setColor(opaque);
    unsigned char back[4] = {};
    p->getColor(back);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(back[i], opaque[i]) << i;

    // Unlike the wrapper, the access object counts references, so one remember and one forget
    // leave it usable until the final forget.
    p->remember();
    p->forget();
    EXPECT_TRUE(p->setPosition(0, 0)); // alive after remember + forget
    p->forget();
}

TEST(SkinBitmaps, ThirteenHandlersBuiltAtLoadWithoutDecoding)
{
    // The ids are listed in the order of the SkinBitmaps table, so index i must match entry i.
    const int ids[] = {90001, 91001, 90014, 90015, 90029, 90032, 90063,
                       90064, 12140, 12175, 19910, 19925, 19928};
    for (int i = 0; i < SkinBitmapCount; ++i)
    {
        const int id = ids[i];
        QorBitmap* bitmap = findSkinBitmap(id);
        ASSERT_NE(bitmap, nullptr) << id;
        EXPECT_EQ(bitmap, SkinBitmaps[i].wrapper) << id;
        auto* cqor =
            dynamic_cast<CQorBitmap*>(static_cast<CQorBitmapWrapper*>(bitmap)->getCBitmap());
        ASSERT_NE(cqor, nullptr);
        EXPECT_EQ(cqor->getImageId(), id);
        // The snapshot is checked here, not the live flags, because earlier tests may already have
        // decoded these bitmaps.
        EXPECT_FALSE(SkinBitmapsAtStart::loaded[i]) << id;
    }
    EXPECT_EQ(SkinBitmapsAtStart::decodes, 0u); // nothing at all was decoded at load
    // 19916 has a wrapper of its own in the test above but no holder in the table.
    EXPECT_EQ(findSkinBitmap(19916), nullptr);
    EXPECT_EQ(findSkinBitmap(19910)->getWidth(), 778.0);
    EXPECT_EQ(findSkinBitmap(90063)->getHeight(), 120.0);
}

// A host may close an editor after the module's static objects, the holders
// among them, are gone: a control's reference keeps the bitmap until it goes.
TEST(SkinBitmaps, ABitmapAControlRemembersOutlivesItsHolder)
{
    // Here, unlike the standalone wrapper above, the wrapper outlives its deleted holder only
    // through the test's remember. The later forget then releases it, and with it the wrapper's
    // reference to the bitmap.
    auto* holder = new QorBitmapAutoReleaseHandler(19910);
    CQorBitmapWrapper* wrapper = holder->wrapper;
    VSTGUI::CBitmap* bitmap = wrapper->getCBitmap();
    bitmap->remember(); // watch the wrapper let go of it
    wrapper->remember();
    delete holder;
    EXPECT_EQ(wrapper->getWidth(), 778.0);
    EXPECT_EQ(bitmap->getNbReference(), 2);
    wrapper->forget(); // the last reference
    EXPECT_EQ(bitmap->getNbReference(), 1);
    bitmap->forget();
}

TEST(SkinBitmaps, DesignerCreditsResolveTheirPicturesThroughTheSkin)
{
    struct Case
    {
        int row;
        int imageId;
    } rows[] = {{0, 90014}, {1, 90063}, {2, 90029}, {3, 90064},
                {4, 90015}, {5, 90032}, {6, 90001}, {7, 91001}};
    // Rows 0 to 7 each name an image id and carry the very holder object that findSkinBitmap
    // returns for it.
    for (const Case& c : rows)
    {
        DesignerInfo info{};
        getDesignerInfo(c.row, &info);
        EXPECT_EQ(info.photoImageId, c.imageId) << c.row;
        EXPECT_EQ(info.photo, findSkinBitmap(c.imageId)) << c.row;
        EXPECT_NE(info.photo, nullptr) << c.row;
    }
}
