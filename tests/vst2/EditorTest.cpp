// The editor through the VST 2.4 dispatcher, inside the test process with
// windows that have no screen: its rectangle, opening and closing, zoom and
// resize through the host, keys, and edits made in the editor.

#include "EditGestureCases.h"
#include "ModuleInit.h"
#include "PresetBarModel.h"
#include "QorAnimKnob.h"
#include "QorKestrinEditor.h"
#include "QorVST24EditorWrapper.h"
#include "QorVST24EffectWrapper.h"
#include "QorVST24MasterController.h"
#include "QorViewWrapper.h"
#include "UserOnControl.h"
#include "Vst2Host.h"

#include "vstgui/offscreenframe.h"
#include "vstgui/vstguiinit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace QorVst2Test
{
namespace
{
using Brelvik::QorVST24EditorWrapper;
using Brelvik::QorVST24EffectWrapper;

VSTGUI::IPlatformFrame* offscreenWindow(VSTGUI::IPlatformFrameCallback* frame,
                                        const VSTGUI::CRect& size, void*, VSTGUI::PlatformType)
{
    return new VSTGUI::OffscreenPlatformFrame(frame, size);
}

class EditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host().reset();
        saved = VSTGUI::gCreatePlatformFrame;
        VSTGUI::gCreatePlatformFrame = &offscreenWindow;
        plugin = new QorVST24EffectWrapper(hostCallback);
        dispatch(effOpen);
        dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
        dispatch(effMainsChanged, 0, 1);
    }
    void TearDown() override
    {
        if (plugin) dispatch(effClose);
        VSTGUI::gCreatePlatformFrame = saved;
    }

    VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0,
                       void* ptr = nullptr, float opt = 0.0f)
    {
        AEffect* record = plugin->getAeffect();
        return record->dispatcher(record, opcode, index, value, ptr, opt);
    }
    QorVST24EditorWrapper* adapter() const
    {
        return static_cast<QorVST24EditorWrapper*>(plugin->getEditor());
    }
    // The rectangle as top, left, bottom, right.
    std::vector<int> rect()
    {
        ERect* r = nullptr;
        if (dispatch(effEditGetRect, 0, 0, &r) != 1 || !r) return {};
        return {r->top, r->left, r->bottom, r->right};
    }
    bool open()
    {
        static int parent = 0; // stands for the host's window
        return dispatch(effEditOpen, 0, 0, &parent) == 1;
    }

    // The host's begin, automate and end calls as b, a and e; each of them
    // must be of the 0dB Ref knob's index.
    static std::string heard()
    {
        std::string kinds;
        for (const HostCall& call : host().calls)
        {
            const char kind = call.opcode == audioMasterBeginEdit ? 'b'
                              : call.opcode == audioMasterAutomate ? 'a'
                              : call.opcode == audioMasterEndEdit  ? 'e'
                                                                   : 0;
            if (!kind) continue;
            EXPECT_EQ(call.index, kParamZeroDbRef);
            kinds += kind;
        }
        return kinds;
    }
    // The open editor's knob, from 0.5 on.
    qortest::UserOnControl onKnob()
    {
        plugin->getAeffect()->setParameter(plugin->getAeffect(), kParamZeroDbRef, 0.5f);
        dispatch(effEditIdle);
        host().calls.clear();
        Brelvik::QorViewWrapper* view = adapter()->getView();
        EXPECT_EQ(view->getZoom(), 1.0);
        const auto* panel = dynamic_cast<QorKestrinEditor*>(view->getEditor());
        return qortest::UserOnControl(
            static_cast<VSTGUI::OffscreenPlatformFrame*>(view->getFrame()->getPlatformFrame()),
            panel ? panel->getControls().zeroDbRefKnob : nullptr);
    }

    VSTGUI::CreatePlatformFrameFunc saved = nullptr;
    QorVST24EffectWrapper* plugin = nullptr;
};

// The cases' host: the dispatcher's open and close, the host's setParameter
// and a chunk saved and loaded again.
struct EditorGestureHost : EditorTest, qortest::GestureHostFake
{
    void openEditor() override { ASSERT_TRUE(open()); }
    void closeEditor() override { dispatch(effEditClose); }
    Brelvik::QorVSTGUIEditorWrapperV4_PresetBar* editor() override { return adapter()->getView(); }
    std::vector<qortest::HostEdit> heard() override
    {
        std::vector<qortest::HostEdit> edits;
        for (const HostCall& call : host().calls)
        {
            if (call.opcode == audioMasterBeginEdit) edits.push_back({'b', call.index});
            if (call.opcode == audioMasterAutomate) edits.push_back({'v', call.index});
            if (call.opcode == audioMasterEndEdit) edits.push_back({'e', call.index});
        }
        return edits;
    }
    void forget() override { host().calls.clear(); }
    void hostEdit(int parameter, double value) override
    {
        plugin->getAeffect()->setParameter(plugin->getAeffect(), parameter,
                                           static_cast<float>(value));
        dispatch(effEditIdle);
    }
    void reloadState() override
    {
        void* data = nullptr;
        const VstIntPtr size = dispatch(effGetChunk, 0, 0, &data);
        ASSERT_GT(size, 0);
        const std::vector<char> chunk(static_cast<char*>(data), static_cast<char*>(data) + size);
        dispatch(effSetChunk, 0, size, const_cast<char*>(chunk.data()));
    }
};

TEST_F(EditorTest, TheRectangleMakesTheViewThatOpenThenAttaches)
{
    EXPECT_EQ(adapter()->getView(), nullptr);
    EXPECT_EQ(rect(), (std::vector<int>{0, 0, 259, 778}));
    Brelvik::QorViewWrapper* view = adapter()->getView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(plugin->getMasterController()->getEditor(), view->getEditor());

    ASSERT_TRUE(open());
    EXPECT_EQ(adapter()->getView(), view);
    EXPECT_TRUE(view->isAttached());
    dispatch(effEditIdle);

    dispatch(effEditClose);
    EXPECT_EQ(adapter()->getView(), nullptr);
    EXPECT_EQ(plugin->getMasterController()->getEditor(), nullptr);
    // Open and close again and again; each open makes a view of its own.
    for (int round = 0; round < 3; ++round)
    {
        ASSERT_TRUE(open());
        ASSERT_NE(adapter()->getView(), nullptr);
        dispatch(effEditIdle);
        dispatch(effEditClose);
    }
}

TEST_F(EditorTest, AZoomResizesThroughTheHostAndTheSizeOutlivesTheView)
{
    ASSERT_TRUE(open());
    host().calls.clear();
    // A zoom the user picks, as the bar applies it: the model keeps it too.
    plugin->getPresetBarModel()->zoomPercent = 150;
    adapter()->getView()->setZoom(1.5);
    const auto sizes = host().callsOf(audioMasterSizeWindow);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().index, 1167);
    EXPECT_EQ(sizes.back().value, 388);
    EXPECT_EQ(rect(), (std::vector<int>{0, 0, 388, 1167}));

    dispatch(effEditClose);
    EXPECT_EQ(rect(), (std::vector<int>{0, 0, 388, 1167}));
    ASSERT_TRUE(open());
    EXPECT_EQ(rect(), (std::vector<int>{0, 0, 388, 1167}));

    // A request for the size the host already has changes nothing.
    host().calls.clear();
    Steinberg::ViewRect same(0, 0, 1167, 388);
    EXPECT_EQ(adapter()->resizeView(adapter()->getView(), &same), Steinberg::kResultOk);
    EXPECT_TRUE(host().callsOf(audioMasterSizeWindow).empty());
    EXPECT_EQ(adapter()->resizeView(nullptr, &same), Steinberg::kResultFalse);
    EXPECT_EQ(adapter()->resizeView(adapter()->getView(), nullptr), Steinberg::kResultFalse);
}

TEST_F(EditorTest, KeysArriveAsTheCharacterOfTheirVirtualKey)
{
    struct Case
    {
        unsigned char virt;
        Steinberg::char16 character;
    } cases[] = {{7, 32}, {200, 120}, {128, 48}, {255, 175}, {0, 0}, {1, 0}, {127, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Brelvik::characterOfVirtualKey(c.virt), c.character) << int(c.virt);
    // Without a view there is nobody to take a key or the wheel.
    dispatch(effEditClose);
    EXPECT_EQ(dispatch(effEditKeyDown, 'a', 0), 0);
    EXPECT_EQ(dispatch(effEditKeyUp, 'a', 0), 0);
    EXPECT_FALSE(adapter()->onWheel(1.0f));
    EXPECT_EQ(dispatch(effSetEditKnobMode, 0, 2), 1);
}

TEST_F(EditorTest, EditsInTheEditorReachTheHostAndTheProduct)
{
    ASSERT_TRUE(open());
    Brelvik::QorViewWrapper* view = adapter()->getView();
    host().calls.clear();

    view->notifyHost(4, 0.25);
    ASSERT_EQ(host().callsOf(audioMasterAutomate).size(), 1u);
    EXPECT_EQ(host().callsOf(audioMasterAutomate)[0].index, 4);
    EXPECT_EQ(host().callsOf(audioMasterBeginEdit).size(), 1u);
    EXPECT_EQ(host().callsOf(audioMasterEndEdit).size(), 1u);
    EXPECT_FLOAT_EQ(plugin->getParameter(4), 0.25f);
    EXPECT_FLOAT_EQ(plugin->getPresetBarModel()->activeSetup->values[4], 0.25f);

    // A notification is no host parameter: it waits as a refresh for the idle.
    host().calls.clear();
    view->notifyHost(136, 1.0);
    EXPECT_TRUE(host().callsOf(audioMasterAutomate).empty());
    EXPECT_TRUE(plugin->getValueCache().notificationPending.load());
    dispatch(effEditIdle);
    EXPECT_FALSE(plugin->getValueCache().notificationPending.load());

    // A changed state reaches the host as a display update, never as an
    // automated index outside the host's parameters.
    host().calls.clear();
    view->markStateDirty();
    EXPECT_EQ(host().callsOf(audioMasterUpdateDisplay).size(), 1u);
    EXPECT_TRUE(host().callsOf(audioMasterAutomate).empty());
}

// A host in a touch mode of automation records for as long as an edit is
// open: a drag is one edit from grab to release, a wheel notch a whole one.
TEST_F(EditorTest, AGrabIsOneEditAndANotchIsAWholeEditOfItsOwn)
{
    ASSERT_TRUE(open());
    onKnob().dragUp(3);
    EXPECT_EQ(heard(), "baaae");
    ASSERT_EQ(host().callsOf(audioMasterAutomate).size(), 3u);
    EXPECT_GT(host().callsOf(audioMasterAutomate).back().opt, 0.5f);
    EXPECT_FLOAT_EQ(plugin->getParameter(kParamZeroDbRef),
                    host().callsOf(audioMasterAutomate).back().opt);

    qortest::UserOnControl user = onKnob();
    user.wheelNotch();
    user.wheelNotch();
    EXPECT_EQ(heard(), "baebae");
}

// Whatever ends a drag before the release, the host hears its end: the
// editor closed, or the plug-in closed with its editor open.
TEST_F(EditorTest, AnEditorOrPlugInClosedMidDragEndsTheEdit)
{
    const struct
    {
        const char* closing;
        std::function<void()> close;
    } cases[] = {
        {"editor", [&] { dispatch(effEditClose); }},
        {"plug-in",
         [&]
         {
             dispatch(effClose);
             plugin = nullptr;
         }},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(open()) << c.closing;
        onKnob().pressAndMoveUp(2);
        EXPECT_EQ(heard(), "baa") << c.closing;
        c.close();
        EXPECT_EQ(heard(), "baae") << c.closing;
    }
}

TEST_F(EditorGestureHost, EveryWayADragEndsClosesItsEditAtTheHost)
{
    qortest::expectGesturesClose(*this);
}

TEST_F(EditorTest, EditorAdaptersCountAsModuleUsersAndSetUpTheToolkit)
{
    const int users = Qor::moduleUserCount();
    EXPECT_GE(users, 1);
    EXPECT_TRUE(VSTGUI::isInitialized());
    {
        auto* second = new QorVST24EffectWrapper(hostCallback);
        EXPECT_EQ(Qor::moduleUserCount(), users + 1);
        AEffect* record = second->getAeffect();
        static int parent = 0;
        EXPECT_EQ(record->dispatcher(record, effEditOpen, 0, 0, &parent, 0.0f), 1);
        // Closed by the host with its editor still open.
        record->dispatcher(record, effClose, 0, 0, nullptr, 0.0f);
    }
    EXPECT_EQ(Qor::moduleUserCount(), users);
    dispatch(effClose);
    plugin = nullptr;
    EXPECT_EQ(Qor::moduleUserCount(), users - 1);
    if (users == 1)
    {
        EXPECT_FALSE(VSTGUI::isInitialized());
    }
}

} // namespace
} // namespace QorVst2Test
