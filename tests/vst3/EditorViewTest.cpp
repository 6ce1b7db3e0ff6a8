// The VST3 editor view through the host interface: created by name, attached
// and removed on offscreen windows under a fake host frame, sized through the
// host, edits reported to the host, and the processing watchdog on its idle.
// The product editor is the tests' recording one.

#include "DefaultZoomKept.h"
#include "EditorWrapperFixture.h"
#include "GuiNotification.h"
#include "HostInstance.h"
#include "PresetBarModel.h"
#include "QorVST3ControllerWrapper.h"
#include "QorVST3EditorWrapper.h"
#include "RegistrySettings.h"

#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivstplugview.h"
#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"
#include "vstgui/ccontrol.h"
#include "vstgui/platformframe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Brelvik
{
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
class FakePlugFrame : public IPlugFrame
{
public:
    tresult PLUGIN_API resizeView(IPlugView* view, ViewRect* newSize) override
    {
        ++requests;
        // Some hosts take the request and size the view later.
        if (!sizesTheView) return kResultOk;
        // A host checks the size with the view, then gives it.
        ViewRect r = *newSize;
        view->checkSizeConstraint(&r);
        return view->onSize(&r);
    }
    tresult PLUGIN_API queryInterface(const TUID, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }
    int requests = 0;
    bool sizesTheView = true;
};

struct EditorView : ::testing::Test
{
    void SetUp() override
    {
        HintsEnabledSetting = 1;
        VSTGUI::setTimerBackend(&clock);
        qortest::setNextProductEditorLog(&log);
        controller = new QorVST3ControllerWrapper();
        ASSERT_EQ(controller->initialize(&context), kResultOk);
        controller->setComponentHandler(&handler);
    }
    void TearDown() override
    {
        controller->terminate();
        controller->release();
        qortest::setNextProductEditorLog(nullptr);
        VSTGUI::setTimerBackend(nullptr);
        EXPECT_EQ(qortest::liveProductEditors(), 0);
    }
    IPlugView* create()
    {
        IPlugView* view = controller->createView(ViewType::kEditor);
        if (view) view->setFrame(&plugFrame);
        return view;
    }
    static QorVST3EditorWrapper* wrapper(IPlugView* view)
    {
        return dynamic_cast<QorVST3EditorWrapper*>(view);
    }
    // Offscreen windows ignore their parent; the view only needs one to be attached.
    static void* parentWindow()
    {
        static int parent;
        return &parent;
    }
    static bool attach(IPlugView* view)
    {
        return view->attached(parentWindow(), kPlatformTypeX11EmbedWindowID) == kResultOk;
    }
    static ViewRect size(IPlugView* view)
    {
        ViewRect r;
        view->getSize(&r);
        return r;
    }
    int countParameter(int index) const
    {
        return static_cast<int>(std::count_if(log.parameters.begin(), log.parameters.end(),
                                              [&](const auto& p) { return p.first == index; }));
    }

    // The editors' timers run on this clock.
    VSTGUI::ManualTimerBackend clock;
    HostApplication context;
    QorTestHost::RecordingComponentHandler handler;
    FakePlugFrame plugFrame;
    qortest::OffscreenWindows windows;
    qortest::ProductEditorLog log;
    QorVST3ControllerWrapper* controller = nullptr;
};
} // namespace

TEST_F(EditorView, OnlyTheNameEditorGivesAView)
{
    for (const char* name : {"Editor", "editor2", "", "edito"})
        EXPECT_EQ(controller->createView(name), nullptr) << name;
    EXPECT_EQ(controller->createView(nullptr), nullptr);
    IPlugView* view = controller->createView("editor");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID), kResultTrue);
    view->release();
}

TEST_F(EditorView, NewViewReceivesEveryProductParameter)
{
    controller->setParamNormalized(3, 0.25);
    controller->setParamNormalized(30, 0.4); // an output: its object keeps the default
    IPlugView* view = create();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(log.parameters.size(), 76u);
    for (int i = 0; i < 76; ++i)
        EXPECT_EQ(log.parameters[i].first, i);
    EXPECT_DOUBLE_EQ(log.parameters[3].second, 0.25);
    for (int i : {6, 7, 8, 10, 23, 58, 75})
        EXPECT_DOUBLE_EQ(log.parameters[i].second, 0.0) << i;
    EXPECT_DOUBLE_EQ(log.parameters[30].second, controller->getParamNormalized(30));
    EXPECT_EQ(wrapper(view)->getController(), controller->getParametersController());
    EXPECT_EQ(wrapper(view)->getPresetBarModel(), controller->getPresetBarModel());
    view->release();
}

TEST_F(EditorView, AttachAndRemoveRepeatedlyOpenTheWindowAndRunTheTimer)
{
    IPlugView* view = create();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(size(view).getWidth(), 778);
    EXPECT_EQ(size(view).getHeight(), 259);
    EXPECT_EQ(view->attached(parentWindow(), "HWND"), kResultFalse);
    for (int round = 1; round <= 3; ++round)
    {
        log.parameters.clear();
        ASSERT_TRUE(attach(view)) << round;
        EXPECT_EQ(log.opens, round);
        EXPECT_EQ(log.parameters.size(), 76u); // pushed again on open
        EXPECT_NE(controller->getEditor(), nullptr);
        ASSERT_NE(qortest::OffscreenWindows::last(), nullptr);
        EXPECT_EQ(wrapper(view)->getFrame()->getViewSize(), VSTGUI::CRect(0, 0, 778, 259));
        EXPECT_EQ(wrapper(view)->getPresetBarModel(), controller->getPresetBarModel());

        // The editor's own 30 ms timer drives its idle while attached.
        const int idles = log.idles;
        clock.advance(90);
        EXPECT_EQ(log.idles, idles + 3);

        // Host values reach the open editor.
        controller->setParamNormalized(2, 1.0);
        EXPECT_EQ(log.parameters.back(), std::make_pair(2, 1.0));

        EXPECT_EQ(view->removed(), kResultOk);
        EXPECT_EQ(log.closes, round);
        EXPECT_EQ(controller->getEditor(), nullptr);
        clock.advance(90);
        EXPECT_EQ(log.idles, idles + 3);
    }
    EXPECT_EQ(view->removed(), kResultFalse);
    view->release();
}

TEST_F(EditorView, TwoEditorsBothHearTheHostAndTheFirstAttachedIsTheEditor)
{
    IPlugView* first = create();
    IPlugView* second = create();
    ASSERT_TRUE(attach(first));
    ASSERT_TRUE(attach(second));
    EXPECT_EQ(controller->getEditor(), wrapper(first)->getEditor());
    log.parameters.clear();
    controller->setParamNormalized(4, 0.5);
    EXPECT_EQ(countParameter(4), 2);
    first->removed();
    EXPECT_EQ(controller->getEditor(), wrapper(second)->getEditor());
    second->removed();
    first->release();
    second->release();
}

// A host may release an attached view without removing it first, then go on
// with the controller: set values, open another view, terminate.
TEST_F(EditorView, AViewReleasedAttachedClosesItsWindowAndLeavesTheControllersEditors)
{
    IPlugView* kept = create();
    IPlugView* released = create();
    ASSERT_TRUE(attach(kept));
    ASSERT_TRUE(attach(released));
    released->release();
    EXPECT_EQ(log.closes, 1);
    EXPECT_EQ(controller->getEditor(), wrapper(kept)->getEditor());

    log.parameters.clear();
    controller->setParamNormalized(4, 0.5);
    EXPECT_EQ(countParameter(4), 1);
    IPlugView* next = create();
    ASSERT_TRUE(attach(next));
    EXPECT_EQ(controller->getEditor(), wrapper(kept)->getEditor());
    EXPECT_EQ(next->removed(), kResultOk);
    next->release();

    // The last one too: its timer goes with it, and the controller is left
    // with no editor to reach when it takes values or terminates.
    kept->release();
    EXPECT_EQ(log.closes, 3);
    EXPECT_EQ(controller->getEditor(), nullptr);
    const int idles = log.idles;
    clock.advance(90);
    EXPECT_EQ(log.idles, idles);
    controller->setParamNormalized(4, 0.25);
}

TEST_F(EditorView, ZoomIsAskedOfTheHostWhichSizesTheView)
{
    IPlugView* view = create();
    ASSERT_TRUE(attach(view));
    wrapper(view)->setZoom(1.5);
    EXPECT_EQ(plugFrame.requests, 1);
    EXPECT_EQ(size(view).getWidth(), 1167);
    EXPECT_EQ(size(view).getHeight(), 388);
    EXPECT_EQ(wrapper(view)->getFrame()->getViewSize(), VSTGUI::CRect(0, 0, 1167, 388));

    // Any size the host proposes now stays the zoomed one.
    ViewRect proposed(0, 0, 500, 500);
    EXPECT_EQ(view->checkSizeConstraint(&proposed), kResultTrue);
    EXPECT_EQ(proposed.getWidth(), 1167);
    EXPECT_EQ(proposed.getHeight(), 388);
    EXPECT_EQ(view->canResize(), kResultFalse);

    // The host sizing the view sizes the window.
    ViewRect bigger(0, 0, 1167, 388);
    EXPECT_EQ(view->onSize(&bigger), kResultOk);
    EXPECT_EQ(view->onSize(nullptr), kInvalidArgument);
    view->removed();
    view->release();
}

// An open editor asks for a size only when its size changes: opened at any
// zoom a user can reach, its idle asks the host for nothing, whether the host
// sizes the view at once or later.
TEST_F(EditorView, AnOpenEditorAsksNoSizeFromItsIdleAtAnyZoom)
{
    PresetBarModel* model = controller->getPresetBarModel();
    for (bool sizesTheView : {true, false})
        for (int percent = 70; percent <= 400; ++percent)
        {
            SCOPED_TRACE(testing::Message()
                         << percent << " %" << (sizesTheView ? "" : ", host sizes later"));
            plugFrame.sizesTheView = sizesTheView;
            model->zoomPercent = percent;
            IPlugView* view = create();
            ASSERT_NE(view, nullptr);
            size(view); // the host makes its window from the answer
            ASSERT_TRUE(attach(view));
            plugFrame.requests = 0;
            const int idles = log.idles;
            clock.advance(100 * 30);
            ASSERT_EQ(log.idles, idles + 100);
            EXPECT_EQ(plugFrame.requests, 0);
            view->removed();
            view->release();
        }
}

TEST_F(EditorView, GuiEditsReachTheHostTheControllerTheModelAndEveryEditor)
{
    IPlugView* view = create();
    IPlugView* other = create();
    ASSERT_TRUE(attach(view));
    ASSERT_TRUE(attach(other));
    PresetBarModel* model = controller->getPresetBarModel();
    const float before = model->activeSetup->values[3];
    log.parameters.clear();
    handler.edits.clear();

    // A control dragged on the panel: begin and end from the control listener,
    // the value from the panel through the engine, inside that one edit.
    VSTGUI::CControl* control = new VSTGUI::CControl(VSTGUI::CRect(0, 0, 10, 10), wrapper(view), 3);
    wrapper(view)->controlBeginEdit(control);
    wrapper(view)->notifyHost(3, 1.0);
    wrapper(view)->controlEndEdit(control);
    control->forget();

    std::string kinds;
    for (const auto& edit : handler.edits)
    {
        kinds += edit.kind;
        EXPECT_EQ(edit.id, 3u);
    }
    EXPECT_EQ(kinds, "bpe");
    EXPECT_DOUBLE_EQ(handler.edits[1].value, 1.0);
    EXPECT_DOUBLE_EQ(controller->getParamNormalized(3), 1.0);
    EXPECT_EQ(countParameter(3), 2); // both open editors
    EXPECT_NE(model->activeSetup->values[3], before);
    EXPECT_TRUE(model->canUndo);

    // Notifications travel the same way, host included.
    handler.edits.clear();
    wrapper(view)->notifyHost(136, 1.0);
    EXPECT_EQ(handler.edits.size(), 3u);
    for (const auto& edit : handler.edits)
        EXPECT_EQ(edit.id, 136u);
    EXPECT_EQ(countParameter(136), 2);

    view->removed();
    other->removed();
    view->release();
    other->release();
}

TEST_F(EditorView, StoppedProcessingIsRaisedEverySixteenIdlesWithoutHeartbeat)
{
    IPlugView* view = create();
    ASSERT_TRUE(attach(view));
    QorVST3EditorWrapper* editor = wrapper(view);
    auto idles = [&](int n)
    {
        for (int i = 0; i < n; ++i)
            editor->idle();
    };
    log.parameters.clear();
    idles(15);
    EXPECT_EQ(countParameter(119), 0);
    idles(1);
    EXPECT_EQ(countParameter(119), 1);
    idles(16);
    EXPECT_EQ(countParameter(119), 2);

    // A moving heartbeat keeps it quiet; a NaN counts as movement.
    for (int i = 0; i <= 40; ++i)
    {
        controller->setParamNormalized(kHeartbeatParameter, (i % 2) ? std::nan("") : 0.001 * i);
        editor->idle();
    }
    EXPECT_EQ(countParameter(119), 2);
    idles(16);
    EXPECT_EQ(countParameter(119), 3);
    view->removed();
    view->release();
}

TEST_F(EditorView, WithoutControllerOnlyTheWindowIdlesRun)
{
    QorVST3EditorWrapper* editor = new QorVST3EditorWrapper(nullptr);
    ASSERT_EQ(log.parameters.size(), 76u);
    EXPECT_TRUE(editor->open(nullptr));
    for (int i = 0; i < 40; ++i)
        editor->idle();
    EXPECT_EQ(countParameter(119), 0);
    EXPECT_EQ(log.idles, 40);
    editor->notifyHost(3, 0.5);
    editor->markStateDirty();
    EXPECT_TRUE(handler.edits.empty());
    editor->close();
    editor->release();
}

TEST_F(EditorView, EditorWithoutProductEditorOpensNothingButStillHearsValues)
{
    qortest::setNextProductEditorLog(&log, false);
    IPlugView* view = create();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(wrapper(view)->getEditor(), nullptr);
    EXPECT_EQ(view->attached(parentWindow(), kPlatformTypeX11EmbedWindowID), kResultFalse);
    EXPECT_EQ(controller->getEditor(), nullptr);
    view->release();
}
} // namespace Brelvik

namespace Brelvik
{
namespace
{
// A host that also keeps the project's dirty state.
class DirtyTrackingHandler : public QorTestHost::RecordingComponentHandler,
                             public IComponentHandler2
{
public:
    int dirtyCalls = 0;
    bool dirty = false;
    tresult PLUGIN_API setDirty(TBool state) override
    {
        ++dirtyCalls;
        dirty = state;
        return kResultOk;
    }
    tresult PLUGIN_API requestOpenEditor(FIDString) override { return kResultFalse; }
    tresult PLUGIN_API startGroupEdit() override { return kResultOk; }
    tresult PLUGIN_API finishGroupEdit() override { return kResultOk; }
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
        QUERY_INTERFACE(iid, obj, IComponentHandler2::iid, IComponentHandler2)
        return RecordingComponentHandler::queryInterface(iid, obj);
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }
};
} // namespace

TEST_F(EditorView, StateChangesFromTheGuiMarkTheHostProjectDirty)
{
    DirtyTrackingHandler host;
    controller->setComponentHandler(&host);
    IPlugView* view = create();
    wrapper(view)->markStateDirty();
    EXPECT_EQ(host.dirtyCalls, 1);
    EXPECT_TRUE(host.dirty);
    view->release();
    controller->setComponentHandler(nullptr);
}
} // namespace Brelvik

namespace Brelvik
{
TEST_F(EditorView, ControllerTerminatedBeforeTheViewGoesLeavesNothingDangling)
{
    IPlugView* view = create();
    IPlugView* closed = create();
    ASSERT_TRUE(attach(view));
    controller->terminate();
    EXPECT_EQ(wrapper(view)->getController(), nullptr);
    EXPECT_EQ(wrapper(view)->getPresetBarModel(), nullptr);
    for (int i = 0; i < 20; ++i)
        wrapper(view)->idle();
    wrapper(view)->notifyHost(3, 1.0);
    EXPECT_EQ(view->removed(), kResultOk);

    // A view attached only now starts without the objects that went.
    ASSERT_TRUE(attach(closed));
    EXPECT_EQ(wrapper(closed)->getController(), nullptr);
    EXPECT_EQ(wrapper(closed)->getPresetBarModel(), nullptr);
    wrapper(closed)->idle();
    closed->removed();
    closed->release();
    view->release();
}
} // namespace Brelvik

namespace Brelvik
{
namespace
{
// A host that makes its window from the view's answer before it attaches the
// view, and takes no request while the view opens. Like JUCE's host it may
// also check its size with the view and hand it back before attaching.
class WindowFromAnswerFrame : public IPlugFrame
{
public:
    tresult PLUGIN_API resizeView(IPlugView* view, ViewRect* newSize) override
    {
        if (opening)
        {
            ++requestsWhileOpening;
            return kResultFalse;
        }
        window = *newSize;
        return view->onSize(newSize);
    }
    bool open(IPlugView* view, bool handsTheSizeBack)
    {
        static int parent;
        view->getSize(&window);
        if (handsTheSizeBack)
        {
            view->checkSizeConstraint(&window);
            view->onSize(&window);
        }
        opening = true;
        const bool attached = view->attached(&parent, kPlatformTypeX11EmbedWindowID) == kResultOk;
        opening = false;
        return attached;
    }
    tresult PLUGIN_API queryInterface(const TUID, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    ViewRect window;
    int requestsWhileOpening = 0;
    bool opening = false;
};

// Loads, as the host restores it, the controller's state at another zoom.
void loadStateAtZoom(QorVST3ControllerWrapper* controller, int percent)
{
    PresetBarModel* model = controller->getPresetBarModel();
    const int shown = model->zoomPercent;
    model->zoomPercent = percent;
    MemoryStream stream;
    ASSERT_EQ(controller->getState(&stream), kResultOk);
    model->zoomPercent = shown;
    stream.seek(0, IBStream::kIBSeekSet, nullptr);
    ASSERT_EQ(controller->setState(&stream), kResultOk);
}
} // namespace

TEST_F(EditorView, AViewOpensAtTheSizeItAnsweredBeforeTheHostAttachedIt)
{
    const struct
    {
        const char* what;
        int lastChosen;   // the zoom new editors start with
        int shownBefore;  // the view was attached at this zoom, then removed; -1: never
        int loadedClosed; // a state at this zoom loaded while no window was open; -1: none
        bool handsBack;   // the host checks the answer and hands it back with onSize
        int width;
        int height;
    } cases[] = {
        {"last zoom chosen", 150, -1, -1, false, 1167, 388},
        {"last zoom chosen, size handed back", 150, -1, -1, true, 1167, 388},
        {"state loaded before the first window", 100, -1, 150, false, 1167, 388},
        {"state loaded before the first window, size handed back", 100, -1, 150, true, 1167, 388},
        {"state loaded after a window at 100 %", 100, 100, 150, true, 1167, 388},
        {"state back to 100 % after a window at 150 %", 150, 150, 100, true, 778, 259},
        {"reattached at the zoom it showed", 150, 150, -1, false, 1167, 388},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const DefaultZoomKept kept;
        DefaultZoomPercent = c.lastChosen;
        auto* own = new QorVST3ControllerWrapper();
        ASSERT_EQ(own->initialize(&context), kResultOk);
        WindowFromAnswerFrame host;
        IPlugView* view = own->createView(ViewType::kEditor);
        ASSERT_NE(view, nullptr);
        view->setFrame(&host);
        if (c.shownBefore > 0)
        {
            own->getPresetBarModel()->zoomPercent = c.shownBefore;
            ASSERT_TRUE(host.open(view, true));
            clock.advance(90);
            view->removed();
        }
        if (c.loadedClosed > 0) loadStateAtZoom(own, c.loadedClosed);

        host.requestsWhileOpening = 0;
        ASSERT_TRUE(host.open(view, c.handsBack));
        EXPECT_EQ(host.requestsWhileOpening, 0);
        EXPECT_EQ(host.window.getWidth(), c.width);
        EXPECT_EQ(host.window.getHeight(), c.height);
        // The editor that opened fills that window from its first frame on.
        EXPECT_EQ(wrapper(view)->getFrame()->getViewSize(), VSTGUI::CRect(0, 0, c.width, c.height));
        EXPECT_NEAR(wrapper(view)->getZoom(), c.width / 778.0, 0.01);
        EXPECT_EQ(size(view).getWidth(), c.width);
        EXPECT_EQ(size(view).getHeight(), c.height);

        // Its idle keeps it so.
        clock.advance(90);
        EXPECT_EQ(host.window.getWidth(), c.width);
        EXPECT_EQ(host.window.getHeight(), c.height);
        EXPECT_EQ(wrapper(view)->getFrame()->getViewSize(), VSTGUI::CRect(0, 0, c.width, c.height));
        view->removed();
        view->release();
        own->terminate();
        own->release();
    }
}
} // namespace Brelvik
