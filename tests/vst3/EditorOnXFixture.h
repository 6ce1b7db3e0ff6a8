#pragma once
// The deliverable's editor in a real X window of our test host: the bundle loaded as a host
// loads it, the view attached to a host window on a private Xvfb with the host's run loop.

#include "Vst3TestSupport.h"
#include "xdisplaytest.h"

#include "base/source/fobject.h"
#include "pluginterfaces/gui/iplugview.h"

#include <poll.h>

#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace QorTestHost
{
using namespace Steinberg;
using namespace Steinberg::Vst;

// A host's plug frame with its run loop: sizes the view when asked and serves
// the registered connections and timers when the test turns the loop.
class HostPlugFrame : public FObject, public IPlugFrame, public Linux::IRunLoop
{
public:
    std::map<Linux::IEventHandler*, int> fds;
    std::set<Linux::ITimerHandler*> timers;
    std::vector<ViewRect> resizes;

    tresult PLUGIN_API resizeView(IPlugView* view, ViewRect* newSize) override
    {
        resizes.push_back(*newSize);
        ViewRect r = *newSize;
        view->checkSizeConstraint(&r);
        return view->onSize(&r) == kResultOk ? kResultOk : kResultFalse;
    }
    tresult PLUGIN_API registerEventHandler(Linux::IEventHandler* h,
                                            Linux::FileDescriptor fd) override
    {
        h->addRef();
        fds[h] = fd;
        return kResultTrue;
    }
    tresult PLUGIN_API unregisterEventHandler(Linux::IEventHandler* h) override
    {
        if (!fds.erase(h)) return kInvalidArgument;
        h->release();
        return kResultTrue;
    }
    tresult PLUGIN_API registerTimer(Linux::ITimerHandler* h, Linux::TimerInterval) override
    {
        h->addRef();
        timers.insert(h);
        return kResultTrue;
    }
    tresult PLUGIN_API unregisterTimer(Linux::ITimerHandler* h) override
    {
        if (!timers.erase(h)) return kInvalidArgument;
        h->release();
        return kResultTrue;
    }

    // One turn of the loop: every timer once, then whatever the connections hold.
    void turn()
    {
        std::vector<Linux::ITimerHandler*> due(timers.begin(), timers.end());
        for (auto* h : due)
            if (timers.count(h)) h->onTimer();
        std::vector<pollfd> watched;
        for (auto& e : fds)
            watched.push_back({e.second, POLLIN, 0});
        ::poll(watched.data(), watched.size(), 30);
        std::vector<std::pair<Linux::IEventHandler*, int>> ready(fds.begin(), fds.end());
        for (auto& e : ready)
            if (fds.count(e.first)) e.first->onFDIsSet(e.second);
    }
    bool turnUntil(const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done())
        {
            if (std::chrono::steady_clock::now() >= end) return false;
            turn();
        }
        return true;
    }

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
        xcb_window_t child = 0;
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(
            display->connection(), xcb_query_tree(display->connection(), hostWindow), nullptr);
        if (tree && xcb_query_tree_children_length(tree) > 0)
            child = xcb_query_tree_children(tree)[0];
        free(tree);
        return child;
    }

    size_t colours(int x, int y, int width, int height)
    {
        std::set<uint32_t> seen;
        for (uint32_t p : display->screenshot(hostWindow, x, y, width, height))
            seen.insert(p);
        return seen.size();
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
