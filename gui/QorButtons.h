#pragma once

#include "QorBaseControl.h"

// A two-state button drawn from a film strip of two frames stacked vertically
// (off above on). A click toggles; Alt or a double-click resets to the default.
class QorOnOffButton : public QorBaseControl
{
public:
    QorOnOffButton(const QorRect& rect, QorBitmap* bitmap);

    void draw(QorDrawContext* context) override;
    int onMouseDown(const QorPoint& where, QorButtonState buttons) override;
    // Wheel down turns it off, up turns it on (the other way round with the
    // wheel direction flag).
    bool onWheel(const QorPoint& where, float distance, QorButtonState buttons) override;

    void setWheelDirection(bool reversed) { wheelReversed = reversed ? 1 : 0; }

protected:
    std::uint8_t wheelReversed = 0;
};

// A momentary button drawn from three frames stacked vertically (normal,
// hovered, pressed). A left click tells the listener once, with value 1.0.
class QorKickButton : public QorBaseControl
{
public:
    QorKickButton(const QorRect& rect, std::int32_t tag);

    void draw(QorDrawContext* context) override;
    int onMouseDown(const QorPoint& where, QorButtonState buttons) override;
    int onMouseUp(const QorPoint& where, QorButtonState buttons) override;
    int onMouseEntered(const QorPoint& where, QorButtonState buttons) override;
    int onMouseExited(const QorPoint& where, QorButtonState buttons) override;

    bool isPressed() const { return pressed != 0; }
    bool isKickHovered() const { return hovered != 0; }

protected:
    std::int32_t frameHeight;
    std::uint8_t hovered = 0;
    std::uint8_t doubleClickOnly = 0;
    std::uint8_t pressed = 0;
};
