/*
 * Implements three text controls over reference-counted fonts. A plain label keeps its text,
 * colour and font in a shared look and passes each change to its toolkit text view when the view
 * is a text edit. The kick label draws itself and turns a left click into a one-shot value pulse.
 * The link button draws centred, underlined text in a hover colour and opens its address on click.
 * All three zoom through one helper that rebuilds the font from a base font kept since the first
 * zoom.
 */
#include "QorTextControls.h"

#include "BoundedText.h"
#include "CQorFontWrapper.h"
#include "QorDrawContext.h"
#include "QorEngineView.h"
#include "RegistrySettings.h"
#include "SkinFonts.h"

#include <cstring>

namespace
{

// The font in use at the first zoom stays the base of every later zoom, so
// repeated zooms never compound their rounding.
bool zoomFontOf(QorFont*& font, QorFont*& baseFont, double factor)
{
    if (!baseFont)
    {
        if (!font) return false;
        baseFont = font;
        // The base keeps its own reference, so forgetting the current font below cannot delete it
        // even when both are the same object.
        baseFont->remember();
    }
    const char* name = baseFont->getName();
    // On failure the current font is left as it is, but the base stays remembered for later zooms.
    if (!name) return false;
    // Sizes always come from the base: base 12 at factor 1.5 gives 18, and a later factor 2 gives
    // 24, not 36.
    QorFont* zoomed = new Brelvik::CQorFontWrapper(name, baseFont->getSize() * factor, 0);
    if (font) font->forget();
    font = zoomed;
    return true;
}

QorEngineTextEdit* textViewOf(QorEngineView* view)
{
    return dynamic_cast<QorEngineTextEdit*>(view);
}
} // namespace

// The zeroed buffer starts the text empty, and the label font is remembered so that the
// destructor's forget balances it.
QorLabelLook::QorLabelLook() : text(new char[QorLabelTextSize]()), font(SkinFontLabel)
{
    if (font) font->remember();
}

QorLabelLook::~QorLabelLook()
{
    delete[] text;
    if (font) font->forget();
    if (baseFont) baseFont->forget();
}

void QorLabelLook::setText(const char* newText)
{
    copyBounded(text, newText, QorLabelTextSize);
}

void QorLabelLook::setFont(QorFont* newFont)
{
    if (!newFont) return;
    // Remembering before forgetting keeps a font that is set again from dropping to zero
    // references.
    newFont->remember();
    if (font) font->forget();
    font = newFont;
}

bool QorLabelLook::zoomFont(double factor)
{
    return zoomFontOf(font, baseFont, factor);
}

QorTextLabel::QorTextLabel(const QorRect& rect)
    : QorBaseControl(rect, 58, nullptr, ControlTypeTextLabel)
{
}

void QorTextLabel::setZoom(double factor)
{
    QorBaseControl::setZoom(factor);
    // The view gets a font only when a new one was made.
    if (look.zoomFont(factor))
        if (QorEngineTextEdit* textView = textViewOf(view)) textView->setFont(look.font);
}

void QorTextLabel::setText(const char* text)
{
    look.setText(text);
    // The view receives the bounded copy, not the caller's string.
    if (QorEngineTextEdit* textView = textViewOf(view)) textView->setText(look.text);
}

void QorTextLabel::setTextColor(const SkinColor& color)
{
    if (QorEngineTextEdit* textView = textViewOf(view)) textView->setFontColor(&color);
    // The stored colour is rebuilt so its trailing bytes repeat red, green and blue.
    look.textColor = makeSkinColor(color.red, color.green, color.blue, color.alpha);
}

void QorTextLabel::setFont(QorFont* font)
{
    look.setFont(font);
    if (QorEngineTextEdit* textView = textViewOf(view)) textView->setFont(look.font);
}

QorTextLabelKick::QorTextLabelKick(const QorRect& rect)
    : QorBaseControl(rect, 67, nullptr, ControlTypeCustom)
{
}

void QorTextLabelKick::draw(QorDrawContext* context)
{
    if (!context) return;
    context->setFillColor(&backgroundColor);
    context->drawRect(rect, QorDrawFilled);
    context->setFont(look.font);
    context->setFontColor(&look.textColor);
    context->drawString(look.text, rect, look.alignment);
}

int QorTextLabelKick::onMouseDown(const QorPoint&, QorButtonState buttons)
{
    if (!(buttons & QorLeftButton)) return QorMouseHandled;
    // The listener sees 1.0. The reset to 0 is not reported, so the stored value rests at 0
    // between clicks.
    value = 1.0;
    valueChanged();
    value = 0.0;
    return QorMouseHandledNoMoreEvents;
}

void QorTextLabelKick::setZoom(double factor)
{
    QorBaseControl::setZoom(factor);
    // A redraw is needed only when a new font was made.
    if (look.zoomFont(factor)) invalidateView();
}

void QorTextLabelKick::setText(const char* text)
{
    look.setText(text);
    invalidateView();
}

// The constructor makes its own font with one reference, which the destructor forgets.
QorWebsiteLinkButton::QorWebsiteLinkButton(const QorRect& rect, std::int32_t tag)
    : QorCustomControl(rect, tag, nullptr, ControlTypeCustom, 0.5),
      font(new Brelvik::CQorFontWrapper("Arial", 14, 0))
{
}

QorWebsiteLinkButton::~QorWebsiteLinkButton()
{
    if (font) font->forget();
    if (baseFont) baseFont->forget();
}

void QorWebsiteLinkButton::draw(QorDrawContext* context)
{
    if (!context) return;
    const SkinColor& color = hovered ? hoverColor : textColor;
    context->setFont(font);
    context->setFrameColor(&color);
    context->setFontColor(&color);
    context->drawString(linkText, rect, QorAlignCenter);
    const double width = context->getStringWidth(linkText);
    context->setLineWidth(1.0);
    // The underline is centred four pixels wider than the text: rect width 100 and text 40 give x
    // = left + 28 and a 44-pixel line, three pixels above the bottom.
    const double x = rect.left + ((rect.right - rect.left) - (width + 4)) * 0.5;
    const double y = rect.bottom - 3;
    context->drawLine(QorPoint{x, y}, QorPoint{x + width + 4, y});
}

int QorWebsiteLinkButton::onMouseDown(const QorPoint&, QorButtonState buttons)
{
    // Other buttons are consumed as well, without opening the link.
    if (!(buttons & QorLeftButton)) return QorMouseHandledNoMoreEvents;
    value = 1.0;
    openUrl(linkAddress);
    value = 0.0;
    // The hover look is cleared so the link redraws in its normal colour.
    hovered = 0;
    invalidateView();
    return QorMouseHandledNoMoreEvents;
}

int QorWebsiteLinkButton::onMouseMoved(const QorPoint&, QorButtonState)
{
    // Moves and releases are not handled, so they stay with other handlers.
    return QorMouseNotHandled;
}

int QorWebsiteLinkButton::onMouseUp(const QorPoint&, QorButtonState)
{
    return QorMouseNotHandled;
}

int QorWebsiteLinkButton::onMouseEntered(const QorPoint&, QorButtonState)
{
    hovered = 1;
    hover = 1;
    invalidateView();
    return QorMouseHandled;
}

int QorWebsiteLinkButton::onMouseExited(const QorPoint&, QorButtonState)
{
    hovered = 0;
    hover = 0;
    invalidateView();
    return QorMouseHandled;
}

void QorWebsiteLinkButton::setZoom(double factor)
{
    QorBaseControl::setZoom(factor);
    if (zoomFontOf(font, baseFont, factor)) invalidateView();
}

void QorWebsiteLinkButton::setLinkAddress(const char* address)
{
    // sizeof bounds the copy to the array, so at most 511 characters are kept.
    copyBounded(linkAddress, address, sizeof linkAddress);
}

void QorWebsiteLinkButton::setLinkText(const char* text)
{
    copyBounded(linkText, text, sizeof linkText);
}
