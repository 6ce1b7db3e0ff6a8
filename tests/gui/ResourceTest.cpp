#include "CQorFontWrapper.h"
#include "SkinColors.h"
#include "SkinFonts.h"
#include "SkinSettings.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(SkinFonts, NamesAndSizes)
{
    struct Case
    {
        QorFont* font;
        const char* name;
        double size;
    } cases[] = {
        {SkinFontEditorLarge, "Arial", 22}, {SkinFontEditor, "Arial", 12},
        {SkinFontLabel, "Arial", 12},       {SkinFontSmall, "Arial", 10},
        {SkinFontBar, "Arial", 14},         {SkinFontInfo, "Arial", 10},
        {SkinFontInitials, "Comic Sans MS", 32},
    };
    for (const Case& c : cases)
    {
        EXPECT_STREQ(c.font->getName(), c.name);
        EXPECT_EQ(c.font->getSize(), c.size);
    }
    EXPECT_NE(SkinFontEditor, SkinFontLabel);
    EXPECT_NE(SkinFontSmall, SkinFontInfo);
}

TEST(FontWrapper, EmptyWithoutANameAndCountedOtherwise)
{
    Brelvik::CQorFontWrapper empty(nullptr, 12, 0);
    EXPECT_EQ(empty.getName(), nullptr);
    EXPECT_EQ(empty.getSize(), 0.0);
    EXPECT_EQ(empty.getFontDesc(), nullptr);

    auto* font = new Brelvik::CQorFontWrapper("Arial", 9, 2);
    EXPECT_EQ(font->getFontDesc()->getStyle(), 2);
    font->remember();
    font->forget();
    EXPECT_STREQ(font->getName(), "Arial"); // still alive
    EXPECT_EQ(font->getFontDesc()->getNbReference(), 1);
    font->forget(); // deleted; the sanitizer tree checks it
}

TEST(SkinColors, BytesAndRepeatedChannels)
{
    struct Case
    {
        const SkinColor& color;
        int value;
    } cases[] = {{SkinColorGrey, 0xb8}, {SkinColorLightGrey, 0xdb}, {SkinColorNearWhite, 0xfa}};
    for (const Case& c : cases)
    {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&c.color);
        const int expected[7] = {c.value, c.value, c.value, 0xff, c.value, c.value, c.value};
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(bytes[i], expected[i]) << i;
    }
}

TEST(SkinSettings, HintsAreOnOnlyForExactlyOne)
{
    EXPECT_EQ(hintsSettingFromStored(1.0), 1);
    EXPECT_EQ(hintsSettingFromStored(0.5), 0);
    EXPECT_EQ(hintsSettingFromStored(0.999), 0);
    EXPECT_EQ(hintsSettingFromStored(0.0), 0);
}

TEST(SkinSettings, ZoomPercentFromStoredFactor)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double stored;
        int percent;
    } cases[] = {{0.1, 100},   {0.0, 100},  {0.001, 100}, {0.05, 70}, {0.07, 70},
                 {0.125, 125}, {0.25, 250}, {0.4, 400},   {0.5, 400}, {1.0, 400},
                 {0.0733, 73}, {-1.0, 100}, {nan, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(zoomPercentFromStored(c.stored), c.percent) << c.stored;
}
