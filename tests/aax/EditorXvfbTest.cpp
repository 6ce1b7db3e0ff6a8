// The bundle's editor in a real X window: our AAX host hands the GUI object
// a view container whose native pointer is an X window on a private Xvfb,
// drives it with its GUI timer only (an AAX host offers no run loop) and
// reads the painted pixels back from the server. Skips without Xvfb.

#include "AaxTestSupport.h"
#include "HostViewContainer.h"
#include "xdisplaytest.h"

#include "AAX_IEffectGUI.h"

#include <chrono>
#include <functional>
#include <thread>

namespace AaxTestHost
{
namespace
{
class AaxEditorOnX : public XDisplayTest
{
protected:
    static void SetUpTestSuite() { server() = std::make_unique<XvfbServer>(1280, 800); }

    void SetUp() override
    {
        XDisplayTest::SetUp();
        if (setUpFailed()) return;
        if (!bundle().collection()) GTEST_SKIP() << "the AAX bundle could not be loaded";
        create = reinterpret_cast<AAX_CCreateEffectGUIProc>(
            bundle().effect()->GetProcPtr(kAAX_ProcPtrID_Create_EffectGUI));
        if (!create) GTEST_SKIP() << "the bundle was built without the product editor";
        hostWindow = display->createHostWindow(1200, 400);
    }

    // The host's GUI timer, every 30 ms or so, until done or 20 s passed.
    bool timerUntil(AAX_IEffectGUI& gui, const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done())
        {
            if (std::chrono::steady_clock::now() >= end) return false;
            gui.TimerWakeup();
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        return true;
    }

    size_t colours(int x, int y, int width, int height)
    {
        return display->distinctColours(hostWindow, x, y, width, height);
    }

    xcb_window_t editorWindow()
    {
        return display->firstChild(hostWindow);
    }

    AAX_CCreateEffectGUIProc create = nullptr;
    xcb_window_t hostWindow = 0;
};
} // namespace

TEST_F(AaxEditorOnX, OpensInTheHostsWindowAndPaintsFromTheGuiTimer)
{
    Instance instance(bundle(), kStereo);
    ASSERT_TRUE(instance.ok());
    AAX_IEffectGUI* gui = create();
    ASSERT_EQ(gui->Initialize(&instance, instance.parameters), AAX_SUCCESS);
    HostViewContainer container(hostWindow);
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        ASSERT_EQ(gui->SetViewContainer(&container), AAX_SUCCESS);
        // The editor's own window sits in the host's.
        ASSERT_NE(editorWindow(), 0u);
        // Bar and analyzer panel are painted: many colours in each.
        ASSERT_TRUE(timerUntil(*gui, [&] { return colours(0, 28, 778, 231) > 16; }));
        EXPECT_GT(colours(0, 0, 778, 28), 4u);
        gui->SetViewContainer(nullptr);
        // Its window goes with it (the server hears of it on the plug-in's connection).
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (editorWindow() != 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(editorWindow(), 0u);
    }
    gui->Uninitialize();
    delete gui;
}
} // namespace AaxTestHost
