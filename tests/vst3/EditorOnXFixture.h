#pragma once
// The deliverable's editor in a real X window of our test host: the bundle loaded as a host
// loads it, the view attached to a host window on a private Xvfb with the host's run loop.

#include "Vst3TestSupport.h"
#include "testrunloop.h"
#include "xdisplaytest.h"

#include "base/source/fobject.h"
#include "pluginterfaces/gui/iplugview.h"

#include <functional>
#include <set>
#include <vector>

namespace QorTestHost
{
using namespace Steinberg;
using namespace Steinberg::Vst;

// A host's plug frame with its run loop: sizes the view when asked and serves
// the registered connections and timers when the test turns the loop.
class HostPlugFrame : public FObject, public IPlugFrame, public TestRunLoop
{
public:
    std::vector<ViewRect> resizes;

    tresult PLUGIN_API resizeView(IPlugView* view, ViewRect* newSize) override
    {
        resizes.push_back(*newSize);
        ViewRect r = *newSize;
        view->checkSizeConstraint(&r);
        return view->onSize(&r) == kResultOk ? kResultOk : kResultFalse;
    }

    void turn() { TestRunLoop::turn(30); }
    bool turnUntil(const std::function<bool()>& done) { return TestRunLoop::turnUntil(done, 30); }

    OBJ_METHODS(HostPlugFrame, FObject)
    DEFINE_INTERFACES
    DEF_INTERFACE(IPlugFrame)
    DEF_INTERFACE(Linux::IRunLoop)
    END_DEFINE_INTERFACES(FObject)
    REFCOUNT_METHODS(FObject)
};

class EditorOnX : public XDisplayTest
{
protected:
    static void SetUpTestSuite() { server() = std::make_unique<XvfbServer>(1280, 800); }

    void SetUp() override
    {
        XDisplayTest::SetUp();
        if (setUpFailed()) return;
        if (!sharedModule().factory()) GTEST_SKIP() << "bundle not loadable";
        hostWindow = display->createHostWindow(1200, 400);
        instance = std::make_unique<HostInstance>();
        std::string error;
        ASSERT_TRUE(instance->create(sharedModule().factory(), error)) << error;
        plugFrame = owned(new HostPlugFrame);
    }
    void TearDown() override
    {
        if (instance) instance->destroy();
    }

    void* parent() const { return reinterpret_cast<void*>(static_cast<uintptr_t>(hostWindow)); }

    // The editor's window: the one child the host window has.
    xcb_window_t editorWindow()
    {
        return display->firstChild(hostWindow);
    }

    size_t colours(int x, int y, int width, int height)
    {
        return display->distinctColours(hostWindow, x, y, width, height);
    }

    void click(xcb_window_t window, int x, int y)
    {
        display->sendMotion(window, x, y, 0);
        display->sendButton(window, true, 1, x, y, 0, ++time);
        display->sendButton(window, false, 1, x, y, XCB_BUTTON_MASK_1, ++time);
    }

    xcb_window_t hostWindow = 0;
    std::unique_ptr<HostInstance> instance;
    IPtr<HostPlugFrame> plugFrame;
    uint32_t time = 1000;
};
} // namespace QorTestHost
