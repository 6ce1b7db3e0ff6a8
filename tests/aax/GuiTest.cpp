// The GUI object and editor of the AAX deliverable on offscreen windows, with
// the recording product editor of the editor-wrapper tests.

#include "BindingSupport.h"
#include "EditorWrapperFixture.h"

#include "FactoryPresets.h"
#include "GuiNotification.h"
#include "ModuleInit.h"
#include "OpenEditorList.h"
#include "ParameterTable.h"
#include "PresetBarModel.h"
#include "PresetBarTag.h"
#include "Qor_AAX_EditorWrapper.h"
#include "Qor_Qokn_0x010001_Qor_AAXWrapper_GUI.h"
#include "RegistrySettings.h"

#include "vstgui/cframe.h"
#include "vstgui/cview.h"

#include <cmath>
#include <functional>
#include <memory>

namespace AaxTestHost
{
namespace
{
class FakeViewContainer : public AAX_IViewContainer
{
public:
    int32_t GetType() override { return type; }
    void* GetPtr() override { return &window; }
    AAX_Result SetViewSize(AAX_Point& size) override
    {
        sizes.push_back(size);
        return AAX_SUCCESS;
    }
    AAX_Result HandleParameterMouseDown(AAX_CParamID, uint32_t) override { return AAX_SUCCESS; }

    int32_t type = AAX_eViewContainer_Type_HWND;
    int window = 0;
    std::vector<AAX_Point> sizes;
};

class AaxGuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HintsEnabledSetting = 0;
        qortest::setNextProductEditorLog(&log);
        gui.reset(static_cast<Qor_Qokn_0x010001_Qor_AAXWrapper_GUI*>(
            Qor_Qokn_0x010001_Qor_AAXWrapper_GUI::createInstance()));
        gui->Initialize(&instance, instance.parameters);
    }
    void TearDown() override
    {
        gui->Uninitialize();
        gui.reset();
        qortest::setNextProductEditorLog(nullptr);
        EXPECT_EQ(qortest::liveProductEditors(), 0);
    }
    AAX_Point viewSize()
    {
        AAX_Point size{0.0f, 0.0f};
        EXPECT_EQ(gui->GetViewSize(&size), AAX_SUCCESS);
        return size;
    }

    qortest::OffscreenWindows windows;
    qortest::ProductEditorLog log;
    BindingInstance instance;
    std::unique_ptr<Qor_Qokn_0x010001_Qor_AAXWrapper_GUI> gui;
    FakeViewContainer container;
};

TEST_F(AaxGuiTest, WindowOpensAndClosesAnyNumberOfTimes)
{
    // The editor exists from creation: its size is known before any window.
    const AAX_Point before = viewSize();
    EXPECT_EQ(before.horz, 778.0f);
    EXPECT_EQ(before.vert, 259.0f);
    EXPECT_TRUE(VSTGUI::CView::kDirtyCallAlwaysOnMainThread);

    const int users = Qor::moduleUserCount();
    for (int round = 1; round <= 2; ++round)
    {
        log.parameters.clear();
        ASSERT_EQ(gui->SetViewContainer(&container), AAX_SUCCESS);
        EXPECT_EQ(gui->getNativeView(), &container.window);
        EXPECT_EQ(Qor::moduleUserCount(), users + 1);
        // The first window of a module that no InitDll reached brings the
        // module's handle to the toolkit.
        if (users == 0)
        {
            EXPECT_NE(Qor::moduleHandle(), nullptr);
        }
        EXPECT_EQ(instance.adapter().getAttachedEditor(), gui->getEditor());
        // The window carries the preset bar on the instance's own preset model.
        EXPECT_TRUE(gui->getEditor()->isBuilt());
        EXPECT_EQ(gui->getEditor()->getModel(), instance.adapter().getPresetBarModel());
        EXPECT_EQ(gui->getEditor()->getController(), instance.adapter().getParametersController());
        // Open: idled by the process-wide timer, listed once.
        ASSERT_EQ(OpenEditorList::size(), 1);
        EXPECT_EQ(OpenEditorList::at(0), gui->getEditor());
        // The adapter's outputs and notifications: the table's defaults.
        ASSERT_EQ(log.parameters.size(), 66u);
        EXPECT_EQ(log.parameters.front().first, 10);
        EXPECT_EQ(log.parameters[29 - 10].second, getParameterDefault(29));
        gui->SetViewContainer(nullptr);
        EXPECT_EQ(Qor::moduleUserCount(), users);
        EXPECT_EQ(log.closes, round);
        EXPECT_FALSE(gui->getEditor()->isBuilt());
        EXPECT_EQ(OpenEditorList::size(), 0);
    }

    // Another kind of window leaves the GUI without one, and counts no user.
    container.type = 7;
    gui->SetViewContainer(&container);
    EXPECT_EQ(gui->getNativeView(), nullptr);
    EXPECT_EQ(Qor::moduleUserCount(), users);
    gui->SetViewContainer(nullptr);
    EXPECT_EQ(Qor::moduleUserCount(), users);
    EXPECT_EQ(log.opens, 2);
    EXPECT_EQ(log.closes, 2);
}

TEST_F(AaxGuiTest, ZoomResizesTheHostWindow)
{
    gui->SetViewContainer(&container);
    gui->getEditor()->setZoom(1.5);
    ASSERT_FALSE(container.sizes.empty());
    EXPECT_EQ(container.sizes.back().horz, 1167.0f);
    EXPECT_EQ(container.sizes.back().vert, 388.0f);
    const AAX_Point size = viewSize();
    EXPECT_EQ(size.horz, 1167.0f);
    EXPECT_EQ(size.vert, 388.0f);
}

// An open editor asks for a size only when its size changes: opened at any
// zoom a user can reach, its idle asks the host for nothing.
TEST_F(AaxGuiTest, AnOpenEditorAsksNoSizeFromItsIdleAtAnyZoom)
{
    PresetBarModel* model = instance.adapter().getPresetBarModel();
    Qor_AAX_EditorWrapper* editor = gui->getEditor();
    for (int percent = 70; percent <= 400; ++percent)
    {
        SCOPED_TRACE(testing::Message() << percent << " %");
        model->zoomPercent = percent;
        viewSize(); // the host makes its window from the answer
        ASSERT_EQ(gui->SetViewContainer(&container), AAX_SUCCESS);
        container.sizes.clear();
        for (int tick = 0; tick < 100; ++tick)
            editor->idle();
        EXPECT_TRUE(container.sizes.empty());
        gui->SetViewContainer(nullptr);
    }
}

TEST_F(AaxGuiTest, MetersAndHostValuesReachTheEditor)
{
    gui->SetViewContainer(&container);
    log.parameters.clear();
    struct Case
    {
        int k;
        float reading;
        bool passed;
        double value;
    } cases[] = {{0, 1.2345679f, false, 0.0}, {1, 0.05f, false, 0.0}, {2, 0.1f, true, 0.0},
                 {3, 1.1f, true, 1.0},        {4, 0.6f, true, 0.5},   {40, 0.5f, false, 0.0}};
    for (int k = 0; k < 64; ++k)
        instance.setTap(k + 2, 2.0f);
    for (const Case& c : cases)
        instance.setTap(c.k + 2, c.reading);
    gui->TimerWakeup();
    // The tick also runs the process-wide idle timer whenever it has come due,
    // and the editor's idle may deliver its own notifications: only the
    // product's parameters are what this tick is about.
    std::vector<std::pair<int, double>> meters;
    for (const auto& p : log.parameters)
        if (p.first < kParameterCount) meters.push_back(p);
    std::vector<std::pair<int, double>> expected;
    for (const Case& c : cases)
        if (c.passed) expected.emplace_back(kParamSampleRateOut + c.k, c.value);
    ASSERT_EQ(meters.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(meters[i].first, expected[i].first);
        EXPECT_NEAR(meters[i].second, expected[i].second, 1e-6);
    }

    log.parameters.clear();
    instance.automate("2: Peak", 1.0, AAX_eUpdateSource_Unspecified);
    gui->ParameterUpdated("2: Peak");
    gui->ParameterUpdated("MasterBypassID");
    ASSERT_EQ(log.parameters.size(), 1u);
    EXPECT_EQ(log.parameters[0], std::make_pair(2, 1.0));
}

TEST_F(AaxGuiTest, EditorEditsGoToTheHost)
{
    gui->SetViewContainer(&container);
    gui->getEditor()->notifyHost(4, 0.75);
    EXPECT_NEAR(instance.value("4: 0dB Ref"), 0.75, 1e-6);
    gui->getEditor()->notifyHost(30, 0.5);
    EXPECT_EQ(instance.adapter().getValue(30), 0.5);
    EXPECT_EQ(instance.adapter().getEditor(), gui->getEditor()->getEditor());

    // A page switch from a panel comes back to both panels of the window.
    log.parameters.clear();
    gui->getEditor()->notifyHost(GuiNotification::ShowAboutPage, 1.0);
    ASSERT_FALSE(log.parameters.empty());
    EXPECT_EQ(log.parameters[0].first, GuiNotification::ShowAboutPage);
    EXPECT_TRUE(gui->getEditor()->isConfigPanelOpen());
    gui->getEditor()->notifyHost(GuiNotification::ShowFrontPage, 1.0);
    EXPECT_FALSE(gui->getEditor()->isConfigPanelOpen());

    // The preset bar's next preset reaches the host's parameters.
    gui->getEditor()->controlValueChanged(PresetBarTag::PresetNudge, 1.0);
    double next[kFactoryValueCount] = {};
    getFactoryPreset(1, next, nullptr, nullptr);
    for (int i : {0, 1, 2, 3, 4, 5, 9})
        EXPECT_NEAR(instance.value(aaxParameterIds[i]), next[i], 1e-6) << i;
}

TEST_F(AaxGuiTest, GuiObjectTakesItsEditorAlong)
{
    gui->SetViewContainer(&container);
    ASSERT_NE(instance.adapter().getAttachedEditor(), nullptr);
    gui.reset();
    EXPECT_EQ(instance.adapter().getAttachedEditor(), nullptr);
    EXPECT_EQ(qortest::liveProductEditors(), 0);
    // The adapter goes on without an editor.
    instance.adapter().setParameter(30, 0.25);
    gui.reset(static_cast<Qor_Qokn_0x010001_Qor_AAXWrapper_GUI*>(
        Qor_Qokn_0x010001_Qor_AAXWrapper_GUI::createInstance()));
}
} // namespace
} // namespace AaxTestHost

namespace AaxTestHost
{
// The meters are read from the host on every GUI timer tick, changed or not:
// whatever cleared the editor's activity (an edit group, a new window) is
// undone by the next tick while the processor keeps reporting activity.
TEST_F(AaxGuiTest, ActivityAndMetersReturnOnTheNextTickWithoutAnyChange)
{
    const auto lastActivity = [&]
    {
        double value = -1.0;
        for (const auto& p : log.parameters)
            if (p.first == 25) value = p.second;
        return value;
    };
    for (int k = 0; k < 64; ++k)
        instance.setTap(k + 2, 2.0f);
    instance.setTap(1 + 2, 1.1f);  // activity 1.0
    instance.setTap(19 + 2, 0.9f); // a lit band
    gui->SetViewContainer(&container);
    gui->TimerWakeup();
    EXPECT_EQ(lastActivity(), 1.0);

    const struct
    {
        const char* action;
        std::function<void()> perform;
    } actions[] = {
        {"edit group", [&] {
             instance.adapter().setParameter(GuiNotification::BeginEditGroup, 1.0);
             instance.adapter().setParameter(GuiNotification::EndEditGroup, 1.0);
         }},
        {"close and reopen", [&] {
             gui->SetViewContainer(nullptr);
             gui->SetViewContainer(&container);
         }},
    };
    for (const auto& a : actions)
    {
        a.perform();
        log.parameters.clear();
        gui->TimerWakeup();
        EXPECT_EQ(lastActivity(), 1.0) << a.action;
        bool band = false;
        for (const auto& p : log.parameters)
            band = band || (p.first == 43 && std::abs(p.second - 0.8) < 1e-6);
        EXPECT_TRUE(band) << a.action;
    }
}
} // namespace AaxTestHost

namespace AaxTestHost
{
namespace
{
// The instance's whole state ('All ') as the host saves it, at another zoom.
std::vector<char> stateAtZoom(BindingInstance& instance, int percent)
{
    constexpr AAX_CTypeID kAllChunk = AAX_FourCC("All ");
    PresetBarModel* model = instance.adapter().getPresetBarModel();
    const int shown = model->zoomPercent;
    model->zoomPercent = percent;
    uint32_t size = 0;
    EXPECT_EQ(instance.parameters->GetChunkSize(kAllChunk, &size), AAX_SUCCESS);
    std::vector<char> bytes(AAX_ChunkAllocationSize(size), 0);
    EXPECT_EQ(
        instance.parameters->GetChunk(kAllChunk, reinterpret_cast<AAX_SPlugInChunk*>(bytes.data())),
        AAX_SUCCESS);
    model->zoomPercent = shown;
    return bytes;
}
} // namespace

// A host that makes its window from GetViewSize before it hands the view
// container over, and takes no size while the window opens.
TEST_F(AaxGuiTest, TheWindowOpensAtTheSizeAnsweredBeforeIt)
{
    const struct
    {
        const char* what;
        int lastChosen;   // the zoom new editors start with
        bool shownBefore; // a window was open and closed before the load
        int loadedClosed; // a state at this zoom loaded while no window was open; -1: none
        float width;
        float height;
    } cases[] = {
        {"last zoom chosen", 150, false, -1, 1167.0f, 388.0f},
        {"state loaded before the first window", 100, false, 150, 1167.0f, 388.0f},
        {"state loaded after a window at 100 %", 100, true, 150, 1167.0f, 388.0f},
        {"state back to 100 % after a window at 150 %", 150, true, 100, 778.0f, 259.0f},
        {"reopened at the zoom it showed", 150, true, -1, 1167.0f, 388.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        DefaultZoomPercent = c.lastChosen;
        BindingInstance own;
        DefaultZoomPercent = 100;
        std::unique_ptr<Qor_Qokn_0x010001_Qor_AAXWrapper_GUI> ownGui(
            static_cast<Qor_Qokn_0x010001_Qor_AAXWrapper_GUI*>(
                Qor_Qokn_0x010001_Qor_AAXWrapper_GUI::createInstance()));
        ownGui->Initialize(&own, own.parameters);
        Qor_AAX_EditorWrapper* editor = ownGui->getEditor();
        FakeViewContainer window;
        AAX_Point answered{0.0f, 0.0f};
        if (c.shownBefore)
        {
            ownGui->GetViewSize(&answered);
            ownGui->SetViewContainer(&window);
            editor->idle();
            ownGui->SetViewContainer(nullptr);
        }
        if (c.loadedClosed > 0)
        {
            const std::vector<char> state = stateAtZoom(own, c.loadedClosed);
            ASSERT_EQ(
                own.parameters->SetChunk(AAX_FourCC("All "),
                                         reinterpret_cast<const AAX_SPlugInChunk*>(state.data())),
                AAX_SUCCESS);
        }

        ASSERT_EQ(ownGui->GetViewSize(&answered), AAX_SUCCESS);
        EXPECT_EQ(answered.horz, c.width);
        EXPECT_EQ(answered.vert, c.height);
        window.sizes.clear();
        ownGui->SetViewContainer(&window);
        EXPECT_TRUE(window.sizes.empty());
        // The editor that opened fills that window from its first frame on,
        // and its idle keeps it so.
        const VSTGUI::CRect frame(0, 0, c.width, c.height);
        ASSERT_NE(editor->getFrame(), nullptr);
        EXPECT_EQ(editor->getFrame()->getViewSize(), frame);
        for (int tick = 0; tick < 3; ++tick)
            editor->idle();
        EXPECT_TRUE(window.sizes.empty());
        EXPECT_EQ(editor->getFrame()->getViewSize(), frame);
        ownGui->SetViewContainer(nullptr);
        ownGui->Uninitialize();
    }
}
} // namespace AaxTestHost
