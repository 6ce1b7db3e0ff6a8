#pragma once
// The base of every preset-bar button and of the settings panel's buttons,
// and the bar's text buttons. A click reaches the bar only through
// valueChanged with the button's tag; the bar's idle ends the pressed and
// hover looks some ticks after the last click or exit.

#include "QorBaseControl.h"

#include <cstdint>

class QorFont;

class PresetBarBasicControl : public QorCustomControl
{
public:
    // Ticks a click or an exit keeps the look before the idle clears it.
    static constexpr std::int32_t kFlashTicks = 30;

    PresetBarBasicControl(const QorRect& rect, std::int32_t tag);

    void setViewSize(const QorRect& rect) override;
    int onMouseDown(const QorPoint& where, QorButtonState buttons) override;
    int onMouseMoved(const QorPoint& where, QorButtonState buttons) override;
    int onMouseUp(const QorPoint& where, QorButtonState buttons) override;
    int onMouseEntered(const QorPoint& where, QorButtonState buttons) override;
    int onMouseExited(const QorPoint& where, QorButtonState buttons) override;
    bool onWheel(const QorPoint& where, float distance, QorButtonState buttons) override;

    // The hover look every bar button starts its drawing with.
    void drawBackground(QorDrawContext* context);
    void updateInnerRect();

    // One idle tick of the flash countdown: when it runs out the pressed and
    // hover looks end.
    void countDownFlash();
    // Restarts the countdown, e.g. after something outside the button changed
    // what it shows.
    void setFlashCounter(std::int32_t ticks) { flashCounter = ticks; }

    using QorBaseControl::invalidateView;

    bool isPressed() const { return pressed != 0; }
    bool isHighlighted() const { return highlight != 0; }
    std::int32_t getFlashCounter() const { return flashCounter; }
    const QorRect& getInnerRect() const { return innerRect; }
    double getCornerRadius() const { return cornerRadius; }

protected:
    // The click every button shares: pressed look, flash, notification.
    void pressAndNotify();
    // A momentary click: the pressed look only while the bar hears of it.
    // Without the left button nothing happens; either way no further mouse
    // events are wanted.
    int kickClick(QorButtonState buttons);

    std::uint8_t pressed = 0;
    std::uint8_t highlight = 0;
    std::int32_t flashCounter = 0;
    QorRect innerRect{};
    double cornerRadius;
};

// "Save", "Copy" and "Paste": a centred label whose click toggles a value the
// bar does not read.
class PresetBarLabelButton : public PresetBarBasicControl
{
public:
    static constexpr int kLabelSize = 32;

    PresetBarLabelButton(const QorRect& rect, std::int32_t tag, const char* label);
    ~PresetBarLabelButton() override;

    void draw(QorDrawContext* context) override;
    int onMouseDown(const QorPoint& where, QorButtonState buttons) override;

    // Copied and cut to the label buffer.
    void setLabel(const char* text);
    const char* getLabel() const { return label; }

protected:
    char label[kLabelSize] = {};
    QorFont* font;
};

// A label button that opens a menu.
class PresetBarMenuButton : public PresetBarLabelButton
{
public:
    using PresetBarLabelButton::PresetBarLabelButton;
};

// The value 0.0 when int(value + 0.5) is not 0, else 1.0.
inline double toggledValue(double value)
{
    return static_cast<int>(value + 0.5) != 0 ? 0.0 : 1.0;
}
