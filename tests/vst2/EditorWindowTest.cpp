// The deliverable's editor in a real X11 window under a private Xvfb, driven
// only as a VST 2.4 host drives it on Linux: the rectangle, open on the
// host's window, idle calls (which also run the editor's timer and window
// events), close. The painted window is kept as a picture in the build tree.

#include "HostSignals.h"
#include "Vst2Host.h"
#include "xtestdisplay.h"
#include "xvfbserver.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <set>
#include <thread>

#ifndef QOR_VST2_PICTURE_DIR
#error "QOR_VST2_PICTURE_DIR must name where the editor's picture goes"
#endif

namespace QorVst2Test
{
namespace
{

void savePicture(const std::vector<uint32_t>& pixels, int width, int height, const char* name)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    auto* rows = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            reinterpret_cast<uint32_t*>(rows + y * stride)[x] = pixels[y * width + x];
    cairo_surface_mark_dirty(surface);
    cairo_surface_write_to_png(surface, (std::string(QOR_VST2_PICTURE_DIR) + "/" + name).c_str());
    cairo_surface_destroy(surface);
}

TEST(EditorWindowTest, TheEditorPaintsIntoTheHostsWindowOnIdleCalls)
{
    XvfbServer server(1400, 800);
    if (!server.available()) GTEST_SKIP() << "no Xvfb: " << server.failure();
    ::setenv("DISPLAY", server.displayName().c_str(), 1);
    XTestDisplay display(server);
    ASSERT_TRUE(display.ok());
    host().reset();
    ASSERT_NE(module().entry(), nullptr) << moduleError();

    auto instance = openInstance();
    ASSERT_TRUE(instance);
    ERect* rect = nullptr;
    ASSERT_EQ(instance->dispatch(effEditGetRect, 0, 0, &rect), 1);
    const int width = rect->right - rect->left;
    const int height = rect->bottom - rect->top;
    ASSERT_EQ(width, 778);
    ASSERT_EQ(height, 259);

    const xcb_window_t window = display.createHostWindow(width, height);
    display.sync();
    // On Linux the host hands over its X11 window id in place of a pointer.
    ASSERT_EQ(instance->dispatch(effEditOpen, 0, 0,
                                 reinterpret_cast<void*>(static_cast<uintptr_t>(window))),
              1);
    // What the editor sent reaches the server in its own time: the idle calls
    // go on until the window shows it, or the deadline ends a failing test.
    std::vector<uint32_t> quiet;
    const auto idleUntil = [&](int atLeast, const std::function<void()>& beforeIdle,
                               const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int tick = 1;; ++tick)
        {
            if (beforeIdle) beforeIdle();
            instance->dispatch(effEditIdle);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            display.sync();
            if (tick >= atLeast && (done() || std::chrono::steady_clock::now() >= end)) return;
        }
    };
    idleUntil(15, nullptr,
              [&]
              {
                  quiet = display.screenshot(window, 0, 0, width, height);
                  return std::set<uint32_t>(quiet.begin(), quiet.end()).size() >= 16;
              });
    ASSERT_EQ(quiet.size(), static_cast<size_t>(width * height));
    EXPECT_GE(std::set<uint32_t>(quiet.begin(), quiet.end()).size(), 16u)
        << "the editor painted the host's window";

    // A 1 kHz sine runs through the plug-in; its meters reach the display on
    // the idle calls.
    QorTestHost::SignalGenerator sine;
    ASSERT_TRUE(sine.configure("sine:1000", 48000.0, 0.5));
    StereoBlock<float> block(512);
    std::vector<uint32_t> pixels;
    size_t changed = 0;
    const auto twoBlocks = [&]
    {
        for (int b = 0; b < 2; ++b)
        {
            for (int i = 0; i < 512; ++i)
                block.inLeft[i] = block.inRight[i] = static_cast<float>(sine.next());
            instance->process(block.in, block.out, 512);
        }
    };
    const auto sineShows = [&]
    {
        pixels = display.screenshot(window, 0, 0, width, height);
        changed = 0;
        for (size_t i = 0; i < pixels.size() && i < quiet.size(); ++i)
            changed += pixels[i] != quiet[i];
        return changed > 2000;
    };
    idleUntil(60, twoBlocks, sineShows);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(width * height));
    savePicture(pixels, width, height, "vst2-editor.png");
    EXPECT_GT(changed, 2000u) << "the meters of the sine show in the display";

    instance->dispatch(effEditClose);
    instance->dispatch(effEditIdle);
    // Opened again on the same window, it paints again.
    ASSERT_EQ(instance->dispatch(effEditOpen, 0, 0,
                                 reinterpret_cast<void*>(static_cast<uintptr_t>(window))),
              1);
    for (int tick = 0; tick < 10; ++tick)
        instance->dispatch(effEditIdle);
    instance->dispatch(effEditClose);
    instance->close();
}

} // namespace
} // namespace QorVst2Test
