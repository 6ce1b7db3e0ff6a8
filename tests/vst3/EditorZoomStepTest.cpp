// A zoom step on the VST3 editor asks its host for one size, at every zoom a
// user can reach: a wheel notch on the zoom button, the zoom menu's 5 % steps
// and a drag of the grip. The model keeps whole percents, and the idle zooms
// a window that shows another factor than the model's.

#include "AcceptingPlugFrame.h"
#include "DefaultZoomKept.h"
#include "EditorWrapperFixture.h"
#include "OffscreenWindows.h"
#include "PresetBarModel.h"
#include "PresetBarZoomMenu.h"
#include "QorVST3ControllerWrapper.h"
#include "QorVST3EditorWrapper.h"

#include "pluginterfaces/gui/iplugview.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"
#include "vstgui/platformframe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace Brelvik
{
using namespace Steinberg;

namespace
{
constexpr int kIdleMs = 30;

struct EditorZoomStep : ::testing::Test
{
    void SetUp() override
    {
        VSTGUI::setTimerBackend(&clock);
        qortest::setNextProductEditorLog(&log);
        controller = new QorVST3ControllerWrapper();
        ASSERT_EQ(controller->initialize(&context), kResultOk);
        view = controller->createView(Vst::ViewType::kEditor);
        ASSERT_NE(view, nullptr);
        view->setFrame(&host);
        ViewRect answer;
        view->getSize(&answer); // the host makes its window from it
        static int parent;
        ASSERT_EQ(view->attached(&parent, kPlatformTypeX11EmbedWindowID), kResultOk);
        editor = dynamic_cast<QorVST3EditorWrapper*>(view);
        ASSERT_NE(editor, nullptr);
        model = controller->getPresetBarModel();
    }
    void TearDown() override
    {
        if (view)
        {
            view->removed();
            view->release();
        }
        controller->terminate();
        controller->release();
        qortest::setNextProductEditorLog(nullptr);
        VSTGUI::setTimerBackend(nullptr);
    }

    // The window at `percent`, as a state load would set it, applied by an idle.
    void showZoom(int percent)
    {
        model->zoomPercent = percent;
        clock.advance(kIdleMs);
        ASSERT_EQ(editor->getRequestedZoom(), model->getZoom());
        host.requests.clear();
    }
    // From every zoom a user can reach, one step: one request for the size of
    // the zoom the model now keeps (none when the step leaves the zoom as it
    // was), and none from the 100 idles after it.
    void expectOneRequestPerStep(int percentDelta, const std::function<void()>& step)
    {
        for (int percent = 70; percent <= 400; ++percent)
        {
            SCOPED_TRACE(testing::Message() << "from " << percent << " %");
            showZoom(percent);
            step();
            const int expected = std::min(400, std::max(70, percent + percentDelta));
            ASSERT_EQ(model->zoomPercent, expected);
            int width = 0, height = 0;
            editor->windowSizeAtZoom(model->getZoom(), width, height);
            if (expected == percent)
            {
                EXPECT_EQ(host.requests.size(), 0u) << "the zoom stayed";
            }
            else
            {
                ASSERT_EQ(host.requests.size(), 1u);
                EXPECT_EQ(host.requests[0].getWidth(), width);
                EXPECT_EQ(host.requests[0].getHeight(), height);
            }
            host.requests.clear();
            const int idles = log.idles;
            clock.advance(100 * kIdleMs);
            ASSERT_EQ(log.idles, idles + 100);
            EXPECT_EQ(host.requests.size(), 0u) << "the idle asked again";
        }
    }
    // A click on an entry of the zoom menu.
    void pick(int entry)
    {
        QorCustomizableOptionMenu* menu = editor->getZoomMenuHandler()->getMenu();
        const QorRect& r = menu->getEntry(entry)->rect;
        menu->onMouseDown(QorPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, QorLeftButton);
    }

    // The editor's timer runs on this clock.
    VSTGUI::ManualTimerBackend clock;
    Vst::HostApplication context;
    qortest::OffscreenWindows windows;
    qortest::ProductEditorLog log;
    QorTestHost::AcceptingPlugFrame host;
    DefaultZoomKept defaultZoom;
    QorVST3ControllerWrapper* controller = nullptr;
    IPlugView* view = nullptr;
    QorVST3EditorWrapper* editor = nullptr;
    PresetBarModel* model = nullptr;
};
} // namespace

TEST_F(EditorZoomStep, AWheelNotchOnTheZoomButtonAsksOneSize)
{
    const struct
    {
        float distance;
        VSTGUI::CButtonState buttons;
        int percentDelta;
    } notches[] = {
        {1.0f, 0, 5}, {-1.0f, 0, -5}, {1.0f, VSTGUI::kShift, 1}, {-1.0f, VSTGUI::kShift, -1}};
    for (const auto& notch : notches)
    {
        SCOPED_TRACE(testing::Message() << notch.percentDelta << " % a notch");
        // The pixel lies on the zoom button at every zoom.
        expectOneRequestPerStep(notch.percentDelta,
                                [&]
                                {
                                    ASSERT_TRUE(qortest::OffscreenWindows::last()->wheel(
                                        VSTGUI::CPoint(30, 13), notch.distance,
                                        VSTGUI::kMouseWheelAxisY, notch.buttons));
                                });
    }
}

TEST_F(EditorZoomStep, TheMenusFivePercentStepsAskOneSize)
{
    const struct
    {
        int entry;
        int percentDelta;
    } steps[] = {{8, 5}, {9, -5}}; // Increase 5%, Decrease 5%
    for (const auto& step : steps)
    {
        SCOPED_TRACE(ZoomMenuItems[step.entry].text);
        expectOneRequestPerStep(step.percentDelta, [&] { pick(step.entry); });
    }
}

// The grip polls the pointer at each idle; a pointer resting after a drag
// leaves the window as it is.
TEST_F(EditorZoomStep, AGripDragAsksOneSizeAndNoneWhileThePointerRests)
{
    // In window pixels at 100 %: the grip is the editor's last 20 x 20.
    const VSTGUI::CPoint grip(768, 249);
    const struct
    {
        VSTGUI::CPoint to;
        int percent;
    } drags[] = {
        {{1000, 249}, 131}, // out in x
        {{700, 249}, 92},   // in
        {{768, 400}, 162},  // down: the bar above grows with the window
        {{768, 200}, 82},   // up
    };
    VSTGUI::OffscreenPlatformFrame* window = qortest::OffscreenWindows::last();
    for (const auto& drag : drags)
    {
        SCOPED_TRACE(testing::Message() << "to " << drag.to.x << ", " << drag.to.y);
        showZoom(100);
        window->mouseMoved(grip, 0);
        clock.advance(kIdleMs); // the grip shows
        window->mouseDown(grip, VSTGUI::kLButton);
        clock.advance(kIdleMs);
        ASSERT_TRUE(editor->isDragging());
        ASSERT_TRUE(host.requests.empty());
        window->mouseMoved(drag.to, VSTGUI::kLButton);
        clock.advance(kIdleMs);
        EXPECT_EQ(model->zoomPercent, drag.percent);
        EXPECT_EQ(host.requests.size(), 1u);
        host.requests.clear();
        clock.advance(100 * kIdleMs);
        EXPECT_EQ(host.requests.size(), 0u) << "the window changed under a resting pointer";
        host.requests.clear();
        window->mouseUp(drag.to, VSTGUI::kLButton);
        clock.advance(kIdleMs);
        EXPECT_FALSE(editor->isDragging());
        EXPECT_EQ(host.requests.size(), 0u) << "the release changed the window";
    }
}
} // namespace Brelvik
