/*
 * Bridges a self-drawing control and the toolkit. The wrapper copies the control's rectangle, tag,
 * range and value at construction, then passes each draw, mouse and wheel event to the control and
 * converts the control's integer answers into toolkit results. During draw the wrapper is the
 * control's current draw context, and that context is cleared again when draw returns. Values
 * travel both ways: valueChanged pulls the control's value into the toolkit control and tells the
 * listener, while setValue pushes a value in and marks the view for redraw. Offscreen contexts and
 * the AAX click notice both depend on the listener.
 */
#include "CQorBaseControlWrapper.h"

#include "BoundedText.h"
#include "CQorOffscreenContextWrapper.h"
#include "GuiDeliverable.h"
#include "QorBaseControl.h"
#include "QorMasterGraphicalEngine.h"
#include "VstguiConversions.h"

#include "vstgui/cframe.h"

#include <cstring>

namespace Brelvik
{
namespace
{
// For mouse-down only, QorMouseHandledNoMoreEvents tells the toolkit to send no move or up events
// for this press; every code other than the two handled ones counts as not handled.
VSTGUI::CMouseEventResult toMouseDownResult(int result)
{
    if (result == QorMouseHandled) return VSTGUI::kMouseEventHandled;
    if (result == QorMouseHandledNoMoreEvents)
        return VSTGUI::kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    return VSTGUI::kMouseEventNotHandled;
}

// For the other mouse events only QorMouseHandled counts as handled; the no-more-events code maps
// to not handled here.
VSTGUI::CMouseEventResult toMouseResult(int result)
{
    return result == QorMouseHandled ? VSTGUI::kMouseEventHandled : VSTGUI::kMouseEventNotHandled;
}

// Button bits outside QorButtonMask are dropped before the control sees them.
QorButtonState masked(const VSTGUI::CButtonState& buttons)
{
    return buttons.getButtonState() & QorButtonMask;
}
} // namespace

// Gives null when the listener is not an editor, and also when the editor's frame exists but is
// closed, so offscreen contexts are made only against an open window.
VSTGUI::CFrame* openFrameOfListener(VSTGUI::IControlListener* listener)
{
    auto* editor = dynamic_cast<VSTGUI::VSTGUIEditorInterface*>(listener);
    if (!editor) return nullptr;
    VSTGUI::CFrame* frame = editor->getFrame();
    return frame && frame->isOpen() ? frame : nullptr;
}

void setTooltipAttribute(VSTGUI::CView* view, const char* text)
{
    // A null text leaves any current tooltip as it is rather than clearing it.
    if (!text) return;
    // Bounded like every tooltip buffer, whoever hands the text in.
    char bounded[QorTooltipSize];
    copyBounded(bounded, text, sizeof bounded);
    // The stored size counts the terminator: "Gain" is stored as 5 bytes.
    view->setAttribute(VSTGUI::kCViewTooltipAttribute,
                       static_cast<uint32_t>(std::strlen(bounded) + 1), bounded);
}

CQorBaseControlWrapper::CQorBaseControlWrapper(QorBaseControl* control,
                                               VSTGUI::IControlListener* listener)
    : CControl(toCRect(control->getViewSize()), listener, control->getTag()),
      QorDrawContext_VSTGUI(QorPoint{control->getViewSize().left, control->getViewSize().top}),
      QorEngineView(control)
{
    // The toolkit control mirrors the control's range, default and current value, each narrowed
    // from double to float.
    CControl::setMin(static_cast<float>(control->getMinimum()));
    CControl::setMax(static_cast<float>(control->getMaximum()));
    CControl::setDefaultValue(static_cast<float>(control->getDefaultValue()));
    CControl::setValue(static_cast<float>(control->getValue()));
}

void CQorBaseControlWrapper::invalidate()
{
    // Only marks the view; draw clears the flag once the control has painted.
    setDirty(true);
}

void CQorBaseControlWrapper::valueChanged()
{
    // The value is copied before the listener is told, so a listener that reads this view sees the
    // new value; with a null control the listener is still notified.
    if (control) CControl::setValue(static_cast<float>(control->getValue()));
    if (listener) listener->valueChanged(this);
}

void CQorBaseControlWrapper::beginEdit()
{
    CControl::beginEdit();
}

void CQorBaseControlWrapper::endEdit()
{
    CControl::endEdit();
}

void CQorBaseControlWrapper::setTooltipText(const char* text)
{
    setTooltipAttribute(this, text);
}

void CQorBaseControlWrapper::setBackColor(const SkinColor*) {}

void CQorBaseControlWrapper::setValue(double value)
{
    CControl::setValue(static_cast<float>(value));
    setDirty(true);
}

void CQorBaseControlWrapper::setViewSize(const QorRect& rect)
{
    // The hit area and the bounds get the same rectangle, and passing true has the toolkit
    // invalidate the view.
    CView::setMouseableArea(toCRect(rect));
    CView::setViewSize(toCRect(rect), true);
}

bool CQorBaseControlWrapper::isVisible()
{
    return CView::isVisible();
}

QorOffscreenContext* CQorBaseControlWrapper::createOffscreenContext(double width, double height,
                                                                    double scale)
{
    VSTGUI::SharedPointer<VSTGUI::COffscreenContext> offscreen;
    // With no open frame the wrapper is still made, around a null offscreen context that draws
    // nothing; it starts with one reference, which the caller receives.
    if (VSTGUI::CFrame* frame = openFrameOfListener(listener))
    {
        offscreen = VSTGUI::COffscreenContext::create(frame, width, height, scale);
        if (offscreen) offscreen->setDrawMode(VSTGUI::CDrawMode(VSTGUI::kAntiAliasing));
    }
    return new CQorOffscreenContextWrapper(offscreen.get());
}

void CQorBaseControlWrapper::setTag(std::int32_t tag)
{
    // A negative tag is ignored and the old tag stays.
    if (tag < 0) return;
    CControl::setTag(tag);
}

std::int32_t CQorBaseControlWrapper::getTag()
{
    return CControl::getTag();
}

void CQorBaseControlWrapper::setMouseableArea(const QorRect& rect)
{
    CView::setMouseableArea(toCRect(rect));
}

void CQorBaseControlWrapper::draw(VSTGUI::CDrawContext* context)
{
    if (!context) return;
    // Each draw sets anti-aliased, non-integral drawing on the toolkit context before the control
    // paints.
    context->setDrawMode(VSTGUI::CDrawMode(VSTGUI::kAntiAliasing | VSTGUI::kNonIntegralMode));
    // This view is the control's draw context only for the length of the control's draw call.
    setCurrentContext(context);
    if (control) control->draw(this);
    setCurrentContext(nullptr);
    // Clearing the dirty flag keeps the view from being redrawn until invalidate or setValue marks
    // it again.
    setDirty(false);
}

VSTGUI::CMouseEventResult CQorBaseControlWrapper::onMouseDown(VSTGUI::CPoint& where,
                                                              const VSTGUI::CButtonState& buttons)
{
    if (!control) return VSTGUI::kMouseEventNotHandled;
    // Keeps this view alive through the control's handler and the engine call, in case either one
    // removes the view.
    VSTGUI::CBaseObjectGuard keep(this);
    const QorButtonState bits = masked(buttons);
    const VSTGUI::CMouseEventResult result =
        toMouseDownResult(control->onMouseDown(toQorPoint(where), bits));
    // Only the AAX editor wants to hear of clicks, after the control had them.
    if (getGuiDeliverable() == GuiDeliverable::Aax && control && control->getHostClickFlag())
        if (auto* engine = dynamic_cast<QorMasterGraphicalEngine*>(listener))
            engine->onControlMouseDown(CControl::getTag(), bits);
    return result;
}

VSTGUI::CMouseEventResult CQorBaseControlWrapper::onMouseUp(VSTGUI::CPoint& where,
                                                            const VSTGUI::CButtonState& buttons)
{
    if (!control) return VSTGUI::kMouseEventNotHandled;
    return toMouseResult(control->onMouseUp(toQorPoint(where), masked(buttons)));
}

VSTGUI::CMouseEventResult CQorBaseControlWrapper::onMouseMoved(VSTGUI::CPoint& where,
                                                               const VSTGUI::CButtonState& buttons)
{
    if (!control) return VSTGUI::kMouseEventNotHandled;
    return toMouseResult(control->onMouseMoved(toQorPoint(where), masked(buttons)));
}

VSTGUI::CMouseEventResult
CQorBaseControlWrapper::onMouseEntered(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons)
{
    if (!control) return VSTGUI::kMouseEventNotHandled;
    return toMouseResult(control->onMouseEntered(toQorPoint(where), masked(buttons)));
}

VSTGUI::CMouseEventResult CQorBaseControlWrapper::onMouseExited(VSTGUI::CPoint& where,
                                                                const VSTGUI::CButtonState& buttons)
{
    if (!control) return VSTGUI::kMouseEventNotHandled;
    return toMouseResult(control->onMouseExited(toQorPoint(where), masked(buttons)));
}

VSTGUI::CMouseEventResult CQorBaseControlWrapper::onMouseCancel()
{
    if (!control) return VSTGUI::kMouseEventNotHandled;
    // A cancelled press ends the control's edit, because no release event will arrive to end it.
    control->endEdit();
    return VSTGUI::kMouseEventHandled;
}

bool CQorBaseControlWrapper::onWheel(const VSTGUI::CPoint& where, const VSTGUI::CMouseWheelAxis&,
                                     const float& distance, const VSTGUI::CButtonState& buttons)
{
    if (!control) return false;
    // The wheel axis is dropped: the control receives only the distance, whatever axis moved.
    return control->onWheel(toQorPoint(where), distance, masked(buttons));
}
} // namespace Brelvik
