#include "CQorFontWrapper.h"
#include "OffscreenWindows.h"
#include "PresetBarTag.h"
#include "QorTextControls.h"
#include "SkinColors.h"
#include "SkinFonts.h"
#include "WholeEditor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
std::vector<QorFont*> skinFonts()
{
    return {SkinFontEditorLarge, SkinFontEditor, SkinFontLabel,   SkinFontSmall,
            SkinFontBar,         SkinFontInfo,   SkinFontInitials};
}

int references(QorFont* font)
{
    return static_cast<Brelvik::CQorFontWrapper*>(font)->getFontDesc()->getNbReference();
}

std::vector<uint32_t> pixelsOf(const VSTGUI::OffscreenPlatformFrame* window)
{
    VSTGUI::CRect size;
    window->getSize(size);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < static_cast<int>(size.getHeight()); ++y)
        for (int x = 0; x < static_cast<int>(size.getWidth()); ++x)
            pixels.push_back(window->pixel(x, y));
    return pixels;
}
} // namespace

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
    auto* bar = static_cast<QorPresetBarEditor*>(editor);
    bar->controlValueChanged(PresetBarTag::ConfigMenu, 1.0);
    ASSERT_TRUE(bar->isConfigPanelOpen());
    VSTGUI::OffscreenPlatformFrame* window = qortest::OffscreenWindows::last();
    ASSERT_NE(window, nullptr);
    window->paintAll();
    const std::vector<uint32_t> drawn = pixelsOf(window);

    // The editor holds each skin font beside the module, so each outlives
    // the module's forget.
    const std::vector<QorFont*> fonts = skinFonts();
    std::vector<int> held;
    for (QorFont* font : fonts)
    {
        held.push_back(references(font));
        ASSERT_GE(held.back(), 2) << font->getName() << " " << font->getSize();
    }
    forgetSkinFonts();
    for (size_t i = 0; i < fonts.size(); ++i)
        EXPECT_EQ(references(fonts[i]), held[i] - 1);
    window->paintAll();
    EXPECT_EQ(pixelsOf(window), drawn) << "the editor draws as it did with the module's fonts";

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
