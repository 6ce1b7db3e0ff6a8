#pragma once

#include "QorBaseControl.h"

// A switch of a few positions side by side; the value is position / (count - 1).
// Drawn from a film strip with one frame per position stacked vertically, each
// as high as the control.
class QorHorizontalSwitch : public QorBaseControl
{
public:
    QorHorizontalSwitch(const QorRect& rect, std::int32_t tag, QorBitmap* bitmap,
                        std::int32_t positionCount);

    void draw(QorDrawContext* context) override;
    int onMouseDown(const QorPoint& where, QorButtonState buttons) override;
    int onMouseMoved(const QorPoint& where, QorButtonState buttons) override;
    int onMouseUp(const QorPoint& where, QorButtonState buttons) override;
    // Up moves one position right, down one left; a small turn snaps to the
    // nearest position.
    bool onWheel(const QorPoint& where, float distance, QorButtonState buttons) override;

    std::int32_t getPositionCount() const { return positionCount; }

protected:
    std::int32_t positionCount;
    double positionWidth = 0.0;
};
