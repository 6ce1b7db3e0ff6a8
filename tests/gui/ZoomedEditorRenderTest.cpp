// The whole editor window (preset bar above the analyzer panel) with live meters, drawn at
// 70 %, 100 %, 125 %, 150 %, 175 % and 200 % zoom. The pictures are left in the build tree
// (editor-zoom-70.png and so on) for a person to compare; the checks here only make sure each
// zoom draws the window it asks for, with the skin and the meters in place.
#include "PackedBandMeter.h"
#include "ParameterTable.h"

#include "OffscreenWindows.h"
#include "WholeEditor.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace VSTGUI;

namespace
{
bool isOrange(std::uint32_t p)
{
    const int r = p >> 16 & 0xff, g = p >> 8 & 0xff, b = p & 0xff;
    return r > 120 && r > g + 30 && g > b + 30;
}
} // namespace

TEST(ZoomedEditorRender, EachZoomDrawsTheWholeWindowWithItsMeters)
{
    qortest::OffscreenWindows windows;
    for (int percent : {70, 100, 125, 150, 175, 200})
    {
        SCOPED_TRACE(percent);
        auto* editor = new WholeEditor;
        ASSERT_TRUE(editor->open(nullptr));
        OffscreenPlatformFrame* window = qortest::OffscreenWindows::last();
        ASSERT_NE(window, nullptr);
        for (int index : {0, 1, 2, 3, 4, 5, 9})
            editor->parameterChanged(index, getParameterDefault(index));
        editor->parameterChanged(kParamActivity, 1.0);
        for (int band = 0; band < 32; ++band)
        {
            const double level = std::pow(10.0, (-14.0 - 10.0 * std::sin(band * 0.4)) / 20.0);
            editor->parameterChanged(kParamFirstBandMeter + band, packBandMeter(level, level * 0.5));
        }
        const double zoom = percent / 100.0;
        editor->setZoom(zoom);
        editor->idle();
        window->paintAll();

        CRect size;
        window->getSize(size);
        EXPECT_EQ(size.getWidth(), std::floor(778 * zoom));
        EXPECT_EQ(size.getHeight(), std::floor(259 * zoom));
        int orange = 0;
        for (int x = int(110 * zoom); x < int(670 * zoom); ++x)
            orange += isOrange(window->pixel(x, int(200 * zoom)));
        EXPECT_GT(orange, 100 * zoom);
        const std::string path =
            std::string(QOR_PREVIEW_DIR) + "/editor-zoom-" + std::to_string(percent) + ".png";
        EXPECT_EQ(cairo_surface_write_to_png(window->getSurface(), path.c_str()),
                  CAIRO_STATUS_SUCCESS);
        editor->close();
        editor->release();
    }
}
