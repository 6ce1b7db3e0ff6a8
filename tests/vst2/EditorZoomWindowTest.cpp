// A zoom of the editor in a real X11 window under a private Xvfb. A host
// that ignores the plug-in's request for a new window size (answers 0), as
// many Linux VST 2.4 hosts do, gets its window resized by the plug-in, and
// the zoomed editor fills it. A host that takes the request (answers 1)
// sizes its window itself: the plug-in leaves it alone, since Ardour's GTK
// socket would take a change made there as a request of its own and keep
// its window's old width.

#include "PresetBarModel.h"
#include "QorVST24EditorWrapper.h"
#include "QorVST24EffectWrapper.h"
#include "QorViewWrapper.h"
#include "xtestdisplay.h"
#include "xvfbserver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <thread>
#include <vector>

namespace
{
using Brelvik::QorVST24EditorWrapper;
using Brelvik::QorVST24EffectWrapper;

struct SizeRequest
{
    VstInt32 width;
    VstIntPtr height;
};
std::vector<SizeRequest>& sizeRequests()
{
    static std::vector<SizeRequest> requests;
    return requests;
}

// What the host answers to a size request, about which it does nothing.
VstIntPtr sizeAnswer = 0;

VstIntPtr sizeRequestHost(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr value, void*,
                          float)
{
    if (opcode == audioMasterVersion) return kVstVersion;
    if (opcode != audioMasterSizeWindow) return 0;
    sizeRequests().push_back({index, value});
    return sizeAnswer;
}

bool geometryOf(XTestDisplay& display, xcb_window_t window, int& width, int& height)
{
    xcb_get_geometry_reply_t* reply = xcb_get_geometry_reply(
        display.connection(), xcb_get_geometry(display.connection(), window), nullptr);
    if (!reply) return false;
    width = reply->width;
    height = reply->height;
    std::free(reply);
    return true;
}

size_t coloursIn(const std::vector<uint32_t>& pixels)
{
    return std::set<uint32_t>(pixels.begin(), pixels.end()).size();
}

class EditorZoomWindowTest : public ::testing::TestWithParam<VstIntPtr>
{
};

TEST_P(EditorZoomWindowTest, TheHostsWindowTakesTheZoomFromTheHostOrFromThePlugIn)
{
    sizeAnswer = GetParam();
    const bool hostResizes = sizeAnswer != 0;
    XvfbServer server(1600, 900);
    if (!server.available()) GTEST_SKIP() << "no Xvfb: " << server.failure();
    ::setenv("DISPLAY", server.displayName().c_str(), 1);
    XTestDisplay display(server);
    ASSERT_TRUE(display.ok());

    auto* plugin = new QorVST24EffectWrapper(sizeRequestHost);
    AEffect* record = plugin->getAeffect();
    auto dispatch = [record](VstInt32 opcode, VstIntPtr value = 0, void* ptr = nullptr)
    { return record->dispatcher(record, opcode, 0, value, ptr, 0.0f); };
    dispatch(effOpen);
    dispatch(effMainsChanged, 1);

    ERect* rect = nullptr;
    ASSERT_EQ(dispatch(effEditGetRect, 0, &rect), 1);
    ASSERT_EQ(rect->right - rect->left, 778);
    ASSERT_EQ(rect->bottom - rect->top, 259);
    const xcb_window_t window = display.createHostWindow(778, 259);
    ASSERT_EQ(dispatch(effEditOpen, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(window))),
              1);
    for (int tick = 0; tick < 5; ++tick)
        dispatch(effEditIdle);

    auto* adapter = static_cast<QorVST24EditorWrapper*>(plugin->getEditor());
    ASSERT_NE(adapter->getView(), nullptr);
    // The zoom a user picks is the bar model's too: the bar's idle, a timer
    // that may come due on any idle call, takes the view back to the model's.
    plugin->getPresetBarModel()->zoomPercent = 150;
    sizeRequests().clear();
    adapter->getView()->setZoom(1.5);
    ASSERT_EQ(sizeRequests().size(), 1u) << "the host was asked";
    EXPECT_EQ(sizeRequests()[0].width, 1167);
    EXPECT_EQ(sizeRequests()[0].height, 388);

    int width = 0, height = 0;
    if (hostResizes)
    {
        display.sync();
        ASSERT_TRUE(geometryOf(display, window, width, height));
        EXPECT_EQ(width, 778) << "the host's window is the host's to size";
        EXPECT_EQ(height, 259);
    }
    else
    {
        // The editor paints the area that the zoom added, on idle calls.
        std::vector<uint32_t> added;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline)
        {
            dispatch(effEditIdle);
            display.sync();
            if (geometryOf(display, window, width, height) && width == 1167 && height == 388)
            {
                added = display.screenshot(window, 778, 0, 1167 - 778, 388);
                if (coloursIn(added) >= 16) break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_EQ(width, 1167);
        EXPECT_EQ(height, 388);
        EXPECT_GE(coloursIn(added), 16u) << "the zoomed editor fills the host's window";
    }
    ERect* zoomed = nullptr;
    ASSERT_EQ(dispatch(effEditGetRect, 0, &zoomed), 1);
    EXPECT_EQ(zoomed->right, 1167);
    EXPECT_EQ(zoomed->bottom, 388);

    dispatch(effEditClose);
    dispatch(effClose);
}

INSTANTIATE_TEST_SUITE_P(HostAnswers, EditorZoomWindowTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<VstIntPtr>& info)
                         { return info.param ? "TakesTheRequest" : "IgnoresTheRequest"; });

} // namespace
