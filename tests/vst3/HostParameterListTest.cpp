// Values the plug-in changes by itself (a browser preset, A/B, paste, undo,
// redo) under a host that keeps its own list of parameter values, saves that
// list with the processor's state alone and applies it again after loading
// that state, as Qtractor does. Such a host must learn of every change, or
// it saves and later restores values the user no longer sees.

#include "AcceptingPlugFrame.h"
#include "HostInstance.h"
#include "OffscreenWindows.h"
#include "ParameterTable.h"
#include "PresetBarModel.h"
#include "PresetClipboard.h"
#include "QorVST3EditorWrapper.h"
#include "ShownSettings.h"
#include "StereoBlock.h"

#include "public.sdk/source/common/memorystream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>

extern "C" Steinberg::IPluginFactory* GetPluginFactory();

namespace QorTestHost
{
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
constexpr int kBlock = 256;

// Edits go to the processor with the next block. The list is refreshed from
// the controller when the plug-in reports that values changed; that is all
// this host needs to keep it right.
class ParameterListHost : public IComponentHandler
{
public:
    explicit ParameterListHost(HostInstance& instance) : instance(instance) {}

    std::map<ParamID, double> list;
    int valueRestarts = 0;

    // The automatable parameters and their values, as a host reads them
    // when it loads the plug-in.
    void readList()
    {
        for (int32 i = 0; i < instance.controller->getParameterCount(); ++i)
        {
            ParameterInfo info{};
            if (instance.controller->getParameterInfo(i, info) != kResultOk ||
                !(info.flags & ParameterInfo::kCanAutomate))
                continue;
            const double value = instance.controller->getParamNormalized(info.id);
            auto known = list.find(info.id);
            if (known != list.end() && known->second != value)
                instance.inputChanges().addChange(info.id, 0, value);
            list[info.id] = value;
        }
    }
    // The saved list applied to processor and controller alike.
    void applyList(const std::map<ParamID, double>& saved)
    {
        list = saved;
        for (const auto& entry : saved)
        {
            instance.inputChanges().addChange(entry.first, 0, entry.second);
            instance.controller->setParamNormalized(entry.first, entry.second);
        }
    }

    tresult PLUGIN_API beginEdit(ParamID) override { return kResultOk; }
    tresult PLUGIN_API performEdit(ParamID id, ParamValue value) override
    {
        instance.inputChanges().addChange(id, 0, value);
        return kResultOk;
    }
    tresult PLUGIN_API endEdit(ParamID) override { return kResultOk; }
    tresult PLUGIN_API restartComponent(int32 flags) override
    {
        if (flags & kParamValuesChanged)
        {
            ++valueRestarts;
            readList();
        }
        return kResultOk;
    }
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
        QUERY_INTERFACE(iid, obj, FUnknown::iid, IComponentHandler)
        QUERY_INTERFACE(iid, obj, IComponentHandler::iid, IComponentHandler)
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

private:
    HostInstance& instance;
};

struct HostParameterList : ::testing::Test
{
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(instance.create(GetPluginFactory(), error)) << error;
        ASSERT_TRUE(instance.start(48000.0, kBlock));
        instance.controller->setComponentHandler(&host);
        host.readList();
        view = instance.controller->createView(ViewType::kEditor);
        ASSERT_NE(view, nullptr);
        view->setFrame(&plugFrame);
        static int parent;
        ASSERT_EQ(view->attached(&parent, kPlatformTypeX11EmbedWindowID), kResultOk);
        editor = dynamic_cast<Brelvik::QorVST3EditorWrapper*>(view);
        ASSERT_NE(editor, nullptr);
        model = editor->getPresetBarModel();
        ASSERT_NE(model, nullptr);
    }
    void TearDown() override
    {
        if (view)
        {
            view->removed();
            view->release();
        }
        instance.controller->setComponentHandler(&instance.handler);
        instance.destroy();
    }
    void block()
    {
        instance.processBlock(buffers.in, buffers.out, kBlock);
    }
    std::map<int, double> shown() const { return shownSettings(editor->getEditor()); }

    qortest::OffscreenWindows windows;
    HostInstance instance;
    ParameterListHost host{instance};
    QorTestSupport::StereoBlock<float> buffers{kBlock};
    IPlugView* view = nullptr;
    Brelvik::QorVST3EditorWrapper* editor = nullptr;
    PresetBarModel* model = nullptr;
    AcceptingPlugFrame plugFrame;
};
} // namespace

TEST_F(HostParameterList, HostLearnsOfValuesThePluginChangesAndRestoresThem)
{
    const auto abSwitch = [&](bool toB)
    {
        // What the bar's A/B switch does.
        model->chooseSetup(toB);
        model->applySetup(model->activeSetup);
    };
    const struct
    {
        const char* action;
        std::function<void()> perform;
    } actions[] = {
        {"browser preset", [&] { model->selectEntry(11); }},
        {"A/B to B", [&] { abSwitch(true); }},
        {"copy B, A/B to A, paste",
         [&]
         {
             ASSERT_TRUE(copyActiveSetupToClipboard(model));
             abSwitch(false);
             ASSERT_TRUE(pasteClipboardIntoActiveSetup(model));
         }},
        {"undo", [&] { model->undo(); }},
        {"redo", [&] { model->redo(); }},
        {"undo again", [&] { model->undo(); }},
    };
    bool rangeMoved = false;
    for (const auto& a : actions)
    {
        const double rangeBefore = host.list[kParamRange];
        a.perform();
        block();
        rangeMoved = rangeMoved || host.list[kParamRange] != rangeBefore;
        for (const auto& value : shown())
            EXPECT_EQ(host.list[value.first], value.second)
                << "parameter " << value.first << " after " << a.action;
        for (const auto& entry : host.list)
            EXPECT_EQ(entry.second, instance.controller->getParamNormalized(entry.first))
                << "parameter " << entry.first << " after " << a.action;
    }
    EXPECT_TRUE(rangeMoved) << "no action changed Range: the cases prove nothing";
    EXPECT_GE(host.valueRestarts, 6);

    // The session is saved as such a host saves it and opened again.
    const std::map<ParamID, double> expected = host.list;
    MemoryStream saved;
    ASSERT_EQ(instance.component->getState(&saved), kResultOk);

    HostInstance reopened;
    ParameterListHost reopenedHost(reopened);
    std::string error;
    ASSERT_TRUE(reopened.create(GetPluginFactory(), error)) << error;
    ASSERT_TRUE(reopened.start(48000.0, kBlock));
    reopened.controller->setComponentHandler(&reopenedHost);
    saved.seek(0, IBStream::kIBSeekSet, nullptr);
    ASSERT_EQ(reopened.component->setState(&saved), kResultOk);
    saved.seek(0, IBStream::kIBSeekSet, nullptr);
    ASSERT_EQ(reopened.controller->setComponentState(&saved), kResultOk);
    reopenedHost.applyList(expected);
    reopened.processBlock(buffers.in, buffers.out, kBlock);
    for (const auto& entry : expected)
        EXPECT_EQ(reopened.controller->getParamNormalized(entry.first), entry.second)
            << "parameter " << entry.first;
    // The processor works with them too, and would save them again.
    MemoryStream resaved;
    ASSERT_EQ(reopened.component->getState(&resaved), kResultOk);
    ASSERT_EQ(resaved.getSize(), 88);
    double state[11];
    std::memcpy(state, resaved.getData(), sizeof state);
    for (const auto& entry : expected)
        EXPECT_EQ(entry.first == 76 ? state[10] : state[entry.first], entry.second)
            << "parameter " << entry.first;
    reopened.controller->setComponentHandler(&reopened.handler);
    reopened.destroy();
}
} // namespace QorTestHost
