#pragma once

#include "QorAnimKnob.h"
#include "SpectrumDisplayDrawing.h"
#include "TickCount.h"

// The analyzer's spectrum: grid, labels and the band meters as marks, bars or
// curves. Built on the knob for its place in the control library only: it
// changes no parameter and reports no value. The editor sets the modes and
// hands it the band levels on every idle tick through `spectrum`, then redraws
// it.
class QorPDisplaySelector : public QorAnimKnob
{
public:
    explicit QorPDisplaySelector(const QorRect& rect);

    // Stored, never drawn.
    void setValue(double value) override;
    void draw(QorDrawContext* context) override;
    int onMouseDown(const QorPoint& where, QorButtonState buttons) override;
    // Shows the tooltip of the area under the pointer.
    int onMouseMoved(const QorPoint& where, QorButtonState buttons) override;
    int onMouseUp(const QorPoint& where, QorButtonState buttons) override;
    int onMouseEntered(const QorPoint& where, QorButtonState buttons) override;
    int onMouseExited(const QorPoint& where, QorButtonState buttons) override;
    // The display never takes the wheel.
    bool onWheel(const QorPoint& where, float distance, QorButtonState buttons) override;

    // Rests the held RMS levels on the new range's floor.
    void setRangeMode(int mode);

    SpectrumDisplayState spectrum;
    // The clock of the held RMS decay.
    TickSource tickSource = monotonicTickCount;

    bool isPressed() const { return pressed; }
    bool isDisplayHovered() const { return hovered; }

private:
    enum class TooltipArea
    {
        LeftStrip,
        RightStrip,
        General,
    };
    TooltipArea areaAt(const QorPoint& where) const;
    void redraw();

    bool pressed = false;
    QorPoint mouseDownPoint{-1, -1};
    bool hovered = false;
    QorPoint lastMousePoint;
    TooltipArea heldTooltip = TooltipArea::General;
};
