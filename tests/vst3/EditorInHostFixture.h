#pragma once
// One instance in the test host, which hands an output parameter to the
// controller only when its value changes, as Ardour does, with the editor
// attached to an offscreen window in place of the host's.

#include "AcceptingPlugFrame.h"
#include "HostInstance.h"
#include "OffscreenWindows.h"
#include "QorKestrinEditor.h"
#include "QorVST3EditorWrapper.h"

#include <gtest/gtest.h>

#include <string>

extern "C" Steinberg::IPluginFactory* GetPluginFactory();

namespace QorTestHost
{

struct EditorInHost : ::testing::Test
{
    static constexpr int kBlock = 512;

    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(instance.create(GetPluginFactory(), error)) << error;
        instance.deliverChangesOnly = true;
        ASSERT_TRUE(instance.start(48000.0, kBlock));
        view = instance.controller->createView(Steinberg::Vst::ViewType::kEditor);
        ASSERT_NE(view, nullptr);
        view->setFrame(&plugFrame);
        attach();
        editor = dynamic_cast<Brelvik::QorVST3EditorWrapper*>(view);
        ASSERT_NE(editor, nullptr);
    }
    void TearDown() override
    {
        if (view)
        {
            if (attached) view->removed();
            view->release();
        }
        instance.destroy();
    }
    void attach()
    {
        static int parent;
        ASSERT_EQ(view->attached(&parent, Steinberg::kPlatformTypeX11EmbedWindowID),
                  Steinberg::kResultOk);
        attached = true;
    }
    void detach()
    {
        ASSERT_EQ(view->removed(), Steinberg::kResultOk);
        attached = false;
    }
    QorKestrinEditor* panel() const { return dynamic_cast<QorKestrinEditor*>(editor->getEditor()); }

    qortest::OffscreenWindows windows;
    HostInstance instance;
    Steinberg::IPlugView* view = nullptr;
    Brelvik::QorVST3EditorWrapper* editor = nullptr;
    AcceptingPlugFrame plugFrame;
    bool attached = false;
};

} // namespace QorTestHost
