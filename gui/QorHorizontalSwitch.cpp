/*
 * Turns mouse drags, wheel turns and default-resets into values in steps of 1 / (count - 1) and
 * draws the film-strip frame for the rounded position. A mouse down either resets to the default
 * as one complete edit, or opens an edit, measures the position width and hands over to the move
 * handler; the matching mouse up closes the edit. Moves depend on the width measured at mouse
 * down.
 */
#include "QorHorizontalSwitch.h"

#include "QorDrawContext.h"
#include "UnitInterval.h"

// A switch needs two positions at least: every value rule divides by count - 1.
QorHorizontalSwitch::QorHorizontalSwitch(const QorRect& rect, std::int32_t tag, QorBitmap* bitmap,
                                         std::int32_t positions)
    : QorBaseControl(rect, tag, bitmap, ControlTypeHorizontalSwitch),
      positionCount(positions < 2 ? 2 : positions)
{
}

void QorHorizontalSwitch::draw(QorDrawContext* context)
{
    if (!context || !bitmap) return;
    // The value is rounded to a frame: with 3 positions, value 0.5 gives 2 * 0.5 + 0.5 = 1.5, so
    // frame 1, drawn from y = 1 * height in the strip.
    const int position = static_cast<int>((positionCount - 1) * value + 0.5);
    const int height = static_cast<int>(rect.bottom - rect.top);
    context->drawBitmap(bitmap, rect, QorPoint{0, static_cast<double>(position * height)}, 1.0f);
}

int QorHorizontalSwitch::onMouseDown(const QorPoint& where, QorButtonState buttons)
{
    if (!(buttons & QorLeftButton)) return QorMouseNotHandled;
    if (buttons & (QorAlt | QorDoubleClick))
    {
        beginEdit();
        value = getDefaultValue();
        valueChanged();
        endEdit();
        invalidateView();
        return QorMouseHandledNoMoreEvents;
    }
    // The width is truncated to whole pixels: 100 pixels over 3 positions gives 33.
    positionWidth = static_cast<double>(static_cast<int>(rect.right - rect.left) / positionCount);
    beginEdit();
    return onMouseMoved(where, buttons);
}

int QorHorizontalSwitch::onMouseMoved(const QorPoint& where, QorButtonState buttons)
{
    if (!(buttons & QorLeftButton)) return QorMouseNotHandled;
    // A switch narrower than its positions has no position to map to.
    if (positionWidth <= 0.0) return QorMouseHandled;
    // The offset is truncated to a position: x 70 past the left edge gives 70 / 33 = 2.1, so
    // position 2 and value 2 / 2 = 1.
    const double position = static_cast<int>((where.x - rect.left) / positionWidth);
    value = clampToUnit(position / (positionCount - 1));
    valueChanged();
    invalidateView();
    return QorMouseHandled;
}

int QorHorizontalSwitch::onMouseUp(const QorPoint&, QorButtonState)
{
    endEdit();
    invalidateView();
    return QorMouseHandled;
}

bool QorHorizontalSwitch::onWheel(const QorPoint&, float distance, QorButtonState)
{
    // Each wheel turn is its own complete edit.
    beginEdit();
    const double n = positionCount - 1;
    if (distance > 0.1f) value += 1.0 / n;
    const double v = distance < -0.1f ? value - 1.0 / n : value;
    // Snapping to the nearest step: with 3 positions, value 0.3 turned up becomes 0.8, then 2 *
    // 0.8 + 0.5 = 2.1 gives 2 / 2 = 1. A small turn leaves 0.3, which snaps to 0.5.
    value = clampToUnit(static_cast<int>(n * v + 0.5) / n);
    valueChanged();
    endEdit();
    invalidateView();
    return true;
}
