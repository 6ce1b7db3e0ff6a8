#pragma once

#include "QorBaseControl.h"

// How every knob of the process follows a drag: 0 linear (right or up raises
// the value), anything else circular (the value follows the pointer's angle).
extern int KnobMouseMode;

// A knob drawn from a film strip whose frames run top to bottom in columns,
// the columns left to right.
class QorAnimKnob : public QorBaseControl
{
public:
    QorAnimKnob(const QorRect& rect, std::int32_t tag, QorBitmap* bitmap, std::int32_t frameCount,
                std::int32_t columnCount);

    void draw(QorDrawContext* context) override;
    int onMouseDown(const QorPoint& where, QorButtonState buttons) override;
    int onMouseMoved(const QorPoint& where, QorButtonState buttons) override;
    bool onWheel(const QorPoint& where, float distance, QorButtonState buttons) override;

    // The source offset of the frame that shows the current value.
    QorPoint frameOffset() const;

protected:
    // The pointer's position on the knob's 270-degree arc, 0..1.
    double angleValue(const QorPoint& where) const;

    std::int32_t frameCount;
    std::int32_t rows;
    std::int32_t frameHeight;
    std::int32_t frameWidth;
    double knobMaximum = 1.0;
    double knobMinimum = 0.0;
    double dragStartValue = 0.0;
    QorButtonState dragButtons = 0;
    QorPoint dragStart{0, 0};
    double currentDragRange = 300.0;
    double lastAngleValue = 0.0;
    double valuePerPixel = 0.0;
    double halfRange = 0.0;
    double wheelStep;
    double wheelFineFactor = 1.0;
    double dragRange = 300.0;
    double fineDragRange = 1500.0;
};
