// A frame's pop-up in a window of its own, on a fake window system that has such windows: input
// goes to the pop-up, a press outside only dismisses it (or hands a double-click back), it is
// painted where the frame's own window ends, and it follows the screen's push.
#include "testsupport.h"
#include "vstgui/coptionmenu.h"
#include "vstgui/offscreenframe.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace VSTGUI;

namespace
{
std::vector<std::string> gLog;

class Probe : public CView
{
public:
    Probe(const char* n, const CRect& r, CColor c = kBlackCColor) : CView(r), name(n), colour(c) {}
    CMouseEventResult onMouseDown(CPoint& p, const CButtonState& b) override
    {
        gLog.push_back(qortest::eventEntry(name, "down", p, b));
        return kMouseEventHandled;
    }
    CMouseEventResult onMouseUp(CPoint& p, const CButtonState& b) override
    {
        gLog.push_back(qortest::eventEntry(name, "up", p, b));
        return kMouseEventHandled;
    }
    CMouseEventResult onMouseMoved(CPoint& p, const CButtonState& b) override
    {
        gLog.push_back(qortest::eventEntry(name, "moved", p, b));
        return kMouseEventHandled;
    }
    void draw(CDrawContext* context) override
    {
        context->setFillColor(colour);
        context->drawRect(getViewSize(), kDrawFilled);
    }
    const char* name;
    CColor colour;
};

// The offscreen window, with pop-up windows on a screen whose bottom lies `screenBottom`
// window pixels down.
class PopupWindow : public OffscreenPlatformFrame
{
public:
    using OffscreenPlatformFrame::OffscreenPlatformFrame;
    bool openPopup(CRect& area) override
    {
        if (area.bottom > screenBottom) area.offset(0, screenBottom - area.bottom);
        shown = area;
        open = true;
        return true;
    }
    void closePopup() override { open = false; }
    // The pop-up's pixels, painted as the window system would.
    uint32_t popupPixel(IPlatformFrameCallback* frame, int x, int y)
    {
        cairo_surface_t* s = cairo_image_surface_create(
            CAIRO_FORMAT_RGB24, int(shown.getWidth()), int(shown.getHeight()));
        cairo_t* cr = cairo_create(s);
        frame->platformDrawPopup(cr, shown);
        cairo_destroy(cr);
        cairo_surface_flush(s);
        const uint32_t p = *reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) +
                                                        y * cairo_image_surface_get_stride(s) +
                                                        x * 4);
        cairo_surface_destroy(s);
        return p & 0xffffff;
    }
    double screenBottom = 1000;
    CRect shown;
    bool open = false;
};

struct Owner : CFrame::IPopupOwner
{
    int dismissed = 0;
    void popupDismissed(CView*) override { ++dismissed; }
};

// A 100 x 100 window; a container over all of it, which cuts off what reaches beyond; in it a
// button at the top left and a list hanging far below the window.
class FramePopup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gLog.clear();
        frame = new CFrame(CRect(0, 0, 100, 100), nullptr);
        content = new CViewContainer(CRect(0, 0, 100, 100));
        frame->addView(content);
        content->forget();
        button = new Probe("button", CRect(0, 0, 30, 20));
        content->addView(button);
        button->forget();
        list = new Probe("list", CRect(10, 30, 60, 160), CColor(255, 0, 0));
        content->addView(list);
        list->forget();
        CreatePlatformFrameFunc saved = gCreatePlatformFrame;
        gCreatePlatformFrame = [](IPlatformFrameCallback* cb, const CRect& r, void*,
                                  PlatformType) -> IPlatformFrame* { return new PopupWindow(cb, r); };
        ASSERT_TRUE(frame->open(nullptr));
        gCreatePlatformFrame = saved;
        window = static_cast<PopupWindow*>(frame->getPlatformFrame());
    }
    void TearDown() override { frame->close(); }

    void popupDown(double x, double y, int32_t buttons = kLButton)
    {
        CPoint p(x, y);
        frame->platformOnPopupMouseDown(p, buttons);
    }
    void popupUp(double x, double y)
    {
        CPoint p(x, y);
        frame->platformOnPopupMouseUp(p, kLButton);
    }

    CFrame* frame = nullptr;
    CViewContainer* content = nullptr;
    Probe* button = nullptr;
    Probe* list = nullptr;
    PopupWindow* window = nullptr;
    Owner owner;
};
} // namespace

TEST_F(FramePopup, ThePopupTakesTheInputAndAPressOutsideOnlyDismissesIt)
{
    ASSERT_TRUE(frame->showPopupView(list, &owner));
    EXPECT_TRUE(window->open);
    EXPECT_EQ(window->shown, CRect(10, 30, 60, 160));

    // Beyond the window's bottom the list still hears its clicks and moves.
    popupDown(20, 150);
    CPoint at(22, 140);
    frame->platformOnPopupMouseMoved(at, kLButton);
    popupUp(22, 140);
    EXPECT_EQ(gLog, (std::vector<std::string>{"list down 20,150 2", "list moved 22,140 2",
                                               "list up 22,140 2"}));

    // A press on the button while the list is open closes the list, nothing more.
    gLog.clear();
    popupDown(5, 5);
    EXPECT_EQ(owner.dismissed, 1);
    EXPECT_FALSE(window->open);
    EXPECT_EQ(frame->getPopupView(), nullptr);
    EXPECT_TRUE(gLog.empty());

    // The second press of a double-click there reaches the button.
    ASSERT_TRUE(frame->showPopupView(list, &owner));
    popupDown(5, 5, kLButton | kDoubleClick);
    EXPECT_EQ(owner.dismissed, 2);
    EXPECT_EQ(gLog, (std::vector<std::string>{"button down 5,5 402"}));

    // Escape dismisses; other keys do nothing.
    ASSERT_TRUE(frame->showPopupView(list, &owner));
    VstKeyCode key;
    key.character = 'a';
    frame->platformOnPopupKeyDown(key);
    EXPECT_TRUE(window->open);
    key = VstKeyCode();
    key.virt = VKEY_ESCAPE;
    frame->platformOnPopupKeyDown(key);
    EXPECT_EQ(owner.dismissed, 3);
    EXPECT_FALSE(window->open);
}

TEST_F(FramePopup, TheReleaseOfTheOpeningPressGoesToWhatWasPressed)
{
    window->mouseDown(CPoint(5, 5), kLButton);
    ASSERT_TRUE(frame->showPopupView(list, &owner));
    gLog.clear();
    popupUp(6, 6);
    EXPECT_EQ(gLog, (std::vector<std::string>{"button up 6,6 2"}));
    EXPECT_TRUE(window->open);
}

TEST_F(FramePopup, TheWindowClosesWhenItsViewLeavesTheTree)
{
    list->remember();
    ASSERT_TRUE(frame->showPopupView(list, &owner));
    content->removeView(list);
    EXPECT_FALSE(window->open);
    EXPECT_EQ(frame->getPopupView(), nullptr);
    EXPECT_EQ(owner.dismissed, 0);
    list->forget();
}

TEST_F(FramePopup, ThePopupIsPaintedBeyondTheWindowAndFollowsTheScreensPush)
{
    ASSERT_TRUE(frame->showPopupView(list, &owner));
    // Inside the window (popup row 20 is window row 50) and far below it (row 120 is 150).
    EXPECT_EQ(window->popupPixel(frame, 10, 20), 0xff0000u);
    EXPECT_EQ(window->popupPixel(frame, 10, 120), 0xff0000u);
    frame->hidePopupView(list);

    // A screen that ends at window row 120 pushes the window 40 up; the list moves with it.
    window->screenBottom = 120;
    ASSERT_TRUE(frame->showPopupView(list, &owner));
    EXPECT_EQ(window->shown, CRect(10, -10, 60, 120));
    EXPECT_EQ(list->getViewSize(), CRect(10, -10, 60, 120));
    EXPECT_EQ(window->popupPixel(frame, 10, 125), 0xff0000u);
}

TEST_F(FramePopup, AnOptionMenuHangsBeyondTheFrameInItsOwnWindow)
{
    auto* menu = new COptionMenu(CRect(0, 80, 100, 100), nullptr, 1);
    for (int i = 0; i < 10; ++i)
        menu->addEntry("entry");
    content->addView(menu);
    menu->forget();
    ASSERT_TRUE(menu->popup());
    ASSERT_NE(frame->getPopupView(), nullptr);
    const CRect shown = window->shown;
    EXPECT_EQ(shown.top, 100);
    EXPECT_GT(shown.bottom, 100 + 9 * 10);
    // The last entry is picked in the pop-up's own window.
    popupDown(shown.left + 5, shown.bottom - 2);
    EXPECT_FALSE(menu->isPopupOpen());
    EXPECT_EQ(menu->getCurrentIndex(true), 9);

    // Escape closes it without a choice.
    ASSERT_TRUE(menu->popup());
    VstKeyCode escape;
    escape.virt = VKEY_ESCAPE;
    frame->platformOnPopupKeyDown(escape);
    EXPECT_FALSE(menu->isPopupOpen());
    EXPECT_FALSE(window->open);
    EXPECT_EQ(menu->getCurrentIndex(true), 9);
}
