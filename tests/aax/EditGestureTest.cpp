// What the AAX host's automation hears while the user works a control of the
// product's own editor on an offscreen window: a drag is one touch from the
// grab to the release, also when the window closes before the release; a
// wheel notch is a touch, set and release of its own.

#include "AaxIdentifiers.h"
#include "AaxStateSides.h"
#include "BindingSupport.h"
#include "EditGestureCases.h"
#include "HostViewContainer.h"
#include "OffscreenWindows.h"
#include "QorAnimKnob.h"
#include "QorKestrinEditor.h"
#include "Qor_AAX_EditorWrapper.h"
#include "Qor_Qokn_0x010001_Qor_AAXWrapper_GUI.h"
#include "RegistrySettings.h"
#include "UserOnControl.h"

#include <memory>
#include <string>

namespace AaxTestHost
{
namespace
{
class AaxEditGesture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HintsEnabledSetting = 0;
        gui.reset(static_cast<Qor_Qokn_0x010001_Qor_AAXWrapper_GUI*>(
            Qor_Qokn_0x010001_Qor_AAXWrapper_GUI::createInstance()));
        gui->Initialize(&instance, instance.parameters);
        ASSERT_EQ(gui->SetViewContainer(&container), AAX_SUCCESS);
        ASSERT_EQ(gui->getEditor()->getZoom(), 1.0);
    }
    void TearDown() override
    {
        gui->Uninitialize();
        gui.reset();
    }
    // The host's touches, sets and releases as t, s and r; each of them must
    // be of the 0dB Ref knob's parameter.
    std::string heard() const
    {
        const std::string id = aaxParameterIds[kParamZeroDbRef];
        std::string kinds;
        for (const std::string& call : instance.automationCalls)
        {
            const size_t space = call.find(' ');
            const std::string kind = call.substr(0, space);
            if (kind != "touch" && kind != "set" && kind != "release") continue;
            EXPECT_EQ(call.compare(space + 1, id.size(), id), 0) << call;
            kinds += kind[0];
        }
        return kinds;
    }
    // The open editor's knob, from 0.5 on.
    qortest::UserOnControl onKnob()
    {
        const auto* panel = dynamic_cast<QorKestrinEditor*>(gui->getEditor()->getEditor());
        QorAnimKnob* knob = panel ? panel->getControls().zeroDbRefKnob : nullptr;
        EXPECT_NE(knob, nullptr);
        gui->getEditor()->parameterChanged(kParamZeroDbRef, 0.5);
        instance.automationCalls.clear();
        return qortest::UserOnControl(qortest::OffscreenWindows::last(), knob);
    }

    qortest::OffscreenWindows windows;
    BindingInstance instance;
    std::unique_ptr<Qor_Qokn_0x010001_Qor_AAXWrapper_GUI> gui;
    HostViewContainer container{1};
};

// The cases' host: it answers each set request at once, as the plug-in's own
// update, while the plug-in's touch is still held.
struct AaxGestureHost : AaxEditGesture, qortest::GestureHostFake
{
    void openEditor() override { ASSERT_EQ(gui->SetViewContainer(&container), AAX_SUCCESS); }
    void closeEditor() override { gui->SetViewContainer(nullptr); }
    Brelvik::QorVSTGUIEditorWrapperV4_PresetBar* editor() override { return gui->getEditor(); }
    std::vector<qortest::HostEdit> heard() override
    {
        std::vector<qortest::HostEdit> edits;
        for (const std::string& call : instance.automationCalls)
        {
            // "touch <id>", "release <id>" and "set <id> <value>"; ids hold spaces.
            const size_t space = call.find(' ');
            const std::string kind = call.substr(0, space);
            std::string id = call.substr(space + 1);
            if (kind == "set") id.erase(id.rfind(' '));
            const int index = parameterIndexFromId(id.c_str());
            if (kind == "touch") edits.push_back({'b', index});
            if (kind == "set") edits.push_back({'v', index});
            if (kind == "release") edits.push_back({'e', index});
        }
        return edits;
    }
    void forget() override { instance.automationCalls.clear(); }
    void hostEdit(int parameter, double value) override
    {
        instance.userEdit(aaxParameterIds[parameter], value);
        gui->ParameterUpdated(aaxParameterIds[parameter]);
    }
    void reloadState() override
    {
        const std::vector<uint8_t> saved = savedChunkData(*instance.parameters, kProductChunk);
        ASSERT_FALSE(saved.empty());
        EXPECT_EQ(loadChunkData(*instance.parameters, kProductChunk, saved), AAX_SUCCESS);
    }
};
} // namespace

TEST_F(AaxGestureHost, EveryWayADragEndsClosesItsTouchAtTheHost)
{
    closeEditor();
    qortest::expectGesturesClose(*this);
}

TEST_F(AaxEditGesture, AGrabIsOneTouchAndANotchIsAWholeEditOfItsOwn)
{
    onKnob().dragUp(3);
    EXPECT_EQ(heard(), "tsssr");
    EXPECT_GT(instance.value(aaxParameterIds[kParamZeroDbRef]), 0.5);
    EXPECT_FALSE(instance.touched.count(aaxParameterIds[kParamZeroDbRef]));

    qortest::UserOnControl user = onKnob();
    user.wheelNotch();
    user.wheelNotch();
    EXPECT_EQ(heard(), "tsrtsr");
}

TEST_F(AaxEditGesture, AWindowClosedMidDragEndsTheTouch)
{
    onKnob().pressAndMoveUp(2);
    EXPECT_EQ(heard(), "tss");
    gui->SetViewContainer(nullptr);
    EXPECT_EQ(heard(), "tssr");
    EXPECT_TRUE(instance.touched.empty());
}

} // namespace AaxTestHost
