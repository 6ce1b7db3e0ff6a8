/*
 * Turns pointer drags, wheel notches and resets into a knob value in 0..1 and picks the film-strip
 * frame that shows it. A drag starts in onMouseDown, which fixes the rate and starting point and
 * feeds the first point straight to onMouseMoved. Moves then derive the value either linearly from
 * the distance dragged or from the pointer's angle, as the shared KnobMouseMode says. Each path
 * clamps to 0..1 and notifies only on a real change.
 */
#include "QorAnimKnob.h"

#include "QorDrawContext.h"
#include "QorResource.h"
#include "UnitInterval.h"

#include <cmath>

int KnobMouseMode = 0;

namespace
{
constexpr double pi = 3.14159265358979323846;

// Tag 0 steps 1.0, tags 2, 3, 5 and 9 step 0.5, all others 0.001; onWheel halves these again.
double wheelStepOf(std::int32_t tag)
{
    if (tag == 0) return 1.0;
    if (tag == 2 || tag == 3 || tag == 5 || tag == 9) return 0.5;
    return 0.001;
}
} // namespace

QorAnimKnob::QorAnimKnob(const QorRect& rect, std::int32_t tag, QorBitmap* bitmap,
                         std::int32_t frames, std::int32_t columns)
    : QorBaseControl(rect, tag, bitmap, ControlTypeAnimKnob), frameCount(frames > 0 ? frames : 1),
      wheelStep(wheelStepOf(tag))
{
    if (columns < 1) columns = 1;
    // The ceiling of frames over columns: 101 frames in 2 columns give 51 rows.
    rows = static_cast<std::int32_t>(std::ceil(static_cast<double>(frameCount) / columns) + 0.5);
    if (bitmap)
    {
        frameHeight = static_cast<std::int32_t>(bitmap->getHeight() / rows + 0.5);
        frameWidth = static_cast<std::int32_t>(bitmap->getWidth() / columns + 0.5);
    }
    else
    {
        frameHeight = static_cast<std::int32_t>(rect.bottom - rect.top);
        frameWidth = static_cast<std::int32_t>(rect.right - rect.left);
    }
}

QorPoint QorAnimKnob::frameOffset() const
{
    if (!(value >= 0.0) || frameHeight <= 0) return QorPoint{0, 0};
    // Rounded to the nearest frame, counted down each column: with 101 frames in 51 rows, value
    // 0.5 gives index 50, which is column 0, row 50.
    const int index = static_cast<int>((frameCount - 1) * value + 0.5);
    return QorPoint{static_cast<double>((index / rows) * frameWidth),
                    static_cast<double>((index % rows) * frameHeight)};
}

void QorAnimKnob::draw(QorDrawContext* context)
{
    if (!context || !bitmap) return;
    context->drawBitmap(bitmap, rect, frameOffset(), 1.0f);
}

double QorAnimKnob::angleValue(const QorPoint& where) const
{
    const double x = where.x - rect.left;
    const double y = where.y - rect.top;
    const double a = (rect.bottom - rect.top) / 2.0;
    const double b = (rect.right - rect.left) / 2.0;
    // Straight up gives angle 0 (value 0.5), right a quarter turn (about 0.83), left about 0.17;
    // each axis is scaled by its half size less 3 pixels.
    double angle = std::atan2((y - a) / (a - 3.0), (x - b) / (b - 3.0)) - 3.0 * pi / 2.0;
    while (angle < -pi)
        angle += 2.0 * pi;
    while (angle >= pi)
        angle -= 2.0 * pi;
    // The bottom quarter is a dead zone: just right of straight down reads 1, just left of it 0.
    if (angle > 3.0 * pi / 4.0) return 1.0;
    if (angle < -3.0 * pi / 4.0) return 0.0;
    return angle / (3.0 * pi / 2.0) + 0.5;
}

int QorAnimKnob::onMouseDown(const QorPoint& where, QorButtonState buttons)
{
    if (!(buttons & QorLeftButton)) return QorMouseNotHandled;
    // Alt or a double-click resets as one complete edit; no moves or mouse-up follow this click.
    if (buttons & (QorAlt | QorDoubleClick))
    {
        value = getDefaultValue();
        beginEdit();
        valueChanged();
        endEdit();
        invalidateView();
        return QorMouseHandledNoMoreEvents;
    }
    dragStartValue = value;
    currentDragRange = dragRange;
    dragButtons = buttons;
    // With the range 0..1, halfRange is 0.5 and the linear rate 1/300 per pixel, or 1/1500 with
    // Shift.
    halfRange = (knobMaximum - knobMinimum) * 0.5;
    valuePerPixel = (knobMaximum - knobMinimum) / dragRange;
    beginEdit();
    if (KnobMouseMode != 0)
    {
        lastAngleValue = angleValue(where);
    }
    else
    {
        if (buttons & QorShift) currentDragRange = fineDragRange;
        dragStart = where;
        valuePerPixel = (knobMaximum - knobMinimum) / currentDragRange;
    }
    // Seeded so the first move notifies only on a real change; in linear mode that first call has
    // zero delta, while circular mode jumps to the pointer's angle.
    lastNotifiedValue = value;
    return onMouseMoved(where, buttons);
}

int QorAnimKnob::onMouseMoved(const QorPoint& where, QorButtonState buttons)
{
    if (!(buttons & QorLeftButton)) return QorMouseNotHandled;
    double next;
    if (KnobMouseMode == 0)
    {
        // Right and up both count as positive: 10 right and 5 up give 15.
        const double delta = (where.x - dragStart.x) + (dragStart.y - where.y);
        if (buttons != dragButtons)
        {
            // Shift pressed or released mid-drag: a new rate from here on,
            // without a jump.
            currentDragRange = (buttons & QorShift) ? fineDragRange : dragRange;
            const double newPerPixel = (knobMaximum - knobMinimum) / currentDragRange;
            // Rebased so the value stays put: at delta 150, going from 1/300 to 1/1500 per pixel
            // turns a start of 0 into 0.4, and 0.4 + 150/1500 still gives 0.5.
            dragStartValue += (valuePerPixel - newPerPixel) * delta;
            valuePerPixel = newPerPixel;
            dragButtons = buttons;
        }
        next = dragStartValue + delta * valuePerPixel;
    }
    else
    {
        const double v = angleValue(where);
        // A jump over half the range means the pointer crossed the dead zone: from 0.9 to 0.05
        // pins the maximum, and lastAngleValue stays, so the pointer must come back across.
        if (lastAngleValue - v > halfRange)
            next = knobMaximum;
        else if (v - lastAngleValue > halfRange)
            next = knobMinimum;
        else
        {
            next = v;
            lastAngleValue = v;
        }
    }
    value = clampToUnit(next);
    if (value != lastNotifiedValue)
    {
        lastNotifiedValue = value;
        valueChanged();
        invalidateView();
    }
    return QorMouseHandled;
}

bool QorAnimKnob::onWheel(const QorPoint&, float distance, QorButtonState buttons)
{
    double step;
    // Beyond 0.1 either way a whole step; smaller distances scale it.
    if (distance > 0.1000001)
        step = wheelStep;
    else if (distance < -0.1000001)
        step = -wheelStep;
    else
        step = distance * wheelStep;
    if (buttons & QorShift) step *= wheelFineFactor;
    beginEdit();
    // Halved: one notch on a 0.001 tag moves 0.0005. wheelFineFactor starts at 1.0, so Shift
    // changes nothing until it is set.
    value = clampToUnit(value + step * 0.5);
    valueChanged();
    endEdit();
    invalidateView();
    return true;
}
