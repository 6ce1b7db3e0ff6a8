/*
 * Shared mouse and look handling for bar buttons. The mouse handlers set the pressed and highlight
 * flags and the flash counter, pressAndNotify reports a click through valueChanged, and
 * countDownFlash, called once per idle tick, clears the looks when the counter runs out.
 * PresetBarLabelButton adds a centred text whose colour comes from those flags.
 */
#include "PresetBarBasicControl.h"

#include "BoundedText.h"
#include "PresetBarDrawing.h"
#include "QorDrawContext.h"
#include "SkinColors.h"
#include "SkinFonts.h"

#include <algorithm>
#include <cstring>

PresetBarBasicControl::PresetBarBasicControl(const QorRect& rect, std::int32_t tag)
    : QorCustomControl(rect, tag, nullptr, ControlTypeCustom, 0.5),
      cornerRadius(std::min((rect.bottom - rect.top) / 2.0, 4.0))
{
    updateInnerRect();
}

void PresetBarBasicControl::updateInnerRect()
{
    QorRect inner{rect.left + cornerRadius, rect.top + cornerRadius, rect.right - cornerRadius,
                  rect.bottom - cornerRadius};
    // Insetting by the radius on both sides inverts a rect narrower than twice the radius. With
    // left 0, right 6 and radius 4 the inset gives 4 and 2, and the swap makes them 2 and 4.
    if (inner.left > inner.right) std::swap(inner.left, inner.right);
    if (inner.top > inner.bottom) std::swap(inner.top, inner.bottom);
    innerRect = inner;
}

void PresetBarBasicControl::setViewSize(const QorRect& newRect)
{
    QorCustomControl::setViewSize(newRect);
    updateInnerRect();
}

void PresetBarBasicControl::drawBackground(QorDrawContext* context)
{
    if (!context) return;
    context->setLineWidth(1.0);
    // The line width is set even when nothing is filled; only a hovered button gets the rounded
    // fill.
    if (!highlight) return;
    const SkinColor hoverFill = makeSkinColor(101, 101, 107, 100);
    context->setFillColor(&hoverFill);
    context->setFontColor(&SkinColorLightGrey);
    drawRoundRect(innerRect, QorDrawFilled, context, 4.0);
}

void PresetBarBasicControl::pressAndNotify()
{
    pressed = 1;
    flashCounter = kFlashTicks;
    invalidateView();
    valueChanged();
    invalidateView();
}

int PresetBarBasicControl::kickClick(QorButtonState buttons)
{
    if (!(buttons & QorLeftButton)) return QorMouseHandledNoMoreEvents;
    pressAndNotify();
    // The pressed flag is cleared right after the notification, so it is set only while
    // valueChanged runs.
    pressed = 0;
    invalidateView();
    return QorMouseHandledNoMoreEvents;
}

int PresetBarBasicControl::onMouseDown(const QorPoint&, QorButtonState buttons)
{
    if (buttons & QorLeftButton) pressAndNotify();
    return QorMouseHandled;
}

int PresetBarBasicControl::onMouseMoved(const QorPoint&, QorButtonState)
{
    pressed = 0;
    highlight = 1;
    invalidateView();
    return QorMouseHandled;
}

int PresetBarBasicControl::onMouseUp(const QorPoint&, QorButtonState)
{
    pressed = 0;
    invalidateView();
    return QorMouseHandled;
}

int PresetBarBasicControl::onMouseEntered(const QorPoint&, QorButtonState)
{
    highlight = 1;
    flashCounter = 0;
    invalidateView();
    return QorMouseHandled;
}

int PresetBarBasicControl::onMouseExited(const QorPoint&, QorButtonState)
{
    pressed = 0;
    highlight = 0;
    flashCounter = kFlashTicks;
    invalidateView();
    return QorMouseHandled;
}

bool PresetBarBasicControl::onWheel(const QorPoint&, float, QorButtonState)
{
    return true;
}

void PresetBarBasicControl::countDownFlash()
{
    if (flashCounter == 0) return;
    // Starting from kFlashTicks 30, the looks clear on the 30th tick, when the counter reads 1. A
    // counter already at 0 stays there, which is how onMouseEntered keeps the hover look.
    if (flashCounter <= 1)
    {
        pressed = 0;
        highlight = 0;
        invalidateView();
    }
    --flashCounter;
}

PresetBarLabelButton::PresetBarLabelButton(const QorRect& rect, std::int32_t tag, const char* text)
    : PresetBarBasicControl(rect, tag), font(SkinFontBar)
{
    setLabel(text);
    // The font taken here is released in the destructor.
    if (font) font->remember();
}

PresetBarLabelButton::~PresetBarLabelButton()
{
    if (font) font->forget();
}

void PresetBarLabelButton::setLabel(const char* text)
{
    copyBounded(label, text, kLabelSize);
}

void PresetBarLabelButton::draw(QorDrawContext* context)
{
    if (!context) return;
    const QorRect textRect{rect.left, rect.top - 1.0, rect.right, rect.bottom - 1.0};
    drawBackground(context);
    context->setFont(font);
    const SkinColor* colour = &SkinColorGrey;
    if (highlight) colour = &SkinColorLightGrey;
    // Pressed wins over hover, and hover over the plain grey.
    if (pressed) colour = &SkinColorNearWhite;
    context->setFontColor(colour);
    context->drawString(label, textRect, QorAlignCenter);
}

int PresetBarLabelButton::onMouseDown(const QorPoint&, QorButtonState buttons)
{
    if (!(buttons & QorLeftButton)) return QorMouseHandled;
    // The value is toggled before notifying, so the listener reads the new value.
    value = toggledValue(value);
    pressAndNotify();
    return QorMouseHandled;
}
