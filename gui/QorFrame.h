#pragma once

#include "vstgui/cframe.h"

namespace Brelvik
{
// The frame of every editor window. It notes what the mouse did last, which the
// editor's idle reads instead of asking the window, and applies the zoom as a
// scale of its children.
class QorFrame : public VSTGUI::CFrame
{
public:
    QorFrame(const VSTGUI::CRect& size, VSTGUI::VSTGUIEditorInterface* editor);

    bool isMouseOver() const { return mouseOver; }
    // Buttons and modifiers of the last mouse-down or move; 0 after up or exit.
    int getRecordedButtons() const { return buttons; }
    // Whether a wheel event came since the last call.
    bool takeWheel();
    // The window pixel of the last mouse-down, move or up, and how many of those came so far:
    // the editor's idle samples the mouse only every few milliseconds, while a click handler
    // needs the point of its own click.
    VSTGUI::CPoint getLastEventPosition() const { return lastEventPosition; }
    unsigned getMouseEventCount() const { return mouseEvents; }

    // Scales the children by the zoom rule; the window keeps its size. A factor
    // of exactly 0 is refused.
    bool setZoom(double factor);

    VSTGUI::CMouseEventResult hookMouseDown(VSTGUI::CPoint& where,
                                            const VSTGUI::CButtonState& state) override;
    VSTGUI::CMouseEventResult hookMouseUp(VSTGUI::CPoint& where,
                                          const VSTGUI::CButtonState& state) override;
    VSTGUI::CMouseEventResult hookMouseMoved(VSTGUI::CPoint& where,
                                             const VSTGUI::CButtonState& state) override;
    VSTGUI::CMouseEventResult hookMouseExited(VSTGUI::CPoint& where,
                                              const VSTGUI::CButtonState& state) override;
    bool hookWheel(const VSTGUI::CPoint& where, const VSTGUI::CMouseWheelAxis& axis,
                   const float& distance, const VSTGUI::CButtonState& state) override;
    int32_t hookKeyDown(VSTGUI::VstKeyCode& keyCode) override;
    int32_t hookKeyUp(VSTGUI::VstKeyCode& keyCode) override;

protected:
    ~QorFrame() override = default;

private:
    bool mouseOver = false;
    int buttons = 0;
    bool wheel = false;
    // The window pixel of the last wheel notch and the point of the editor (in
    // the children's coordinates) it went to, while the pointer rests there.
    bool wheelHeld = false;
    VSTGUI::CPoint wheelPixel;
    VSTGUI::CPoint wheelTarget;
    VSTGUI::CPoint lastEventPosition;
    unsigned mouseEvents = 0;
};
} // namespace Brelvik
