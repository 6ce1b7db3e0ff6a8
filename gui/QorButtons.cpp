/*
 * Two film-strip buttons over QorBaseControl: an on/off toggle and a momentary kick. Both answer a
 * left mouse-down with no further events, so neither receives the mouse-up of that click, and both
 * ask for a redraw after each change.
 */
#include "QorButtons.h"

#include "QorDrawContext.h"
#include "QorResource.h"

namespace
{
bool wantsReset(QorButtonState buttons)
{
    return (buttons & (QorAlt | QorDoubleClick)) != 0;
}
} // namespace

QorOnOffButton::QorOnOffButton(const QorRect& rect, QorBitmap* bitmap)
    : QorBaseControl(rect, 0, bitmap, ControlTypeOnOffButton)
{
    ellipseOverlay = 0;
}

void QorOnOffButton::draw(QorDrawContext* context)
{
    if (!context || !bitmap) return;
    QorPoint offset{0, 0};
    // Values from 0.5 up show the lower half of the strip.
    if (value >= 0.5) offset.y = static_cast<int>(bitmap->getHeight() * 0.5);
    context->drawBitmap(bitmap, rect, offset, 1.0f);
}

int QorOnOffButton::onMouseDown(const QorPoint&, QorButtonState buttons)
{
    if (!(buttons & QorLeftButton)) return QorMouseNotHandled;
    if (wantsReset(buttons))
    {
        value = getDefaultValue();
        beginEdit();
        valueChanged();
        endEdit();
    }
    else
    {
        // Rounded, then flipped: 0.4 counts as off and becomes 1.0. A plain toggle notifies
        // without beginning or ending an edit.
        value = static_cast<int>(value + 0.5) != 0 ? 0.0 : 1.0;
        valueChanged();
    }
    invalidateView();
    return QorMouseHandledNoMoreEvents;
}

bool QorOnOffButton::onWheel(const QorPoint&, float distance, QorButtonState)
{
    // Without the flag a distance above 0.1 turns the button off and one below -0.1 turns it on;
    // valueChanged runs even when nothing changed.
    const float d = wheelReversed ? distance : -distance;
    if (value >= 0.5 && d < -0.1f)
        value = 0.0;
    else if (value < 0.5 && d > 0.1f)
        value = 1.0;
    valueChanged();
    invalidateView();
    return true;
}

QorKickButton::QorKickButton(const QorRect& rect, std::int32_t tag)
    : QorBaseControl(rect, tag, nullptr, ControlTypeKickButton),
      frameHeight(static_cast<std::int32_t>(rect.bottom - rect.top))
{
    // Reset because the base constructor starts from a preset or default value.
    value = 0.0;
}

void QorKickButton::draw(QorDrawContext* context)
{
    if (!context || !bitmap) return;
    const int index = pressed ? 2 : (hovered ? 1 : 0);
    context->drawBitmap(bitmap, rect, QorPoint{0, static_cast<double>(index * frameHeight)}, 1.0f);
}

int QorKickButton::onMouseDown(const QorPoint&, QorButtonState buttons)
{
    if (!(buttons & QorLeftButton)) return QorMouseHandledNoMoreEvents;
    // Pressed and 1.0 last only through the notification and the redraw request; both are back at
    // 0 before returning, so the button rests at 0.
    pressed = 1;
    value = 1.0;
    valueChanged();
    invalidateView();
    value = 0.0;
    pressed = 0;
    return QorMouseHandledNoMoreEvents;
}

int QorKickButton::onMouseUp(const QorPoint&, QorButtonState)
{
    value = 0.0;
    pressed = 0;
    invalidateView();
    return QorMouseHandled;
}

int QorKickButton::onMouseEntered(const QorPoint&, QorButtonState)
{
    hovered = 1;
    invalidateView();
    return QorMouseHandled;
}

int QorKickButton::onMouseExited(const QorPoint&, QorButtonState)
{
    hovered = 0;
    invalidateView();
    return QorMouseHandled;
}
