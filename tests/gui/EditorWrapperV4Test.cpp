/*
 * Tests the two editor wrappers that serve as a VST3 view (IPlugView) against a fake host frame.
 * The AAX form puts a 28-pixel preset strip above the product editor and sizes its window itself,
 * while the VST form asks the host through IPlugFrame. A fixture template builds either wrapper
 * with the recording product editor and hands it the fake frame before it opens. TearDown closes
 * and releases the wrapper and checks that no product editor survives. The cases cover size
 * constraints, zoom, live resize, hints, file dialogs and where added containers end up.
 */
#include "EditorWrapperFixture.h"

#include "CQorViewContainer.h"
#include "CQorViewContainerWrapper.h"
#include "OpenEditorList.h"
#include "QorFrame.h"
#include "QorVSTBuildEditorWrapper.h"
#include "RegistrySettings.h"

#include "pluginterfaces/gui/iplugview.h"
#include "vstgui/cviewcontainer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace VSTGUI;
using namespace Steinberg;
using qortest::OffscreenWindows;

namespace
{
// The AAX form: the plug-in sizes its window itself.
class AaxFormEditor : public Brelvik::QorVSTGUIEditorWrapperV4_PresetBar
{
public:
    // markStateDirty is left empty in both forms; no test checks it.
    void markStateDirty() override {}
};

class VstFormEditor : public Brelvik::QorVSTBuildEditorWrapper
{
public:
    void markStateDirty() override {}
};

// A host frame that, like a real host, answers a resize by sizing the view.
class FakePlugFrame : public IPlugFrame
{
public:
    // Records every request, even a refused one; on accepting, it calls onSize on the view as a
    // host would, so the view's reported size follows the request.
    tresult PLUGIN_API resizeView(IPlugView* view, ViewRect* newSize) override
    {
        requests.push_back(*newSize);
        if (!accept) return kResultFalse;
        view->onSize(newSize);
        return kResultOk;
    }
    tresult PLUGIN_API queryInterface(const TUID, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    // Reference counts are fixed, since the fixture owns the frame as a member.
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    std::vector<ViewRect> requests;
    // Set to false to act as a host that refuses resizes.
    bool accept = true;
};

template <class Editor> struct Wrapper : ::testing::Test
{
    void SetUp() override
    {
        HintsEnabledSetting = 1;
        qortest::setNextProductEditorLog(&log);
        editor = new Editor;
        // The host frame is set before open, so zoom and resize requests can reach it.
        editor->setFrame(&host);
    }
    void TearDown() override
    {
        editor->close();
        editor->release();
        qortest::setNextProductEditorLog(nullptr);
        EXPECT_EQ(qortest::liveProductEditors(), 0);
    }
    OffscreenPlatformFrame* open()
    {
        if (!editor->open(nullptr)) return nullptr;
        return OffscreenWindows::last();
    }
    OffscreenWindows windows;
    qortest::ProductEditorLog log;
    FakePlugFrame host;
    Editor* editor = nullptr;
};
using AaxForm = Wrapper<AaxFormEditor>;
using VstForm = Wrapper<VstFormEditor>;

// Reads the size that the wrapper reports to the host. After a refused resize this differs from
// the frame's own size.
ViewRect viewSize(IPlugView* view)
{
    ViewRect r;
    view->getSize(&r);
    return r;
}
} // namespace

TEST_F(AaxForm, NewEditorIsTheProductEditorWithTheStripAboveAndCannotBeResized)
{
    // With no window yet, the size is the product editor's 778 x 231 plus the 28-pixel strip: 231
    // + 28 = 259.
    EXPECT_EQ(viewSize(editor).getWidth(), 778);
    EXPECT_EQ(viewSize(editor).getHeight(), 259);
    EXPECT_DOUBLE_EQ(editor->getMinWidth(), 778);
    EXPECT_DOUBLE_EQ(editor->getMaxHeight(), 259);
    // Whatever the host proposes, the size snaps to 778 x 259 and the top-left corner is kept, so
    // (10, 20, 2000, 900) becomes (10, 20, 788, 279).
    const struct
    {
        ViewRect proposed;
        ViewRect result;
    } cases[] = {{ViewRect(0, 0, 100, 50), ViewRect(0, 0, 778, 259)},
                 {ViewRect(10, 20, 2000, 900), ViewRect(10, 20, 788, 279)},
                 {ViewRect(0, 0, 778, 259), ViewRect(0, 0, 778, 259)}};
    for (const auto& c : cases)
    {
        ViewRect r = c.proposed;
        EXPECT_EQ(editor->checkSizeConstraint(&r), kResultTrue);
        EXPECT_EQ(r.left, c.result.left);
        EXPECT_EQ(r.right, c.result.right);
        EXPECT_EQ(r.bottom, c.result.bottom);
    }
    // A null rectangle is rejected instead of written.
    EXPECT_EQ(editor->checkSizeConstraint(nullptr), kInvalidArgument);

    // The wrapper answers the IParameterFinder query, and with no control at (10, 10)
    // findParameter returns kResultFalse.
    Vst::IParameterFinder* finder = nullptr;
    ASSERT_EQ(editor->queryInterface(Vst::IParameterFinder::iid, reinterpret_cast<void**>(&finder)),
              kResultOk);
    Vst::ParamID id = 0;
    EXPECT_EQ(finder->findParameter(10, 10, id), kResultFalse);
    // The reference that queryInterface handed out is released here.
    finder->release();
}

TEST_F(AaxForm, OpensTheFrameWithTheContentBelowTheStrip)
{
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(editor->getFrame()->getViewSize(), CRect(0, 0, 778, 259));
    // The content starts at y 28, under the strip, and keeps its 231 height: 28 + 231 = 259.
    EXPECT_EQ(editor->getContentContainer()->getViewSize(), CRect(0, 28, 778, 259));
    EXPECT_DOUBLE_EQ(editor->getEditorRect().bottom, 259.0);
    editor->close();
    EXPECT_EQ(editor->getFrame(), nullptr);
    EXPECT_EQ(log.closes, 1);
}

TEST_F(AaxForm, ZoomMakesTheWindowHeightWholeAndScalesTheMouse)
{
    // Without a window nothing zooms.
    editor->setZoom(1.5);
    EXPECT_DOUBLE_EQ(editor->getZoom(), 1.0);

    OffscreenPlatformFrame* window = open();
    ASSERT_NE(window, nullptr);
    editor->setZoom(1.5);
    // 259 * 1.5 = 388.5 is cut to a whole 388, so the applied zoom is 388 / 259 while the
    // requested 1.5 is kept; the width is 778 * 1.5 = 1167.
    EXPECT_DOUBLE_EQ(editor->getZoom(), 388.0 / 259.0);
    EXPECT_DOUBLE_EQ(editor->getRequestedZoom(), 1.5);
    EXPECT_EQ(editor->getFrame()->getViewSize(), CRect(0, 0, 1167, 388));
    EXPECT_EQ(viewSize(editor).getWidth(), 1167);
    EXPECT_EQ(viewSize(editor).getHeight(), 388);
    // The frame's transform scales by the applied zoom, not the requested one.
    EXPECT_DOUBLE_EQ(editor->getFrame()->getTransform().m11, 388.0 / 259.0);

    // The mouse on the bar reads above the product editor, in its own pixels.
    window->mouseMoved(CPoint(388, 20), 0);
    // The mouse is sampled on idle. The position is window pixels divided by the zoom, then moved
    // up by the strip: 20 * 259 / 388 - 28 is about -14.6, which lies above the content.
    editor->idle();
    const QorPoint p = editor->getMousePosition();
    EXPECT_NEAR(p.x, 388.0 * 259.0 / 388.0, 1e-9);
    EXPECT_NEAR(p.y, 20.0 * 259.0 / 388.0 - 28.0, 1e-9);
    EXPECT_LT(p.y, 0.0);

    // Factors end up between 1 and 4: 0 and 0.005 give 1.0 and 10 gives 4.0, and the height is
    // always 259 times the applied zoom, a whole number.
    const struct
    {
        double factor;
        double zoom;
    } cases[] = {{0.0, 1.0}, {0.005, 1.0}, {10.0, 4.0}, {1.0, 1.0}};
    for (const auto& c : cases)
    {
        editor->setZoom(c.factor);
        EXPECT_DOUBLE_EQ(editor->getZoom(), c.zoom) << c.factor;
        EXPECT_DOUBLE_EQ(editor->getFrame()->getViewSize().getHeight(),
                         static_cast<int>(259 * c.zoom))
            << c.factor;
    }
    EXPECT_TRUE(host.requests.empty()); // this form never asks the host
}

TEST_F(AaxForm, LiveResizeRecordsSizesAndAppliesOnlyTheLastValidOne)
{
    ASSERT_NE(open(), nullptr);
    // At zoom 2, sizes given during a live resize are only recorded, so the frame stays at 1556 x
    // 518, which is 778 * 2 by 259 * 2.
    editor->setZoom(2.0);
    editor->setLiveResize(true);
    editor->resize(500, 200);
    editor->resize(600, 150);
    EXPECT_EQ(editor->getFrame()->getViewSize(), CRect(0, 0, 1556, 518));
    // Ending the live resize applies the last size, 600 x 150, as content below the strip: the
    // width is 600 * 2 = 1200 and the height is (150 + 28) * 2 = 356.
    editor->setLiveResize(false);
    EXPECT_EQ(editor->getFrame()->getViewSize(), CRect(0, 0, 1200, 356));
    EXPECT_EQ(editor->getContentContainer()->getViewSize(), CRect(0, 28, 600, 178));

    editor->setLiveResize(true);
    // A width of 0 is not valid, so ending this live resize keeps the last valid size.
    editor->resize(0, 300);
    editor->setLiveResize(false);
    EXPECT_EQ(editor->getFrame()->getViewSize(), CRect(0, 0, 1200, 356));
}

TEST_F(AaxForm, HintsSwitchedOffHideTheHintOnTheNextTick)
{
    OffscreenPlatformFrame* window = open();
    ASSERT_NE(window, nullptr);
    CView* view = new CView(CRect(10, 10, 100, 100));
    view->setAttribute(kCViewTooltipAttribute, 5, "Zoom");
    editor->getContentContainer()->addView(view);
    view->forget();
    window->mouseMoved(CPoint(50, 60), 0);
    for (int i = 0; i < 17; ++i)
        editor->idle();
    ASSERT_TRUE(window->isTooltipShown());
    // As the settings panel switches them off: the process-wide setting, which
    // every editor's idle follows, and this editor's flag.
    const int setting = HintsEnabledSetting;
    HintsEnabledSetting = 0;
    editor->setHintsEnabled(false);
    editor->idle();
    // Restored so that what follows sees the fixture's setting again.
    HintsEnabledSetting = setting;
    EXPECT_FALSE(window->isTooltipShown());
}

TEST_F(AaxForm, FileDialogsNeedAWindow)
{
    // The buffer starts with a marker, so the test can see that dialogs failing without a window
    // write nothing into it.
    char path[16] = "untouched";
    EXPECT_FALSE(editor->openFileDialog("Load", "/", "Presets", "qor", path, sizeof path));
    EXPECT_FALSE(editor->saveFileDialog("Save", "/", "name", "Presets", "qor", path, sizeof path));
    EXPECT_STREQ(path, "untouched");
}

TEST_F(VstForm, ZoomAsksTheHostAndConstrainsToTheZoomedSize)
{
    ASSERT_NE(open(), nullptr);
    EXPECT_FALSE(CView::kDirtyCallAlwaysOnMainThread);
    EXPECT_EQ(OpenEditorList::size(), 0); // each editor idles on its own timer
    // The zoom goes to the host as a single 1167 x 388 request, and the minimum and maximum width
    // and height are pinned to that size.
    editor->setZoom(1.5);
    ASSERT_EQ(host.requests.size(), 1u);
    EXPECT_EQ(host.requests[0].getWidth(), 1167);
    EXPECT_EQ(host.requests[0].getHeight(), 388);
    EXPECT_DOUBLE_EQ(editor->getMinWidth(), 1167);
    EXPECT_DOUBLE_EQ(editor->getMaxWidth(), 1167);
    EXPECT_DOUBLE_EQ(editor->getMinHeight(), 388);
    EXPECT_DOUBLE_EQ(editor->getMaxHeight(), 388);
    EXPECT_EQ(viewSize(editor).getWidth(), 1167); // the host called onSize
    EXPECT_DOUBLE_EQ(editor->getEditorRect().bottom, 388.0);

    // Any proposal is forced to the zoomed size.
    ViewRect proposed(0, 0, 800, 300);
    editor->checkSizeConstraint(&proposed);
    EXPECT_EQ(proposed.getWidth(), 1167);
    EXPECT_EQ(proposed.getHeight(), 388);
}

TEST_F(VstForm, ARefusingHostLeavesTheViewRectangleAsItWas)
{
    ASSERT_NE(open(), nullptr);
    // The refused request is still recorded. The frame zooms to 1556 x 518, but the view size the
    // host sees and getEditorRect stay 778 wide.
    host.accept = false;
    editor->setZoom(2.0);
    EXPECT_EQ(host.requests.size(), 1u);
    EXPECT_EQ(editor->getFrame()->getViewSize(), CRect(0, 0, 1556, 518));
    EXPECT_EQ(viewSize(editor).getWidth(), 778);
    EXPECT_DOUBLE_EQ(editor->getEditorRect().right, 778.0);
}

TEST_F(VstForm, ResizeRequestsAndConstraintsStayWithinTheLimits)
{
    ASSERT_NE(open(), nullptr);
    // A size outside the current 778-wide limits is refused before it reaches the host.
    EXPECT_FALSE(editor->requestResize(CPoint(800, 259)));
    EXPECT_TRUE(host.requests.empty());

    // A minimum width larger than the maximum (500 > 400) is refused, and the old 778 limits stay.
    EXPECT_FALSE(editor->setSizeConstraints(CPoint(500, 300), CPoint(400, 600)));
    EXPECT_DOUBLE_EQ(editor->getMinWidth(), 778);
    EXPECT_DOUBLE_EQ(editor->getMaxWidth(), 778);

    // Wider limits leave a window that fits alone; narrower ones pull it in.
    EXPECT_TRUE(editor->setSizeConstraints(CPoint(400, 200), CPoint(1000, 600)));
    EXPECT_TRUE(host.requests.empty());
    EXPECT_TRUE(editor->requestResize(CPoint(900, 300)));
    // The 900 x 300 window exceeds the new 600 x 250 maximum, so a second host request pulls it in
    // to 600 x 250.
    EXPECT_TRUE(editor->setSizeConstraints(CPoint(400, 200), CPoint(600, 250)));
    ASSERT_EQ(host.requests.size(), 2u);
    EXPECT_EQ(host.requests[1].getWidth(), 600);
    EXPECT_EQ(host.requests[1].getHeight(), 250);

    // Without a host frame there is nothing to ask, so requestResize fails.
    editor->setFrame(nullptr);
    EXPECT_FALSE(editor->requestResize(CPoint(500, 240)));
}

TEST_F(VstForm, ResizeOutsideAZoomKeepsTheStripAndTheZoom)
{
    ASSERT_NE(open(), nullptr);
    // The size given to resize is content size. At zoom 2 with the strip, the host is asked for
    // 778 * 2 = 1556 by (231 + 28) * 2 = 518, and the content stays at y 28 in logical units.
    editor->setZoom(2.0);
    host.requests.clear();
    editor->resize(778, 231);
    ASSERT_EQ(host.requests.size(), 1u);
    EXPECT_EQ(host.requests[0].getWidth(), 1556);
    EXPECT_EQ(host.requests[0].getHeight(), 518);
    EXPECT_EQ(editor->getContentContainer()->getViewSize(), CRect(0, 28, 778, 259));
}

TEST_F(AaxForm, BarContainersGoToTheWindowAndOthersBelowTheStrip)
{
    // With no open window there is nothing to hold a bar container.
    EXPECT_EQ(editor->createBarContainer(QorRect{0, 0, 778, 28}), nullptr);
    ASSERT_NE(open(), nullptr);
    QorViewContainer* panel = editor->createViewContainer(QorRect{0, 0, 778, 231});
    QorViewContainer* bar = editor->createBarContainer(QorRect{0, 0, 778, 28});
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(bar, nullptr);
    CView* panelView = static_cast<Brelvik::CQorViewContainerWrapper*>(panel)->getContainer();
    CView* barView = static_cast<Brelvik::CQorViewContainerWrapper*>(bar)->getContainer();
    // The panel's mouse area matches the rectangle it was created with.
    EXPECT_EQ(panelView->getMouseableArea(), CRect(0, 0, 778, 231));

    editor->addContainer(panel);
    editor->addContainer(bar);
    // A null container is ignored.
    editor->addContainer(nullptr);
    EXPECT_TRUE(editor->getContentContainer()->isChild(panelView));
    EXPECT_TRUE(editor->getFrame()->isChild(barView));
    EXPECT_TRUE(editor->isChildContainer(panel));
    // isChildContainer looks only in the content container, so the bar container on the frame does
    // not count.
    EXPECT_FALSE(editor->isChildContainer(bar));

    // Taking them out destroys nothing; they can come back.
    editor->removeContainer(panel);
    editor->removeContainer(bar);
    EXPECT_FALSE(editor->isChildContainer(panel));
    EXPECT_FALSE(editor->getFrame()->isChild(barView));
    editor->addContainer(panel);
    EXPECT_TRUE(editor->isChildContainer(panel));

    // Close takes the containers out without destroying them, and the test owns and deletes both.
    editor->close();
    EXPECT_FALSE(editor->isChildContainer(panel));
    delete panel;
    delete bar;
}

TEST_F(AaxForm, HintsFindTheirViewsInAZoomedWindow)
{
    OffscreenPlatformFrame* window = open();
    ASSERT_NE(window, nullptr);
    editor->setZoom(2.0);
    CView* view = new CView(CRect(10, 10, 100, 100)); // below the strip: window y 76..256
    view->setAttribute(kCViewTooltipAttribute, 6, "Range");
    editor->getContentContainer()->addView(view);
    view->forget();

    window->mouseMoved(CPoint(300, 150), 0); // logical x 150: beside it
    for (int i = 0; i < 20; ++i)
        editor->idle();
    EXPECT_FALSE(window->isTooltipShown());

    // At zoom 2, window x 100 is logical 50, and y 150 is 75 less the 28 strip, which is 47; both
    // lie inside the view's 10..100.
    window->mouseMoved(CPoint(100, 150), 0);
    for (int i = 0; i < 17; ++i)
        editor->idle();
    EXPECT_TRUE(window->isTooltipShown());
    EXPECT_EQ(window->getTooltipText(), "Range");
}
