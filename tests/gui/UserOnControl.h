#pragma once
// A user's hand on one control of an editor that is open on an offscreen
// window at zoom 1: a drag, a press that is still held, a wheel notch, a
// click. Every event goes through the window, as a host's would.

#include "QorBaseControl.h"
#include "QorEngineView.h"

#include "vstgui/cview.h"
#include "vstgui/offscreenframe.h"

namespace qortest
{
class UserOnControl
{
public:
    // The hand goes to the control's centre, moved right by `right` pixels.
    UserOnControl(VSTGUI::OffscreenPlatformFrame* window, const QorBaseControl* control,
                  double right = 0.0)
        : window(window)
    {
        if (auto* view = control ? dynamic_cast<VSTGUI::CView*>(control->getView()) : nullptr)
        {
            centre = view->getViewSize().getCenter();
            centre.x += right;
            view->localToFrame(centre);
        }
    }

    // Pressed on the control and moved up in steps of 10 pixels, still held.
    void pressAndMoveUp(int steps)
    {
        heightInSteps = 0;
        window->mouseDown(centre, QorLeftButton);
        moveUp(steps);
    }
    // Moved on up, still held, from where the hand is.
    void moveUp(int steps)
    {
        for (int i = 1; i <= steps; ++i)
        {
            ++heightInSteps;
            window->mouseMoved(here(), QorLeftButton);
        }
    }
    // Let go where the hand is.
    void release() { window->mouseUp(here(), QorLeftButton); }
    // The same, let go at the end.
    void dragUp(int steps)
    {
        pressAndMoveUp(steps);
        release();
    }
    // A press of the right button (a press reports its own button alone).
    void pressRight() { window->mouseDown(here(), QorRightButton); }
    // A move that reports no button held.
    void moveWithoutButton() { window->mouseMoved(here(), 0); }
    void wheelNotch() { window->wheel(centre, 1.0f); }
    void click()
    {
        window->mouseDown(centre, QorLeftButton);
        window->mouseUp(centre, QorLeftButton);
    }

private:
    VSTGUI::CPoint here() const { return VSTGUI::CPoint(centre.x, centre.y - 10 * heightInSteps); }

    VSTGUI::OffscreenPlatformFrame* window;
    VSTGUI::CPoint centre{-1, -1};
    int heightInSteps = 0;
};
} // namespace qortest
