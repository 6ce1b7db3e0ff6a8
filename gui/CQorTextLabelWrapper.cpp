/*
 * Provides the text-only label view for engine text labels, plus two helpers shared with the text
 * edit: drawLabelText paints text and mergedTextStyle applies the style rule. CQorTextLabelWrapper
 * implements the engine text-edit interface over a plain label. Its setters convert the engine's
 * colours, fonts and text, pass them on only when they differ, and mark the view dirty where text
 * or style changes.
 */
#include "CQorTextLabelWrapper.h"

#include "CQorBaseControlWrapper.h"
#include "CQorFontWrapper.h"
#include "QorBaseControl.h"
#include "SafeText.h"
#include "VstguiConversions.h"

namespace Brelvik
{
void drawLabelText(VSTGUI::CTextLabel* label, VSTGUI::CDrawContext* context)
{
    // The truncated text wins whenever it is non-empty; otherwise the full text is shown.
    const VSTGUI::UTF8String& shown =
        label->getTruncatedText().empty() ? label->getText() : label->getTruncatedText();
    // Empty text or kNoTextStyle draws nothing.
    if (shown.empty() || (label->getStyle() & VSTGUI::kNoTextStyle)) return;
    VSTGUI::CRect r(label->getViewSize());
    // Shrinks the view rectangle by the text inset on each side before drawing.
    r.inset(label->getTextInset().x, label->getTextInset().y);
    context->setFont(label->getFont());
    context->setFontColor(label->getFontColor());
    context->drawString(shown.get(), r, label->getHoriAlign(), true);
}

std::int32_t mergedTextStyle(std::int32_t current, std::uint32_t style)
{
    // For example, current 0x80 with style 0x05 gives 0x85, and current 0x00 with style 0x85 gives
    // 0x05.
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(current) & 0x80u) |
                                     (style & ~0x80u));
}

void CQorTextLabel::draw(VSTGUI::CDrawContext* context)
{
    if (!context) return;
    drawLabelText(this, context);
    setDirty(false);
}

CQorTextLabelWrapper::CQorTextLabelWrapper(QorBaseControl* control)
    : CQorTextLabel(toCRect(control->getViewSize())), QorEngineTextEdit(control)
{
}

void CQorTextLabelWrapper::invalidate()
{
    CView::setDirty(true);
}

void CQorTextLabelWrapper::setTooltipText(const char* text)
{
    setTooltipAttribute(this, text);
}

void CQorTextLabelWrapper::setBackColor(const SkinColor* color)
{
    const VSTGUI::CColor c = toCColor(color);
    if (!(c == getBackColor())) CQorTextLabel::setBackColor(c);
}

void CQorTextLabelWrapper::setValue(double value)
{
    CQorTextLabel::setValue(static_cast<float>(value));
    CView::setDirty(true);
}

void CQorTextLabelWrapper::setViewSize(const QorRect& rect)
{
    CQorTextLabel::setViewSize(toCRect(rect), true);
    CView::setMouseableArea(toCRect(rect));
}

bool CQorTextLabelWrapper::isVisible()
{
    return CView::isVisible();
}

void CQorTextLabelWrapper::setTag(std::int32_t tag)
{
    // A negative tag is ignored and the previous tag stays.
    if (tag < 0) return;
    CQorTextLabel::setTag(tag);
}

std::int32_t CQorTextLabelWrapper::getTag()
{
    return CControl::getTag();
}

void CQorTextLabelWrapper::setText(const char* text)
{
    const SafeText safe(text ? text : "");
    // Identical text returns early, so the view is not marked dirty.
    if (CTextLabel::getText() == safe.get()) return;
    CQorTextLabel::setText(VSTGUI::UTF8String(safe.get()));
    CView::setDirty(true);
}

const char* CQorTextLabelWrapper::getText()
{
    return CTextLabel::getText().get();
}

void CQorTextLabelWrapper::setFont(QorFont* font)
{
    auto* wrapper = dynamic_cast<CQorFontWrapper*>(font);
    // The font is ignored unless it is a CQorFontWrapper with a font description.
    if (!wrapper || !wrapper->getFontDesc()) return;
    CQorTextLabel::setFont(wrapper->getFontDesc());
}

void CQorTextLabelWrapper::setFontColor(const SkinColor* color)
{
    const VSTGUI::CColor c = toCColor(color);
    if (!(c == getFontColor())) CQorTextLabel::setFontColor(c);
}

void CQorTextLabelWrapper::setStyle(std::uint32_t style)
{
    const std::int32_t merged = mergedTextStyle(getStyle(), style);
    // An unchanged merged style returns without redrawing.
    if (merged == getStyle()) return;
    CQorTextLabel::setStyle(merged);
    CView::setDirty(true);
}
} // namespace Brelvik
