/*
 * Tests text handling in the font layer. It checks which family a skin font name maps to and which
 * family Pango really loads for it, that a font description works without a platform font until
 * one is needed, and that string widths do not change with the context's scale factor. It also
 * checks how drawn strings are aligned and placed on the baseline, how invalid UTF-8 is handled,
 * and what happens with no font. The drawing tests paint black text into an offscreen context and
 * find the painted pixels with inkBounds, then compare those bounds with the target rectangle or
 * point.
 */
#include "testsupport.h"
#include "vstgui/platformfont.h"

#include <gtest/gtest.h>

using namespace VSTGUI;
using qortest::inkBounds;

namespace
{

// Returns the family of the face Pango actually loads for a skin font name, not the name that was
// asked for. It returns an empty string when the description has no platform font or Pango loads
// nothing.
std::string resolvedFamily(const char* name)
{
    CFontDesc font(name, 20);
    const PlatformFont* pf = font.getPlatformFont();
    // Without a platform font there is no Pango description to load.
    if (!pf) return {};
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(map);
    // Loading through the default cairo font map runs the same fallback as drawing, so the face's
    // family shows where a name really lands.
    PangoFont* f = pango_font_map_load_font(map, context, pf->description);
    std::string family;
    if (f)
    {
        // pango_font_describe returns a new description owned by the caller, so it is freed once
        // its family has been copied into the std::string.
        PangoFontDescription* d = pango_font_describe(f);
        family = pango_font_description_get_family(d);
        pango_font_description_free(d);
        g_object_unref(f);
    }
    g_object_unref(context);
    return family;
}

} // namespace

TEST(Text, SkinFontNamesResolveToTheirMetricTwins)
{
    EXPECT_STREQ(mapFontFamily("Arial"), "Liberation Sans");
    EXPECT_STREQ(mapFontFamily("Comic Sans MS"), "Comic Neue");
    // A name with no twin in the map passes through unchanged.
    EXPECT_STREQ(mapFontFamily("Verdana"), "Verdana");
    // The second pair of checks confirms that the mapped family is installed and chosen, not only
    // named.
    EXPECT_EQ(resolvedFamily("Arial"), "Liberation Sans");
    EXPECT_EQ(resolvedFamily("Comic Sans MS"), "Comic Neue");
}

TEST(Text, FontDescriptionsNeedNoPlatformUntilUsed)
{
    CFontDesc font("Arial", 14, kBoldFace);
    EXPECT_EQ(font.getName(), "Arial");
    EXPECT_EQ(font.getSize(), 14.);
    EXPECT_EQ(font.getStyle(), kBoldFace);
    CFontDesc empty;
    // A default-constructed description has no name, so no platform font is ever made for it.
    EXPECT_EQ(empty.getPlatformFont(), nullptr);
    // Measuring without a platform font gives -1, not 0, so callers can tell "no font" from "empty
    // text".
    EXPECT_EQ(measureStringWidth(&empty, "abc"), -1.);
    // An empty string measures 0 even though the font is valid.
    EXPECT_EQ(measureStringWidth(&font, ""), 0.);
    const CCoord bold = measureStringWidth(&font, "Spectrum");
    // Measuring again after setStyle must use the new style; the bold width stays strictly larger
    // than the normal one.
    font.setStyle(kNormalFace);
    EXPECT_GT(bold, measureStringWidth(&font, "Spectrum"));
}

TEST(Text, WidthDoesNotDependOnZoom)
{
    CFontDesc font("Arial", 12);
    // The same font and string go to a context at scale 1 and one at scale 4. The widths must be
    // exactly equal, so widths are in user units and not device pixels.
    auto c1 = COffscreenContext::create(nullptr, 100, 20, 1.);
    auto c4 = COffscreenContext::create(nullptr, 100, 20, 4.);
    c1->setFont(&font);
    c4->setFont(&font);
    const CCoord w = c1->getStringWidth("0 dB Ref");
    EXPECT_GT(w, 30.);
    EXPECT_DOUBLE_EQ(w, c4->getStringWidth("0 dB Ref"));
    // Arial's metric twin: "W" at 100 px is 94.4 px wide in both.
    CFontDesc big("Arial", 100);
    EXPECT_NEAR(measureStringWidth(&big, "W"), 94.4, 0.6);
}

TEST(Text, StringsAlignInTheirRectangleAndSitOnTheBaseline)
{
    CFontDesc font("Arial", 20);
    const CRect box(0, 0, 200, 40);
    CRect ink[3];
    // One fresh 200x40 context per alignment keeps ink from one case out of the next.
    const CHoriTxtAlign aligns[3] = {kLeftText, kCenterText, kRightText};
    for (int i = 0; i < 3; ++i)
    {
        auto c = COffscreenContext::create(nullptr, 200, 40);
        c->setFont(&font);
        c->setFontColor(kBlackCColor);
        c->drawString("HH", box, aligns[i]);
        ink[i] = inkBounds(c->getBitmap(), 100);
        ASSERT_FALSE(ink[i].isEmpty());
    }
    // Left and right alignment may leave up to 3 px for the glyphs' side bearings.
    EXPECT_LE(ink[0].left, 3.);
    EXPECT_GE(ink[2].right, 197.);
    // The box's centre is (100, 20), and centred text must land within 1.5 px of it on both axes.
    EXPECT_NEAR(ink[1].getCenter().x, 100., 1.5);
    // Capitals are centred vertically by their cap height.
    EXPECT_NEAR(ink[1].getCenter().y, 20., 1.5);

    // Any other alignment value centres.
    auto c = COffscreenContext::create(nullptr, 200, 40);
    c->setFont(&font);
    c->setFontColor(kBlackCColor);
    // 7 is not one of the three named alignments, so the ink must match the centred run exactly.
    c->drawString("HH", box, static_cast<CHoriTxtAlign>(7));
    EXPECT_EQ(inkBounds(c->getBitmap(), 100), ink[1]);

    auto b = COffscreenContext::create(nullptr, 100, 40);
    b->setFont(&font);
    b->setFontColor(kBlackCColor);
    // Drawing at a point puts the baseline at y 30. The H has no descender, so its ink ends at
    // about 30. Its left edge sits a little right of x 10 because of the glyph's side bearing.
    b->drawString("H", CPoint(10, 30));
    const CRect h = inkBounds(b->getBitmap(), 100);
    EXPECT_NEAR(h.bottom, 30., 1.);
    EXPECT_NEAR(h.left, 11.5, 1.5);
}

TEST(Text, InvalidUtf8StillDrawsTheValidPart)
{
    CFontDesc font("Arial", 20);
    auto c = COffscreenContext::create(nullptr, 200, 40);
    c->setFont(&font);
    c->setFontColor(kBlackCColor);
    // The string holds two bytes that are not valid UTF-8 between valid words.
    c->drawString("Bad \xFF\xFE bytes", CPoint(2, 30));
    const CRect ink = inkBounds(c->getBitmap(), 100);
    // Without sanitising cairo draws nothing at all.
    EXPECT_GT(ink.getWidth(), 80.);
    // The invalid bytes take width of their own, so they are replaced with something drawn and not
    // simply dropped.
    EXPECT_GT(c->getStringWidth("Bad \xFF\xFE bytes"), c->getStringWidth("Bad  bytes"));
}

TEST(Text, NoFontMeansNoText)
{
    auto c = COffscreenContext::create(nullptr, 50, 20);
    // With no font set, width is -1, as for an empty font description.
    EXPECT_EQ(c->getStringWidth("abc"), -1.);
    c->setFontColor(kBlackCColor);
    // Drawing with no font is a no-op: no pixels change.
    c->drawString("abc", CPoint(2, 15));
    EXPECT_TRUE(inkBounds(c->getBitmap()).isEmpty());
}
