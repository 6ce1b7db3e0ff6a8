// The deliverable's editor in a real X window: the bundle loaded as a host
// loads it, the view attached to a host window on a private Xvfb with the
// host's run loop, painted, clicked and zoomed. Skips without Xvfb.

#include "EditorOnXFixture.h"

namespace QorTestHost
{
TEST_F(EditorOnX, OpensPaintsTakesEditsAndZoomsThroughTheHost)
{
    IPlugView* view = instance->controller->createView(ViewType::kEditor);
    ASSERT_NE(view, nullptr);
    view->setFrame(plugFrame);
    for (int round = 0; round < 2; ++round)
    {
        ASSERT_EQ(view->attached(parent(), kPlatformTypeX11EmbedWindowID), kResultOk);
        EXPECT_FALSE(plugFrame->fds.empty());
        EXPECT_FALSE(plugFrame->timers.empty());
        // Bar and panel are drawn: many colours in each.
        ASSERT_TRUE(plugFrame->turnUntil([&] { return colours(0, 28, 778, 231) > 16; }));
        EXPECT_GT(colours(0, 0, 778, 28), 4u);

        // A click on the panel's IN switch is an edit of parameter 0 at the host.
        const xcb_window_t window = editorWindow();
        ASSERT_NE(window, 0u);
        instance->handler.edits.clear();
        click(window, 722, 209);
        ASSERT_TRUE(plugFrame->turnUntil(
            [&]
            {
                for (const auto& e : instance->handler.edits)
                    if (e.kind == 'p' && e.id == 0) return true;
                return false;
            }));

        EXPECT_EQ(view->removed(), kResultOk);
        EXPECT_TRUE(plugFrame->fds.empty());
    }

    // Scrolling up on the zoom percentage asks the host for a larger window.
    ASSERT_EQ(view->attached(parent(), kPlatformTypeX11EmbedWindowID), kResultOk);
    ASSERT_TRUE(plugFrame->turnUntil([&] { return colours(0, 28, 778, 231) > 16; }));
    const xcb_window_t window = editorWindow();
    plugFrame->resizes.clear(); // the bar applies the stored zoom when it opens
    display->sendMotion(window, 25, 13, 0);
    display->sendButton(window, true, 4, 25, 13, 0, ++time);
    display->sendButton(window, false, 4, 25, 13, 0, ++time);
    ASSERT_TRUE(plugFrame->turnUntil(
        [&] { return !plugFrame->resizes.empty() && plugFrame->resizes.back().getWidth() > 778; }));
    const ViewRect asked = plugFrame->resizes.back();
    EXPECT_GT(asked.getWidth(), 778);
    EXPECT_GT(asked.getHeight(), 259);
    ViewRect now;
    view->getSize(&now);
    EXPECT_EQ(now.getWidth(), asked.getWidth());
    EXPECT_EQ(now.getHeight(), asked.getHeight());
    // The host may propose any size; the view keeps the zoomed one.
    ViewRect proposed(0, 0, 300, 300);
    view->checkSizeConstraint(&proposed);
    EXPECT_EQ(proposed.getWidth(), asked.getWidth());
    EXPECT_EQ(view->removed(), kResultOk);
    view->release();
}
} // namespace QorTestHost
