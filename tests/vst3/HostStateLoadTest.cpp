// A state the host restores itself (a project reopened, a dialog cancelled)
// against what the host hears of it: the values reach the controller's
// parameters, the editor, the preset model and the processor, and the host's
// component handler is told of no edit; a host that read the values back
// after the processor's state is asked once to read them again. A window
// size the state brings is asked of the host's frame from the editor's next
// idle, never inside the restore. Edits the plug-in makes itself still reach
// the host as edits.

#include "AcceptingPlugFrame.h"
#include "GuiNotification.h"
#include "HostInstance.h"
#include "OffscreenWindows.h"
#include "ParameterTable.h"
#include "PresetBarModel.h"
#include "QorVST3ControllerWrapper.h"
#include "QorKestrinEffect.h"
#include "QorVST3EditorWrapper.h"
#include "QorVST3EffectWrapper.h"
#include "ShownSettings.h"
#include "StereoBlock.h"
#include "Vst3TestSupport.h"

#include "public.sdk/source/common/memorystream.h"
#include "vstgui/platformframe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

extern "C" Steinberg::IPluginFactory* GetPluginFactory();

namespace QorTestHost
{
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
constexpr int kBlock = 256;
constexpr int kEditorWidth = 778;
constexpr int kEditorHeight = 259;
// The window at a zoom of 1.5.
constexpr int kZoomedWidth = 1167;
constexpr int kZoomedHeight = 388;

Brelvik::QorVST3ControllerWrapper* wrapperOf(HostInstance& instance)
{
    return dynamic_cast<Brelvik::QorVST3ControllerWrapper*>(instance.controller);
}

std::vector<int> sizeOf(const ViewRect& r)
{
    return {r.getWidth(), r.getHeight()};
}

// The automatable values of the saved state, unlike the defaults in each.
const std::map<ParamID, double> kSavedValues = {
    {kParamIn, 0.0},         {kParamChannel, 0.25}, {kParamPeak, 1.0},    {kParamRms, 0.0},
    {kParamZeroDbRef, 0.25}, {kParamRange, 1.0},    {kParamPeakHold, 1.0}};

class HostStateLoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VSTGUI::setTimerBackend(&clock);
        std::string error;
        ASSERT_TRUE(instance.create(GetPluginFactory(), error)) << error;
        ASSERT_TRUE(instance.start(48000.0, kBlock));
        model = wrapperOf(instance)->getPresetBarModel();
        ASSERT_NE(model, nullptr);
    }
    void TearDown() override
    {
        closeEditor();
        instance.destroy();
        VSTGUI::setTimerBackend(nullptr);
    }

    void openEditor()
    {
        view = instance.controller->createView(ViewType::kEditor);
        ASSERT_NE(view, nullptr);
        view->setFrame(&plugFrame);
        attach();
        editor = dynamic_cast<Brelvik::QorVST3EditorWrapper*>(view);
        ASSERT_NE(editor, nullptr);
    }
    void attach()
    {
        static int parent; // stands for the host's window
        ASSERT_EQ(view->attached(&parent, kPlatformTypeX11EmbedWindowID), kResultOk);
    }
    void closeEditor()
    {
        if (!view) return;
        view->removed();
        view->release();
        view = nullptr;
        editor = nullptr;
    }
    // Ticks of the editor's own timer, each one idle.
    void idles(int count)
    {
        for (int i = 0; i < count; ++i)
            clock.advance(Brelvik::kEditorIdleRateMs);
    }
    ViewRect viewSize() const
    {
        ViewRect r;
        view->getSize(&r);
        return r;
    }

    // A session saved with the values above, at the given zoom.
    static SavedState distinctSession(double zoom)
    {
        HostInstance source;
        std::string error;
        EXPECT_TRUE(source.create(GetPluginFactory(), error)) << error;
        EXPECT_TRUE(source.start(48000.0, kBlock));
        for (const auto& entry : kSavedValues)
        {
            source.inputChanges().addChange(entry.first, 0, entry.second);
            source.controller->setParamNormalized(entry.first, entry.second);
        }
        QorTestSupport::StereoBlock<float> buffers{kBlock};
        source.processBlock(buffers.in, buffers.out, kBlock);
        PresetBarModel* sourceModel = wrapperOf(source)->getPresetBarModel();
        sourceModel->setZoom(zoom);
        const SavedState saved = saveState(source);
        // The zoom set last is every new editor's first: back to the default.
        sourceModel->setZoom(1.0);
        return saved;
    }

    void restore(const SavedState& saved) { restoreState(instance, saved); }

    std::map<int, double> shown() const { return shownSettings(editor->getEditor()); }

    VSTGUI::ManualTimerBackend clock;
    qortest::OffscreenWindows windows;
    HostInstance instance;
    PresetBarModel* model = nullptr;
    AcceptingPlugFrame plugFrame;
    IPlugView* view = nullptr;
    Brelvik::QorVST3EditorWrapper* editor = nullptr;
};

class HostStateLoadWithEditor : public HostStateLoad, public ::testing::WithParamInterface<bool>
{
};

// How a host that keeps its own copy of the automatable values restores a
// saved instance (processor setState, controller setComponentState,
// controller setState) and when it reads the values back.
struct HostKind
{
    const char* name;
    bool readsAfterComponentState;
    bool readsAfterRestore;
    // A restart asked during the restore waits for a lock the host holds.
    bool restartDuringRestoreHangs;
};
// JUCE 8 (pluginval): reads after setComponentState and on a restart.
constexpr HostKind kJuce{"JUCE 8", true, false, false};
// Ardour 7.3 loading one of its presets: reads after the whole restore, and
// holds the plug-in's process lock throughout, which its restartComponent
// takes too.
constexpr HostKind kArdourPreset{"Ardour 7.3 preset", false, true, true};

// The host: its copy follows what the plug-in performs and what it reads.
class CopyKeepingHost : public RecordingComponentHandler
{
public:
    explicit CopyKeepingHost(const HostKind& kind) : kind(kind) {}

    bool create(std::string& error)
    {
        if (!instance.create(GetPluginFactory(), error)) return false;
        instance.controller->setComponentHandler(this);
        readBack();
        return true;
    }
    // The host's own edit: the controller takes it; the processor would with
    // its next block, which this host never runs.
    void set(ParamID id, double value)
    {
        instance.controller->setParamNormalized(id, value);
        copy[id] = value;
    }
    SavedState save() { return saveState(instance); }
    // betweenStates: what else happens after setComponentState.
    void restore(const SavedState& saved, const std::function<void()>& betweenStates = [] {})
    {
        restoring = true;
        restoreState(instance, saved,
                       [&]
                       {
                           betweenStates();
                           if (kind.readsAfterComponentState) readBack();
                       });
        restoring = false;
        if (kind.readsAfterRestore) readBack();
    }

    tresult PLUGIN_API performEdit(ParamID id, ParamValue value) override
    {
        copy[id] = value;
        return RecordingComponentHandler::performEdit(id, value);
    }
    tresult PLUGIN_API restartComponent(int32 flags) override
    {
        if (restoring && kind.restartDuringRestoreHangs)
        {
            ++hangs;
            return kResultOk;
        }
        if (flags & kParamValuesChanged) readBack();
        return RecordingComponentHandler::restartComponent(flags);
    }

    const HostKind& kind;
    std::map<ParamID, double> copy;
    int hangs = 0;
    // Last, so it goes first: the controller lets go of this handler.
    HostInstance instance;

private:
    void readBack()
    {
        IEditController* controller = instance.controller;
        for (int32 i = 0; i < controller->getParameterCount(); ++i)
        {
            ParameterInfo info{};
            if (controller->getParameterInfo(i, info) == kResultOk &&
                (info.flags & ParameterInfo::kCanAutomate))
                copy[info.id] = controller->getParamNormalized(info.id);
        }
    }
    bool restoring = false;
};

// The values as the host holds them: the saved values and the bypass.
std::map<ParamID, double> savedCopy(double bypass)
{
    std::map<ParamID, double> values = kSavedValues;
    values[GuiNotification::Bypass] = bypass;
    return values;
}
} // namespace

TEST_P(HostStateLoadWithEditor, ARestoredStateIsNoEditYetReachesEverySide)
{
    const bool editorOpen = GetParam();
    const SavedState saved = distinctSession(1.0);
    std::map<int, double> shownBefore;
    if (editorOpen)
    {
        openEditor();
        idles(1);
        shownBefore = shown();
        ASSERT_FALSE(shownBefore.empty());
    }
    instance.handler.edits.clear();
    instance.handler.restarts.clear();

    restore(saved);
    EXPECT_TRUE(instance.handler.edits.empty()) << "the host restored these values itself";
    EXPECT_TRUE(instance.handler.restarts.empty()) << "nor read any back in between";
    for (const auto& entry : kSavedValues)
    {
        EXPECT_EQ(instance.controller->getParamNormalized(entry.first), entry.second)
            << "parameter " << entry.first;
        if (entry.first >= kParamPeak)
        {
            EXPECT_EQ(model->activeSetup->values[entry.first], entry.second)
                << "parameter " << entry.first;
        }
    }
    if (editorOpen)
    {
        EXPECT_NE(shown(), shownBefore);
        for (const auto& value : shown())
            EXPECT_EQ(value.second, instance.controller->getParamNormalized(value.first))
                << "parameter " << value.first;
    }

    // Nor do the editor's idles tell the host anything afterwards.
    if (editorOpen) idles(5);
    EXPECT_TRUE(instance.handler.edits.empty());
    EXPECT_TRUE(instance.handler.restarts.empty());

    // The processor runs with the state from the next block on, IN and
    // Channel included: what it runs with, not what it would save.
    QorTestSupport::StereoBlock<float> buffers{kBlock};
    instance.processBlock(buffers.in, buffers.out, kBlock);
    auto* processor = dynamic_cast<Brelvik::QorVST3EffectWrapper*>(instance.component);
    ASSERT_NE(processor, nullptr);
    const auto* effect = static_cast<const QorKestrinEffect*>(processor->getProductProcessor());
    EXPECT_EQ(effect->inState(), 0) << "IN off";
    EXPECT_EQ(effect->channelMode(), 1) << "Left";
    EXPECT_EQ(effect->holdMode(), 2) << "hold 10 s";
    EXPECT_DOUBLE_EQ(effect->referenceGain(), std::pow(100.0, 0.75)) << "0dB Ref 0.25";
}

INSTANTIATE_TEST_SUITE_P(EditorClosedOrOpen, HostStateLoadWithEditor, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return info.param ? "EditorOpen" : "EditorClosed"; });

// pluginval's state test, and an Ardour preset saved before some values
// were first turned: the host sets values, saves, sets others and restores,
// without a block between, so the processor's state holds none of those
// values and only the controller's state brings them.
TEST_F(HostStateLoad, AHostHoldsTheRestoredValuesWhereverItReadsThemBack)
{
    for (const HostKind* kind : {&kJuce, &kArdourPreset})
    {
        SCOPED_TRACE(kind->name);
        std::string error;
        CopyKeepingHost same(*kind);
        ASSERT_TRUE(same.create(error)) << error;
        const std::map<ParamID, double> savedValues = savedCopy(1.0);
        for (const auto& entry : savedValues)
            same.set(entry.first, entry.second);
        const SavedState saved = same.save();
        for (const auto& entry : savedValues)
            same.set(entry.first, 1.0 - entry.second);

        CopyKeepingHost fresh(*kind);
        ASSERT_TRUE(fresh.create(error)) << error;
        for (CopyKeepingHost* host : {&same, &fresh})
        {
            SCOPED_TRACE(host == &same ? "the same instance, other values set"
                                       : "a fresh instance");
            host->restore(saved);
            EXPECT_EQ(host->copy, savedValues);
            EXPECT_TRUE(host->edits.empty());
            EXPECT_EQ(host->hangs, 0) << "a restart inside the host's locked restore";
            if (kind->readsAfterComponentState)
            {
                EXPECT_EQ(host->restarts, std::vector<int32>{kParamValuesChanged});
            }
        }

        // A state the plug-in refuses brought nothing to read again.
        fresh.restarts.clear();
        MemoryStream component(const_cast<char*>(saved.processor.data()),
                               static_cast<TSize>(saved.processor.size()));
        ASSERT_EQ(fresh.instance.controller->setComponentState(&component), kResultOk);
        fresh.instance.controller->getParamNormalized(kParamChannel);
        const std::vector<char> garbage(saved.controller.size(), 'x');
        MemoryStream refused(const_cast<char*>(garbage.data()), static_cast<TSize>(garbage.size()));
        fresh.instance.controller->setState(&refused);
        EXPECT_TRUE(fresh.restarts.empty());
    }
}

// A view made between the processor's state and the controller's reads
// the values for the plug-in, not for the host: only a host that read them
// back itself is asked to read them again.
TEST_F(HostStateLoad, AViewMadeBetweenTheTwoStatesIsNoHostReadingBack)
{
    const SavedState saved = distinctSession(1.0);
    for (const HostKind* kind : {&kArdourPreset, &kJuce})
    {
        SCOPED_TRACE(kind->name);
        std::string error;
        CopyKeepingHost host(*kind);
        ASSERT_TRUE(host.create(error)) << error;
        IPlugView* between = nullptr;
        host.restore(saved,
                     [&]
                     {
                         between = host.instance.controller->createView(ViewType::kEditor);
                         ASSERT_NE(between, nullptr);
                         between->setFrame(&plugFrame);
                         static int parent; // stands for the host's window
                         EXPECT_EQ(between->attached(&parent, kPlatformTypeX11EmbedWindowID),
                                   kResultOk);
                     });
        EXPECT_EQ(host.hangs, 0) << "a restart inside the host's locked restore";
        const std::vector<int32> expected =
            kind->readsAfterComponentState ? std::vector<int32>{kParamValuesChanged}
                                           : std::vector<int32>{};
        EXPECT_EQ(host.restarts, expected);
        EXPECT_EQ(host.copy, savedCopy(0.0));
        if (!between) continue;
        between->removed();
        between->release();
    }
}

TEST_F(HostStateLoad, EditsThePlugInMakesItselfStillReachTheHost)
{
    openEditor();
    restore(distinctSession(1.0));
    const struct
    {
        const char* what;
        bool manyValues;
        std::function<void()> edit;
    } cases[] = {
        {"a knob", false, [&] { editor->notifyHost(kParamZeroDbRef, 0.75); }},
        {"a preset from the bar", true, [&] { model->selectEntry(1); }},
        {"undo", true, [&] { model->undo(); }},
        {"redo", true, [&] { model->redo(); }},
        {"setup B", true,
         [&]
         {
             model->chooseSetup(true);
             model->applySetup(model->activeSetup);
         }},
    };
    for (const auto& c : cases)
    {
        instance.handler.edits.clear();
        instance.handler.restarts.clear();
        c.edit();
        std::string kinds;
        for (const auto& edit : instance.handler.edits)
            kinds += edit.kind;
        const auto performed = std::count(kinds.begin(), kinds.end(), 'p');
        EXPECT_GE(performed, 1) << c.what;
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 'b'), performed) << c.what;
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 'e'), performed) << c.what;
        if (c.manyValues)
        {
            EXPECT_EQ(instance.handler.restarts, std::vector<int32>{kParamValuesChanged}) << c.what;
        }
    }
}

TEST_F(HostStateLoad, AZoomTheStateBringsIsAskedOfTheHostFromTheEditorsNextIdle)
{
    const SavedState zoomed = distinctSession(1.5);
    const SavedState plain = distinctSession(1.0);
    openEditor();
    idles(1);
    ASSERT_EQ(sizeOf(viewSize()), (std::vector<int>{kEditorWidth, kEditorHeight}));
    plugFrame.requests.clear();

    restore(zoomed);
    EXPECT_TRUE(plugFrame.requests.empty()) << "not inside the host's restore";
    // The editor has taken the zoom already, and answers its new size.
    EXPECT_NEAR(editor->getZoom(), 1.5, 0.01);
    EXPECT_EQ(sizeOf(viewSize()), (std::vector<int>{kZoomedWidth, kZoomedHeight}));

    idles(1);
    ASSERT_EQ(plugFrame.requests.size(), 1u);
    EXPECT_EQ(sizeOf(plugFrame.requests.back()), (std::vector<int>{kZoomedWidth, kZoomedHeight}));
    idles(5);
    EXPECT_EQ(plugFrame.requests.size(), 1u) << "asked once";

    // Back to the old zoom the same way, as a cancelled dialog does.
    restore(plain);
    EXPECT_EQ(plugFrame.requests.size(), 1u);
    idles(1);
    ASSERT_EQ(plugFrame.requests.size(), 2u);
    EXPECT_EQ(sizeOf(plugFrame.requests.back()), (std::vector<int>{kEditorWidth, kEditorHeight}));

    // A zoom the user picks is asked of the host at once, as before.
    editor->setZoom(1.5);
    ASSERT_EQ(plugFrame.requests.size(), 3u);
    EXPECT_EQ(sizeOf(plugFrame.requests.back()), (std::vector<int>{kZoomedWidth, kZoomedHeight}));
    EXPECT_TRUE(instance.handler.restarts.empty());
}

TEST_F(HostStateLoad, AZoomTheStateBringsIsDroppedWhenTheViewIsRemovedFirst)
{
    const SavedState zoomed = distinctSession(1.5);
    openEditor();
    idles(1);
    plugFrame.requests.clear();

    // A cancelled dialog: the state goes back, the window closes.
    restore(zoomed);
    view->removed();
    idles(5);
    EXPECT_TRUE(plugFrame.requests.empty());

    // The zoom holds: the next window opens at its size.
    EXPECT_EQ(sizeOf(viewSize()), (std::vector<int>{kZoomedWidth, kZoomedHeight}));
    attach();
    idles(5);
    EXPECT_NEAR(editor->getZoom(), 1.5, 0.01);
    for (const ViewRect& request : plugFrame.requests)
        EXPECT_EQ(sizeOf(request), (std::vector<int>{kZoomedWidth, kZoomedHeight}));
}
} // namespace QorTestHost
