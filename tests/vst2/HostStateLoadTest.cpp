// A state the host loads (a session reopened, a preset, a dialog cancelled)
// against what the host hears of it: the values reach the processor, the
// editor and effGetParameter; the host is told of no edit (no begin or end),
// a running plug-in reports each value the load changed by automate alone,
// and the host hears once that the state changed; a size the state brings is
// asked of the host from the editor's next idle, never inside effSetChunk.
// Edits the plug-in makes itself still reach the host as edits.

#include "OffscreenWindows.h"
#include "OpenedWrapper.h"
#include "ParameterTable.h"
#include "PresetBarModel.h"
#include "QorKestrinEffect.h"
#include "QorVST24EditorWrapper.h"
#include "QorViewWrapper.h"
#include "RegistrySettings.h"
#include "ShownSettings.h"
#include "Vst2Host.h"

#include "vstgui/cframe.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace QorVst2Test
{
namespace
{
using Brelvik::QorVST24EditorWrapper;

constexpr int kEditorWidth = 778;
constexpr int kEditorHeight = 259;
// The window at a zoom of 1.5.
constexpr int kZoomedWidth = 1167;
constexpr int kZoomedHeight = 388;

// Hosts that idle the editor from inside audioMasterUpdateDisplay (older
// Ardour and Audacity did) run that idle inside their effSetChunk too.
constexpr bool kHostIdlesOnUpdateDisplay[] = {false, true};

// What the host was asked while one of its calls into the plug-in ran.
std::vector<HostCall> callsDuring(const std::function<void()>& call)
{
    const size_t before = host().calls.size();
    call();
    return std::vector<HostCall>(host().calls.begin() + static_cast<long>(before),
                                 host().calls.end());
}

size_t count(const std::vector<HostCall>& calls, VstInt32 opcode)
{
    size_t found = 0;
    for (const HostCall& call : calls)
        if (call.opcode == opcode) ++found;
    return found;
}

size_t editCalls(const std::vector<HostCall>& calls)
{
    return count(calls, audioMasterBeginEdit) + count(calls, audioMasterAutomate) +
           count(calls, audioMasterEndEdit);
}

// The values the automates among the calls carry, by index.
std::map<int, float> automated(const std::vector<HostCall>& calls)
{
    std::map<int, float> values;
    for (const HostCall& call : calls)
        if (call.opcode == audioMasterAutomate) values[call.index] = call.opt;
    return values;
}

constexpr int kAutomatable[] = {kParamIn,        kParamChannel, kParamPeak,    kParamRms,
                                kParamZeroDbRef, kParamRange,   kParamPeakHold};

// Two states that share IN, Peak and PeakHold, unlike the defaults in every
// automatable value; Channel "Left" in the first, "Mid" in the second.
constexpr float kStateA[10] = {0.0f, 0.25f, 1.0f, 0.0f, 0.25f, 1.0f, 0.5f, 0.5f, 0.5f, 1.0f};
constexpr float kStateB[10] = {0.0f, 0.0f, 1.0f, 0.5f, 0.75f, 0.0f, 0.5f, 0.5f, 0.5f, 1.0f};

// One plug-in object in the test process, with an editor that opens on an
// offscreen window.
struct Plugin : OpenedWrapper
{
    explicit Plugin(bool switchOn = true) : OpenedWrapper(hostCallback, switchOn) {}

    QorVST24EditorWrapper* adapter() const
    {
        return static_cast<QorVST24EditorWrapper*>(object->getEditor());
    }
    bool openEditor()
    {
        static int parent = 0; // stands for the host's window
        return dispatch(effEditOpen, 0, 0, &parent) == 1;
    }
    // The editor's rectangle as width and height; empty without one.
    std::vector<int> rectSize()
    {
        ERect* r = nullptr;
        if (dispatch(effEditGetRect, 0, 0, &r) != 1 || !r) return {};
        return {r->right - r->left, r->bottom - r->top};
    }
    std::map<int, double> shown() const
    {
        Brelvik::QorViewWrapper* view = adapter()->getView();
        return shownSettings(view ? view->getEditor() : nullptr);
    }
    std::map<int, double> hostValuesOfShown()
    {
        std::map<int, double> values;
        for (int index : {kParamPeak, kParamRms, kParamZeroDbRef, kParamRange, kParamPeakHold})
            values[index] = object->getParameter(index);
        return values;
    }
    // What the host reads of the automatable values.
    std::map<int, float> hostValues()
    {
        std::map<int, float> values;
        for (int index : kAutomatable)
            values[index] = object->getParameter(index);
        return values;
    }
    int channelModeRun()
    {
        auto* effect = static_cast<QorKestrinEffect*>(object->getProductProcessor());
        float* none[2] = {nullptr, nullptr};
        object->processReplacing(none, none, 0);
        return effect->channelMode();
    }
};

class HostStateLoadTest : public ::testing::Test
{
protected:
    void SetUp() override { host().reset(); }

    // A state with the given values (the first state by default) at the
    // given zoom.
    static std::vector<uint8_t> distinctState(double zoom, const float (&values)[10] = kStateA)
    {
        Plugin source;
        for (VstInt32 i = 0; i < 10; ++i)
            source.object->setParameter(i, values[i]);
        PresetBarModel* model = source.object->getPresetBarModel();
        model->setZoom(zoom);
        std::vector<uint8_t> state = source.chunk();
        // The zoom set last is every new editor's first: back to the default.
        model->setZoom(1.0);
        return state;
    }

    qortest::OffscreenWindows windows;
};

// Ardour's own presets of a chunk plug-in: effSetChunk into the running
// plug-in. Ardour updates its copy of a value only on an automate.
TEST_F(HostStateLoadTest, APresetLoadedIntoARunningPlugInReportsEachChangedValueByAutomateAlone)
{
    const std::vector<uint8_t> stateA = distinctState(1.0, kStateA);
    const std::vector<uint8_t> stateB = distinctState(1.0, kStateB);
    for (int round = 0; round < 4; ++round)
    {
        const bool editorOpen = round % 2 != 0;
        const bool idlesOnUpdate = kHostIdlesOnUpdateDisplay[round / 2];
        SCOPED_TRACE(editorOpen ? "editor open" : "editor closed");
        SCOPED_TRACE(idlesOnUpdate ? "host idles on a display update" : "plain host");
        host().idleOnUpdateDisplay = idlesOnUpdate;
        Plugin plugin;
        std::map<int, float> hostCopy = plugin.hostValues();
        std::map<int, double> shownBefore;
        if (editorOpen)
        {
            ASSERT_TRUE(plugin.openEditor());
            plugin.dispatch(effEditIdle);
            shownBefore = plugin.shown();
            ASSERT_FALSE(shownBefore.empty());
        }

        const struct
        {
            const char* what;
            const std::vector<uint8_t>& state;
            std::map<int, float> changed;
            int channelMode;
        } loads[] = {
            {"A",
             stateA,
             {{kParamIn, 0.0f},
              {kParamChannel, 0.25f},
              {kParamPeak, 1.0f},
              {kParamRms, 0.0f},
              {kParamZeroDbRef, 0.25f},
              {kParamRange, 1.0f},
              {kParamPeakHold, 1.0f}},
             1},
            {"B",
             stateB,
             {{kParamChannel, 0.0f},
              {kParamRms, 0.5f},
              {kParamZeroDbRef, 0.75f},
              {kParamRange, 0.0f}},
             0},
            {"A again",
             stateA,
             {{kParamChannel, 0.25f},
              {kParamRms, 0.0f},
              {kParamZeroDbRef, 0.25f},
              {kParamRange, 1.0f}},
             1},
        };
        for (const auto& load : loads)
        {
            SCOPED_TRACE(load.what);
            VstIntPtr result = -1;
            const std::vector<HostCall> calls =
                callsDuring([&] { result = plugin.load(load.state); });
            EXPECT_EQ(result, 0);
            EXPECT_EQ(count(calls, audioMasterBeginEdit), 0u);
            EXPECT_EQ(count(calls, audioMasterEndEdit), 0u);
            EXPECT_EQ(automated(calls), load.changed);
            EXPECT_EQ(count(calls, audioMasterAutomate), load.changed.size()) << "each once";
            EXPECT_EQ(count(calls, audioMasterUpdateDisplay), 1u);
            for (const auto& value : automated(calls))
                hostCopy[value.first] = value.second;
            EXPECT_EQ(hostCopy, plugin.hostValues()) << "the host's copy";
            if (editorOpen)
            {
                EXPECT_NE(plugin.shown(), shownBefore);
                EXPECT_EQ(plugin.shown(), plugin.hostValuesOfShown());
            }

            // The editor's idles tell the host nothing more.
            const std::vector<HostCall> idles = callsDuring(
                [&]
                {
                    for (int tick = 0; tick < 5; ++tick)
                        plugin.dispatch(effEditIdle);
                });
            EXPECT_EQ(editCalls(idles), 0u);
            EXPECT_EQ(count(idles, audioMasterUpdateDisplay), 0u);

            // And the processor runs with the state from the next block on.
            EXPECT_EQ(plugin.channelModeRun(), load.channelMode);
        }
    }
}

// Qtractor opens a session with effSetChunk before it switches the plug-in
// on, then sets its own copy of the values and switches the plug-in on. It
// makes every automate an undoable edit and reads all values again on a
// display update.
TEST_F(HostStateLoadTest, ASessionLoadedBeforeSwitchingOnReportsNoAutomate)
{
    const std::vector<uint8_t> state = distinctState(1.0);
    for (bool editorOpen : {false, true})
    {
        SCOPED_TRACE(editorOpen ? "editor open" : "editor closed");
        Plugin plugin(false);
        if (editorOpen)
        {
            ASSERT_TRUE(plugin.openEditor());
        }
        VstIntPtr result = -1;
        const std::vector<HostCall> session = callsDuring(
            [&]
            {
                result = plugin.load(state);
                for (int index : kAutomatable)
                    plugin.object->setParameter(index, kStateA[index]);
                plugin.dispatch(effMainsChanged, 0, 1);
                for (int tick = 0; tick < 5; ++tick)
                    plugin.dispatch(effEditIdle);
            });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(editCalls(session), 0u);
        EXPECT_EQ(count(session, audioMasterUpdateDisplay), 1u);
        for (int index : kAutomatable)
            EXPECT_EQ(plugin.object->getParameter(index), kStateA[index]) << index;
        EXPECT_EQ(plugin.channelModeRun(), 1) << "Left";
    }
}

TEST_F(HostStateLoadTest, ARefusedStateAsksTheHostNothing)
{
    Plugin plugin;
    ASSERT_TRUE(plugin.openEditor());
    std::vector<uint8_t> hostile = distinctState(1.0);
    hostile[4] ^= 0xff;
    VstIntPtr result = 0;
    const std::vector<HostCall> load = callsDuring([&] { result = plugin.load(hostile); });
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(load.empty());
}

TEST_F(HostStateLoadTest, EditsThePlugInMakesItselfStillReachTheHostAsEdits)
{
    Plugin plugin;
    ASSERT_TRUE(plugin.openEditor());
    PresetBarModel* model = plugin.object->getPresetBarModel();
    Brelvik::QorViewWrapper* view = plugin.adapter()->getView();
    ASSERT_NE(view, nullptr);
    // A host load before them changes nothing of what follows.
    ASSERT_EQ(plugin.load(distinctState(1.0)), 0);

    struct Case
    {
        const char* what;
        std::function<void()> edit;
    } cases[] = {{"a knob", [&] { view->notifyHost(kParamZeroDbRef, 0.75); }},
                 {"a preset from the bar", [&] { model->selectEntry(1); }},
                 {"undo", [&] { model->undo(); }},
                 {"redo", [&] { model->redo(); }},
                 {"setup B", [&]
                  {
                      model->chooseSetup(true);
                      model->applySetup(model->activeSetup);
                  }}};
    for (const Case& c : cases)
    {
        const std::vector<HostCall> calls = callsDuring(c.edit);
        const size_t automated = count(calls, audioMasterAutomate);
        EXPECT_GE(automated, 1u) << c.what;
        EXPECT_EQ(count(calls, audioMasterBeginEdit), automated) << c.what;
        EXPECT_EQ(count(calls, audioMasterEndEdit), automated) << c.what;
    }
}

TEST_F(HostStateLoadTest, AZoomALoadedStateBringsIsAskedOfTheHostFromTheNextIdle)
{
    const std::vector<uint8_t> zoomed = distinctState(1.5);
    const std::vector<uint8_t> plain = distinctState(1.0);
    for (bool idlesOnUpdate : kHostIdlesOnUpdateDisplay)
    {
        SCOPED_TRACE(idlesOnUpdate ? "host idles on a display update" : "plain host");
        host().idleOnUpdateDisplay = idlesOnUpdate;
        Plugin plugin;
        ASSERT_TRUE(plugin.openEditor());
        plugin.dispatch(effEditIdle);
        ASSERT_EQ(plugin.rectSize(), (std::vector<int>{kEditorWidth, kEditorHeight}));

        const std::vector<HostCall> load = callsDuring([&] { ASSERT_EQ(plugin.load(zoomed), 0); });
        EXPECT_EQ(count(load, audioMasterSizeWindow), 0u) << "not inside the host's load";
        // The editor has taken the zoom already.
        EXPECT_NEAR(plugin.adapter()->getView()->getZoom(), 1.5, 0.01);
        EXPECT_EQ(plugin.rectSize(), (std::vector<int>{kZoomedWidth, kZoomedHeight}));

        const std::vector<HostCall> idle = callsDuring([&] { plugin.dispatch(effEditIdle); });
        ASSERT_EQ(count(idle, audioMasterSizeWindow), 1u);
        EXPECT_EQ(host().callsOf(audioMasterSizeWindow).back().index, kZoomedWidth);
        EXPECT_EQ(host().callsOf(audioMasterSizeWindow).back().value, kZoomedHeight);

        const std::vector<HostCall> later = callsDuring(
            [&]
            {
                for (int tick = 0; tick < 5; ++tick)
                    plugin.dispatch(effEditIdle);
            });
        EXPECT_EQ(count(later, audioMasterSizeWindow), 0u) << "asked once";

        // Back to the old zoom the same way, as a cancelled dialog does.
        const std::vector<HostCall> back = callsDuring(
            [&]
            {
                ASSERT_EQ(plugin.load(plain), 0);
                plugin.dispatch(effEditIdle);
            });
        ASSERT_EQ(count(back, audioMasterSizeWindow), 1u);
        EXPECT_EQ(host().callsOf(audioMasterSizeWindow).back().index, kEditorWidth);
        EXPECT_EQ(host().callsOf(audioMasterSizeWindow).back().value, kEditorHeight);

        // A zoom the user picks is asked of the host at once, as before.
        const std::vector<HostCall> picked =
            callsDuring([&] { plugin.adapter()->getView()->setZoom(1.5); });
        EXPECT_EQ(count(picked, audioMasterSizeWindow), 1u);
    }
}

TEST_F(HostStateLoadTest, AZoomALoadedStateBringsIsDroppedWhenTheEditorClosesFirst)
{
    const std::vector<uint8_t> zoomed = distinctState(1.5);
    for (bool idlesOnUpdate : kHostIdlesOnUpdateDisplay)
    {
        SCOPED_TRACE(idlesOnUpdate ? "host idles on a display update" : "plain host");
        host().idleOnUpdateDisplay = idlesOnUpdate;
        Plugin plugin;
        ASSERT_TRUE(plugin.openEditor());
        plugin.dispatch(effEditIdle);
        host().calls.clear();

        // Audacity's cancelled dialog: the state goes back, the dialog closes.
        ASSERT_EQ(plugin.load(zoomed), 0);
        plugin.dispatch(effEditClose);
        for (int tick = 0; tick < 5; ++tick)
            plugin.dispatch(effEditIdle);
        EXPECT_EQ(host().callsOf(audioMasterSizeWindow).size(), 0u);

        // The zoom holds: the next editor comes at its size and asks nothing.
        EXPECT_EQ(plugin.rectSize(), (std::vector<int>{kZoomedWidth, kZoomedHeight}));
        ASSERT_TRUE(plugin.openEditor());
        for (int tick = 0; tick < 5; ++tick)
            plugin.dispatch(effEditIdle);
        EXPECT_NEAR(plugin.adapter()->getView()->getZoom(), 1.5, 0.01);
        EXPECT_EQ(host().callsOf(audioMasterSizeWindow).size(), 0u);
        plugin.dispatch(effEditClose);
    }
}

TEST_F(HostStateLoadTest, TheEditorOpensAtTheSizeItsRectangleAnsweredBeforeTheOpen)
{
    const std::vector<uint8_t> zoomed = distinctState(1.5);
    const std::vector<uint8_t> plain = distinctState(1.0);
    const struct
    {
        const char* what;
        int lastChosen;                           // the zoom new editors start with
        bool shownBefore;                         // a window was open and closed before the load
        const std::vector<uint8_t>* loadedClosed; // loaded while no window was open
        bool asksFirst; // the host sizes its window from effEditGetRect before effEditOpen
        int width;
        int height;
    } cases[] = {
        {"last zoom chosen", 150, false, nullptr, true, kZoomedWidth, kZoomedHeight},
        {"state loaded before the first window", 100, false, &zoomed, true, kZoomedWidth,
         kZoomedHeight},
        {"state loaded after a window at 100 %", 100, true, &zoomed, true, kZoomedWidth,
         kZoomedHeight},
        {"state back to 100 % after a window at 150 %", 150, true, &plain, true, kEditorWidth,
         kEditorHeight},
        // Ardour asks only after effEditOpen and follows audioMasterSizeWindow.
        {"host that asks after the open", 100, true, &zoomed, false, kZoomedWidth, kZoomedHeight},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        DefaultZoomPercent = c.lastChosen;
        Plugin plugin;
        DefaultZoomPercent = 100;
        if (c.shownBefore)
        {
            plugin.rectSize();
            ASSERT_TRUE(plugin.openEditor());
            plugin.dispatch(effEditIdle);
            plugin.dispatch(effEditClose);
        }
        if (c.loadedClosed)
        {
            ASSERT_EQ(plugin.load(*c.loadedClosed), 0);
        }

        const std::vector<int> answered = c.asksFirst ? plugin.rectSize() : std::vector<int>{};
        const std::vector<HostCall> open = callsDuring([&] { ASSERT_TRUE(plugin.openEditor()); });
        const std::vector<int> expected{c.width, c.height};
        if (c.asksFirst)
        {
            EXPECT_EQ(answered, expected);
            EXPECT_EQ(count(open, audioMasterSizeWindow), 0u);
        }
        else
        {
            ASSERT_EQ(count(open, audioMasterSizeWindow), 1u);
            EXPECT_EQ(host().callsOf(audioMasterSizeWindow).back().index, c.width);
            EXPECT_EQ(host().callsOf(audioMasterSizeWindow).back().value, c.height);
        }
        EXPECT_EQ(plugin.rectSize(), expected);
        // The editor that opened fills that window from its first frame on, and stays so.
        const VSTGUI::CRect window(0, 0, c.width, c.height);
        EXPECT_EQ(plugin.adapter()->getView()->getFrame()->getViewSize(), window);
        const std::vector<HostCall> idles = callsDuring(
            [&]
            {
                for (int tick = 0; tick < 5; ++tick)
                    plugin.dispatch(effEditIdle);
            });
        EXPECT_EQ(count(idles, audioMasterSizeWindow), 0u);
        EXPECT_EQ(plugin.adapter()->getView()->getFrame()->getViewSize(), window);
        EXPECT_EQ(plugin.rectSize(), expected);
        plugin.dispatch(effEditClose);
    }
}

// An open editor asks for a size only when its size changes: opened at any
// zoom a user can reach (the zoom a session's state brings), its idle asks
// the host for nothing, whether the host sized its window from the
// rectangle or leaves the size to the plug-in's request.
TEST_F(HostStateLoadTest, AnOpenEditorAsksNoSizeFromItsIdleAtAnyZoom)
{
    // The editor's own timer runs on this clock, one tick per host idle.
    struct Clock : VSTGUI::ManualTimerBackend
    {
        Clock() { VSTGUI::setTimerBackend(this); }
        ~Clock() override { VSTGUI::setTimerBackend(nullptr); }
    } clock;
    for (bool asksFirst : {true, false})
        for (int percent = 70; percent <= 400; ++percent)
        {
            SCOPED_TRACE(testing::Message()
                         << percent << " %" << (asksFirst ? "" : ", host asks after the open"));
            Plugin plugin;
            plugin.object->getPresetBarModel()->zoomPercent = percent;
            if (asksFirst) plugin.rectSize();
            ASSERT_TRUE(plugin.openEditor());
            const std::vector<HostCall> idles = callsDuring(
                [&]
                {
                    for (int tick = 0; tick < 100; ++tick)
                    {
                        clock.advance(30);
                        plugin.dispatch(effEditIdle);
                    }
                });
            EXPECT_EQ(count(idles, audioMasterSizeWindow), 0u);
            plugin.dispatch(effEditClose);
            host().calls.clear();
        }
}

} // namespace
} // namespace QorVst2Test
