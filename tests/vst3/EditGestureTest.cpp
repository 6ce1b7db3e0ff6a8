// What the host's component handler hears while the user works a control of
// the editor: a drag is one edit from the grab to the release, also when the
// window closes before the release; a wheel notch is a whole edit of its own.
// A host in a touch mode of automation records for exactly as long as an
// edit is open.

#include "EditGestureCases.h"
#include "EditorInHostFixture.h"
#include "QorAnimKnob.h"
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
    // The handler's edits as the cases read them.
    std::vector<qortest::HostEdit> hostEdits() const
    {
        std::vector<qortest::HostEdit> heard;
        for (const auto& edit : instance.handler.edits)
            heard.push_back({edit.kind == 'p' ? 'v' : edit.kind, static_cast<int>(edit.id)});
        return heard;
    }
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
    auto* secondPanel =
        dynamic_cast<QorKestrinEditor*>(dynamic_cast<Brelvik::QorVST3EditorWrapper*>(second)->getEditor());
    ASSERT_NE(secondPanel, nullptr);
    qortest::UserOnControl inSecond(qortest::OffscreenWindows::last(),
                                    secondPanel->getControls().zeroDbRefKnob);

    instance.handler.edits.clear();
    inFirst.pressAndMoveUp(2);
    inSecond.wheelNotch();
    inSecond.dragUp(1);
    EXPECT_EQ(heard(), "bpppp");
    inFirst.release();
    EXPECT_EQ(heard(), "bppppe");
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
