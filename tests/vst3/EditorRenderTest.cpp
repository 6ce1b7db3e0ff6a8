// The whole VST3 editor, preset bar above the analyzer panel, as a host shows
// it: made by the controller, attached through IPlugView on an offscreen
// window, fed the meters of pink noise through the host's output path, then
// painted into PNG files next to the test binary (at zoom 1 and 1.5).

#include "AcceptingPlugFrame.h"
#include "DefaultZoomKept.h"
#include "HostInstance.h"
#include "OffscreenWindows.h"
#include "PresetBarModel.h"
#include "QorVST3EditorWrapper.h"
#include "Vst3TestSupport.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

extern "C" Steinberg::IPluginFactory* GetPluginFactory();

namespace QorTestHost
{
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// Distinct colours in a rectangle of the window: a drawn area has many, an
// empty one a single background colour.
size_t colourCount(VSTGUI::OffscreenPlatformFrame* window, int left, int top, int right, int bottom)
{
    std::set<uint32_t> colours;
    for (int y = top; y < bottom; y += 2)
        for (int x = left; x < right; x += 2)
            colours.insert(window->pixel(x, y));
    return colours.size();
}

void paintTo(Brelvik::QorVST3EditorWrapper* editor, VSTGUI::OffscreenPlatformFrame* window,
             const char* name)
{
    for (int tick = 0; tick < 4; ++tick)
    {
        editor->idle();
        editor->getFrame()->idle();
    }
    window->paintAll();
    const std::string path = std::string(QOR_PREVIEW_DIR) + "/" + name;
    EXPECT_EQ(cairo_surface_write_to_png(window->getSurface(), path.c_str()), CAIRO_STATUS_SUCCESS);
}
} // namespace

TEST(EditorRender, WholeEditorWithLiveMetersAtTwoZooms)
{
    const DefaultZoomKept kept;
    qortest::OffscreenWindows windows;

    HostInstance instance;
    std::string error;
    ASSERT_TRUE(instance.create(GetPluginFactory(), error)) << error;
    ASSERT_TRUE(instance.start(48000.0, 512));
    IPlugView* view = instance.controller->createView(ViewType::kEditor);
    ASSERT_NE(view, nullptr);
    AcceptingPlugFrame plugFrame;
    view->setFrame(&plugFrame);
    static int parent;
    ASSERT_EQ(view->attached(&parent, kPlatformTypeX11EmbedWindowID), kResultOk);
    auto* editor = dynamic_cast<Brelvik::QorVST3EditorWrapper*>(view);
    ASSERT_NE(editor, nullptr);
    VSTGUI::OffscreenPlatformFrame* window = qortest::OffscreenWindows::last();
    ASSERT_NE(window, nullptr);

    runSignal(instance, "pink", 48000.0, 1.5);
    paintTo(editor, window, "vst3-editor.png");
    ASSERT_EQ(cairo_image_surface_get_width(window->getSurface()), 778);
    ASSERT_EQ(cairo_image_surface_get_height(window->getSurface()), 259);
    EXPECT_GT(colourCount(window, 0, 0, 778, 28), 4u) << "preset bar";
    EXPECT_GT(colourCount(window, 0, 28, 778, 259), 16u) << "analyzer panel";

    // As the zoom menu does: the instance's model keeps it, the bar applies it.
    editor->getPresetBarModel()->setZoom(1.5);
    runSignal(instance, "pink", 48000.0, 0.2);
    paintTo(editor, window, "vst3-editor-150.png");
    EXPECT_EQ(cairo_image_surface_get_width(window->getSurface()), 1167);
    EXPECT_EQ(cairo_image_surface_get_height(window->getSurface()), 388);

    EXPECT_EQ(view->removed(), kResultOk);
    view->release();
    instance.destroy();
}
} // namespace QorTestHost
