// The editor base as a VST3 host drives it: attach to a real X11 window under Xvfb with the
// host's run loop, tick, resize, forward keys and wheel, remove.
#include "vstguieditor.h"
#include "testrunloop.h"
#include "xdisplaytest.h"

#include "vstgui/x11/runloop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// A host's plug frame with its Linux run loop; the test plays the loop by hand.
class FakePlugFrame : public FObject, public IPlugFrame, public TestRunLoop
{
public:
    // Counts resize requests from the editor and always grants them.
    int resizes = 0;

    tresult PLUGIN_API resizeView(IPlugView*, ViewRect*) override
    {
        ++resizes;
        return kResultTrue;
    }
    // As a host's loop: serves the connections whenever they are readable until the condition
    // holds. The deadline only bounds a failing test.
    bool readUntil(const std::function<bool()>& done)
    {
        // Unlike TestRunLoop::turn, this never fires timers, so the frame's idle runs only when
        // the test calls fireTimers.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done())
        {
            if (std::chrono::steady_clock::now() >= end) return false;
            // Waits at most 50 ms for a readable connection and reads only when one is ready.
            if (waitForConnections(50)) readConnections();
        }
        return true;
    }

    // These macros let queryInterface on this one object return both IPlugFrame and
    // Linux::IRunLoop.
    OBJ_METHODS(FakePlugFrame, FObject)
    DEFINE_INTERFACES
    DEF_INTERFACE(IPlugFrame)
    DEF_INTERFACE(Linux::IRunLoop)
    END_DEFINE_INTERFACES(FObject)
    REFCOUNT_METHODS(FObject)
};

// Records the controller calls the editor makes, as strings in arrival order.
class RecordingController : public EditController
{
public:
    std::vector<std::string> calls;
    tresult beginEdit(ParamID id) override
    {
        calls.push_back("begin " + std::to_string(id));
        return kResultTrue;
    }
    tresult endEdit(ParamID id) override
    {
        calls.push_back("end " + std::to_string(id));
        return kResultTrue;
    }
    void editorAttached(EditorView*) override { calls.push_back("attached"); }
    void editorRemoved(EditorView*) override { calls.push_back("removed"); }
};

// Counts what the frame hands the views.
class KeyWheelView : public VSTGUI::CView
{
public:
    KeyWheelView() : CView(VSTGUI::CRect(0, 0, 200, 100)) {}
    std::vector<std::string> got;
    int32_t onKeyDown(VSTGUI::VstKeyCode& k) override
    {
        got.push_back("key " + std::to_string(k.character) + " " + std::to_string(k.virt) + " " +
                      std::to_string(k.modifier));
        // Only 'q' is handled. Every other key returns -1, which the editor reports to the host as
        // not handled.
        return k.character == 'q' ? 1 : -1;
    }
    bool onWheel(const VSTGUI::CPoint&, const VSTGUI::CMouseWheelAxis&, const float& distance,
                 const VSTGUI::CButtonState&) override
    {
        // The distance is scaled by 10 and truncated, so it can be read as an integer.
        got.push_back("wheel " + std::to_string(int(distance * 10)));
        return true;
    }
    void draw(VSTGUI::CDrawContext*) override
    {
        ++draws;
        // Clearing the dirty flag means another draw needs another setDirty.
        setDirty(false);
    }
    int draws = 0;
};

class TestEditor : public VSTGUIEditor
{
public:
    explicit TestEditor(EditController* c) : VSTGUIEditor(c, &initial) {}
    bool refuseOpen = false;
    int opens = 0;
    int closes = 0;
    KeyWheelView* view = nullptr;

    bool PLUGIN_API open(void* parent, const VSTGUI::PlatformType& type) override
    {
        ++opens;
        // With refuseOpen set, open fails before any frame is created.
        if (refuseOpen) return false;
        frame = new VSTGUI::CFrame(VSTGUI::CRect(0, 0, 200, 100), this);
        view = new KeyWheelView;
        frame->addView(view);
        view->forget();
        // If the platform frame cannot open, the half-built frame is released so nothing stays
        // registered.
        if (!frame->open(parent, type))
        {
            frame->forget();
            frame = nullptr;
            return false;
        }
        return true;
    }
    void PLUGIN_API close() override
    {
        ++closes;
        // CFrame::close releases the frame, so the pointer is only cleared here.
        if (frame) frame->close();
        frame = nullptr;
        view = nullptr;
    }

private:
    ViewRect initial{0, 0, 200, 100};
};

class VSTGUIEditorTest : public XDisplayTest
{
protected:
    void SetUp() override
    {
        XDisplayTest::SetUp();
        // Without a display the rest of the setup is skipped. The members stay null and the test
        // is expected not to run.
        if (setUpFailed()) return;
        controller = Steinberg::owned(new RecordingController);
        plugFrame = Steinberg::owned(new FakePlugFrame);
        editor = Steinberg::owned(new TestEditor(controller));
        // The editor reaches the host's run loop through this plug frame when it attaches.
        editor->setFrame(plugFrame);
    }
    void TearDown() override
    {
        // Removes an editor a test left attached, so its window and registrations do not outlive
        // the fixture.
        if (editor && editor->isAttached()) editor->removed();
        editor = nullptr;
    }

    IPtr<RecordingController> controller;
    IPtr<FakePlugFrame> plugFrame;
    IPtr<TestEditor> editor;
};

} // namespace

TEST_F(VSTGUIEditorTest, OnlyTheX11EmbedPlatformIsSupported)
{
    EXPECT_EQ(editor->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID), kResultTrue);
    EXPECT_EQ(editor->isPlatformTypeSupported(kPlatformTypeHWND), kResultFalse);
    // A null platform type is refused, the same as an unknown one.
    EXPECT_EQ(editor->isPlatformTypeSupported(nullptr), kResultFalse);
    // An unsupported type is rejected before open is called.
    EXPECT_EQ(editor->attached(hostParent(), kPlatformTypeHWND), kResultFalse);
    EXPECT_EQ(editor->opens, 0);
}

TEST_F(VSTGUIEditorTest, AttachOpensOnTheTestRunLoopAndRemoveUndoesIt)
{
    editor->setIdleRate(30);
    ASSERT_EQ(editor->attached(hostParent(), kPlatformTypeX11EmbedWindowID), kResultTrue);
    EXPECT_EQ(editor->opens, 1);
    ASSERT_NE(editor->getFrame(), nullptr);
    EXPECT_TRUE(editor->getTimer()->isRunning());
    // Attaching registers one connection and one timer with the plug frame, the timer at the idle
    // rate set just before.
    EXPECT_EQ(plugFrame->fds.size(), 1u);
    ASSERT_EQ(plugFrame->timers.size(), 1u);
    EXPECT_EQ(plugFrame->timers.begin()->second, 30u);
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"attached"}));
    // A second attach without a remove is refused.
    EXPECT_EQ(editor->attached(hostParent(), kPlatformTypeX11EmbedWindowID), kResultFalse);

    EXPECT_EQ(editor->removed(), kResultTrue);
    EXPECT_EQ(editor->closes, 1);
    EXPECT_FALSE(editor->getTimer()->isRunning());
    EXPECT_TRUE(plugFrame->fds.empty());
    EXPECT_TRUE(plugFrame->timers.empty());
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"attached", "removed"}));
    // A second remove without an attach fails.
    EXPECT_EQ(editor->removed(), kResultFalse);
}

TEST_F(VSTGUIEditorTest, TimerTickIdlesTheFrameOnlyWhenRedrawsWait)
{
    bool saved = VSTGUI::CView::kDirtyCallAlwaysOnMainThread;
    // The flag is cleared for this test and restored at its end.
    VSTGUI::CView::kDirtyCallAlwaysOnMainThread = false;
    ASSERT_EQ(editor->attached(hostParent(), kPlatformTypeX11EmbedWindowID), kResultTrue);
    // The first paint comes from the window's expose events, read off the connection.
    ASSERT_TRUE(plugFrame->readUntil([&] { return editor->view->draws > 0; })); // first paint
    int before = editor->view->draws;
    editor->view->setDirty(true);
    // Reading the connection alone does not draw a view that is only marked dirty.
    plugFrame->readConnections();
    EXPECT_EQ(editor->view->draws, before); // flagged only
    plugFrame->fireTimers();                // the frame's idle turns it into damage
    EXPECT_TRUE(plugFrame->readUntil([&] { return editor->view->draws > before; }));
    EXPECT_EQ(editor->view->draws, before + 1);
    // The editor does not recognise a message it does not handle.
    EXPECT_EQ(editor->notify(nullptr, "something else"), VSTGUI::kMessageUnknown);
    VSTGUI::CView::kDirtyCallAlwaysOnMainThread = saved;
}

TEST_F(VSTGUIEditorTest, TimersStartedBeforeTheAttachTickOnTheHost)
{
    // Like the process-wide idle timer that an editor's constructor starts.
    int ticks = 0;
    // A timer started before any host is attached runs on the internal loop, so the plug frame has
    // no timers yet.
    VSTGUI::CVSTGUITimer early([&](VSTGUI::CVSTGUITimer*) { ++ticks; }, 33, true);
    ASSERT_TRUE(early.isRunning());
    EXPECT_TRUE(plugFrame->timers.empty());
    ASSERT_EQ(editor->attached(hostParent(), kPlatformTypeX11EmbedWindowID), kResultTrue);
    // On attach the plug frame receives the editor's timer and the earlier one.
    EXPECT_EQ(plugFrame->timers.size(), 2u);
    plugFrame->fireTimers();
    EXPECT_EQ(ticks, 1);
    editor->removed();
    // Removing the editor detaches the host, which hands both timers back, so none stay on the
    // plug frame.
    EXPECT_TRUE(plugFrame->timers.empty());
}

TEST_F(VSTGUIEditorTest, FailedOpenLeavesNothingRegistered)
{
    editor->refuseOpen = true;
    // A failed open does not start the idle timer, leaves nothing registered on the plug frame,
    // and does not tell the controller.
    EXPECT_EQ(editor->attached(hostParent(), kPlatformTypeX11EmbedWindowID), kResultFalse);
    EXPECT_FALSE(editor->isAttached());
    EXPECT_FALSE(editor->getTimer()->isRunning());
    EXPECT_TRUE(plugFrame->timers.empty());
    EXPECT_TRUE(controller->calls.empty());
}

TEST_F(VSTGUIEditorTest, SizeKeysAndWheelReachTheFrame)
{
    // Keys and wheel are refused while there is no frame.
    EXPECT_EQ(editor->onKeyDown('q', 0, 0), kResultFalse); // no frame yet
    EXPECT_EQ(editor->onWheel(1.f), kResultFalse);
    ASSERT_EQ(editor->attached(hostParent(), kPlatformTypeX11EmbedWindowID), kResultTrue);
    editor->getFrame()->setFocusView(editor->view);

    ViewRect r(0, 0, 260, 130);
    // onSize updates the editor's rect and the platform frame's size.
    EXPECT_EQ(editor->onSize(&r), kResultTrue);
    EXPECT_EQ(editor->getRect().getWidth(), 260);
    VSTGUI::CRect size;
    ASSERT_TRUE(editor->getFrame()->getPlatformFrame()->getSize(size));
    EXPECT_EQ(size.getWidth(), 260);
    EXPECT_EQ(size.getHeight(), 130);
    // A null rect is rejected with kInvalidArgument, not kResultFalse.
    EXPECT_EQ(editor->onSize(nullptr), kInvalidArgument);

    // 'Q' with shift reaches the view as 'q' (113) with modifier 1, and the view's result of 1
    // becomes kResultTrue.
    EXPECT_EQ(editor->onKeyDown('Q', 0, 1 /* shift */), kResultTrue);
    EXPECT_EQ(editor->onKeyUp('x', 0, 0), kResultFalse);
    EXPECT_EQ(editor->onKeyDown(0, 11 /* left arrow */, 8 /* control */), kResultFalse);
    std::vector<std::string>& got = editor->view->got;
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0], "key 113 0 1");
    // The arrow key is searched for anywhere in the list instead of at a fixed index. It arrives
    // as virtual key 11 with modifier 8, and the view's -1 becomes kResultFalse.
    EXPECT_NE(std::find(got.begin(), got.end(), "key 0 11 8"), got.end());
}

TEST_F(VSTGUIEditorTest, EditsGoToTheControllerWhenThereIsOne)
{
    editor->beginEdit(7);
    editor->endEdit(7);
    // With a controller, begin and end edits are passed on with their parameter ID.
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"begin 7", "end 7"}));
    IPtr<TestEditor> alone = Steinberg::owned(new TestEditor(nullptr));
    // With no controller, edits are dropped.
    alone->beginEdit(7); // nothing to tell, nothing breaks
    alone->endEdit(7);
}
