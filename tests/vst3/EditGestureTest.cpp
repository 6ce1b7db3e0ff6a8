// What the host's component handler hears while the user works a control of
// the editor: a drag is one edit from the grab to the release, also when the
// window closes before the release; a wheel notch is a whole edit of its own.
// A host in a touch mode of automation records for exactly as long as an
// edit is open.

#include "EditGestureCases.h"
#include "EditorInHostFixture.h"
#include "QorAnimKnob.h"
#include "QorHorizontalSwitch.h"
#include "UserOnControl.h"
#include "Vst3TestSupport.h"

#include <functional>
#include <string>

namespace QorTestHost
{
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// The handler's edits as the cases read them.
std::vector<qortest::HostEdit> hostEditsOf(const RecordingComponentHandler& handler)
{
    std::vector<qortest::HostEdit> heard;
    for (const auto& edit : handler.edits)
        heard.push_back({edit.kind == 'p' ? 'v' : edit.kind, static_cast<int>(edit.id)});
    return heard;
}

struct EditGesture : EditorInHost
{
    // The handler's edits as b, p and e; every one must be of the knob's
    // parameter.
    std::string heard() const
    {
        std::string kinds;
        for (const auto& edit : instance.handler.edits)
        {
            EXPECT_EQ(edit.id, static_cast<ParamID>(kParamZeroDbRef));
            kinds += edit.kind;
        }
        return kinds;
    }
    qortest::UserOnControl onKnob() const
    {
        return qortest::UserOnControl(qortest::OffscreenWindows::last(),
                                      panel()->getControls().zeroDbRefKnob);
    }
    std::vector<qortest::HostEdit> hostEdits() const { return hostEditsOf(instance.handler); }
};

// The cases' host: the view attached and removed again for each case.
struct EditGestureHost : EditGesture, qortest::GestureHostFake
{
    void openEditor() override
    {
        if (!attached) attach();
    }
    void closeEditor() override
    {
        if (attached) detach();
    }
    Brelvik::QorVSTGUIEditorWrapperV4_PresetBar* editor() override { return EditGesture::editor; }
    std::vector<qortest::HostEdit> heard() override { return hostEdits(); }
    void forget() override { instance.handler.edits.clear(); }
    void hostEdit(int parameter, double value) override
    {
        instance.controller->setParamNormalized(static_cast<ParamID>(parameter), value);
    }
    void reloadState() override { restoreState(instance, saveState(instance)); }
};
} // namespace

TEST_F(EditGestureHost, EveryWayADragEndsClosesItsEditAtTheHost)
{
    detach();
    qortest::expectGesturesClose(*this);
}

// A host may terminate the controller before it removes the view: the end of
// what the user holds still reaches the host's handler.
TEST_F(EditGesture, AControllerTerminatedMidDragEndsTheEditFirst)
{
    instance.handler.edits.clear();
    onKnob().pressAndMoveUp(2);
    instance.controller->terminate();
    EXPECT_EQ(qortest::gestureFault(hostEdits()), "");
    EXPECT_EQ(heard(), "bppe");
}

// Two windows of one instance, each with a control held: the 0dB Ref knob
// in the first, the Range switch in the second.
struct TwoWindowsHeld
{
    static constexpr int kWindows = 2;
    static constexpr ParamID kHeld[kWindows] = {kParamZeroDbRef, kParamRange};

    bool open()
    {
        std::string error;
        if (!instance.create(GetPluginFactory(), error) || !instance.start(48000.0, 512))
            return false;
        saved = saveState(instance);
        for (int w = 0; w < kWindows; ++w)
        {
            views[w] = instance.controller->createView(ViewType::kEditor);
            if (!views[w]) return false;
            views[w]->setFrame(&frames[w]);
            static int parent;
            if (views[w]->attached(&parent, kPlatformTypeX11EmbedWindowID) != kResultOk)
                return false;
            attached[w] = true;
            auto* panel = dynamic_cast<QorKestrinEditor*>(
                dynamic_cast<Brelvik::QorVST3EditorWrapper*>(views[w])->getEditor());
            if (!panel) return false;
            const QorBaseControl* control =
                w == 0 ? static_cast<const QorBaseControl*>(panel->getControls().zeroDbRefKnob)
                       : static_cast<const QorBaseControl*>(panel->getControls().rangeSwitch);
            hands[w] = qortest::UserOnControl(qortest::OffscreenWindows::last(), control);
        }
        instance.handler.edits.clear();
        hands[0].pressAndMoveUp(2);
        hands[1].pressAndMoveUp(1);
        return true;
    }
    void remove(int w)
    {
        if (attached[w]) views[w]->removed();
        attached[w] = false;
    }
    void release(int w)
    {
        if (released[w]) return;
        // An attached view released goes from its window as it goes.
        views[w]->release();
        released[w] = true;
        attached[w] = false;
    }
    ~TwoWindowsHeld()
    {
        instance.handler.insideEnd = nullptr;
        for (int w = 0; w < kWindows; ++w)
        {
            if (!views[w]) continue;
            remove(w);
            release(w);
        }
        instance.destroy();
    }
    std::vector<qortest::HostEdit> heard() const { return hostEditsOf(instance.handler); }

    HostInstance instance;
    SavedState saved;
    AcceptingPlugFrame frames[kWindows];
    IPlugView* views[kWindows] = {};
    bool attached[kWindows] = {};
    bool released[kWindows] = {};
    qortest::UserOnControl hands[kWindows] = {{nullptr, nullptr}, {nullptr, nullptr}};
};

// A host may act inside each end it hears while the controller terminates:
// close or release this end's window or the other, load a state, or even
// terminate the controller again. Every edit it heard begin still ends
// before its handler goes, and no window is touched after it is gone.
TEST_F(EditGesture, ATerminateMidDragSurvivesWhatTheHostDoesInsideItsEnds)
{
    enum class Act
    {
        Remove,
        Release,
        RemoveAndRelease,
        LoadState,
        TerminateAgain
    };
    const struct
    {
        const char* name;
        Act act;
    } acts[] = {{"removes", Act::Remove},
                {"releases", Act::Release},
                {"removes and releases", Act::RemoveAndRelease},
                {"loads a state", Act::LoadState},
                {"terminates the controller again", Act::TerminateAgain}};
    for (int endOf = 0; endOf < TwoWindowsHeld::kWindows; ++endOf)
        for (int on = 0; on < TwoWindowsHeld::kWindows; ++on)
            for (const auto& a : acts)
            {
                const bool onAWindow = a.act != Act::LoadState && a.act != Act::TerminateAgain;
                if (!onAWindow && on != endOf) continue;
                const std::string name =
                    "inside the end of window " + std::to_string(endOf) + ", the host " + a.name +
                    (onAWindow ? " window " + std::to_string(on) : std::string());
                TwoWindowsHeld host;
                ASSERT_TRUE(host.open()) << name;
                bool acted = false;
                host.instance.handler.insideEnd = [&](ParamID id)
                {
                    if (acted || id != TwoWindowsHeld::kHeld[endOf]) return;
                    acted = true;
                    switch (a.act)
                    {
                    case Act::Remove:
                        host.remove(on);
                        break;
                    case Act::Release:
                        host.release(on);
                        break;
                    case Act::RemoveAndRelease:
                        host.remove(on);
                        host.release(on);
                        break;
                    case Act::LoadState:
                        restoreState(host.instance, host.saved);
                        break;
                    case Act::TerminateAgain:
                        host.instance.controller->terminate();
                        break;
                    }
                };
                host.instance.controller->terminate();
                EXPECT_TRUE(acted) << name;
                const std::vector<qortest::HostEdit> heard = host.heard();
                EXPECT_EQ(qortest::gestureFault(heard), "") << name;
                for (ParamID held : TwoWindowsHeld::kHeld)
                {
                    const std::string kinds = qortest::heardOf(heard, static_cast<int>(held));
                    EXPECT_TRUE(kinds.size() >= 2 && kinds.front() == 'b' && kinds.back() == 'e')
                        << name << ": parameter " << held << " heard " << kinds;
                }
            }
}

// Two windows of one controller: a grab held in one (its release lost
// there) while the user works the same control in the other is one edit at
// the host, which ends when the last window lets go.
TEST_F(EditGesture, TwoWindowsOfOneControllerMakeOneEditAtTheHost)
{
    IPlugView* second = instance.controller->createView(ViewType::kEditor);
    ASSERT_NE(second, nullptr);
    AcceptingPlugFrame secondFrame;
    second->setFrame(&secondFrame);
    qortest::UserOnControl inFirst = onKnob();
    static int parent;
    ASSERT_EQ(second->attached(&parent, kPlatformTypeX11EmbedWindowID), kResultOk);
    auto* secondEditor = dynamic_cast<Brelvik::QorVST3EditorWrapper*>(second);
    ASSERT_NE(secondEditor, nullptr);
    auto* secondPanel = dynamic_cast<QorKestrinEditor*>(secondEditor->getEditor());
    ASSERT_NE(secondPanel, nullptr);
    qortest::UserOnControl inSecond(qortest::OffscreenWindows::last(),
                                    secondPanel->getControls().zeroDbRefKnob);

    instance.handler.edits.clear();
    inFirst.pressAndMoveUp(2);
    inSecond.wheelNotch();
    inSecond.dragUp(1);
    EXPECT_EQ(heard(), "bpppp");
    // A value the second window sends without a grab of its own (an A/B
    // switch, an undo) also belongs to the edit the first holds open.
    secondEditor->notifyHost(kParamZeroDbRef, 0.25);
    EXPECT_EQ(heard(), "bppppp");
    inFirst.release();
    EXPECT_EQ(heard(), "bpppppe");
    EXPECT_EQ(qortest::gestureFault(hostEdits()), "");

    // Held in both when one closes: the edit stays open for the other.
    instance.handler.edits.clear();
    inFirst.pressAndMoveUp(1);
    inSecond.pressAndMoveUp(1);
    EXPECT_EQ(second->removed(), kResultOk);
    EXPECT_EQ(heard(), "bpp");
    inFirst.release();
    EXPECT_EQ(heard(), "bppe");
    EXPECT_EQ(qortest::gestureFault(hostEdits()), "");
    second->release();
}

TEST_F(EditGesture, AGrabIsOneEditAndANotchIsAWholeEditOfItsOwn)
{
    const struct
    {
        const char* action;
        std::function<void(qortest::UserOnControl&)> perform;
        const char* heard;
    } cases[] = {
        {"drag of three steps", [](qortest::UserOnControl& u) { u.dragUp(3); }, "bpppe"},
        {"two wheel notches",
         [](qortest::UserOnControl& u)
         {
             u.wheelNotch();
             u.wheelNotch();
         },
         "bpebpe"},
    };
    ASSERT_EQ(editor->getZoom(), 1.0);
    for (const auto& c : cases)
    {
        instance.controller->setParamNormalized(kParamZeroDbRef, 0.5);
        instance.handler.edits.clear();
        qortest::UserOnControl user = onKnob();
        c.perform(user);
        EXPECT_EQ(heard(), c.heard) << c.action;
        // The host's copy and the controller's end where the knob ended.
        ASSERT_GE(instance.handler.edits.size(), 2u) << c.action;
        const double last = instance.handler.edits[instance.handler.edits.size() - 2].value;
        EXPECT_GT(last, 0.5) << c.action;
        EXPECT_DOUBLE_EQ(instance.controller->getParamNormalized(kParamZeroDbRef), last)
            << c.action;
    }
}

TEST_F(EditGesture, AWindowClosedMidDragEndsTheEdit)
{
    instance.handler.edits.clear();
    onKnob().pressAndMoveUp(2);
    EXPECT_EQ(heard(), "bpp");
    detach();
    EXPECT_EQ(heard(), "bppe");

    // The next window starts with nothing held.
    attach();
    instance.handler.edits.clear();
    onKnob().wheelNotch();
    EXPECT_EQ(heard(), "bpe");
}

} // namespace QorTestHost
