#pragma once
// The zoom button with its percentage and the zoom grip in the editor's
// bottom-right corner. Both only hold a zoom value and tell the bar (tag
// 107); the bar applies it to the window.

#include "PresetBarBasicControl.h"

class PresetBarScaleOptionMenuHandler;

constexpr std::int32_t kZoomTag = 107;

class PresetBarScaleMenuButton : public PresetBarMenuButton
{
public:
    explicit PresetBarScaleMenuButton(const QorRect& rect);

    void draw(QorDrawContext* context) override;
    int onMouseDown(const QorPoint& where, QorButtonState buttons) override;
    bool onWheel(const QorPoint& where, float distance, QorButtonState buttons) override;

    // 0.01 or less means 1.0; otherwise limited to 0.7..4.0.
    void clampZoom();
    // Takes the factor and shows it as a percentage; nothing is redrawn.
    // (Not setZoom: that is every control's own rectangle zoom.)
    void setZoomFactor(double zoom);

    double getZoom() const { return zoom; }
    // The zoom alone, label and user-change flag untouched.
    void setZoomValue(double newZoom) { zoom = newZoom; }
    // Set while a zoom chosen on the button waits for the bar to apply it.
    bool hasUserChange() const { return userChange != 0; }
    void clearUserChange() { userChange = 0; }

    void setMenuHandler(PresetBarScaleOptionMenuHandler* handler) { menuHandler = handler; }
    PresetBarScaleOptionMenuHandler* getMenuHandler() const { return menuHandler; }

protected:
    double zoom = 1.0;
    std::uint8_t userChange = 0;
    PresetBarScaleOptionMenuHandler* menuHandler = nullptr;
};

// The grip: draws a hatched triangle and keeps the mouse while a button is
// held. The bar's idle drives the drag from the engine's mouse state.
class PresetBarScaleCornerControl : public PresetBarScaleMenuButton
{
public:
    using PresetBarScaleMenuButton::PresetBarScaleMenuButton;

    void draw(QorDrawContext* context) override;
    int onMouseDown(const QorPoint& where, QorButtonState buttons) override;
    int onMouseMoved(const QorPoint& where, QorButtonState buttons) override;
    int onMouseUp(const QorPoint& where, QorButtonState buttons) override;
    bool onWheel(const QorPoint& where, float distance, QorButtonState buttons) override;
};
