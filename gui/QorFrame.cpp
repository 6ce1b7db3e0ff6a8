#include "QorFrame.h"

#include "ZoomRange.h"

#include "vstgui/cgraphicstransform.h"

namespace Brelvik
{
using namespace VSTGUI;

QorFrame::QorFrame(const CRect& size, VSTGUIEditorInterface* editor) : CFrame(size, editor) {}

bool QorFrame::takeWheel()
{
    const bool seen = wheel;
    wheel = false;
    return seen;
}

bool QorFrame::setZoom(double factor)
{
    if (factor == 0.0) return false;
    const double zoom = ZoomRange(factor);
    // The children keep their logical sizes; only the transform scales them.
    setAutosizingEnabled(false);
    setTransform(CGraphicsTransform().scale(zoom, zoom));
    invalid();
    setAutosizingEnabled(true);
    return true;
}

CMouseEventResult QorFrame::hookMouseDown(CPoint& where, const CButtonState& state)
{
    wheelHeld = false;
    lastEventPosition = where;
    ++mouseEvents;
    buttons = state.getButtonState();
    mouseOver = true;
    return kMouseEventNotImplemented;
}

CMouseEventResult QorFrame::hookMouseUp(CPoint& where, const CButtonState&)
{
    wheelHeld = false;
    lastEventPosition = where;
    ++mouseEvents;
    buttons = 0;
    mouseOver = true;
    return kMouseEventNotImplemented;
}

CMouseEventResult QorFrame::hookMouseMoved(CPoint& where, const CButtonState& state)
{
    wheelHeld = false;
    lastEventPosition = where;
    ++mouseEvents;
    buttons = state.getButtonState();
    mouseOver = true;
    return kMouseEventNotImplemented;
}

CMouseEventResult QorFrame::hookMouseExited(CPoint&, const CButtonState&)
{
    wheelHeld = false;
    buttons = 0;
    mouseOver = false;
    return kMouseEventNotImplemented;
}

bool QorFrame::hookWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                         const CButtonState& state)
{
    wheel = true;
    if (!wheelHeld || where != wheelPixel)
    {
        wheelPixel = where;
        wheelTarget = where;
        toChildCoordinates(wheelTarget);
        wheelHeld = true;
        return false;
    }
    // A notch can zoom the editor under a resting pointer (the zoom button's
    // own wheel does): until the pointer moves, the turn goes on where it
    // began, not to whatever the zoom moved under the pointer.
    CPoint target = wheelTarget;
    fromChildCoordinates(target);
    if (target == where) return false;
    onWheel(target, axis, distance, state);
    return true;
}

int32_t QorFrame::hookKeyDown(VstKeyCode&)
{
    return -1;
}

int32_t QorFrame::hookKeyUp(VstKeyCode&)
{
    return -1;
}
} // namespace Brelvik
