#include "CQorFontWrapper.h"
#include "OffscreenWindows.h"
#include "PresetBarTag.h"
#include "QorTextControls.h"
#include "SkinColors.h"
#include "SkinFonts.h"
#include "WholeEditor.h"

#include <gtest/gtest.h>

TEST(SkinFonts, NamesAndSizes)
{
    struct Case
    {
        QorFont* font;
        const char* name;
        double size;
    } cases[] = {
        {SkinFontEditorLarge, "Arial", 22},
        {SkinFontEditor, "Arial", 12},
        {SkinFontLabel, "Arial", 12},
        {SkinFontSmall, "Arial", 10},
        {SkinFontBar, "Arial", 14},
        {SkinFontInfo, "Arial", 10},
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

// A host may have an open editor paint after the module's static objects have
// given back the skin fonts' own references (from its exit handler). The
// settings panel draws its info line with a font no control holds.
TEST(SkinFonts, AnOpenEditorDrawsWithThemAfterTheModuleGaveBackItsOwn)
{
    qortest::OffscreenWindows windows;
    auto* editor = new WholeEditor;
    ASSERT_TRUE(editor->open(nullptr));
    static_cast<QorPresetBarEditor*>(editor)->controlValueChanged(PresetBarTag::ConfigMenu, 1.0);
    forgetSkinFonts();
    qortest::OffscreenWindows::last()->paintAll();
    editor->close();
    rememberSkinFonts(); // the module's own again, for the tests after this one
    editor->release();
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

TEST(FontWrapper, FontReplacedOnZoomHoldsExactlyOneReference)
{
    auto* skin = static_cast<Brelvik::CQorFontWrapper*>(SkinFontLabel);
    const int skinReferences = skin->getFontDesc()->getNbReference();
    {
        QorLabelLook look; // starts on the skin font
        for (double factor : {2.0, 1.5, 1.5})
        {
            ASSERT_TRUE(look.zoomFont(factor));
            auto* zoomed = static_cast<Brelvik::CQorFontWrapper*>(look.font);
            ASSERT_NE(zoomed, SkinFontLabel);
            EXPECT_EQ(zoomed->getSize(), 12 * factor); // from the first font, never compounded
            EXPECT_EQ(zoomed->getFontDesc()->getNbReference(), 1) << factor;
        }
        // The skin font is kept once, as the base of later zooms.
        EXPECT_EQ(skin->getFontDesc()->getNbReference(), skinReferences + 1);
    }
    EXPECT_EQ(skin->getFontDesc()->getNbReference(), skinReferences);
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
