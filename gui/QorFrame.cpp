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
    lastEventPosition = where;
    ++mouseEvents;
    buttons = state.getButtonState();
    mouseOver = true;
    return kMouseEventNotImplemented;
}

CMouseEventResult QorFrame::hookMouseUp(CPoint& where, const CButtonState&)
{
    lastEventPosition = where;
    ++mouseEvents;
    buttons = 0;
    mouseOver = true;
    return kMouseEventNotImplemented;
}

CMouseEventResult QorFrame::hookMouseMoved(CPoint& where, const CButtonState& state)
{
    lastEventPosition = where;
    ++mouseEvents;
    buttons = state.getButtonState();
    mouseOver = true;
    return kMouseEventNotImplemented;
}

CMouseEventResult QorFrame::hookMouseExited(CPoint&, const CButtonState&)
{
    buttons = 0;
    mouseOver = false;
    return kMouseEventNotImplemented;
}

bool QorFrame::hookWheel(const CPoint&, const CMouseWheelAxis&, const float&, const CButtonState&)
{
    wheel = true;
    return false;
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
