// The preset bar drawn by its own controls into a picture, and a few pixels
// checked: the name box, the hover background and the grip.

#include "PixelCanvas.h"
#include "PresetBarButtons.h"
#include "PresetBarFakeBar.h"
#include "PresetBarTag.h"
#include "PresetBarZoomMenu.h"
#include "QorDrawContext_VSTGUI.h"

#include <gtest/gtest.h>

#include <string>

using namespace barfakes;

namespace
{
void fill(PixelCanvas& canvas, int r, int g, int b)
{
    cairo_set_source_rgb(canvas.cr, r / 255.0, g / 255.0, b / 255.0);
    cairo_paint(canvas.cr);
}

void drawControl(PixelCanvas& canvas, QorBaseControl* control)
{
    Brelvik::QorDrawContext_VSTGUI context;
    context.setCurrentContext(canvas.context);
    control->draw(&context);
}

std::string previewPath(const char* name)
{
    return std::string(QOR_PREVIEW_DIR) + "/" + name;
}
} // namespace

TEST(PresetBarRender, TheBarDrawsItsControls)
{
    FakeEngine engine;
    FakeBar bar(&engine);
    bar.open(778, 231);
    bar.getNameBox()->setName("Default");
    // Some looks worth seeing: a hovered button, the hovered left arrow.
    bar.getCopyButton()->onMouseEntered(QorPoint{460, 14}, 0);
    bar.getNudge()->onMouseEntered(QorPoint{80, 13}, 0);

    PixelCanvas canvas(778, 28);
    fill(canvas, 30, 30, 30);
    for (QorBaseControl* control : bar.fake(bar.getBarContainer())->controls)
        drawControl(canvas, control);
    ASSERT_EQ(cairo_surface_write_to_png(canvas.surface, previewPath("preset-bar.png").c_str()),
              CAIRO_STATUS_SUCCESS);

    // The name box is light grey between its text and its triangle.
    const Rgba8 box = canvas.at(140, 13);
    EXPECT_EQ(box.r, 223);
    EXPECT_EQ(box.g, 223);
    // The hovered "Copy" has its soft background, the plain "Paste" none.
    EXPECT_GT(canvas.at(440, 6).r, 40);
    EXPECT_EQ(canvas.at(500, 6).r, 30);
    // The settings button's middle line.
    EXPECT_GT(canvas.at(778 - 14, 13).r, 100);

    PixelCanvas grip(20, 20);
    fill(grip, 30, 30, 30);
    PresetBarScaleCornerControl corner(QorRect{0, 0, 20, 20});
    drawControl(grip, &corner);
    EXPECT_LT(grip.at(2, 2).r, 35);   // above the diagonal: nothing
    EXPECT_GT(grip.at(17, 17).r, 60); // the hatching
    cairo_surface_write_to_png(grip.surface, previewPath("preset-bar-grip.png").c_str());

    PixelCanvas list(120, 240);
    fill(list, 60, 60, 60);
    QorCustomizableOptionMenu* menu = bar.getZoomMenuHandler()->getMenu();
    menu->setValue(0.2); // "100%" selected
    drawControl(list, menu);
    cairo_surface_write_to_png(list.surface, previewPath("preset-bar-zoom-menu.png").c_str());
    EXPECT_LT(list.at(60, 2).r, 60); // the list's dark fill
}

// The triangle at the name box's right end points down while the browser is
// closed and up while it is open, from the first frame of a fresh bar on.
TEST(PresetBarRender, TheNameBoxTriangleShowsTheBrowserStateFromTheFirstFrame)
{
    FakeEngine engine;
    FakeBar bar(&engine);
    bar.open(778, 231);
    PresetBarNameControl* nameBox = bar.getNameBox();
    ASSERT_NE(nameBox, nullptr);
    const QorRect& r = nameBox->getViewSize();
    // Pixels that only the down or only the up triangle covers.
    const int x = static_cast<int>(r.right) - 13;
    const int downOnlyY = static_cast<int>(r.top) + 8;
    const int upOnlyY = static_cast<int>(r.top) + 11;
    auto pointsDown = [&]
    {
        PixelCanvas canvas(778, 28);
        fill(canvas, 30, 30, 30);
        drawControl(canvas, nameBox);
        const bool down = canvas.at(x, downOnlyY).r < 60 && canvas.at(x, upOnlyY).r > 200;
        const bool up = canvas.at(x, upOnlyY).r < 60 && canvas.at(x, downOnlyY).r > 200;
        EXPECT_NE(down, up) << "one triangle, clearly drawn";
        return down;
    };

    EXPECT_TRUE(pointsDown()) << "fresh bar, browser closed";
    bar.controlValueChanged(PresetBarTag::PresetName, 1.0);
    ASSERT_TRUE(bar.isBrowserOpen());
    EXPECT_FALSE(pointsDown());
    bar.controlValueChanged(PresetBarTag::PresetName, 1.0);
    ASSERT_FALSE(bar.isBrowserOpen());
    EXPECT_TRUE(pointsDown());

    // A bar opened again over a closed browser starts closed too.
    bar.open(778, 231);
    nameBox = bar.getNameBox();
    ASSERT_NE(nameBox, nullptr);
    EXPECT_TRUE(pointsDown());
}
