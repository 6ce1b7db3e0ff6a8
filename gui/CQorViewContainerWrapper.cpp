/*
 * Implements the engine container interface over CQorViewContainer and builds toolkit views for
 * engine controls. addView either reinserts a control's existing view or builds one by type code
 * through createControlView, which covers drawn controls, text labels, text edits and option
 * menus. Each new view is registered with its control through setView and then placed with
 * insertFloatingView, which hands the maker's reference to the parent. takeOutView removes a view
 * without forgetting it, so the view survives moves between containers. Queries map engine objects
 * back through toolkitViewOf and toolkitContainerOf, and a wrapper with a null container returns
 * false, -1 or an empty rectangle.
 */
#include "CQorViewContainerWrapper.h"

#include "CQorBaseControlWrapper.h"
#include "CQorBitmap.h"
#include "CQorBitmapWrapper.h"
#include "CQorOptionMenuWrapper.h"
#include "CQorTextEditWrapper.h"
#include "CQorTextLabelWrapper.h"
#include "CQorViewContainer.h"
#include "QorBaseControl.h"
#include "QorEngineView.h"
#include "QorTextControls.h"
#include "QorTextEditControl.h"
#include "VstguiConversions.h"

namespace Brelvik
{
namespace
{
// Zero alpha, so nothing shows.
constexpr VSTGUI::CColor transparent{0, 0, 0, 0};

bool hasViewClass(std::int32_t code)
{
    // addView reinserts an existing view only for codes 1 through 13.
    return code >= 1 && code <= 13;
}

void buildTextLabelView(QorTextLabel* label, CQorViewContainer* target)
{
    // The view is given the label and the label then gets the view, so each can reach the other.
    auto* view = new CQorTextLabelWrapper(label);
    label->setView(view);
    const char* tooltip = label->getTooltipText();
    if (tooltip) view->setTooltipText(tooltip);
    view->setBackColor(&label->getBackgroundColor());
    if (tooltip) view->setTooltipText(tooltip);
    view->setText(label->getText());
    view->setFontColor(&label->getTextColor());
    view->setFont(label->getFont());
    // The alignment integer is cast straight to CHoriTxtAlign, so the label's values must match
    // the toolkit enum.
    view->VSTGUI::CParamDisplay::setHoriAlign(
        static_cast<VSTGUI::CHoriTxtAlign>(label->getAlignment()));
    insertFloatingView(target, view);
}

void buildTextEditView(QorTextEditControl* edit, CQorViewContainer* target,
                       VSTGUI::IControlListener* listener)
{
    // The control's tag becomes the view's tag, so getViewAt can map a hit back to the control.
    auto* view = new CQorTextEditWrapper(edit, listener, edit->getTag());
    edit->setView(view);
    const char* tooltip = edit->getTooltipText();
    if (tooltip) view->setTooltipText(tooltip);
    view->setBackColor(&edit->getBackgroundColor());
    if (tooltip) view->setTooltipText(tooltip);
    view->setText(edit->getText());
    view->setFontColor(&edit->textColor);
    view->setFont(edit->font);
    view->VSTGUI::CParamDisplay::setHoriAlign(static_cast<VSTGUI::CHoriTxtAlign>(edit->alignment));
    // The four optional colours go to reserved19 through reserved22 in that order.
    view->reserved19(edit->optionalColors[0]);
    view->reserved20(edit->optionalColors[1]);
    view->reserved21(edit->optionalColors[2]);
    view->reserved22(edit->optionalColors[3]);
    // A negative size is not passed on.
    if (edit->size >= 0) view->reserved23(edit->size);
    view->reserved24(edit->point);
    // Style is set through setStyle, which keeps the view's bit 0x80.
    view->setStyle(static_cast<std::uint32_t>(edit->style));
    insertFloatingView(target, view);
}

void buildOptionMenuView(QorBaseControl* control, CQorViewContainer* target,
                         VSTGUI::IControlListener* listener)
{
    // Only a CQorBitmapWrapper supplies a bitmap; otherwise the menu has no background.
    auto* bitmap = dynamic_cast<CQorBitmapWrapper*>(control->getBitmap());
    auto* view = new CQorOptionMenuWrapper(control, listener, control->getTag(),
                                           bitmap ? bitmap->getCBitmap() : nullptr);
    control->setView(view);
    if (control->getTooltipText()) view->setTooltipText(control->getTooltipText());
    view->setNbItemsPerColumn(32);
    view->VSTGUI::CParamDisplay::setStyle(792);
    insertFloatingView(target, view);
}
} // namespace

bool insertFloatingView(VSTGUI::CViewContainer* parent, VSTGUI::CView* view)
{
    // A null parent or view returns false.
    if (!parent || !view) return false;
    // The guard keeps the view alive while it sits between its old parent and the new one.
    VSTGUI::CBaseObjectGuard keep(view);
    // A view already in a container is taken out without being forgotten, and that parent's
    // reference becomes the floating one.
    if (VSTGUI::CViewContainer* old = view->getParentViewContainer())
        if (!old->removeView(view, false)) return false;
    // If adding fails, the caller keeps the floating reference and nothing is destroyed.
    if (!parent->addView(view)) return false;
    // addView took its own reference, so dropping the floating one leaves the parent holding
    // exactly one.
    view->forget();
    return true;
}

bool takeOutView(VSTGUI::CViewContainer* parent, VSTGUI::CView* view)
{
    if (!parent || !view) return false;
    // Passing false keeps the parent's reference, which goes back to the floating view.
    return parent->removeView(view, false);
}

VSTGUI::CView* toolkitViewOf(QorBaseControl* control)
{
    // Null when the control has no view or its view is not a toolkit view.
    return control ? dynamic_cast<VSTGUI::CView*>(control->getView()) : nullptr;
}

CQorViewContainer* toolkitContainerOf(QorViewContainer* container)
{
    auto* wrapper = dynamic_cast<CQorViewContainerWrapper*>(container);
    return wrapper ? wrapper->getContainer() : nullptr;
}

CQorViewContainerWrapper::CQorViewContainerWrapper(QorMasterGraphicalEngine* engine,
                                                   CQorViewContainer* container,
                                                   VSTGUI::IControlListener* listener,
                                                   bool presetBar)
    : engine(engine), presetBar(presetBar), container(container), listener(listener)
{
}

CQorViewContainerWrapper::~CQorViewContainerWrapper()
{
    if (container) container->forget();
}

CQorViewContainerWrapper* CQorViewContainerWrapper::make(QorMasterGraphicalEngine* engine,
                                                         const QorRect& rect,
                                                         VSTGUI::IControlListener* listener,
                                                         bool presetBar)
{
    auto* container = new CQorViewContainer(toCRect(rect));
    // The container paints no background colour of its own.
    container->setBackgroundColor(transparent);
    return new CQorViewContainerWrapper(engine, container, listener, presetBar);
}

void CQorViewContainerWrapper::createControlView(QorBaseControl* control, CQorViewContainer* target,
                                                 VSTGUI::IControlListener* listener)
{
    // A null control or target, or a control that already has a view, builds nothing.
    if (!control || !target || control->getView()) return;
    const std::int32_t code = control->getControlTypeCode();
    if (isDrawnControlType(code))
    {
        auto* view = new CQorBaseControlWrapper(control, listener);
        control->setView(view);
        // The mouseable area comes from the control and may differ from the view rectangle.
        view->VSTGUI::CView::setMouseableArea(toCRect(control->getMouseableArea()));
        insertFloatingView(target, view);
        if (control->getTooltipText()) view->setTooltipText(control->getTooltipText());
    }
    else if (code == ControlTypeTextLabel)
    {
        // If the cast fails nothing is built and the control stays without a view.
        if (auto* label = dynamic_cast<QorTextLabel*>(control)) buildTextLabelView(label, target);
    }
    else if (code == ControlTypeTextEdit)
    {
        if (auto* edit = dynamic_cast<QorTextEditControl*>(control))
            buildTextEditView(edit, target, listener);
    }
    else if (code == ControlTypeOptionMenu)
    {
        buildOptionMenuView(control, target, listener);
    }
}

void CQorViewContainerWrapper::setViewSize(const QorRect& rect)
{
    if (!container) return;
    // The mouseable area follows the new rectangle.
    container->setViewSize(toCRect(rect), true);
    container->setMouseableArea(toCRect(rect));
    container->setDirty(true);
}

QorRect CQorViewContainerWrapper::getViewSize()
{
    // A null container gives an all-zero rectangle.
    return container ? toQorRect(container->getViewSize()) : QorRect{0, 0, 0, 0};
}

void CQorViewContainerWrapper::setBackground(QorBitmap* bitmap)
{
    auto* wrapper = dynamic_cast<CQorBitmapWrapper*>(bitmap);
    // A bitmap that is not a CQorBitmapWrapper is ignored and the background stays.
    if (!container || !wrapper) return;
    container->setBackground(wrapper->getCBitmap());
}

void CQorViewContainerWrapper::setBackground(std::int32_t imageId)
{
    if (!container) return;
    auto* bitmap = new CQorBitmap(imageId);
    container->setBackground(bitmap);
    // setBackground took the container's own reference, so forgetting the maker's leaves the
    // container's as the only one.
    bitmap->forget();
}

void CQorViewContainerWrapper::setBackgroundColor(const SkinColor* color)
{
    if (container) container->setBackgroundColor(toCColor(color));
}

void CQorViewContainerWrapper::setOverlayColor(const SkinColor* color)
{
    if (!container) return;
    container->setOverlayColor(toCColor(color));
    // The overlay is drawn in drawRect, so the container must redraw to show the change.
    container->setDirty(true);
}

void CQorViewContainerWrapper::setAlphaValue(float alpha)
{
    if (container) container->setAlphaValue(alpha);
}

void CQorViewContainerWrapper::setMouseEnabled(bool enabled)
{
    if (container) container->setMouseEnabled(enabled);
}

void CQorViewContainerWrapper::setMouseableArea(const QorRect& rect)
{
    if (container) container->setMouseableArea(toCRect(rect));
}

bool CQorViewContainerWrapper::isVisible()
{
    return container && container->isVisible();
}

void CQorViewContainerWrapper::setContinuousRedraw(bool state)
{
    // Sets the global flag, which affects every container, not only this one.
    if (container) ContinuousContainerRedraw = state;
}

bool CQorViewContainerWrapper::addContainer(QorViewContainer* child)
{
    CQorViewContainer* childContainer = toolkitContainerOf(child);
    if (!container || !childContainer) return false;
    // Removing with forget drops the old parent's reference; the child's wrapper still holds its
    // own, so the container lasts until addView takes a new one.
    if (VSTGUI::CViewContainer* old = childContainer->getParentViewContainer())
        old->removeView(childContainer, true);
    return container->addView(childContainer);
}

bool CQorViewContainerWrapper::addView(QorBaseControl* control)
{
    if (!container || !control) return false;
    // An existing view of a code from 1 through 13 is reinserted, moving it if it sits elsewhere;
    // any other code inserts nothing.
    if (control->getView())
    {
        if (hasViewClass(control->getControlTypeCode()))
            insertFloatingView(container, toolkitViewOf(control));
    }
    else
    {
        createControlView(control, container, listener);
    }
    // The control records this wrapper even when no view was inserted or built.
    control->setContainer(this);
    container->setDirty(true);
    return true;
}

bool CQorViewContainerWrapper::removeContainer(QorViewContainer* child)
{
    CQorViewContainer* childContainer = toolkitContainerOf(child);
    if (!container || !childContainer) return false;
    // Removing with forget drops this parent's reference; the child's wrapper keeps its own.
    return container->removeView(childContainer, true);
}

bool CQorViewContainerWrapper::removeView(QorBaseControl* control)
{
    if (!container || !control) return false;
    const std::int32_t code = control->getControlTypeCode();
    // The container is cleared before the type check, so a control of any code is detached from
    // this wrapper.
    control->setContainer(nullptr);
    // Only codes 2 through 13 have their view taken out; code 1, for example, returns false after
    // being detached.
    if (code < 2 || code > 13) return false;
    // The view keeps its reference after removal, so a later addView can reinsert it.
    return takeOutView(container, toolkitViewOf(control));
}

std::int32_t CQorViewContainerWrapper::getViewAt(const QorPoint& where, bool deep)
{
    if (!container) return -1;
    // Only a hit on a CControl reports its tag; any other view or no hit gives -1.
    auto* control = dynamic_cast<VSTGUI::CControl*>(container->getViewAt(toCPoint(where), deep));
    return control ? control->getTag() : -1;
}

bool CQorViewContainerWrapper::isChildContainer(QorViewContainer* child, bool deep)
{
    CQorViewContainer* childContainer = toolkitContainerOf(child);
    return container && childContainer && container->isChild(childContainer, deep);
}

bool CQorViewContainerWrapper::isChildView(QorBaseControl* control, bool deep)
{
    if (!container || !control) return false;
    const std::int32_t code = control->getControlTypeCode();
    // Codes outside 2 through 13 report false.
    if (code < 2 || code > 13) return false;
    VSTGUI::CView* view = toolkitViewOf(control);
    return view && container->isChild(view, deep);
}
} // namespace Brelvik
