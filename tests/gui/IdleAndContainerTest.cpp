/*
 * Tests the process-wide idle handler, view containers and the text label wrapper against a test
 * window. Two scope guards shape the environment: OwnTimerClock gives the idle timer a hand-driven
 * clock, and AaxBuild switches the deliverable for its lifetime. The idle test drives ticks by
 * advancing the clock and reads their order from a shared log. The drawing tests paint a
 * ControlStage and read pixels as 0xAARRGGBB. The container and label tests also check that a
 * wrapper with nothing behind it answers empty values.
 */
#include "CQorTextLabelWrapper.h"
#include "ControlStage.h"
#include "GuiDeliverable.h"
#include "IdleUpdate_Qor_Handler.h"
#include "OpenEditorList.h"
#include "QorResource.h"
#include "QorTextControls.h"

#include "vstgui/platformframe.h"
#include "vstgui/vstguiinit.h"

#include <gtest/gtest.h>

namespace
{
// A clock of the test's own under the process-wide idle timer, whatever clock
// earlier tests in the same process left the toolkit on: the platform's
// tear-down stops the timer on its old clock, and the next instance() starts
// it on this one. The tear-down again at the end takes it off before the
// clock goes.
struct OwnTimerClock
{
    // Nothing happens on this clock until the test advances it, so idle ticks occur only where a
    // test asks for them.
    VSTGUI::ManualTimerBackend clock;
    OwnTimerClock()
    {
        VSTGUI::exit();
        VSTGUI::setTimerBackend(&clock);
    }
    ~OwnTimerClock()
    {
        VSTGUI::exit();
        VSTGUI::setTimerBackend(nullptr);
    }
};

struct AaxBuild
{
    // Restores Vst, not the earlier value, so later tests in the process run as the VST build.
    AaxBuild() { setGuiDeliverable(GuiDeliverable::Aax); }
    ~AaxBuild() { setGuiDeliverable(GuiDeliverable::Vst); }
};

// Records its idles into a shared order log.
class IdleProbe : public StageEditor
{
public:
    IdleProbe(std::string* log, char name) : log(log), name(name) {}
    // Each idle appends one letter, so the log spells the order in which editors were idled.
    void idle() override { *log += name; }
    std::string* log;
    char name;
};

constexpr SkinColor red = makeSkinColor(255, 0, 0, 255);
} // namespace

TEST(IdleTimer, TicksOpenEditorsInOrderOnlyInTheAaxBuild)
{
    OwnTimerClock own;
    VSTGUI::ManualTimerBackend* clock = &own.clock;
    Brelvik::IdleUpdate_Qor_Handler* handler = Brelvik::IdleUpdate_Qor_Handler::instance();
    ASSERT_NE(handler, nullptr);
    // A second instance() call must return the same handler rather than a new one.
    EXPECT_EQ(Brelvik::IdleUpdate_Qor_Handler::instance(), handler);
    EXPECT_TRUE(handler->hasTimer());
    EXPECT_TRUE(handler->isTypeOf("IdleUpdate_Qor_Handler"));
    EXPECT_TRUE(handler->isTypeOf("FObject"));

    std::string log;
    IdleProbe first(&log, 'a'), second(&log, 'b');
    OpenEditorList::append(&first);
    OpenEditorList::append(&second);
    // Outside AaxBuild, a tick must leave the log empty.
    clock->advance(33);
    EXPECT_EQ(log, ""); // the VST builds idle on their own timers
    {
        AaxBuild aax;
        // One tick idles both editors in list order, giving "ab". After first is removed, second
        // moves to index 0 and the next tick adds only "b".
        clock->advance(33);
        EXPECT_EQ(log, "ab");
        OpenEditorList::remove(&first);
        EXPECT_EQ(OpenEditorList::at(0), &second);
        clock->advance(33);
        EXPECT_EQ(log, "abb");
    }
    // The probes are locals, so they must leave the process-wide list before the test ends.
    OpenEditorList::remove(&second);
    EXPECT_EQ(OpenEditorList::size(), 0);
}

TEST(ViewContainer, OverlayIsDrawnOverTheChildrenOnlyWhenVisible)
{
    ControlStage stage;
    stage.root()->setBackgroundColor(&red);
    QorViewContainer* child = stage.editor.createViewContainer({10, 10, 50, 50});
    stage.root()->addContainer(child);
    const SkinColor clear = makeSkinColor(0, 0, 255, 0);
    // An alpha-0 overlay leaves the red background at (20,20). Opaque blue then covers (20,20),
    // inside the child rect {10,10,50,50}, but not (60,60), which lies outside it.
    child->setOverlayColor(&clear);
    stage.window->paintAll();
    EXPECT_EQ(stage.window->pixel(20, 20), 0xffff0000u);
    const SkinColor blue = makeSkinColor(0, 0, 255, 255);
    child->setOverlayColor(&blue);
    stage.window->paintAll();
    EXPECT_EQ(stage.window->pixel(20, 20), 0xff0000ffu);
    EXPECT_EQ(stage.window->pixel(60, 60), 0xffff0000u);
    stage.root()->removeContainer(child);
    // The test owns the child, so it detaches it from the root before deleting it.
    delete child;
}

TEST(ViewContainer, ContinuousRedrawMarksContainersDirtyAfterEveryDraw)
{
    ControlStage stage;
    // A paint, an idle and a clear set up a clean baseline. With continuous redraw on, a draw must
    // leave the window dirty again. With it off, the global flag is cleared, and after one
    // settling cycle a draw leaves nothing dirty.
    stage.window->paintAll();
    stage.frame->idle();
    stage.window->clearDirtyRegion();
    stage.root()->setContinuousRedraw(true);
    stage.window->paintAll();
    stage.frame->idle();
    EXPECT_FALSE(stage.window->getDirtyRegion().empty());
    stage.root()->setContinuousRedraw(false);
    EXPECT_FALSE(ContinuousContainerRedraw);
    stage.window->paintAll();
    stage.frame->idle();
    stage.window->clearDirtyRegion();
    stage.window->paintAll();
    stage.frame->idle();
    EXPECT_TRUE(stage.window->getDirtyRegion().empty());
}

TEST(ViewContainer, MissingContainerAnswersEmpty)
{
    // With no container behind it, each call answers a failure value: false, -1, invisible or a
    // zero size.
    Brelvik::CQorViewContainerWrapper empty(nullptr, nullptr, nullptr);
    QorTextLabel label({0, 0, 10, 10});
    EXPECT_FALSE(empty.addView(&label));
    EXPECT_FALSE(empty.removeView(&label));
    EXPECT_EQ(empty.getViewAt({1, 1}, true), -1);
    EXPECT_FALSE(empty.isVisible());
    EXPECT_EQ(empty.getViewSize().right, 0);
    EXPECT_FALSE(empty.addContainer(nullptr));
}

TEST(TextLabel, ViewShowsTheTextAndComesBackUnchanged)
{
    ControlStage stage;
    auto* label = new QorTextLabel({10, 10, 110, 30});
    label->setText("Peak");
    label->setBackgroundColor(makeSkinColor(0, 255, 0, 255));
    label->setTooltipText("tip");
    ASSERT_TRUE(stage.root()->addView(label));
    auto* view = dynamic_cast<Brelvik::CQorTextLabelWrapper*>(label->getView());
    ASSERT_NE(view, nullptr);
    EXPECT_STREQ(view->getText(), "Peak");
    char tip[8] = {};
    uint32_t got = 0;
    EXPECT_TRUE(view->getAttribute(VSTGUI::kCViewTooltipAttribute, sizeof tip, tip, got));
    EXPECT_STREQ(tip, "tip");

    // A back colour is set, yet no background is drawn.
    stage.window->paintAll();
    EXPECT_NE(stage.window->pixel(12, 12), 0xff00ff00u);

    EXPECT_TRUE(stage.root()->removeView(label));
    EXPECT_TRUE(stage.root()->addView(label));
    // Removing and re-adding a label reuses the same view object, and its text survives.
    EXPECT_EQ(label->getView(), view);
    EXPECT_STREQ(view->getText(), "Peak");

    label->setText("RMS");
    EXPECT_STREQ(view->getText(), "RMS");
    EXPECT_EQ(view->createOffscreenContext(10, 10, 1), nullptr);
}

TEST(TextLabel, StyleKeepsBit0x80AndTextIsBounded)
{
    // Both cases fit (first & 0x80) | (second & ~0x80): (0x84, 0) gives 0x80, and (0x4, 0x88)
    // gives 0x8.
    EXPECT_EQ(Brelvik::mergedTextStyle(0x80 | 0x4, 0), 0x80);
    EXPECT_EQ(Brelvik::mergedTextStyle(0x4, 0x80 | 0x8), 0x8);

    QorTextLabel label({0, 0, 10, 10});
    std::string longText(1000, 'x');
    label.setText(longText.c_str());
    // 1000 characters are cut to 255.
    EXPECT_EQ(std::string(label.getText()).size(), 255u);
}

TEST(TextLabel, ZoomScalesTheFontFromTheFirstOne)
{
    QorTextLabel label({0, 0, 100, 20});
    const double base = label.getFont()->getSize();
    // Zoom scales from the size at construction, not the current size: 2.0 then 1.5 gives base *
    // 1.5, not base * 3. The width of 100 likewise becomes 150.
    label.setZoom(2.0);
    EXPECT_DOUBLE_EQ(label.getFont()->getSize(), base * 2);
    label.setZoom(1.5);
    EXPECT_DOUBLE_EQ(label.getFont()->getSize(), base * 1.5);
    EXPECT_EQ(label.getViewSize().right, 150);
}

TEST(ViewContainer, BackgroundFromAnImageIdOutlivesItsMaker)
{
    ControlStage stage(800, 300);
    QorViewContainer* editor = stage.editor.createViewContainer({0, 0, 778, 231});
    stage.root()->addContainer(editor);
    editor->setBackground(19910);
    stage.window->paintAll();
    // The embedded editor background is drawn, not left black or blank.
    int inked = 0;
    // Sampling every 37th column and 23rd row gives 22 x 11 = 242 points. More than 20 of them
    // must have a colour other than black, whatever their alpha.
    for (int x = 0; x < 778; x += 37)
        for (int y = 0; y < 231; y += 23)
            if ((stage.window->pixel(x, y) & 0x00ffffffu) != 0) ++inked;
    EXPECT_GT(inked, 20);
    stage.root()->removeContainer(editor);
    // The test owns the container, so it detaches it first and then deletes it.
    delete editor;
}
