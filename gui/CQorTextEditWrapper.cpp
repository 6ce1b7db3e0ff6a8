/*
 * Connects the toolkit text edit to an engine text-edit control. Committed text goes through
 * valueChanged into the QorTextEditControl, then to the listener; after that the control's edit
 * ends and the master engine's frame is invalidated. Focus brackets an edit: takeFocus begins it
 * once, guarded by editBegun, and looseFocus ends it. If the toolkit committed nothing while
 * losing focus, which shows as an unchanged notifications count, looseFocus calls valueChanged
 * itself. A left click on an unfocused view takes the focus, and under kDoubleClickStyle it takes
 * a double click.
 */
#include "CQorTextEditWrapper.h"

#include "CQorBaseControlWrapper.h"
#include "CQorFontWrapper.h"
#include "CQorTextLabelWrapper.h"
#include "QorBaseControl.h"
#include "QorMasterGraphicalEngine.h"
#include "QorTextEditControl.h"
#include "SafeText.h"
#include "VstguiConversions.h"

#include "vstgui/cframe.h"

namespace Brelvik
{
void CQorTextEdit2::setTooltipText(const char* text)
{
    setTooltipAttribute(this, text);
}

// Fills the view with the back colour, draws a one-pixel frame in that same colour, then draws the
// label text and nothing else.
void CQorTextEdit2::draw(VSTGUI::CDrawContext* context)
{
    if (!context) return;
    context->setLineWidth(1);
    context->setFillColor(getBackColor());
    context->setFrameColor(getBackColor());
    context->drawRect(getViewSize(), VSTGUI::kDrawFilled);
    drawLabelText(this, context);
    setDirty(false);
}

bool CQorTextEdit2::wantsFocus() const
{
    // A view made read-only with setEditable(false) refuses the focus whatever the toolkit would
    // answer.
    return editable && CTextEdit::wantsFocus();
}

CQorTextEditWrapper::CQorTextEditWrapper(QorBaseControl* control,
                                         VSTGUI::IControlListener* listener, std::int32_t tag)
    : CQorTextEdit2(toCRect(control->getViewSize()), listener, tag), QorEngineTextEdit(control)
{
    // Starts fully transparent until the skin sets a back colour.
    CQorTextEdit2::setBackColor(VSTGUI::CColor(0, 0, 0, 0));
    setWantsFocus(true);
}

void CQorTextEditWrapper::invalidateEditorFrame()
{
    // Only a listener that is the master graphical engine gets its frame invalidated; any other
    // listener gets nothing.
    if (auto* engine = dynamic_cast<QorMasterGraphicalEngine*>(listener)) engine->invalidateFrame();
}

void CQorTextEditWrapper::invalidate()
{
    CView::setDirty(true);
}

void CQorTextEditWrapper::valueChanged()
{
    // Counted so that looseFocus can tell whether the toolkit committed during it.
    ++notifications;
    // The text reaches the control before the listener is told, so a listener reading the control
    // sees the new text; for another control type only the copy is skipped.
    if (auto* edit = dynamic_cast<QorTextEditControl*>(control))
        edit->setText(CTextLabel::getText().get());
    CControl::valueChanged();
    if (control) control->endEdit();
    invalidateEditorFrame();
}

void CQorTextEditWrapper::setTooltipText(const char* text)
{
    setTooltipAttribute(this, text);
}

void CQorTextEditWrapper::setBackColor(const SkinColor* color)
{
    const VSTGUI::CColor c = toCColor(color);
    // Only a colour that differs from the current one is passed on.
    if (!(c == getBackColor())) CQorTextEdit2::setBackColor(c);
}

void CQorTextEditWrapper::setValue(double value)
{
    CQorTextEdit2::setValue(static_cast<float>(value));
    CView::setDirty(true);
}

void CQorTextEditWrapper::setViewSize(const QorRect& rect)
{
    CQorTextEdit2::setViewSize(toCRect(rect), true);
    CView::setMouseableArea(toCRect(rect));
}

bool CQorTextEditWrapper::isVisible()
{
    return CView::isVisible();
}

void CQorTextEditWrapper::setTag(std::int32_t tag)
{
    // A negative tag is ignored and the previous tag stays.
    if (tag < 0) return;
    CQorTextEdit2::setTag(tag);
}

std::int32_t CQorTextEditWrapper::getTag()
{
    return CControl::getTag();
}

void CQorTextEditWrapper::setText(const char* text)
{
    // A null text becomes empty text.
    CQorTextEdit2::setText(VSTGUI::UTF8String(SafeText(text ? text : "").get()));
    CView::setDirty(true);
}

const char* CQorTextEditWrapper::getText()
{
    return CTextLabel::getText().get();
}

void CQorTextEditWrapper::setFont(QorFont* font)
{
    auto* wrapper = dynamic_cast<CQorFontWrapper*>(font);
    // The font is ignored unless it is a CQorFontWrapper with a font description.
    if (!wrapper || !wrapper->getFontDesc()) return;
    CQorTextEdit2::setFont(wrapper->getFontDesc());
}

void CQorTextEditWrapper::setFontColor(const SkinColor* color)
{
    const VSTGUI::CColor c = toCColor(color);
    if (!(c == getFontColor())) CQorTextEdit2::setFontColor(c);
}

void CQorTextEditWrapper::takeFocus()
{
    // The frame hands the focus back through here while we ask it for it.
    if (focusing)
    {
        // The outer call still owns focusing and editBegun, so only the toolkit's part runs here.
        CQorTextEdit2::takeFocus();
        return;
    }
    // Set before asking the frame, so the frame's call back into this method lands in the branch
    // above.
    focusing = true;
    // editBegun limits beginEdit to one per focus, matched by the endEdit in looseFocus.
    if (!editBegun)
    {
        CControl::beginEdit();
        editBegun = true;
    }
    VSTGUI::CFrame* frame = getFrame();
    // The frame is asked only when this view is not already its focus view.
    if (frame && frame->getFocusView() != this) frame->setFocusView(this);
    CQorTextEdit2::takeFocus();
    focusing = false;
}

void CQorTextEditWrapper::looseFocus()
{
    // Holds a reference so the view lasts until the method returns even if a callback releases it.
    VSTGUI::CBaseObjectGuard keep(this);
    const int before = notifications;
    CQorTextEdit2::looseFocus();
    // An unchanged text is not committed by the toolkit: the control still
    // hears that the edit ended.
    if (notifications == before) valueChanged();
    if (editBegun)
    {
        editBegun = false;
        // The edit ends after the commit, so the listener's value change falls inside the edit.
        CControl::endEdit();
    }
}

void CQorTextEditWrapper::setStyle(std::uint32_t style)
{
    // For example, a current style of 0x84 and a new style of 0x03 give 0x83; an unchanged result
    // returns without redrawing.
    const std::int32_t merged = mergedTextStyle(getStyle(), style);
    if (merged == getStyle()) return;
    CQorTextEdit2::setStyle(merged);
    CView::setDirty(true);
}

void CQorTextEditWrapper::setEditable(bool editable)
{
    CQorTextEdit2::setEditable(editable);
}

void CQorTextEditWrapper::setMouseEnabled(bool enabled)
{
    CView::setMouseEnabled(enabled);
}

VSTGUI::CMouseEventResult CQorTextEditWrapper::onMouseDown(VSTGUI::CPoint&,
                                                           const VSTGUI::CButtonState& buttons)
{
    invalidateEditorFrame();
    VSTGUI::CFrame* frame = getFrame();
    // Under kDoubleClickStyle a single click does not take the focus.
    const bool doubleClickStyle = (getStyle() & VSTGUI::kDoubleClickStyle) != 0;
    if (buttons.isLeftButton() && !(frame && frame->getFocusView() == this) &&
        (!doubleClickStyle || buttons.isDoubleClick()))
    {
        takeFocus();
        return VSTGUI::kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    // Clicks on the focused view, other buttons and single clicks under double-click style are
    // left unhandled.
    return VSTGUI::kMouseEventNotHandled;
}
} // namespace Brelvik
